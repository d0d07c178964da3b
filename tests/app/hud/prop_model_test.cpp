// The item shortcut bar: counts and uses, cooldowns, the drawer, hang-up state and the
// nearby-player picker.
#include "src/app/hud/UIPropModel.h"

#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/hud/UIRightBottom.h"
#include "tests/app/hud/corner_fixture.h"

namespace corner_hud {
namespace {

// A value strictly between 0 and 8 is kept and anything else becomes 1 second, so both 0 and 8
// fall outside. NAN belongs in the table because comparisons with it are false: a test for "too
// small or too large" would let it through.
TEST(PropModelCooldown, ItemCooldownsKeepOnlyValuesBetweenZeroAndEight) {
    struct Case {
        double mDC, seconds;
    } cases[] = {{7, 7}, {5, 5}, {8, 1}, {0, 1}, {-3, 1}, {0.5, 0.5}, {NAN, 1}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(app::UIPropModel::coolSecondsOf(c.mDC), c.seconds) << c.mDC;
}

class PropBar : public CornerHudTest {
protected:
    static constexpr int kPotion = 32010001;

    void SetUp() override {
        CornerHudTest::SetUp();
        // The item cools for 7 seconds and lies in two stacks, 5 pieces at position 12 and 3 at
        // position 4. Item and shortcut are set before the build, so the bar's first drawing
        // already has them. Shortcut 9 is the one behind button 1.
        potion(kPotion, 7, {{12, 5}, {4, 3}});
        app::NetClient->mShortCut[9] = app::ShortCut{9, 1, kPotion, 1};
        root = build("RBPart", app::UIRightBottom::init_ui);
    }
    std::string countLabel(int button) {
        return find<plat::Text>(find(root, "btn_props" + std::to_string(button)), "lbl_props_num")->getString();
    }
    plat::WidgetPtr root;
};

TEST_F(PropBar, ATapUsesOneItemFromTheLowestStackAndCoolsForItsTimePlusAHalf) {
    // The label adds up both stacks, 5 + 3.
    EXPECT_EQ(countLabel(1), "8");
    tapOn(find(root, "btn_props1"));
    // The use goes to position 4 although the stack at 12 was given first and is larger.
    EXPECT_EQ(bagUses(), (std::vector<std::pair<int, int>>{{4, kPotion}}));
    EXPECT_TRUE(app::UIPropModel::isCooling(1));
    // A tap during the sweep sends nothing, so the number of uses stays at 1.
    tapOn(find(root, "btn_props1"));
    EXPECT_EQ(bagUses().size(), 1u);
    // The sweep lasts 7 + 0.5 seconds: it still runs at 7.3 and is over at 7.6.
    seconds(7.3);
    EXPECT_TRUE(app::UIPropModel::isCooling(1));
    seconds(0.3);
    EXPECT_FALSE(app::UIPropModel::isCooling(1));
}

TEST_F(PropBar, AButtonWhoseItemIsGoneOpensTheItemPageAfterItsSweep) {
    tapOn(find(root, "btn_props1"));
    app::NetClient->mItems.clear();
    raise("EVENT_ITEM_CHANGE");
    EXPECT_EQ(countLabel(1), "");
    // A sweep that has begun outlives its item, and taps are ignored until it ends. That is why
    // the test waits 8 seconds, past the 7.5, before it taps again.
    EXPECT_TRUE(app::UIPropModel::isCooling(1));
    seconds(8);
    events.clear();
    tapOn(find(root, "btn_props1"));
    ASSERT_EQ(count("EVENT_OPEN_PANEL"), 1u);
    EXPECT_EQ(last("EVENT_OPEN_PANEL")["str"].asString(), "panel_quickset");
    EXPECT_EQ(last("EVENT_OPEN_PANEL")["mParam"]["type"].asInt(), 2);
}

// The toggle stands at 285 with the drawer closed and at -15 with it open, and its horizontal
// scale flips between -1 and 1 so that the arrow points the other way.
TEST_F(PropBar, TheDrawerClosesAfterFiveSecondsOrOnTheNextTap) {
    auto toggle = find(root, "btn_control_props");
    EXPECT_FLOAT_EQ(toggle->getPositionX(), 285);
    tapOn(toggle);
    EXPECT_TRUE(app::UIPropModel::isDrawerOpen());
    EXPECT_FLOAT_EQ(toggle->getPositionX(), -15);
    EXPECT_FLOAT_EQ(toggle->getScaleX(), 1);
    seconds(5.1);
    EXPECT_FALSE(app::UIPropModel::isDrawerOpen());
    EXPECT_FLOAT_EQ(toggle->getScaleX(), -1);
    tapOn(toggle);
    tapOn(toggle);
    EXPECT_FALSE(app::UIPropModel::isDrawerOpen());
    // Closing by hand must also remove the five-second timer, or it would run out during a later
    // opening and shut that one early.
    EXPECT_EQ(toggle->getNumberOfRunningActions(), 0u);
}

TEST_F(PropBar, HangUpStateFollowsOnlyTheFightKey) {
    auto image = find<plat::ImageView>(root, "imageFigthState");
    struct Case {
        const char* key;
        const char* state;
        const char* frame;
    } cases[] = {{"fight", "start", "main_auto_stop"}, {"pick", "stop", "main_auto_stop"},
                 {"fight", "stop", "main_auto_fight"}, {"fight", nullptr, "main_auto_fight"}};
    // The rows share one widget and build on each other: the "pick" row has to leave the frame the
    // row before it set.
    for (const Case& c : cases) {
        plat::ValueMap fields{{"key", plat::Value(c.key)}};
        // Without a state the field is left out of the event altogether, which differs from
        // sending an empty text.
        if (c.state) fields["state"] = plat::Value(c.state);
        raise("EVENT_QUICKBUTTON_STATE", fields);
        EXPECT_EQ(image->getImage().name, c.frame) << c.key << " " << (c.state ? c.state : "-");
    }
}

TEST_F(PropBar, ThePickerListsNearbyPlayersUntilAReportHasNone) {
    auto picker = find(root, "mainui_anotherbtns_selectrole");
    auto list = find(root, "selectroleList");
    tapOn(picker);  // before any report: nothing
    EXPECT_FALSE(list->isVisible());
    plat::ValueList players;
    for (int id : {11, 12, 13}) players.push_back(plat::Value(plat::ValueMap{{"pID", id}, {"pName", "p" + std::to_string(id)}}));
    raise("EVENT_SHOW_SELECT_ROLE", {{"info", plat::Value(players)}});
    // Three players make 99, so the list's height follows the number of rows at 33 apiece.
    EXPECT_FLOAT_EQ(list->getContentSize().height, 99);
    tapOn(picker);
    EXPECT_TRUE(list->isVisible());
    // A report without "info" counts as one with no players: it closes the open list, and from
    // then on a tap raises the alert.
    raise("EVENT_SHOW_SELECT_ROLE");
    EXPECT_FALSE(list->isVisible());
    tapOn(picker);
    // A count of one also proves that the tap before the first report stayed silent.
    EXPECT_EQ(alertCount("附近无玩家目标|alert"), 1u);
    EXPECT_FALSE(list->isVisible());
}

TEST_F(PropBar, TheFireSwordBoxCountsItsBuffDownInSeconds) {
    auto box = find(root, "liehuo_zhuri");
    auto label = find<plat::Text>(root, "liehuo_time");
    // The box needs the buff's definition as well as the player holding it, so both are set up
    // before the event.
    defineBuff(401, "烈火", 11);
    addBuff(401, plat::NetCC::instance().getBuffDef(401), 3);
    raise("EVENT_SHOW_LIEHUO", {{"info", plat::Value(401)}});
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(label->getString(), "3秒");
    seconds(1.1);
    EXPECT_EQ(label->getString(), "2秒");
    // No event is raised here. The box finds the buff gone at its next tick and hides itself.
    app::NetClient->mNetBuff.clear();  // the buff ends early
    seconds(1);
    EXPECT_FALSE(box->isVisible());
    raise("EVENT_SHOW_LIEHUO", {{"info", plat::Value(999)}});  // a buff the player does not hold
    EXPECT_FALSE(box->isVisible());
}

}  // namespace
}  // namespace corner_hud
