/*
 * Drives the left-centre HUD part from outside and checks what it shows and sends. Each test
 * builds the part first, because the lc root that the checks read comes from that step; it then
 * feeds in pushes, client events, taps or clock time and reads back visibility, text, position and
 * outgoing requests. Team tests also switch to the team tab and write the roster into NetClient
 * before raising the change event. Cards and the selected team row are read through UILeftCenter,
 * and several tests follow that state through a chain of steps.
 */
#include "platform/core/director.h"
#include "src/app/const.h"
#include "src/app/hud/UILeftCenterDart.h"
#include "src/app/hud/UILeftCenterTeam.h"
#include "tests/app/hud/tracker_fixture.h"

namespace app::trackertest {
namespace {

using UILeftCenter::Card;

TEST_F(TrackerTest, BuildAsksForTheTrackersAndShowsTheTaskTab) {
    buildLeftCenter();
    ASSERT_TRUE(lc);
    EXPECT_EQ(requests("gui.PanelBoss.onPanelData", 1), std::vector<std::string>{action("showLeftTip")});
    EXPECT_EQ(requests("gui.PanelDart.handlePanelData", 1), std::vector<std::string>{action("initOK")});
    EXPECT_FALSE(shown(lc, "task_progress"));
    EXPECT_FALSE(shown(lc, "contentGroup"));
    EXPECT_EQ(under(lc, "img_task_bg")->getOpacity(), 102);
    EXPECT_EQ(tracker::find(lc, "btnTask")->getBrightStyle(), plat::Widget::BrightStyle::HIGHLIGHT);
    const auto visible = plat::Director::instance().getVisibleSize();
    EXPECT_FLOAT_EQ(lc->getPositionY(), visible.height - 136);
}

TEST_F(TrackerTest, TheRouterIgnoresUnknownTypesAndBodiesThatAreNoObjects) {
    buildLeftCenter();
    push("somethingElse", R"({"show":1})");
    push("defendInfo", "[1,2]");
    push("defendInfo", "not json");
    // Cards are made on demand, so an empty pointer means that no push got through. The loop
    // relies on the enumerators running from 0 without gaps and on Count standing last.
    for (int k = 0; k < static_cast<int>(Card::Count); ++k) EXPECT_FALSE(UILeftCenter::card(static_cast<Card>(k)));
    EXPECT_TRUE(shown(lc, "box_maintask"));
}

TEST_F(TrackerTest, AMapChangeHidesOnlyTheCurrentCardAndTheNextPushReusesIt) {
    buildLeftCenter();
    push("showCaiLiao", R"({"title":"材料","killmon":1,"mon":5,"award":[]})");
    // The order matters: the last push decides which card is current, so Defend is the one the map
    // change hides and CaiLiao is not.
    push("defendInfo", R"({"levelName":"第1关"})");
    auto defend = UILeftCenter::card(Card::Defend);
    auto caiLiao = UILeftCenter::card(Card::CaiLiao);
    ASSERT_TRUE(defend && caiLiao);
    EXPECT_EQ(defend->getParent(), lc.get());
    EXPECT_EQ(defend->getLocalZOrder(), -1);
    EXPECT_FALSE(shown(lc, "box_maintask"));
    NetClient->dispatchEvent(EVENT_CHANGE_MAP, {});
    EXPECT_FALSE(defend->isVisible());
    EXPECT_TRUE(caiLiao->isVisible());  // not current: left as it was
    EXPECT_TRUE(shown(lc, "box_maintask"));
    push("defendInfo", R"({"levelName":"第2关"})");
    EXPECT_EQ(UILeftCenter::card(Card::Defend), defend);
    EXPECT_TRUE(defend->isVisible());
    EXPECT_EQ(text(defend, "lbl_tip_title"), "第2关");
}

TEST_F(TrackerTest, HudModeMovesThePartAndIgnoresARepeat) {
    buildLeftCenter();
    NetClient->dispatchEvent(EVENT_SWITCH_UI_MODE, {{"mode", Const::UI_SIMPLIFIED}});
    advance(0.6);
    EXPECT_FLOAT_EQ(lc->getPositionX(), -400);
    NetClient->dispatchEvent(EVENT_SWITCH_UI_MODE, {{"mode", Const::UI_SIMPLIFIED}});
    // Checked without advancing the clock: a repeat that started the slide again would show here
    // as a running action.
    EXPECT_EQ(lc->getNumberOfRunningActions(), 0u);
    NetClient->dispatchEvent(EVENT_SWITCH_UI_MODE, {{"mode", Const::UI_COMPLETE}});
    // Stopping partway shows that the part travels and does not jump; the further 0.3 seconds
    // bring it to 0.
    advance(0.25);
    EXPECT_GT(lc->getPositionX(), -400);
    EXPECT_LT(lc->getPositionX(), 0);
    advance(0.3);
    EXPECT_FLOAT_EQ(lc->getPositionX(), 0);
}

TEST_F(TrackerTest, TheFrameArrowSlidesAwayAndBackAndIsBoundOnce) {
    buildLeftCenter();
    auto box = under(lc, "box_main");
    std::vector<bool> calls;
    // Building has already bound this arrow, so this second callback must be dropped; the vector
    // would record a call if it were not.
    UILeftCenter::addArrowCallback(tracker::find(lc, "box_main"), tracker::find(lc, "btnLeft"), [&](bool v) { calls.push_back(v); });
    ASSERT_TRUE(press(lc, "btnLeft"));
    EXPECT_TRUE(UILeftCenter::isSliding(box));
    advance(0.2);
    EXPECT_FALSE(UILeftCenter::isSliding(box));
    EXPECT_FLOAT_EQ(box->getPositionX(), -box->getContentSize().width);
    EXPECT_FLOAT_EQ(under(lc, "btnLeft")->getPositionX(), -15);
    EXPECT_FLOAT_EQ(under(under(lc, "btnLeft"), "img_left_flag")->getRotation(), 90);
    ASSERT_TRUE(press(lc, "btnLeft"));
    advance(0.2);
    EXPECT_FLOAT_EQ(box->getPositionX(), 0);
    EXPECT_FLOAT_EQ(under(lc, "btnLeft")->getPositionX(), 10);
    EXPECT_TRUE(calls.empty());  // the first binding stays
}

// A start of 5 gives six calls, 5 down to 0, since zero is reported too. Seven seconds leave room
// for a surplus step, which would then show in the list. A start of -3 is raised to 0 and gives a
// single call.
TEST_F(TrackerTest, ACountedCountdownStepsCountPlusOneTimesAndNeverBelowZero) {
    buildLeftCenter();
    std::vector<int> seen;
    tracker::countDown(lc, 5, [&](int left) { seen.push_back(left); });
    advance(7);
    EXPECT_EQ(seen, (std::vector<int>{5, 4, 3, 2, 1, 0}));
    seen.clear();
    tracker::countDown(lc, -3, [&](int left) { seen.push_back(left); });
    advance(2);
    EXPECT_EQ(seen, std::vector<int>{0});
}

// ---- team ----

GroupMember member(const std::string& name, int job = 0, int level = 0, int gender = 0) {
    GroupMember m;
    m.name = name;
    m.job = job;
    m.level = level;
    m.gender = gender;
    return m;
}

class TeamTabTest : public TrackerTest {
protected:
    // Roster and leader are stored before the event goes out, because the event carries no data
    // and a listener has to read them from NetClient. The step afterwards gives the list time to
    // fill its rows before rows() reads them.
    void team(std::vector<GroupMember> members, const std::string& leader) {
        NetClient->mGroupMembers = std::move(members);
        NetClient->mGroupLeader = leader;
        NetClient->dispatchEvent(EVENT_GROUP_LIST_CHANGED, {});
        step(1);
    }
    // Member rows by name, and the invitation rows, as the list now holds them.
    std::pair<std::vector<std::string>, int> rows() {
        std::vector<std::string> names;
        int invitations = 0;
        collect(under(lc, "listGroup"), names, invitations);
        return {names, invitations};
    }
    // Depth-first search that takes a visible node with _memberIndex as one row and does not look
    // inside it. A hidden row is not counted, though its children are still searched. Results are
    // added to the arguments, so the caller passes an empty list and a zero count.
    void collect(const plat::NodePtr& n, std::vector<std::string>& names, int& invitations) {
        for (const auto& c : n->getChildren()) {
            if (c->hasProp("_memberIndex") && c->isVisible()) {
                // Index 0 marks an invitation row; members count from 1, the numbering that tapRow
                // uses as well.
                if (c->getProp("_memberIndex").asInt() == 0) ++invitations;
                else names.push_back(text(c, "labName"));
            } else {
                collect(c, names, invitations);
            }
        }
    }
};

TEST_F(TeamTabTest, RowsFollowTheTeamSize) {
    buildLeftCenter();
    UILeftCenter::selectTab(false);
    // No team leaves just the create button, two members give two rows and one invitation, and
    // five members leave no place to invite anyone.
    struct Case {
        int members;
        size_t named;
        int invitations;
        bool create;
    } cases[] = {{0, 0, 0, true}, {2, 2, 1, false}, {5, 5, 0, false}};
    for (const auto& c : cases) {
        std::vector<GroupMember> ms;
        for (int i = 0; i < c.members; ++i) ms.push_back(member("m" + std::to_string(i), Const::JOB_ZS, 10, 200));
        team(ms, "m0");
        auto [names, invitations] = rows();
        EXPECT_EQ(names.size(), c.named) << c.members;
        EXPECT_EQ(invitations, c.invitations) << c.members;
        EXPECT_EQ(shown(lc, "btnCreatGroup"), c.create) << c.members;
    }
}

// The first roster entry has a name and otherwise zeros, and its row must appear all the same. The
// next roster repeats the name with job and level, and the row must take them up.
TEST_F(TeamTabTest, CreateSendsFlagsZeroAndALateRecordFillsAtTheNextRefresh) {
    buildLeftCenter();
    UILeftCenter::selectTab(false);
    team({}, "");
    ASSERT_TRUE(press(lc, "btnCreatGroup"));
    gameServer().expect(plat::msg::cReqCreateGroup);
    ASSERT_TRUE(gameServer().pumpScript(40));
    team({member("新人")}, kOwnName);
    auto [names, inv] = rows();
    EXPECT_EQ(names, std::vector<std::string>{"新人"});
    team({member("新人", Const::JOB_FS, 12, 201)}, kOwnName);
    std::vector<std::string> jobs;
    std::function<void(const plat::NodePtr&)> walk = [&](const plat::NodePtr& n) {
        for (const auto& c : n->getChildren())
            if (c->hasProp("_memberIndex") && c->getProp("_memberIndex").asInt() == 1) jobs.push_back(text(c, "labJob") + "|" + text(c, "labLevel"));
            else walk(c);
    };
    walk(under(lc, "listGroup"));
    EXPECT_EQ(jobs, std::vector<std::string>{"法师|Lv.12"});
}

TEST_F(TeamTabTest, MenusByLeaderAndRowAndTheLastTappedName) {
    buildLeftCenter();
    UILeftCenter::selectTab(false);
    team({member(kOwnName), member("甲"), member("乙")}, kOwnName);
    UILeftCenterTeam::tapRow(1);
    EXPECT_TRUE(shown(lc, "box_group_operate"));
    UILeftCenterTeam::tapRow(1);
    EXPECT_FALSE(shown(lc, "box_group_operate"));
    // Tapping row 3 straight after row 2 changes the target and keeps the menu open, whereas a
    // repeated tap on one row, as above, closes it.
    UILeftCenterTeam::tapRow(2);
    UILeftCenterTeam::tapRow(3);
    EXPECT_TRUE(shown(lc, "box_group_operate2"));
    // The kick acts on the last tapped member, whichever menu holds the button.
    under(lc, "box_group_operate")->setVisible(true);
    ASSERT_TRUE(press(lc, "btn_kick_out"));
    EXPECT_FALSE(shown(lc, "box_group_operate2"));
    gameServer().expect(plat::msg::cReqGroupKickMember);
    ASSERT_TRUE(gameServer().pumpScript(40));
    // A member who does not lead: another row selects without a menu.
    team({member("队长"), member(kOwnName)}, "队长");
    // Row 1 now belongs to the leader and the player sits in row 2. The tap on row 1 opens no
    // menu, yet it still sets selectedIndex.
    UILeftCenterTeam::tapRow(1);
    EXPECT_FALSE(shown(lc, "box_group_operate3"));
    EXPECT_EQ(UILeftCenter::view().selectedIndex, 1);
    UILeftCenterTeam::tapRow(2);
    EXPECT_TRUE(shown(lc, "box_group_operate3"));
    // A touch on the world while the task tab shows leaves the selection.
    UILeftCenter::selectTab(true);
    // The same touch is sent under both tabs: with the task tab up the index stays 2, with the
    // team tab up it falls to 0, meaning no row is selected.
    NetClient->dispatchEvent(EVENT_SCREEN_TOUCHED, {});
    EXPECT_EQ(UILeftCenter::view().selectedIndex, 2);
    UILeftCenter::selectTab(false);
    NetClient->dispatchEvent(EVENT_SCREEN_TOUCHED, {});
    EXPECT_EQ(UILeftCenter::view().selectedIndex, 0);
    EXPECT_FALSE(shown(lc, "box_group_operate3"));
}

TEST_F(TeamTabTest, DissolveSendsItsScriptRequest) {
    buildLeftCenter();
    under(lc, "box_group_operate2")->setVisible(true);
    ASSERT_TRUE(press(lc, "btn_jie_san"));
    EXPECT_FALSE(shown(lc, "box_group_operate2"));
    EXPECT_EQ(requests("gui.PanelGroup.handlePanelData", 1), std::vector<std::string>{actionWith("dissolveGroup", Value::map())});
}

// ---- escort and equipment sources ----

TEST_F(TrackerTest, EscortPushesLeaveWhatTheyDoNotMention) {
    buildLeftCenter();
    // Built as a value and not as JSON text because time_left is computed from kEpoch. 90 seconds
    // less one elapsed second gives 01:29; the extra 0.05 puts the reading just past that tick.
    pushBody("dartInfo", Value(plat::ValueMap{{"show", 1}, {"dart_state", 1}, {"time_left", kEpoch + 90}}));
    EXPECT_TRUE(shown(lc, "box_dart"));
    EXPECT_FALSE(shown(lc, "box_main"));
    EXPECT_EQ(text(lc, "lb_state"), "移动中");
    EXPECT_FALSE(under(lc, "btn_auto")->getChildByName("img_bln"));
    advance(1.05);
    EXPECT_EQ(text(lc, "lb_time"), "01:29");
    auto barText = [&] { return tracker::barLabel(under(lc, "pro_hp"))->getString(); };
    EXPECT_EQ(barText(), "100/100");
    // HP with a state is kept too; the bar rounds up.
    push("dartInfo", R"({"dart_state":0,"dart_hp":50,"dart_maxhp":120})");
    // 50 of 120 is 41.67 percent, which the bar shows as 42 of 100.
    EXPECT_EQ(barText(), "42/100");
    EXPECT_EQ(text(lc, "lb_state"), "停止");
    EXPECT_TRUE(under(lc, "btn_auto")->getChildByName("img_bln"));
    // Without both values (or with a maximum of 0) the bar stays.
    push("dartInfo", R"({"award":[{"id":1001,"num":2}],"dart_hp":5,"dart_maxhp":0})");
    EXPECT_EQ(barText(), "42/100");
    EXPECT_TRUE(shown(lc, "item_pride0"));
    EXPECT_FALSE(shown(lc, "item_pride1"));
    // With hide set, the state in the same push is not applied: dart_state 1 would otherwise bring
    // back the moving text.
    push("dartInfo", R"({"hide":1,"dart_state":1})");
    EXPECT_FALSE(shown(lc, "box_dart"));
    EXPECT_TRUE(shown(lc, "box_main"));
    EXPECT_EQ(text(lc, "lb_state"), "停止");
}

TEST_F(TrackerTest, EquipmentSourcesWaitForTheBoxAndLayOutTheButtons) {
    buildLeftCenter();
    // One reply is pushed twice, so what separates the ignored push from the accepted one is the
    // initGetEquip call between them.
    const char* reply = R"({"buttons":[{"name":"btnAnDian","title":"暗殿"},{"name":"btnBoss","title":"BOSS"},{"name":"other","title":"?"}]})";
    push("equipGetButtons", reply);
    EXPECT_FALSE(shown(lc, "box_equip_get"));
    UILeftCenterDart::initGetEquip(true);
    EXPECT_EQ(requests("gui.moduleGuiButton.reqEquipGetButtons", 1), std::vector<std::string>{""});
    push("equipGetButtons", reply);
    auto box = under(lc, "box_equip_get");
    EXPECT_TRUE(box->isVisible());
    EXPECT_FLOAT_EQ(box->getContentSize().height, 163);
    ASSERT_TRUE(press(lc, "btnAnDian"));
    EXPECT_EQ(requests("gui.PanelBag.handlePanelData", 1), std::vector<std::string>{action("flyAnDianNpc")});
    ASSERT_TRUE(press(lc, "btnBoss"));
    EXPECT_EQ(events(EVENT_OPEN_PANEL).back()["str"].asString(), "btn_main_boss");
    NetClient->dispatchEvent(EVENT_SCREEN_TOUCHED, {});
    EXPECT_FALSE(box->isVisible());
}

TEST_F(TrackerTest, RebirthHallNeedsLevelFiveAndTheGuardianToggles) {
    buildLeftCenter();
    ASSERT_TRUE(press(lc, "extend_mars2"));
    EXPECT_TRUE(events(EVENT_OPEN_PANEL).empty());
    // The level arrives as a world message about the player's own ghost, and the assertion after
    // it confirms that it was stored before the tap. Level 5 is the limit itself and must already
    // be enough.
    world->deliver(plat::wmsg::write(plat::wmsg::GhostAttr{kSelf, {{plat::world::net_zslevel, Value(5)}}}));
    ASSERT_EQ(tracker::ownAttr(plat::world::net_zslevel).asInt(), 5);
    ASSERT_TRUE(press(lc, "extend_mars2"));
    EXPECT_EQ(events(EVENT_OPEN_PANEL).back()["str"].asString(), "extend_mars2");
    ASSERT_TRUE(press(lc, "btn_jing"));
    EXPECT_TRUE(shown(lc, "btn_huan"));
    EXPECT_FALSE(shown(lc, "btn_jing"));
    ASSERT_TRUE(press(lc, "btn_huan"));
    EXPECT_TRUE(shown(lc, "btn_jing"));
    EXPECT_EQ(requests("gui.PanelHuWei.handlePanelData", 2),
              (std::vector<std::string>{actionWith("reqZhaoHuan", Value::map()), actionWith("reqZhaoHui", Value::map())}));
}

TEST_F(TrackerTest, AGuardianSwapThatNoReplySetsGoesBackAfterFiveSeconds) {
    buildLeftCenter();
    // A tap swaps the buttons at once, but the swap lasts only if a push sets the state within
    // five seconds. With no reply a guardian that was in is in again at the end, while
    // huWeiZhaoHuan, or updateHuWei with state 1, keeps it out.
    struct Case {
        bool outBefore;
        const char* reply;  // within the wait, or none
        bool outAfter;
    } cases[] = {
        {false, nullptr, false},
        {false, R"({"cmd":"huWeiZhaoHuan"})", true},
        {false, R"({"cmd":"updateHuWei","state":1})", true},
        {true, nullptr, true},
        {true, R"({"cmd":"huWeiZhaoHui"})", false},
    };
    for (const Case& c : cases) {
        // The cases share one built part, so each pushes its own starting state and does not
        // depend on where the last one ended.
        push("PanelHuWei", c.outBefore ? R"({"cmd":"huWeiZhaoHuan"})" : R"({"cmd":"huWeiZhaoHui"})");
        ASSERT_EQ(shown(lc, "btn_huan"), c.outBefore);
        ASSERT_TRUE(press(lc, c.outBefore ? "btn_huan" : "btn_jing"));
        EXPECT_EQ(shown(lc, "btn_huan"), !c.outBefore) << "the tap swaps at once";
        advance(2);
        if (c.reply) push("PanelHuWei", c.reply);
        // 2 plus 3.1 seconds is just past the five-second wait, so a pending return has happened
        // by now.
        advance(3.1);
        EXPECT_EQ(shown(lc, "btn_huan"), c.outAfter) << (c.reply ? c.reply : "no reply");
        EXPECT_EQ(shown(lc, "btn_jing"), !c.outAfter);
    }
}

}  // namespace
}  // namespace app::trackertest
