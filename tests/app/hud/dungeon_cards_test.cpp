/*
 * Checks the dungeon cards that server pushes put up in the left-centre part of the HUD. Each test
 * builds the part, pushes a panel type with a JSON body, fetches the card by its kind and reads
 * its labels and buttons; presses are checked by the requests or events they cause. Several panel
 * types share one card, so what an earlier push left behind matters to the next. End times are
 * absolute and built from kEpoch, while advance() moves the clock that the countdowns follow.
 */
#include <climits>

#include "platform/native/net_cc.h"
#include "src/app/const.h"
#include "src/app/hud/UILeftCenterDefend.h"
#include "tests/app/hud/tracker_fixture.h"
#include "tests/support/recording_host.h"

namespace app::trackertest {
namespace {

using UILeftCenter::Card;

// The time in the body is in milliseconds: 600000 is 600 s, shown as 00:10:00. The kill mark
// arrives as a separate push with an empty body and turns 0/1 into 1/1, so the card has to
// remember the boss name.
TEST_F(TrackerTest, PersonalBossCardCountsDownAndTakesTheKillMark) {
    buildLeftCenter();
    const char* body = R"({"time":600000,"bossName":"B","awards":[5001,5002]})";
    NetClient->PersonBossData = body;  // the network client stores it on arrival
    push("hidePersonBoss", body);
    auto c = UILeftCenter::card(Card::PersonBoss);
    ASSERT_TRUE(c);
    EXPECT_EQ(text(c, "labName"), "B(0/1)");
    EXPECT_EQ(text(c, "labCount"), "00:10:00");
    EXPECT_EQ(host().commands("startLevel").size(), 1u);
    push("setBossNum", "");
    EXPECT_EQ(text(c, "labName"), "B(1/1)");
}

TEST_F(TrackerTest, ReenteringReplaysTheBossCardWithWhatIsLeftAndNoHostCommand) {
    buildLeftCenter();
    const char* body = R"({"time":600000,"bossName":"B"})";
    NetClient->PersonBossData = body;
    push("hidePersonBoss", body);
    // 600 s less 65 s leaves 535 s, which is 8 min 55 s. The rebuilt card must show that and not
    // the full ten minutes in the stored body.
    advance(65);
    // The scene is built again (a reconnection): the stored push comes back.
    lc->removeFromParent();
    buildLeftCenter();
    auto c = UILeftCenter::card(Card::PersonBoss);
    ASSERT_TRUE(c);
    EXPECT_EQ(text(c, "labCount"), "00:08:55");
    // Still the one command from the first push: the replay redraws the card but must not tell the
    // host again that the level has started.
    EXPECT_EQ(host().commands("startLevel").size(), 1u);
    // After a map change it does not come back.
    NetClient->dispatchEvent(EVENT_CHANGE_MAP, {});
    // The test does not clear the stored body itself, so it is the map change that must keep the
    // next build from replaying it.
    lc->removeFromParent();
    buildLeftCenter();
    EXPECT_FALSE(UILeftCenter::card(Card::PersonBoss));
}

struct CardCase {
    const char* type;
    const char* body;
    // What the card shows: title, first row, second row (empty: hidden), reward caption.
    const char* title;
    const char* row1;
    const char* row2;
    // In order: the claim button btnLingQu1, the exit button btn_back, the stamp Img_pass and the
    // time label labMo5.
    bool claims, exit, stamp, time;
};

TEST_F(TrackerTest, TheFiveTrackersFillTheSharedCardByTheirRules) {
    buildLeftCenter();
    const int64_t end = kEpoch + 125;
    const std::string t = std::to_string(end);
    // The first two bodies differ in their counts: 10/10 and 1/1 is a cleared dungeon, with claim
    // button and stamp in place of exit and time, while 0/0 does not count as cleared although
    // both sides are equal. The showshengwei body has no title, so that card must supply its own.
    const std::vector<std::pair<CardCase, std::string>> cases = {
        {{"showGrBoss", "", "首领", "击杀小怪：10/10", "击杀boss：1/1", true, false, true, false},
         R"({"title":"首领","killmon":10,"mon":10,"killboss":1,"boss":1,"vcoin":50,"func":"f.boss","award":[],"time":)" + t + "}"},
        {{"showGrBoss", "", "首领", "击杀小怪：0/0", "击杀boss：0/0", false, true, false, true},
         R"({"title":"首领","killmon":0,"mon":0,"killboss":0,"boss":0,"award":[],"time":)" + t + "}"},
        {{"showCaiLiao", "", "材料", "击杀小怪：3/5", "", false, true, false, true},
         R"({"title":"材料","killmon":3,"mon":5,"falg":0,"award":[],"time":)" + t + "}"},
        {{"showshiwang", "", "尸王殿", "当前波数：2/5", "剩余尸王数：1/3", false, true, false, true},
         R"({"title":"尸王殿","killmon":2,"mon":5,"killboss":1,"boss":3,"award":[],"time":)" + t + "}"},
        {{"showshengwei", "", "神威魔狱", "BOSS已击杀", "需要通行证：1/2", false, true, false, true},
         R"({"killmon":0,"killboss":1,"boss":2,"falg":0,"award":[],"time":)" + t + "}"},
        {{"showtxdy", "", "天下第一", "", "", false, true, false, false}, R"({"txt":"规则","time":)" + t + "}"},
    };
    // All bodies go to the same card one after another, so each push must also undo the one
    // before. The second case, for example, has to take away the stamp and claim button that the
    // first one put up.
    for (const auto& [c, body] : cases) {
        push(c.type, body);
        auto card = UILeftCenter::card(Card::CaiLiao);
        ASSERT_TRUE(card) << c.type;
        const std::string label = std::string(c.type) + " " + body;
        EXPECT_EQ(text(card, "lbl_title"), c.title) << label;
        // A row counts as hidden when its value label is hidden; whatever text is left in it is
        // then ignored and compared as an empty string.
        EXPECT_EQ(shown(card, "labMo1") ? text(card, "object2") + text(card, "labMo1") : "", c.row1) << label;
        EXPECT_EQ(shown(card, "labMo2") ? text(card, "object5") + text(card, "labMo2") : "", c.row2) << label;
        EXPECT_EQ(shown(card, "btnLingQu1"), c.claims) << label;
        EXPECT_EQ(shown(card, "btn_back"), c.exit) << label;
        EXPECT_EQ(shown(card, "Img_pass"), c.stamp) << label;
        EXPECT_EQ(shown(card, "labMo5"), c.time) << label;
    }
    auto card = UILeftCenter::card(Card::CaiLiao);
    EXPECT_TRUE(shown(card, "lbl_pk"));
    EXPECT_EQ(text(card, "txt_txdy"), "规则");
    EXPECT_EQ(UILeftCenter::card(Card::CaiLiao), card);  // one card for the five
}

// A cleared dungeon with a vcoin price offers a second, double claim next to the plain one. With
// isTask set, the double button and its price disappear and the plain button moves to the middle
// of the card.
TEST_F(TrackerTest, ClearedBossDungeonClaimsAndItsTaskVariant) {
    buildLeftCenter();
    push("showGrBoss", R"({"killmon":10,"mon":10,"killboss":1,"boss":1,"vcoin":50,"func":"f.boss","award":[{"id":1,"num":1}]})");
    auto card = UILeftCenter::card(Card::CaiLiao);
    EXPECT_EQ(text(card, "txt_doublevcion"), "消耗50钻石");
    EXPECT_TRUE(under(card, "btnLingQu2")->getChildByName("img_bln"));
    ASSERT_TRUE(press(card, "btnLingQu2"));
    EXPECT_EQ(requests("f.boss", 1), std::vector<std::string>{action("double")});
    push("showGrBoss", R"({"killmon":10,"mon":10,"killboss":1,"boss":1,"isTask":true,"award":[{"id":1,"num":1}]})");
    EXPECT_TRUE(shown(card, "btnLingQu1"));
    EXPECT_FALSE(shown(card, "btnLingQu2"));
    EXPECT_FALSE(shown(card, "txt_doublevcion"));
    EXPECT_FLOAT_EQ(under(card, "btnLingQu1")->getPositionX(), card->getContentSize().width / 2);
    // Without a func the claim sends nothing.
    ASSERT_TRUE(press(card, "btnLingQu1"));
    // The count is still the 1 from the double claim. The second push had no func, so the path of
    // the first push must not be reused.
    EXPECT_EQ(requests("f.boss").size(), 1u);
}

TEST_F(TrackerTest, RewardsCentreOnlyWhereTheTrackerSaysSo) {
    buildLeftCenter();
    push("showshiwang", R"({"award":[{"id":7,"num":1}]})");
    auto card = UILeftCenter::card(Card::CaiLiao);
    EXPECT_FLOAT_EQ(under(card, "item1")->getPositionX(), card->getContentSize().width / 2);
    EXPECT_FALSE(shown(card, "item2"));
    // The same single reward on the same card now has to return to x 50, so the centring done by
    // the previous push must not stick.
    push("showshengwei", R"({"award":[{"id":7,"num":1}]})");
    EXPECT_FLOAT_EQ(under(card, "item1")->getPositionX(), 50);
}

TEST_F(TrackerTest, ExitsConfirmOnlyInTheBossDungeon) {
    buildLeftCenter();
    push("showGrBoss", R"({"killmon":1,"mon":5,"func":"f.boss","award":[]})");
    auto card = UILeftCenter::card(Card::CaiLiao);
    ASSERT_TRUE(press(card, "btn_back"));
    auto tips = events(EVENT_SHOW_TIPS);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0]["lblConfirm"].asString(), "退出副本后，将失去即将获得的奖励，是否继续？");
    // Opening the question sends nothing; the request leaves only when the confirm callback is
    // called.
    EXPECT_TRUE(requests("f.boss").empty());
    tips[0]["confirmCallBack"].call();
    EXPECT_EQ(requests("f.boss", 1), std::vector<std::string>{action("back")});
    // This tracker leaves without a question, and its exit request goes to a fixed path although
    // the push named no func.
    push("showtxdy", R"({"time":)" + std::to_string(kEpoch + 30) + "}");
    EXPECT_EQ(text(card, "lbl_time"), "00:29");
    ASSERT_TRUE(press(card, "btn_back"));
    EXPECT_EQ(requests("npc.shiwang.back_home", 1), std::vector<std::string>{action("back")});
    // The end time is now past, so the clock and the label beside it are hidden rather than left
    // at zero.
    advance(31);
    EXPECT_FALSE(shown(card, "lbl_time"));
    EXPECT_FALSE(shown(card, "lbl_pk"));
}

// ---- defence, roast pig, soul ----

TEST_F(TrackerTest, DefenceTimeAndPaidButtonCooldowns) {
    buildLeftCenter();
    push("defendInfo", R"({"remainTime":125,"updateInspire":1,"inspireCost":20,"inspireCD":3,"updateSlave":1})");
    auto card = UILeftCenter::card(Card::Defend);
    ASSERT_TRUE(card);
    EXPECT_EQ(text(card, "lbl_remain_time"), "02:05");
    std::vector<std::string> titles{text(card, "btn_defend_power")};
    for (int s = 0; s < 3; ++s) {
        // Slightly more than a second, so that one tick falls into each step: the cooldown of 3
        // goes 3, 2, 1 and then loses its brackets, which is when the button must be bright again.
        advance(1.05);
        titles.push_back(text(card, "btn_defend_power"));
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"20钻石(3)", "20钻石(2)", "20钻石(1)", "20钻石"}));
    EXPECT_TRUE(tracker::find(card, "btn_defend_power")->isBright());
    // The push gave no price for this button, so it is offered as free.
    EXPECT_EQ(text(card, "btn_defend_slave"), "免费");
    // More than the 125 s have passed in total, and the time must stop at zero instead of going
    // negative.
    advance(125);
    EXPECT_EQ(text(card, "lbl_remain_time"), "00:00");
}

// The push carries just the id of the statue. The hit points are read from the world entity at
// each UILeftCenter::update(), so the checks follow an update and not the push.
TEST_F(TrackerTest, TheStatueBarFollowsTheEntityOnlyWhileTheCardIsCurrent) {
    buildLeftCenter();
    world->enterGhost(900, plat::world::GHOST_MONSTER, "雕像", 12, 12, {{plat::world::net_hp, 50}, {plat::world::net_maxhp, 200}});
    push("defendInfo", R"({"statueId":900})");
    auto card = UILeftCenter::card(Card::Defend);
    auto barText = [&] { return tracker::barLabel(under(card, "img_statue_hp_bar"))->getString(); };
    UILeftCenter::update();
    EXPECT_TRUE(shown(card, "box_statue_hp"));
    EXPECT_EQ(barText(), "50/200");
    world->leave(900);
    UILeftCenter::update();
    EXPECT_FALSE(shown(card, "box_statue_hp"));
    // The statue is back with 80 hit points, but the map change has made the card no longer
    // current. The label keeps its old 50/200 until a new push makes the card current again.
    world->enterGhost(900, plat::world::GHOST_MONSTER, "雕像", 12, 12, {{plat::world::net_hp, 80}, {plat::world::net_maxhp, 200}});
    NetClient->dispatchEvent(EVENT_CHANGE_MAP, {});
    UILeftCenter::update();
    EXPECT_EQ(barText(), "50/200");  // not current: frozen
    push("defendInfo", R"({"statueId":900})");
    UILeftCenter::update();
    EXPECT_EQ(barText(), "80/200");
}

// The two times differ in kind: gen_mon_time is a duration of 10 s, while time_left is an end
// time, here kEpoch + 3. The second one runs out first and has to stay at 00:00 while the wave
// still ticks.
TEST_F(TrackerTest, RoastPigWaveTickAndTimeNeverBelowZero) {
    buildLeftCenter();
    push("shaozhuInfo", R"({"gen_mon_time":10,"call_count":{"leiting":3,"haoyue":1},"time_left":)" + std::to_string(kEpoch + 3) + "}");
    auto card = UILeftCenter::card(Card::Shaozhu);
    ASSERT_TRUE(card);
    std::vector<std::string> ticks{text(card, "lbl_tick")};
    for (int s = 0; s < 10; ++s) {
        advance(1.05);
        // The label is hidden once the wave is due, so the list ends at "1" and a "0" is never
        // shown.
        if (shown(card, "lbl_tick")) ticks.push_back(text(card, "lbl_tick"));
    }
    EXPECT_EQ(ticks, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
    EXPECT_FALSE(shown(card, "btn_shaozhu_start"));
    EXPECT_EQ(text(card, "lbl_time"), "00:00");
    ASSERT_TRUE(press(card, "btn_leiting"));
    ASSERT_TRUE(press(card, "btn_exit"));
    EXPECT_EQ(requests("map.shaozhu.btnOp", 2), (std::vector<std::string>{action("call_leiting"), action("gohome")}));
}

TEST_F(TrackerTest, SoulCardFloorsTimeColoursAndButtonStates) {
    buildLeftCenter();
    push("showyuanshen", R"({"cmd":"mainUI","level":24,"time":75,"task_state":"next","award_id":11,"award_num":2})");
    auto card = UILeftCenter::card(Card::Soul);
    ASSERT_TRUE(card);
    // Twelve floors make up one difficulty: level 24 is the last floor of the second group, so
    // index (24 - 1) / 12 = 1 and floor (24 - 1) % 12 + 1 = 12.
    EXPECT_EQ(text(card, "lbl_cengji"), Const::hardLvName[1] + ":12层");
    advance(1.05);
    auto time = tracker::find<plat::Text>(card, "lbl_time");
    EXPECT_EQ(time->getString(), "1分14秒");
    EXPECT_EQ(time->getTextColor().g, 255);
    // 16 s have now gone from the 75, leaving 59. Under a minute the text turns red, so its green
    // part drops from 255 to 0.
    advance(15.0);
    EXPECT_EQ(time->getString(), "0分59秒");
    EXPECT_EQ(time->getTextColor().r, 255);
    EXPECT_EQ(time->getTextColor().g, 0);
    EXPECT_FALSE(shown(card, "item_icon2"));
    ASSERT_TRUE(press(card, "btn_getaward"));
    // The claim sends back the task_state of the push as its parameter.
    EXPECT_EQ(requests("gui.PanelRiChang.onPanelData", 1), std::vector<std::string>{actionWith("yuanshen", Value(plat::ValueList{"next"}))});
    // Another command shows the card with its last content.
    push("showyuanshen", R"({"cmd":"other","level":1})");
    // The level 1 in the other command must not be taken over; the card keeps the text for level
    // 24.
    EXPECT_EQ(text(card, "lbl_cengji"), Const::hardLvName[1] + ":12层");
    struct Floor {
        int level;
        std::string name;
        int floor;
    } floors[] = {{12, Const::hardLvName[0], 12}, {13, Const::hardLvName[1], 1}, {0, "", 12}, {100000, "", 4},
                   {INT_MAX, "", 7}, {INT_MIN, "", 4}};
    for (const auto& f : floors) {
        EXPECT_EQ(UILeftCenterDefend::difficultyOf(f.level), f.name) << f.level;
        EXPECT_EQ(UILeftCenterDefend::floorOf(f.level), f.floor) << f.level;
    }
}

}  // namespace
}  // namespace app::trackertest
