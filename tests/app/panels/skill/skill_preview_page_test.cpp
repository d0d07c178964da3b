// The preview page of the skill screen through its widgets: the request on every show,
// the server's reply turned into rows (row 1 selected), empty and bad replies, the cap
// on entries, selection stopping a scene, and the notice of an effect without a recipe.
#include <gtest/gtest.h>

#include "platform/core/actions.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "protocol/message_table.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/skill/preview_kit.h"
#include "src/app/panels/skill/preview_page.h"
#include "src/app/panels/skill/skill_page.h"
#include "src/app/ui/UITab.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_widget.h"
#include "tests/support/panel_host.h"
#include "tests/support/platform/fake_world.h"
#include "tests/support/platform/widget_helpers.h"

namespace app {
namespace {

using plat::Value;
namespace C = Const;

// SetUp opens the screen on its preview page, so each test starts with the page shown and its
// first request under way. Replies are dispatched as the client's own event and do not pass
// through the fake server, which only the request test reads.
class SkillPreviewPageTest : public test::PanelHost {
protected:
    void SetUp() override {
        PanelHost::SetUp();
        world.emplace();
        world->enterSelf(7001, 10, 10, {{C::net_level, 30}, {C::net_job, C::JOB_ZS}});
        // Timings only: every layer and effect is a plain wait.
        skill_preview::battleKit().getActionAnimate = [](int, int, int state, int) {
            return plat::DelayTime::create(skill_preview::stateSeconds(state));
        };
        // Any effect id gets a wait of 0.2 s here, so the notice in the last test cannot come from
        // an effect that failed to build; it comes from the recipe lookup, which this kit leaves
        // as it was.
        skill_preview::battleKit().newSkillAnimateWithFrameData = [](int, int) -> plat::FiniteActionPtr {
            return plat::DelayTime::create(0.2f);
        };
        record(EVENT_ADD_ALERT);
        // Opened last, after the kit and the recording are in place, so nothing the page does on
        // its first show escapes them.
        open("main_skill", {{"index", 2}});
    }
    void TearDown() override {
        skill_preview::battleKit() = {};
        world.reset();
        PanelHost::TearDown();
    }
    // The type names the panel the data is meant for, which lets a test send data for another
    // panel. The one frame lets the page settle before widgets are read.
    void reply(const std::string& type, const std::string& data) {
        NetClient->dispatchEvent(EVENT_PUSH_PANEL_DATA, {{"type", type}, {"data", data}});
        step(1);
    }
    // Built through Value, so names are escaped as JSON needs. The effect is written as a number;
    // the test with a string effect writes its entry by hand.
    static std::string entry(int id, const std::string& name, int effect, bool angry = false) {
        return Value(plat::ValueMap{{"skill_id", id}, {"name", name}, {"desp", name + "的说明"},
                                    {"mEffectResID", effect}, {"angrySkill", angry}, {"staticSkill", false}})
            .toJson();
    }
    // The entries are already JSON, so they are joined as text with commas between them; an empty
    // vector gives "skills":[].
    static std::string preview(const std::vector<std::string>& entries) {
        std::string list;
        for (const auto& e : entries) list += (list.empty() ? "" : ",") + e;
        return R"({"cmd":"preview","skills":[)" + list + "]}";
    }
    std::shared_ptr<UITableView> list() {
        return std::dynamic_pointer_cast<UITableView>(util::getChildFromNode(find("PanelSkill_show"), "listSkill"));
    }
    std::string text(const std::string& name) {
        auto t = std::dynamic_pointer_cast<plat::Text>(util::getChildFromNode(find("PanelSkill_show"), name));
        return t ? t->getString() : "<none>";
    }
    plat::NodePtr ground() { return util::getChildFromNode(find("PanelSkill_show"), "playGround"); }
    bool startShown() { return util::getChildFromNode(find("PanelSkill_show"), "btnStart")->isVisible(); }
    std::string rowIcon(int index) {
        auto row = list()->getModelByIndex(index);
        auto icon = row ? std::dynamic_pointer_cast<plat::ImageView>(util::getChildFromNode(row, "skillIcon")) : nullptr;
        return icon ? icon->getImage().name : "<none>";
    }
    std::optional<plat::test::FakeWorld> world;
};

TEST_F(SkillPreviewPageTest, EveryShowAsksForTheList) {
    // The fake server reads only what its script expects; other screens ask too.
    auto asked = [&](size_t atLeast) {
        size_t n = 0;
        // Counting restarts at 0 in each round because received() also returns the messages of
        // earlier rounds. The loop stops as soon as enough requests are seen, or after eight
        // rounds.
        for (int round = 0; round < 8; ++round) {
            n = 0;
            for (const auto& r : gameServer().received()) {
                if (r.id != plat::msg::cReqPushLuaTable) continue;
                auto body = r.body();
                // && evaluates from left to right and stops at a mismatch, so the path is read
                // first and the JSON text only for this screen's script. A match adds 1, anything
                // else 0.
                n += body.readString() == skill_page::kServerScript && body.readString() == R"({"cmd":"skillPreview"})";
            }
            if (n >= atLeast) break;
            gameServer().expect(plat::msg::cReqPushLuaTable);
            gameServer().pumpScript(40);
        }
        return n;
    };
    EXPECT_EQ(asked(1), 1u);
    auto tabs = std::dynamic_pointer_cast<UITab>(find("box_tab"));
    ASSERT_TRUE(tabs);
    // Leaving for tab 1 and coming back to tab 2 is a second show. The count runs over the whole
    // test, so it goes from 1 to exactly 2; a request sent on leaving as well would make it 3.
    tabs->setSelectedTab(1);
    tabs->setSelectedTab(2);
    step(1);
    EXPECT_EQ(asked(2), 2u);
}

TEST_F(SkillPreviewPageTest, AReplyBecomesRowsWithRowOneSelectedAndTheFiguresStanding) {
    // The third entry has no skill_id and gives its effect as a string. It still becomes a row,
    // with an empty icon, and is not dropped. The second is marked angry, which selects the _angry
    // picture.
    reply("PanelSkill", preview({entry(102, "攻杀剑术", 30600), entry(104, "半月弯刀", 30600, true),
                                 R"({"name":"无图标","mEffectResID":"30600"})"}));
    ASSERT_TRUE(list());
    EXPECT_EQ(list()->total(), 3);
    EXPECT_EQ(rowIcon(1), "picicon/skill102.png");
    EXPECT_EQ(rowIcon(2), "picicon/skill104_angry.png");
    EXPECT_EQ(rowIcon(3), "") << "no number, no icon";
    EXPECT_EQ(text("lbl_skill_name"), "攻杀剑术");
    EXPECT_EQ(text("lbl_skill_desp"), "攻杀剑术的说明");
    // imgClick is the mark of the selected row, so exactly one of these two rows may show it.
    EXPECT_TRUE(util::getChildFromNode(list()->getModelByIndex(1), "imgClick")->isVisible());
    EXPECT_FALSE(util::getChildFromNode(list()->getModelByIndex(2), "imgClick")->isVisible());
    EXPECT_TRUE(startShown());
    EXPECT_TRUE(ground()->getChildByName("avatarSprite"));
    EXPECT_TRUE(ground()->getChildByName("otherSprite"));
    EXPECT_FALSE(ground()->getChildByName("showSprite")) << "selecting never starts the scene";
}

TEST_F(SkillPreviewPageTest, EmptyAndBadRepliesLeaveThePageAsItWas) {
    // An empty list is a valid reply: it clears the rows and the name and hides the start button.
    // The malformed replies below must change nothing.
    reply("PanelSkill", preview({}));
    EXPECT_EQ(list()->total(), 0);
    EXPECT_EQ(text("lbl_skill_name"), "");
    EXPECT_FALSE(startShown());
    // One good row gives the bad replies something to destroy.
    reply("PanelSkill", preview({entry(102, "攻杀剑术", 30600)}));
    // In turn: no JSON, an array at the top, skills as an object, an unknown cmd, and another
    // panel's type. The last two carry an empty list, so acting on either would drop the total
    // from 1 to 0.
    const char* bad[][2] = {
        {"PanelSkill", "not json"},
        {"PanelSkill", "[1,2]"},
        {"PanelSkill", R"({"cmd":"preview","skills":{"a":1}})"},
        {"PanelSkill", R"({"cmd":"other","skills":[]})"},
        {"PanelBag", R"({"cmd":"preview","skills":[]})"},
    };
    for (const auto& b : bad) {
        reply(b[0], b[1]);
        EXPECT_EQ(list()->total(), 1) << b[0] << " " << b[1];
        EXPECT_EQ(text("lbl_skill_name"), "攻杀剑术") << b[1];
    }
}

TEST_F(SkillPreviewPageTest, EntriesBeyondTheCapAreDropped) {
    // The entries are all the same, so the test also shows that repeated ids are kept as separate
    // rows; only the cap shortens the list.
    std::vector<std::string> many(skill_preview::kMaxEntries + 10, entry(102, "攻杀剑术", 30600));
    reply("PanelSkill", preview(many));
    EXPECT_EQ(list()->total(), static_cast<int>(skill_preview::kMaxEntries));
}

TEST_F(SkillPreviewPageTest, SelectingARowStopsTheSceneAndAnEffectWithoutRecipeGivesTheNotice) {
    reply("PanelSkill", preview({entry(102, "攻杀剑术", 30600), entry(999, "无特效", 12345)}));
    ASSERT_TRUE(tap("btnStart"));
    step(4);
    EXPECT_FALSE(startShown());
    EXPECT_TRUE(ground()->getChildByName("showSprite"));
    // The row is tapped at its place on the screen, so the touch takes the way a player's would.
    auto centre = util::getWidgetCenterPos(list()->getModelByIndex(2));
    ASSERT_TRUE(centre);
    plat::testing::tapAt(*centre);
    step(1);
    EXPECT_TRUE(startShown()) << "the selection stopped the scene";
    EXPECT_FALSE(ground()->getChildByName("showSprite"));
    EXPECT_EQ(text("lbl_skill_name"), "无特效");
    // Effect 12345 has no recipe, so this start gives one alert and the start button is visible
    // again, with no scene left running.
    ASSERT_TRUE(tap("btnStart"));
    step(2);
    auto alerts = events(EVENT_ADD_ALERT);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]["msg"].asString(), "该技能无特效");
    EXPECT_TRUE(startShown());
}

}  // namespace
}  // namespace app
