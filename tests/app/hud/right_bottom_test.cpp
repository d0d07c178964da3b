// The right-bottom part: the corner skill countdown, the dark-hall timers, the red packet
// and the pet buttons, with the requests the server reads.
#include "src/app/hud/UIRightBottom.h"

#include <algorithm>

#include "platform/core/director.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "src/app/hud/UIBasicFunc.h"
#include "src/app/hud/UICenterBottom.h"
#include "src/app/hud/dark_hall_list.h"
#include "src/app/ui/UITableView.h"
#include "tests/app/hud/corner_fixture.h"

namespace corner_hud {
namespace {

// Zero and negative times read as ready to kill. The hours appear once there is a full one: 3900
// seconds are 1 hour and 5 minutes, hence 01:05:00, while 300 stay at 05:00. Each part has two
// digits.
TEST(DarkHallText, DueTimesShowHoursWhenThereAreAny) {
    struct Case {
        long long seconds;
        const char* text;
    } cases[] = {{0, "可击杀"}, {-5, "可击杀"}, {300, "05:00 后刷新"}, {3900, "01:05:00 后刷新"}, {59, "00:59 后刷新"}};
    for (const Case& c : cases) EXPECT_EQ(app::dark_hall_list::countText(c.seconds), c.text) << c.seconds;
}

class RightBottom : public CornerHudTest {
protected:
    void SetUp() override {
        CornerHudTest::SetUp();
        root = build("RBPart", app::UIRightBottom::init_ui);
    }
    // The data travels as raw text, so a test can also send something that does not parse. One
    // frame runs before the caller looks at the widgets.
    void push(const std::string& type, const std::string& data) {
        raise("EVENT_PUSH_PANEL_DATA", {{"type", plat::Value(type)}, {"data", plat::Value(data)}});
        step(1);
    }
    std::string row(int index, const char* label) {
        auto list = find<app::UITableView>(root, "listBoss");
        auto copy = list ? list->getModelByIndex(index) : nullptr;
        auto text = copy ? std::dynamic_pointer_cast<plat::Text>(copy->findByName(label)) : nullptr;
        return text ? text->getString() : "<none>";
    }
    plat::WidgetPtr root;
};

TEST_F(RightBottom, HandsTheMenuRowItsBoxAndTheCentreBottomItsSkillSlide) {
    // The row's control button works only once the part has handed over "box_basic_func".
    tapOn(find(root, "btn_control_func"));
    EXPECT_TRUE(app::UIBasicFunc::isRowOpen());
    // The hook is called two lines below, so the test stops here if the part has not set it.
    ASSERT_TRUE(app::UICenterBottom::skillPosHook());
    const float wheelY = find(root, "skill_touch")->getPositionY();
    app::UICenterBottom::skillPosHook()(true);
    step(60);
    EXPECT_NE(find(root, "skill_touch")->getPositionY(), wheelY);
}

// The screen rectangle of a widget (its box through its parents' moves).
plat::Rect screenRect(const plat::Node& n) {
    // Converting two opposite corners takes in the moves and scales of the parents. Under a
    // rotated parent the two corners would no longer bound the widget.
    const plat::Vec2 lo = n.convertToWorldSpace({0, 0});
    const plat::Vec2 hi = n.convertToWorldSpace({n.getContentSize().width, n.getContentSize().height});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

TEST_F(RightBottom, TheOpenMenuRowAndItsSubMenusStayOnScreenWithoutOverlaps) {
    const float screenWidth = plat::Director::instance().getWinSize().width;
    tapOn(find(root, "btn_control_func"));
    ASSERT_TRUE(app::UIBasicFunc::isRowOpen());
    // The control button is part of the row, so the others are checked against it too.
    std::vector<plat::NodePtr> row = {find(root, "btn_control_func")};
    for (const char* name : {"btn_main_avatar", "btn_main_skill", "btn_main_equip", "btn_main_furnace", "btn_main_wing",
                             "btn_main_puzzle", "btn_main_achieve", "btn_main_social", "btn_main_rank", "btn_main_system"})
        row.push_back(find(root, name));
    for (size_t i = 0; i < row.size(); ++i) {
        ASSERT_TRUE(row[i]);
        const plat::Rect r = screenRect(*row[i]);
        EXPECT_GE(r.minX(), 0) << row[i]->getName();
        EXPECT_LE(r.maxX(), screenWidth) << row[i]->getName();
        // Starting at i + 1 tests a pair once and never a button against itself; 11 buttons make
        // 55 pairs.
        for (size_t j = i + 1; j < row.size(); ++j)
            EXPECT_FALSE(r.intersects(screenRect(*row[j]))) << row[i]->getName() << " on " << row[j]->getName();
    }
    // The bag button of the corner stays clear of the open row.
    for (const auto& b : row) EXPECT_FALSE(screenRect(*b).intersects(screenRect(*find(root, "btn_main_bag")))) << b->getName();
    for (const char* opener : {"btn_main_equip", "btn_main_social"}) {
        tapOn(find(root, opener));
        // Both openers share this background, so it is looked up and measured again after each
        // tap.
        auto bg = find(root, "img_sub_menu_bg");
        ASSERT_TRUE(bg && find(root, "box_sub_menu")->isVisible()) << opener;
        // Only the horizontal edges are checked for a sub-menu.
        const plat::Rect r = screenRect(*bg);
        EXPECT_GE(r.minX(), 0) << opener;
        EXPECT_LE(r.maxX(), screenWidth) << opener;
    }
}

TEST_F(RightBottom, TheCornerButtonCountsThirtySecondsAndIgnoresTapsMeanwhile) {
    auto corner = find<plat::Button>(root, "youxiajiao");
    tapOn(corner);
    EXPECT_FALSE(find(root, "img_bottom2")->isVisible());
    EXPECT_EQ(corner->getTitleText(), "30");
    // The tenth beyond the full second keeps the check clear of the tick itself: after 10.1
    // seconds ten ticks have passed, and 30 - 10 = 20.
    seconds(10.1);
    EXPECT_EQ(corner->getTitleText(), "20");
    // A tap during the count must neither restart it at 30 nor shorten it.
    tapOn(corner);
    EXPECT_EQ(corner->getTitleText(), "20");
    // The sum is now 29.5 seconds, so 29 ticks are done and 1 is left. Another 0.6 brings it to
    // 30.1, past the last tick.
    seconds(19.4);
    EXPECT_EQ(corner->getTitleText(), "1");
    seconds(0.6);
    // At the end the caption returns, and the box hidden by the first tap is shown again.
    EXPECT_EQ(corner->getTitleText(), "技能");
    EXPECT_TRUE(corner->isTouchEnabled());
    EXPECT_TRUE(find(root, "img_bottom2")->isVisible());
}

TEST_F(RightBottom, DarkHallRowsCountDownFromThePushSortedByTheirTime) {
    push("hideWeiZhiAnDian", "");  // before any list: nothing to hide
    // The rows come unsorted, and "index" is a text in one of them and a number in the others.
    // Sorted by time they run a (0), d (0), b (300), c (3900); a and d tie and keep the order in
    // which they were pushed.
    push("weiZhiAnDian", R"([{"bossName":"c","upTime":3900,"index":"k3"},{"bossName":"a","upTime":0,"index":1},)"
                         R"({"bossName":"b","upTime":300,"index":2},{"bossName":"d","upTime":"soon","index":4}])");
    EXPECT_EQ(row(1, "bossName"), "a");
    EXPECT_EQ(row(1, "bossCount"), "可击杀");
    EXPECT_EQ(row(2, "bossName"), "d");  // a time that is not a number counts as 0
    EXPECT_EQ(row(3, "bossCount"), "05:00 后刷新");
    EXPECT_EQ(row(4, "bossCount"), "01:05:00 后刷新");
    // The longest count keeps its row: it is not wrapped below it.
    auto longest = std::dynamic_pointer_cast<plat::Text>(
        find<app::UITableView>(root, "listBoss")->getModelByIndex(4)->findByName("bossCount"));
    EXPECT_EQ(longest->getVirtualRenderer()->getLines().size(), 1u);
    seconds(2.1);
    // Two full seconds have passed since the push, so 300 - 2 = 298, which reads 04:58. The rows
    // share one counter and subtract it from their own pushed time.
    EXPECT_EQ(row(3, "bossCount"), "04:58 后刷新");
    EXPECT_EQ(app::dark_hall_list::counter(), 2);
    // Row 4 is "c" after the sort, though it was pushed first. The request must carry its "k3",
    // with quotes as it was pushed, and not the number of the row.
    tapOn(find<app::UITableView>(root, "listBoss")->getModelByIndex(4));
    auto sent = luaRequests();
    // Calling back() on an empty list is undefined, so the test has to stop here when nothing was
    // sent.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().path, "mon.bossRefresh.onPanelData");
    EXPECT_EQ(sent.back().text, R"({"actionid":"reqGotoTarget","index":"k3"})");
    push("weiZhiAnDian", R"([{"bossName":"e","upTime":60,"index":9}])");
    // A new list starts the shared counter from zero again. With the old value of 2 its row would
    // open at 00:58 instead of 01:00.
    EXPECT_EQ(app::dark_hall_list::counter(), 0);
    EXPECT_EQ(row(1, "bossCount"), "01:00 后刷新");
    EXPECT_FALSE(find<app::UITableView>(root, "listBoss")->getModelByIndex(1)->findByName("imgSelect")->isVisible());
    push("hideWeiZhiAnDian", "");
    EXPECT_FALSE(find(root, "anDianTip")->isVisible());
    push("weiZhiAnDian", "not json");
    // The box was hidden just above, so it is this push that shows it, even though its text holds
    // no list.
    EXPECT_TRUE(find(root, "anDianTip")->isVisible());
}

TEST_F(RightBottom, TheRedPacketSendsItsPushTextBackUnchanged) {
    push("showhongbao", "[1,2]");  // not an object: ignored
    // The button does not exist until the first valid push creates it, so a missing one is the
    // expected state here.
    EXPECT_FALSE(root->findByName("btnhongbao"));
    // The uneven spaces and the "%d" are deliberate bait: writing the parsed object out again
    // would lose the spaces, and using the text as a format would alter the "%d".
    const std::string text = R"({"visible":true, "id": 12, "msg":"恭喜发财 %d"})";
    push("showhongbao", text);
    auto packet = find(root, "btnhongbao");
    ASSERT_TRUE(packet);
    EXPECT_TRUE(packet->isVisible());
    tapOn(packet);
    EXPECT_FALSE(packet->isVisible());
    auto sent = luaRequests();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().path, "npc.hongbao.openHongBao");
    EXPECT_EQ(sent.back().text, text);
    push("showhongbao", R"({"visible":false})");
    EXPECT_FALSE(packet->isVisible());
    // A packet that was tapped and then hidden must still accept touches when it is shown the next
    // time.
    EXPECT_TRUE(packet->isTouchEnabled());
}

TEST_F(RightBottom, ThePetPairSwapsBackWhenTheCreatureDoesNotFollow) {
    auto jing = find(root, "btn_jing");
    auto huan = find(root, "btn_huan");
    // A tap swaps the two buttons at once, before an answer. About five seconds later the part
    // looks for the creature and swaps back if the world does not agree.
    tapOn(jing);
    EXPECT_TRUE(huan->isVisible());
    seconds(5.1);  // refused: nothing came
    EXPECT_TRUE(jing->isVisible());
    EXPECT_FALSE(huan->isVisible());
    tapOn(jing);
    // The owner field is what ties the creature to the player. With it present, the check after
    // five seconds leaves the swap as it is.
    world->enterGhost(77, 504, "pet", 21, 20, {{plat::world::net_item_owner, kSelf}});
    seconds(5.1);
    EXPECT_TRUE(huan->isVisible());
    // The other direction works alike: the creature is never taken out of the world, so the
    // dismissal counts as failed and the button returns.
    tapOn(huan);
    EXPECT_TRUE(jing->isVisible());
    seconds(5.1);  // the reply was lost: the creature is still here
    EXPECT_TRUE(huan->isVisible());
    std::vector<std::string> actions;
    for (const auto& r : luaRequests())
        if (r.path == "gui.PanelBaiHu.handlePanelData") actions.push_back(r.text);
    // Three taps make three requests. The two swaps back are local and send nothing.
    EXPECT_EQ(actions, (std::vector<std::string>{R"({"actionid":"zhaohuan","params":{}})",
                                                 R"({"actionid":"zhaohuan","params":{}})",
                                                 R"({"actionid":"reqZhaoHui","params":{}})"}));
}

// The bag button stands in the screen corner the skill wheel claims for itself: drawn
// over the wheel, it takes its taps first, with the menu row closed as with it open.
TEST_F(RightBottom, TheBagButtonInTheWheelsCornerOpensTheBag) {
    std::vector<std::string> opened;
    app::NetClient->addEventListener("EVENT_OPEN_PANEL", [&](const plat::Value& e) { opened.push_back(e["str"].asString()); });
    // The first pass has the wheel in its place under the button, the second has it moved away.
    // The list is emptied in between so that a pass sees its own tap alone.
    for (bool menuRowOpen : {false, true}) {
        opened.clear();
        if (menuRowOpen) app::UIRightBottom::set_Skill_Pos(true);  // the wheel leaves its place
        // The slide needs this time to finish before the tap.
        seconds(0.3);
        tapOn(find(root, "btn_main_bag"));
        EXPECT_EQ(opened, std::vector<std::string>{"menu_bag"}) << "menu row open: " << menuRowOpen;
    }
}

TEST_F(RightBottom, ModeSlidesAndTheMenuRowSlide) {
    auto bag = find(root, "btn_main_bag");
    auto menu = find(root, "box_basic_func");
    bag->setPositionY(80);  // already beyond the complete mode's 62
    raise("EVENT_SWITCH_UI_MODE", {{"mode", plat::Value(101)}});
    seconds(0.6);
    // A slide to the complete mode does not pull back a button that is already past its goal: 80
    // stays, where 62 would be the target.
    EXPECT_FLOAT_EQ(bag->getPositionY(), 80);
    EXPECT_FLOAT_EQ(menu->getPositionY(), 12);
    raise("EVENT_SWITCH_UI_MODE", {{"mode", plat::Value(100)}});
    seconds(0.6);
    // The other mode sends both below the screen's edge, and here the bag button does move from 80
    // to its goal.
    EXPECT_FLOAT_EQ(bag->getPositionY(), -62);
    EXPECT_FLOAT_EQ(menu->getPositionY(), -112);
    auto wheel = find(root, "skill_touch");
    // The resting height is kept, since the slide out is measured from it and the slide back has
    // to end on it exactly.
    const float y = wheel->getPositionY();
    app::UIRightBottom::set_Skill_Pos(true);
    seconds(0.3);
    // Out of the window with every slot, not onto the top HUD of a window taller than 965 px.
    const float winHeight = plat::Director::instance().getWinSize().height;
    EXPECT_GE(wheel->getPositionY(), y + 965);
    for (int i = 1; i <= 8; ++i) {
        auto slot = find(root, "btn_skill" + std::to_string(i));
        // The slot's lower edge must be at or above the top of the window, so no strip of it stays
        // visible or takes a tap.
        EXPECT_GE(slot->convertToWorldSpace({0, 0}).y, winHeight) << "btn_skill" << i;
    }
    app::UIRightBottom::set_Skill_Pos(false);
    seconds(0.3);
    // Going out and back leaves no remainder, so repeated slides do not make the wheel drift.
    EXPECT_FLOAT_EQ(wheel->getPositionY(), y);
}

// The notification row stands where a finger reaches it: a trade invitation's button
// lies on the screen, and a tap on it asks about the trade.
TEST_F(RightBottom, TheNotificationButtonsLieOnTheScreen) {
    std::vector<std::string> asked;
    app::NetClient->addEventListener("EVENT_SHOW_TIPS", [&](const plat::Value& e) { asked.push_back(e["str"].asString()); });
    app::NetClient->addTipsMsg("tip_trade", plat::Value("行商"));
    // The row gets its cell in the frames after the message, so the test lets two pass before
    // looking for it.
    step(2);
    auto list = find<app::UITableView>(root, "tipsList");
    ASSERT_TRUE(list);
    auto cell = list->getModelByIndex(1);
    auto button = cell ? find(cell, "btnMode") : nullptr;
    ASSERT_TRUE(button);
    const plat::Size win = plat::Director::instance().getWinSize();
    // The list may lie inside moved parents, so the button is measured in screen space and not by
    // its own position.
    const plat::Rect r = screenRect(*button);
    EXPECT_GE(r.minX(), 0);
    EXPECT_LE(r.maxX(), win.width);
    EXPECT_GE(r.minY(), 0);
    EXPECT_LE(r.maxY(), win.height);
    tapOn(button);
    // Comparing the whole list also proves that one tap asks one question.
    EXPECT_EQ(asked, std::vector<std::string>{"confirm"});
}

}  // namespace
}  // namespace corner_hud
