// The skill screen and the announcement end to end: the fake game server sends the skill
// messages and script pushes a real connection carries, and reads what the screen asks.
#include <gtest/gtest.h>

#include "platform/core/actions.h"
#include "platform/ui/text.h"
#include "protocol/message_table.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/skill/preview_kit.h"
#include "src/app/panels/skill/skill_page.h"
#include "src/app/tips/TipsNewSkill.h"
#include "src/app/tips/UITipsManager.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_widget.h"
#include "tests/support/fake_game_server.h"
#include "tests/support/panel_host.h"
#include "tests/support/platform/fake_world.h"

namespace app {
namespace {

using plat::ByteArray;
using plat::Value;
namespace msg = plat::msg;
namespace C = Const;

// step() counts frames, so a wait given in seconds is multiplied by this first: half a second
// becomes 20 frames.
constexpr int kFramesPerSecond = 40;

class SkillEndToEnd : public test::PanelHost {
protected:
    void SetUp() override {
        PanelHost::SetUp();
        world.emplace();
        world->enterSelf(7001, 10, 10, {{C::net_level, 30}, {C::net_job, C::JOB_ZS}});
        // battleKit() hands out one shared kit, so this replacement reaches the screen's code and
        // would stay for later tests; TearDown therefore assigns an empty kit. Only the state is
        // used, so an action lasts stateSeconds(state) and needs no animation data.
        skill_preview::battleKit().getActionAnimate = [](int, int, int state, int) {
            return plat::DelayTime::create(skill_preview::stateSeconds(state));
        };
        // Recording starts before a test sends anything, so an event fired while the server script
        // is pumped is already kept for events().
        record(EVENT_FLY_NEW_SKILL);
        record(EVENT_HIDE_TIPS);
    }
    void TearDown() override {
        skill_preview::battleKit() = {};
        world.reset();
        PanelHost::TearDown();
    }
    // Fields as the skill description message carries them; need of 100 per level.
    void sendDescription(int id, const std::string& name, int level) {
        // The lambda copies id, name and level, so the caller's strings need not outlive this
        // call. The fields carry no names, so the order of the writes is the format.
        gameServer().send(msg::cNotifySkillDesp, [=](ByteArray& b) {
            b.writeInt(id);
            b.writeString(name);
            b.writeString(name + "的说明");
            // The last number is the experience the level needs: level 3 writes 300 and level 4
            // writes 400, which is where the bar text 0/400 in the level-up test comes from.
            for (int v : {id, level, 10, 0, 10, id * 100, 0, 0, 5, 1, 0, 8, 0, 1, 1, 1, 1000, 1000, id, 1, 100 * level})
                b.writeInt(v);
            // Four texts for the level itself, then four for the one after it.
            for (int l : {level, level, level, level, level + 1, level + 1, level + 1, level + 1})
                b.writeString("等级" + std::to_string(l));
            b.writeInt(0);
        });
    }
    void sendChange(int id, int level, int exp) {
        gameServer().send(msg::cNotifySkillChange, [=](ByteArray& b) {
            for (int v : {id, level, exp, 0}) b.writeInt(v);
        });
    }
    // The skill screen's requests the server read, as JSON texts; reads more until
    // `atLeast` came (other screens use the same channel).
    std::vector<std::string> screenRequests(size_t atLeast) {
        std::vector<std::string> out;
        // received() still holds what earlier rounds read, so each round empties the list and
        // counts again; without that a request would be added twice. While too few have come, the
        // server is told to read one more message of this kind. Eight rounds bound the wait, and a
        // short result then fails the caller's size check.
        for (int round = 0; round < 8; ++round) {
            out.clear();
            for (const auto& r : gameServer().received()) {
                if (r.id != msg::cReqPushLuaTable) continue;
                auto body = r.body();
                // The body is read in order: the first string is the script path, and only a match
                // goes on to the second, the JSON text.
                if (body.readString() == skill_page::kServerScript) out.push_back(body.readString());
            }
            if (out.size() >= atLeast) break;
            gameServer().expect(msg::cReqPushLuaTable);
            gameServer().pumpScript(40);
        }
        return out;
    }
    std::string text(const std::string& name) {
        auto t = std::dynamic_pointer_cast<plat::Text>(find(name));
        return t ? t->getString() : "<none>";
    }
    // Rows count from 1.
    std::string rowText(int index, const std::string& name) {
        auto list = std::dynamic_pointer_cast<UITableView>(find("listSkill"));
        auto row = list ? list->getModelByIndex(index) : nullptr;
        auto t = row ? std::dynamic_pointer_cast<plat::Text>(util::getChildFromNode(row, name)) : nullptr;
        return t ? t->getString() : "<none>";
    }
    std::optional<plat::test::FakeWorld> world;
};

// Skill 105 is not in the client's store yet, so the change is taken as a new skill and announced;
// the next test enters its skill beforehand to avoid this.
TEST_F(SkillEndToEnd, ANewSkillFromTheServerIsAnnouncedThenFliesAndHides) {
    sendDescription(105, "野蛮冲撞", 1);
    sendChange(105, 1, 0);
    ASSERT_TRUE(gameServer().pumpScript());
    step(1);
    auto* shown = UITipsManager::built("newSkill");
    ASSERT_TRUE(shown && shown->xmlTips);
    EXPECT_EQ(plat::widgetCast<plat::Text>(shown->xmlTips->findByName("lbl_skill_name"))->getString(), "【野蛮冲撞】");
    // Waits out the closing time plus 20 frames, so the checks do not hang on the exact frame of
    // the close.
    step(static_cast<int>((TipsNewSkill::kCloseSeconds + 0.5f) * kFramesPerSecond));
    auto flies = events(EVENT_FLY_NEW_SKILL);
    ASSERT_EQ(flies.size(), 1u);
    EXPECT_EQ(flies[0]["skillId"].asInt(), 105);
    EXPECT_FALSE(UITipsManager::built("newSkill"));
}

TEST_F(SkillEndToEnd, LevelUpSendsItsRequestAndTheAnswerRebuildsTheList) {
    NetClient->m_netSkill[102] = NetSkill{102, 1, 0, 0};  // known already: no announcement
    sendDescription(102, "攻杀剑术", 3);
    // 300 experience meets the 300 that level 3 needs.
    sendChange(102, 3, 300);
    ASSERT_TRUE(gameServer().pumpScript());
    open("main_skill");
    EXPECT_EQ(rowText(1, "skillLev"), "Lv.3");
    ASSERT_TRUE(tap("btnUp"));
    step(1);
    auto requests = screenRequests(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], R"({"cmd":"levelUp","skillLevel":3,"skillType":102})");
    // The server's answer: level 4, experience 0, need 400. The screen stays open, so row, bar and
    // box must all change without a new open.
    sendDescription(102, "攻杀剑术", 4);
    sendChange(102, 4, 0);
    ASSERT_TRUE(gameServer().pumpScript());
    step(1);
    EXPECT_EQ(rowText(1, "skillLev"), "Lv.4");
    EXPECT_EQ(rowText(1, "skillBarText"), "0/400");
    EXPECT_EQ(text("curSkillLev"), "Lv4");
    EXPECT_EQ(text("nextSkillLev"), "Lv5");
    EXPECT_FALSE(find("btnUp")->getChildByName(util::kHaloName)) << "the experience was spent";
}

TEST_F(SkillEndToEnd, ThePreviewReplyDrawsThePage) {
    // Index 2 opens the preview page, which sends its request without a tap.
    open("main_skill", {{"index", 2}});
    auto requests = screenRequests(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], R"({"cmd":"skillPreview"})");
    gameServer().send(msg::cNotifyPushLuaTable, [](ByteArray& b) {
        b.writeString("PanelSkill");
        b.writeInt(0);
        b.writeString(R"({"cmd":"preview","skills":[)"
                      R"({"skill_id":102,"name":"攻杀剑术","desp":"重击","mEffectResID":30600,"angrySkill":false},)"
                      R"({"skill_id":104,"name":"半月弯刀","desp":"环斩","mEffectResID":30600,"angrySkill":true}]})");
    });
    ASSERT_TRUE(gameServer().pumpScript());
    step(1);
    // The search starts at PanelSkill_show, so a list of the same name elsewhere in the screen
    // cannot match.
    auto list = std::dynamic_pointer_cast<UITableView>(util::getChildFromNode(find("PanelSkill_show"), "listSkill"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->total(), 2);
    EXPECT_EQ(rowText(2, "skillName"), "半月弯刀");
    // No row was tapped; the name and text are those of row 1.
    EXPECT_EQ(text("lbl_skill_name"), "攻杀剑术");
    EXPECT_EQ(text("lbl_skill_desp"), "重击");
    EXPECT_TRUE(find("btnStart")->isVisible());
}

}  // namespace
}  // namespace app
