// The right-top part: the extend box with its server lock and boss gate, the HUD-mode
// slide, boss-refresh notices with the fly button, the bag mark and the two pushes.
#include "src/app/hud/UIRightTop.h"

#include "src/app/const.h"
#include "tests/app/hud/hud_fixture.h"

namespace hud {
namespace {

namespace rt = app::UIRightTop;

class RightTop : public HudTest {
protected:
    // Each test calls this itself rather than SetUp, so that connect() can come first. The
    // server-day request goes out during init and needs the connection to reach the fake server.
    void build() {
        root = load("RTPart");
        ASSERT_TRUE(root);
        rt::init_ui(root);
        ASSERT_TRUE(rt::root());
    }
    // Replaces the whole list of allowed buttons before raising the event, so an empty list
    // withdraws every button granted earlier.
    void allow(std::vector<std::string> names) {
        app::NetClient->mExtendButtons = std::move(names);
        raise("EVENT_GUI_BUTTON");
    }
    plat::NodePtr w(const std::string& name) { return root->getChildByName(name); }
    bool expanded() { return w("box_extend")->isVisible(); }
    void extend(plat::ValueMap fields) { raise("EVENT_EXTEND_VISIBLE", std::move(fields)); }
    void boss(const std::string& tips, int monId) {
        raise("EVENT_REFRESH_BOSS",
              {{"info", plat::Value(plat::ValueMap{{"tips", plat::Value(tips)}, {"monId", plat::Value(monId)}})}});
    }
    plat::NodePtr notice() { return root->getChildByName("rich_refresh_boss"); }
    plat::WidgetPtr root;
};

// The horizontal scale of the toggle mirrors the state of the box: 1 while expanded, -1 while
// collapsed. The one-key event expands the box again after a tap has closed it.
TEST_F(RightTop, StartsExpandedAndAskForTheServerDay) {
    connect();
    build();
    EXPECT_TRUE(expanded());
    EXPECT_EQ(w("btn_control_extend")->getScaleX(), 1);
    EXPECT_FALSE(w("btn_main_boss")->isVisible());
    const auto sent = scriptRequests(1);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], R"(gui.PanelGem.handlePanelData {"actionid":"getServerDay","params":{}})");
    ASSERT_TRUE(tap("btn_control_extend"));
    EXPECT_FALSE(expanded());
    EXPECT_EQ(w("btn_control_extend")->getScaleX(), -1);
    raise("EVENT_ONEKEY_SHOW");
    EXPECT_TRUE(expanded());
}

TEST_F(RightTop, TheBossGateMovesTheBoxAtOnceAndTheButtonAtTheNextToggle) {
    build();
    allow({"btn_main_boss"});
    EXPECT_EQ(w("box_extend")->getPositionX(), 400);
    EXPECT_TRUE(w("btn_main_boss")->isVisible());
    EXPECT_EQ(w("btn_main_boss")->getScale(), 0.9f);
    // Withdrawing the button moves the box from 400 back to 520 at once, but the button itself
    // stays visible until handleExtendVisible runs, even though the box was expanded all along.
    allow({});
    EXPECT_EQ(w("box_extend")->getPositionX(), 520);
    EXPECT_TRUE(w("btn_main_boss")->isVisible());
    rt::handleExtendVisible(true);
    EXPECT_FALSE(w("btn_main_boss")->isVisible());
}

TEST_F(RightTop, TheServerLockKeepsTheBoxCollapsedUntilUnlocked) {
    build();
    extend({{"visible", plat::Value(false)}});  // a target head shows
    EXPECT_FALSE(expanded());
    extend({{"visible", plat::Value(true)}});  // ... and hides: the player's choice again
    EXPECT_TRUE(expanded());
    // Once a lock has arrived, a later show event without a lock field is ignored. Only the event
    // carrying "unlock" opens the box again here.
    extend({{"visible", plat::Value(false)}, {"lock", plat::Value("lock")}});
    extend({{"visible", plat::Value(true)}});
    EXPECT_FALSE(expanded());
    EXPECT_TRUE(rt::isLocked());
    extend({{"visible", plat::Value(true)}, {"lock", plat::Value("unlock")}});
    EXPECT_TRUE(expanded());
    EXPECT_FALSE(rt::isLocked());
    // A lock can also arrive with visible set to true. The box is then open while locked, and the
    // lock holds back plain events but not the player's tap.
    extend({{"visible", plat::Value(true)}, {"lock", plat::Value("lock")}});
    ASSERT_TRUE(tap("btn_control_extend"));  // the toggle still works while locked
    EXPECT_FALSE(expanded());
}

// The resting places are y 319 and x 679 in complete mode, and y 481 and x 850 in simplified mode.
// The checks at rest use exact values, so a slide that is interrupted must still end on its target
// and must not add an offset to wherever it was.
TEST_F(RightTop, TheModeSlideMovesOnlyWhatIsNotThereYet) {
    build();
    auto toggle = w("btn_control_extend");
    auto mars = w("extend_mars");
    const auto mode = [this](int m) { raise("EVENT_SWITCH_UI_MODE", {{"mode", plat::Value(m)}}); };
    mode(app::Const::UI_SIMPLIFIED);
    advance(0.25);
    mode(app::Const::UI_SIMPLIFIED);  // during the slide: restarts from where it is
    advance(0.3);
    // 400 is halfway between the two resting heights, so the toggle has to be past the middle by
    // now.
    EXPECT_GT(toggle->getPositionY(), 400);
    advance(0.3);
    EXPECT_EQ(toggle->getPositionY(), 481);
    EXPECT_EQ(mars->getPositionX(), 850);
    // Everything is already in place, so repeating the mode must not start an action.
    mode(app::Const::UI_SIMPLIFIED);
    EXPECT_EQ(toggle->getNumberOfRunningActions(), 0u);
    mode(app::Const::UI_COMPLETE);
    advance(0.25);
    // Two opposite switches in the same frame: the last one decides where the slide ends.
    mode(app::Const::UI_SIMPLIFIED);
    mode(app::Const::UI_COMPLETE);
    advance(0.6);
    EXPECT_EQ(toggle->getPositionY(), 319);
    EXPECT_EQ(mars->getPositionX(), 679);
    // A mode that is neither of the two constants starts no slide at all.
    mode(7);
    EXPECT_EQ(toggle->getNumberOfRunningActions(), 0u);
}

// The front of the queue is the notice on screen; it stays in the queue while shown and is removed
// when its time is up or its button is tapped.
TEST_F(RightTop, BossNoticesQueueAndTheFlyButtonSendsAndShowsTheNext) {
    connect();
    build();
    boss("<font>A</font>", 11);
    boss("B", 12);
    boss("C", 13);
    ASSERT_TRUE(notice());
    EXPECT_EQ(rt::refreshBoss().size(), 3u);
    advance(5.7);  // the first one's 5.6 s
    EXPECT_EQ(rt::refreshBoss().size(), 2u);
    EXPECT_EQ(rt::refreshBoss().front()["monId"].asInt(), 12);
    advance(0.5);
    // The second notice has been up for about 0.6 s of its 5.6 s, so it is the tap and not the
    // timer that brings up the third one.
    ASSERT_TRUE(tap("btn_fly_mon"));
    advance(0.35);
    EXPECT_EQ(rt::refreshBoss().size(), 1u);
    EXPECT_EQ(notice()->getChildByName("btn_fly_mon")->getProp("monId").asInt(), 13);
    // Two requests are expected: the server-day question sent by init, then the flight to monster
    // 12, the notice that was showing when the button was tapped.
    const auto sent = scriptRequests(2);
    EXPECT_EQ(sent.back(), R"(mon.bossRefresh.onPanelData {"actionid":"flyToMon","monId":12})");
    // Twenty more notices on top of the one showing overfill the queue. It stays at its limit, and
    // the notice on screen, 13, is not the one given up.
    for (int i = 0; i < 20; ++i) boss("x", 100 + i);
    EXPECT_EQ(rt::refreshBoss().size(), rt::kMaxBossNotices);
    EXPECT_EQ(rt::refreshBoss().front()["monId"].asInt(), 13);
}

// The markup must not count as text: four characters inside the font tag and eight after it make
// twelve, so the width is about 12 * 18 = 216. A height under 36 rules out a second line, and the
// fly button stands 20 to the right of the text.
TEST_F(RightTop, ABossNoticeIsOneLineAsWideAsItsText) {
    build();
    boss("<font color=#ff0000 >稻草人王</font>已在比奇郊外刷新", 11);
    ASSERT_TRUE(notice());
    advance(0.4);
    const plat::Size size = notice()->getContentSize();
    // Twelve characters of size 18 on one line of the headless metrics.
    EXPECT_GE(size.width, 12 * 18 - 1);
    EXPECT_LT(size.height, 2 * 18);
    auto fly = notice()->getChildByName("btn_fly_mon");
    ASSERT_TRUE(fly);
    EXPECT_FLOAT_EQ(fly->getPositionX(), size.width + 20);
}

TEST_F(RightTop, TheBagMarkAndTheTwoPushes) {
    build();
    auto bag = w("extend_beibao");
    raise("EVENT_BAG_UNFULL", {{"vis", plat::Value(true)}});
    EXPECT_TRUE(bag->getChildByName("img_red_dot")->isVisible());
    EXPECT_TRUE(bag->getChildByName("img_bag_full")->isVisible());
    raise("EVENT_BAG_UNFULL", {{"vis", plat::Value(false)}});
    EXPECT_FALSE(bag->getChildByName("img_red_dot")->isVisible());
    EXPECT_FALSE(bag->getChildByName("img_bag_full")->isVisible());
    // The payload is JSON inside a string, so the part has to parse it, and the cases below can
    // feed it values that do not fit or do not parse.
    raise("EVENT_PUSH_PANEL_DATA", {{"type", plat::Value("server_start_day")}, {"data", plat::Value(R"({"dayNum":6})")}});
    EXPECT_EQ(app::NetClient->severDay, 6);
    // 1e300 is far outside the range of int, where a plain cast is undefined behaviour. The test
    // asks only for a large positive day.
    raise("EVENT_PUSH_PANEL_DATA", {{"type", plat::Value("server_start_day")}, {"data", plat::Value(R"({"dayNum":1e300})")}});
    EXPECT_GT(app::NetClient->severDay, 6);
    // Text that does not parse leaves the earlier day in place instead of resetting it to 0.
    raise("EVENT_PUSH_PANEL_DATA", {{"type", plat::Value("server_start_day")}, {"data", plat::Value("broken")}});
    EXPECT_GT(app::NetClient->severDay, 6);
    raise("EVENT_PUSH_PANEL_DATA", {{"type", plat::Value("changeQiangHuaLev")}, {"data", plat::Value(R"({"1":9})")}});
    EXPECT_EQ(app::NetClient->equipTable["1"].asInt(), 9);
}

}  // namespace
}  // namespace hud
