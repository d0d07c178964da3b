/*
 * Checks the skill page against skills written straight into the client's store: what the widgets
 * show and which requests a tap sends. Each test fills the store with learn, then builds the rows
 * or opens the screen, and acts through taps or dispatched events. The open box does not watch the
 * store, so a test changes the data first and then dispatches the event that announces it.
 * Requests are read back from the fake server, which takes in only the messages it was told to
 * expect.
 */
#include <gtest/gtest.h>

#include "platform/core/actions.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "protocol/message_table.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/skill/preview_kit.h"
#include "src/app/panels/skill/preview_stage.h"
#include "src/app/panels/skill/skill_page.h"
#include "src/app/panels/skill/skill_rows.h"
#include "src/app/tips/UITipsManager.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_widget.h"
#include "tests/support/panel_host.h"
#include "tests/support/platform/fake_world.h"
#include "tests/support/platform/widget_helpers.h"

namespace app {
namespace {

using plat::Value;
namespace C = Const;

class SkillScreenTest : public test::PanelHost {
protected:
    void SetUp() override {
        PanelHost::SetUp();
        world.emplace();
        world->enterSelf(7001, 10, 10, {{C::net_level, 30}, {C::net_job, C::JOB_ZS}});
    }
    // The world is removed before its host, the reverse of SetUp.
    void TearDown() override {
        skill_preview::battleKit() = {};
        world.reset();
        PanelHost::TearDown();
    }
    // A learned skill with its description.
    void learn(int id, int level, int exp = 0, int order = 0, int needExp = 100, int needLevel = 1) {
        SkillDesp d;
        d.skill_id = id;
        d.mName = "技" + std::to_string(id);
        d.mOrderID = order;
        d.mNeedExp = needExp;
        d.mNeedLevel = needLevel;
        d.mDamageDesp = "伤害";
        // Descriptions are appended without a look at the id, while the learned entry below is
        // keyed by it. Learning one id twice would leave two descriptions, so a test that reuses
        // an id clears both stores first.
        NetClient->m_skillsDesp.push_back(d);
        NetClient->m_netSkill[id] = NetSkill{id, level, exp, 0};
    }
    plat::NodePtr page() { return find("PanelAvatar_skill"); }
    std::string text(const std::string& name) {
        auto t = std::dynamic_pointer_cast<plat::Text>(find(name));
        return t ? t->getString() : "<none>";
    }
    // The requests to the skill screen's server script, read as JSON.
    std::vector<Value> skillRequests(size_t atLeast) {
        std::vector<Value> out;
        // Each round counts afresh from all messages received so far and, if too few match, lets
        // the server read one more. Other screens use the same message, so the first one read need
        // not be this screen's.
        for (int round = 0; round < 8; ++round) {
            out.clear();
            for (const auto& r : gameServer().received()) {
                if (r.id != plat::msg::cReqPushLuaTable) continue;
                auto body = r.body();
                // This read also moves the body on to the JSON text, so it must come first.
                if (body.readString() != skill_page::kServerScript) continue;
                if (auto v = Value::fromJson(body.readString())) out.push_back(*v);
            }
            if (out.size() >= atLeast) break;
            gameServer().expect(plat::msg::cReqPushLuaTable);
            gameServer().pumpScript(40);
        }
        return out;
    }
    std::optional<plat::test::FakeWorld> world;
};

TEST_F(SkillScreenTest, TheListLeavesOutThePlainAttackAndOrdersByOrderThenId) {
    // Five skills are learned but four rows come out, because 100 is the plain attack. 102 and 103
    // share order 1 and are sorted by id; 101 with order 2 and 104 with order 3 follow, although
    // 101 has the lowest id of the four.
    learn(100, 5);
    learn(101, 9, 0, 2);
    learn(102, 9, 40, 1);
    learn(103, 10, 0, 1);
    learn(104, 11, 0, 3);
    NetClient->m_netSkill[999] = NetSkill{999, 1, 0, 0};  // no description
    NetClient->skillRed[102] = true;
    // Rows come from the store alone, so no screen has to be open.
    auto rows = skill_page::buildRows();
    std::vector<std::tuple<int, std::string, std::string, bool>> got;
    for (const auto& r : rows) got.emplace_back(r.id, r.barText, r.icon, r.red);
    using T = std::tuple<int, std::string, std::string, bool>;
    // Level 9 is the top for 101 but not for 102, which still shows its 40 of 100. 103 at level 10
    // and 104 at 11 read Max.
    EXPECT_EQ(got, (std::vector<T>{{102, "40/100", "picicon/skill102.png", true},
                                   {103, "Max", "picicon/skill103.png", false},
                                   {101, "Max", "picicon/skill101.png", false},
                                   {104, "Max", "picicon/skill104_angry.png", false}}));
    EXPECT_DOUBLE_EQ(rows[0].percent, 0.4);
}

// 103 is learned and gets selected; 505 is not learned and 0 names no skill, so both fall back to
// row one, which is 102 by its order.
TEST_F(SkillScreenTest, OpeningSelectsTheLearnedDefaultSkillElseRowOne) {
    learn(102, 3, 0, 1);
    learn(103, 3, 0, 2);
    struct Case {
        int skillId, selected;
    } cases[] = {{103, 103}, {505, 102}, {0, 102}};
    for (const auto& c : cases) {
        open("main_skill", {{"skillId", c.skillId}});
        ASSERT_TRUE(page()) << c.skillId;
        EXPECT_EQ(skill_page::selectedSkill(static_cast<plat::Widget&>(*page())), c.selected) << c.skillId;
        // Closed and stepped between the cases, so each open applies its own skillId to a new
        // screen.
        close("main_skill");
        step(2);
    }
}

TEST_F(SkillScreenTest, TheDescriptionBoxFollowsLevelBookAndExperience) {
    // 102 is past its last level with 200 of 100 experience: no next level is named, yet the halo
    // shows. 405 has 10 of 100, so it names Lv4 but gets no halo.
    learn(102, 11, 200, 1, 100, 20);
    learn(405, 3, 10, 2, 100, 1);
    NetClient->skillRed[102] = true;
    open("main_skill");
    EXPECT_EQ(text("curSkillLev"), "Lv11");
    EXPECT_EQ(text("nextSkillLev"), "");
    EXPECT_TRUE(util::getChildFromNode(find("skillBook"), "bookLine"));
    EXPECT_TRUE(find("btnUp")->getChildByName(util::kHaloName));
    EXPECT_TRUE(find("ConAuto")->isVisible());
    auto dot = util::getChildFromNode(find("listSkill"), "redPoint");
    ASSERT_TRUE(dot);
    EXPECT_TRUE(dot->isVisible());
    close("main_skill");
    step(2);
    // 405 is short of experience and has no auto-cast control.
    open("main_skill", {{"skillId", 405}});
    EXPECT_EQ(text("nextSkillLev"), "Lv4");
    EXPECT_FALSE(find("btnUp")->getChildByName(util::kHaloName));
    EXPECT_FALSE(find("ConAuto")->isVisible());
}

// The box agrees with the row: a skill whose row reads "Max" at 9 offers no Lv10 and no
// level-up, while the others still rise past 9.
TEST_F(SkillScreenTest, TheBoxOffersNoLevelPastTheRowsMax) {
    // Each case is learned with 100 of 100 experience, so a missing halo can only come from the
    // level. In the last case the halo stays although the row reads Max and no next level is
    // named, as for level 11 in the test above.
    struct Case {
        int id, level;
        const char* bar;
        const char* next;
        bool levelUp;
    } cases[] = {
        {C::SKILL_TYPE_JiChuJianShu, 9, "Max", "", false},
        {C::SKILL_TYPE_JinShenLiZhanFa, 9, "Max", "", false},
        {C::SKILL_TYPE_JiChuJianShu, 8, "100/100", "Lv9", true},
        {102, 9, "100/100", "Lv10", true},
        {102, 10, "Max", "", true},
    };
    for (const Case& c : cases) {
        // Adds the skill and level to a failure message, since all cases share the same checks.
        SCOPED_TRACE(std::to_string(c.id) + " at " + std::to_string(c.level));
        // learn appends descriptions, so without clearing, the rows of earlier cases would pile up
        // and the size check below would fail.
        NetClient->m_skillsDesp.clear();
        NetClient->m_netSkill.clear();
        learn(c.id, c.level, 100);
        ASSERT_EQ(skill_page::buildRows().size(), 1u);
        EXPECT_EQ(skill_page::buildRows()[0].barText, c.bar);
        open("main_skill");
        EXPECT_EQ(text("nextSkillLev"), c.next);
        EXPECT_EQ(find("btnUp")->getChildByName(util::kHaloName) != nullptr, c.levelUp);
        close("main_skill");
        step(2);
    }
}

TEST_F(SkillScreenTest, TheSwitchOfHalfMoonUsesTheSkillAndAsksForAutoCast) {
    learn(104, 3, 0, 1);
    NetClient->m_bBanYueOn = false;
    open("main_skill");
    auto sw = std::dynamic_pointer_cast<plat::ImageView>(find("imgSwitch"));
    ASSERT_TRUE(sw);
    EXPECT_EQ(sw->getImage().name, "gw_checkbox_1");
    ASSERT_TRUE(tap("imgSwitch"));
    step(1);
    // The tap changes the picture at once, before any answer. The picture for on appears only
    // after the flag is set and EVENT_SKILL_STATE arrives.
    EXPECT_EQ(sw->getImage().name, "btn_skill_close");
    auto requests = skillRequests(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].toJson(), R"({"cmd":"autoCast","skillType":104,"state":true})");
    // The tap sends two messages of different kinds. The reading above expected only the script
    // request, so the use of the skill must be expected separately before it is counted.
    gameServer().expect(plat::msg::cReqUseSkill);
    EXPECT_TRUE(gameServer().pumpScript(40));
    EXPECT_EQ(gameServer().receivedCount(plat::msg::cReqUseSkill), 1u);
    NetClient->m_bBanYueOn = true;
    NetClient->dispatchEvent(EVENT_SKILL_STATE, {{"skill_type", 104}});
    EXPECT_EQ(sw->getImage().name, "gw_checkbox_11");
}

TEST_F(SkillScreenTest, LevelUpSendsTheShownLevelAndALevelUpOfAnotherSkillKeepsTheBox) {
    learn(102, 3, 100, 1);
    learn(103, 4, 0, 2);
    open("main_skill");
    ASSERT_TRUE(tap("btnUp"));
    step(1);
    auto requests = skillRequests(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].toJson(), R"({"cmd":"levelUp","skillLevel":3,"skillType":102})");
    // The event names 103, so the box for 102 must not refresh: it still reads Lv3 although the
    // store already holds 4. Only the event for 102 brings it to Lv4.
    NetClient->m_netSkill[103].mLevel = 5;
    NetClient->m_netSkill[102].mLevel = 4;  // not announced: the box keeps what it showed
    NetClient->dispatchEvent(EVENT_SKILL_LEVEL_UP, {{"skill_type", 103}});
    EXPECT_EQ(text("curSkillLev"), "Lv3");
    NetClient->dispatchEvent(EVENT_SKILL_LEVEL_UP, {{"skill_type", 102}});
    EXPECT_EQ(text("curSkillLev"), "Lv4");
    EXPECT_EQ(skill_page::selectedSkill(static_cast<plat::Widget&>(*page())), 102);
}

TEST_F(SkillScreenTest, TappingARowSelectsItsSkill) {
    learn(102, 3, 0, 1);
    learn(103, 4, 0, 2);
    open("main_skill");
    auto list = std::dynamic_pointer_cast<UITableView>(find("listSkill"));
    ASSERT_TRUE(list);
    // Index 2 is the second row, 103, because rows count from 1.
    auto centre = util::getWidgetCenterPos(list->getModelByIndex(2));
    ASSERT_TRUE(centre);
    plat::testing::tapAt(*centre);
    step(1);
    EXPECT_EQ(skill_page::selectedSkill(static_cast<plat::Widget&>(*page())), 103);
    EXPECT_EQ(text("curSkillLev"), "Lv4");
    EXPECT_TRUE(util::getChildFromNode(list->getModelByIndex(2), "imgClick")->isVisible());
    EXPECT_FALSE(util::getChildFromNode(list->getModelByIndex(1), "imgClick")->isVisible());
    // A rebuild keeps the selection; no row selects itself.
    NetClient->m_netSkill[102].mLevel = 4;
    // Both skills are now at level 4, so the level text alone could not tell them apart; the
    // selected id and the hidden mark on row 1 show that the rebuild kept 103.
    NetClient->dispatchEvent(EVENT_SKILL_LEVEL_UP, {{"skill_type", 102}});
    step(1);
    EXPECT_EQ(skill_page::selectedSkill(static_cast<plat::Widget&>(*page())), 103);
    EXPECT_EQ(text("curSkillLev"), "Lv4");
    EXPECT_FALSE(util::getChildFromNode(list->getModelByIndex(1), "imgClick")->isVisible());
}

}  // namespace
}  // namespace app
