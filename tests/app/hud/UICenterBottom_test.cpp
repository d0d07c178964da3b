// The centre-bottom part: the HP orb, the experience label, the bag marks, the menu
// buttons, and the layout switch that drives the chat strip, the skill wheel and the
// function preview.
#include "src/app/hud/UICenterBottom.h"

#include "platform/ui/loading_bar.h"
#include "platform/ui/text.h"
#include "src/app/hud/UIFuncPreview.h"
#include "src/app/hud/UILeftBottom.h"
#include "src/app/ui/UILoadingBar.h"
#include "tests/app/hud/hud_fixture.h"

namespace hud {
namespace {

namespace cb = app::UICenterBottom;

// Works on the real CBPart layout, so the names looked up below are those of the layout's own
// widgets.
class CentreBottom : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        root = load("CBPart");
        ASSERT_TRUE(root);
        cb::init_ui(root);
        // Stops here if the part did not take the layout, since the tests would otherwise fail
        // later in less obvious places.
        ASSERT_TRUE(cb::root());
    }
    void TearDown() override {
        // The layout test installs a lambda that refers to a vector local to its own body. By now
        // that vector is gone, so the hook is cleared before the rest of the teardown runs.
        cb::skillPosHook() = nullptr;
        HudTest::TearDown();
    }
    float hpBar() { return std::static_pointer_cast<plat::LoadingBar>(root->findByName("progressHpBar"))->getPercent(); }
    std::string hpText() { return std::static_pointer_cast<plat::Text>(root->findByName("hp_Text_1"))->getString(); }
    std::string expText() {
        return std::static_pointer_cast<app::UILoadingBar>(root->findByName("progressBarExp"))->getLabel()->getString();
    }
    plat::WidgetPtr root;
};

TEST_F(CentreBottom, TheOrbCoversTheLostShareAndReadsTheWholePercent) {
    struct Case {
        double hp, maxhp;
        float bar;
        const char* text;
    };
    // The bar shows what is missing, 100 minus the share, while the text drops the fraction: 35.7
    // of 100 gives a bar of 64.3 and "35%". HP above the maximum counts as full and negative HP as
    // empty. A maximum of 0 reads as empty too, so there is no division by it.
    const Case cases[] = {
        {100, 100, 0, "100%"}, {35.7, 100, 64.3f, "35%"}, {150, 100, 0, "100%"},
        {-5, 100, 100, "0%"},  {50, 0, 100, "0%"},        {0, 0, 100, "0%"},
    };
    for (const Case& c : cases) {
        // Both values are set before the event is raised, because the event carries no numbers and
        // the handler reads the character's current ones.
        setSelf(gs::w::net_hp, c.hp);
        setSelf(gs::w::net_maxhp, c.maxhp);
        raise("EVENT_SELF_HPMP_CHANGE");
        EXPECT_NEAR(hpBar(), c.bar, 0.01) << c.hp << "/" << c.maxhp;
        EXPECT_EQ(hpText(), c.text) << c.hp << "/" << c.maxhp;
    }
}

TEST_F(CentreBottom, TheExperienceLabelShowsBothFormats) {
    auto& c = app::NetClient->mCharacter;
    // 1200 / 5000 = 0.24, printed with two decimals as 24.00%.
    c.mCurExperience = 1200;
    c.mCurrentLevelMaxExp = 5000;
    raise("EVENT_EXP_CHANGE");
    EXPECT_EQ(expText(), "EXP:1200/5000(24.00%)");
    c.mCurrentLevelMaxExp = 0;  // the bar counts the maximum as 100
    c.mCurExperience = 30;
    raise("EVENT_EXP_CHANGE");
    EXPECT_EQ(expText(), "EXP:30/100(30.00%)");
}

// At and above the level's need the bar is full and stops at its end; the label still
// reads the numbers as sent.
TEST_F(CentreBottom, TheExperienceBarStopsAtItsEnd) {
    auto bar = std::static_pointer_cast<app::UILoadingBar>(root->findByName("progressBarExp"));
    // The bar is drawn through a clip, so its fill is measured as the clip's width against this
    // full width.
    const float width = bar->getContentSize().width;
    ASSERT_GT(width, 0);
    // The share is held between 0 and 1 but the label is not: 110 of 100 gives a full clip with
    // 110.00%, and -5 gives an empty clip with -5.00%.
    struct Case {
        double cur, need;
        float share;
        const char* label;
    } cases[] = {
        {99, 100, 0.99f, "EXP:99/100(99.00%)"},
        {100, 100, 1, "EXP:100/100(100.00%)"},
        {110, 100, 1, "EXP:110/100(110.00%)"},
        {-5, 100, 0, "EXP:-5/100(-5.00%)"},
    };
    auto& c = app::NetClient->mCharacter;
    for (const Case& k : cases) {
        c.mCurExperience = k.cur;
        c.mCurrentLevelMaxExp = k.need;
        raise("EVENT_EXP_CHANGE");
        EXPECT_NEAR(bar->getClip()->getContentSize().width, width * k.share, 0.01) << k.cur;
        EXPECT_EQ(expText(), k.label);
    }
}

TEST_F(CentreBottom, BagMarksAreMadeOnceAndFollowTheEvent) {
    auto bag = root->findByName("btnBag");
    // Starts with vis = false on purpose: the first event makes both marks even when they are to
    // stay hidden.
    raise("EVENT_BAG_UNFULL", {{"vis", plat::Value(false)}});
    ASSERT_TRUE(bag->getChildByName("img_red_dot"));
    ASSERT_TRUE(bag->getChildByName("img_bag_full"));
    EXPECT_FALSE(bag->getChildByName("img_red_dot")->isVisible());
    auto dot = bag->getChildByName("img_red_dot");
    raise("EVENT_BAG_UNFULL", {{"vis", plat::Value(true)}});
    // The same node as before, so a repeated event switches the existing mark and does not stack a
    // second one on the bag.
    EXPECT_EQ(bag->getChildByName("img_red_dot"), dot);
    EXPECT_TRUE(dot->isVisible());
    EXPECT_TRUE(bag->getChildByName("img_bag_full")->isVisible());
}

TEST_F(CentreBottom, MenuButtonsOpenTheirScreensAndHideThePopUp) {
    struct Case {
        const char* button;
        const char* opens;
    };
    // The screen's name is not always the button's: btnRole and btnBoss1 are mapped to others,
    // while btn_main_rank sends its own.
    const Case cases[] = {{"btnRole", "main_avatar"}, {"btnBoss1", "main_puzzle"}, {"btn_main_rank", "btn_main_rank"}};
    // Brings up the menu layout first and lets the row finish its slide, so that the taps below
    // meet the buttons at rest.
    ASSERT_TRUE(tap("btnShowOrHide"));
    advance(0.3);
    for (const Case& c : cases) {
        // Shown again in each round, because the tap before has hidden it and the check would
        // otherwise pass without the button doing anything.
        root->findByName("layerMoreBtn")->setVisible(true);
        ASSERT_TRUE(tap(c.button)) << c.button;
        EXPECT_EQ(last("EVENT_OPEN_PANEL")["str"].asString(), c.opens);
        EXPECT_FALSE(root->findByName("layerMoreBtn")->isVisible());
    }
    ASSERT_TRUE(tap("btn_short_kuaijie"));
    // The shortcut button sends a parameter record along with the panel's name.
    EXPECT_EQ(last("EVENT_OPEN_PANEL")["str"].asString(), "panel_quickset");
    EXPECT_EQ(last("EVENT_OPEN_PANEL")["mParam"]["type"].asInt(), 2);
}

// Puts the four parts on one scene and flips the layout twice, once from each of the two buttons
// that can do it, checking after each flip that the parts agree.
TEST_F(CentreBottom, OneSwitchDrivesTheMenuRowChatWheelAndPreview) {
    auto lb = plat::Widget::create();
    auto chat = plat::Widget::create();
    chat->setName("chat_bg");
    lb->addChild(chat);
    running()->addChild(lb, -1);  // below the centre-bottom part, as in the game scene
    app::UILeftBottom::init_ui(lb);
    // Taken after init_ui, so the later positions are compared with where the part itself left the
    // strip.
    const float chatY = chat->getPositionY();
    std::vector<bool> wheel;
    // Notes each call, which makes the list show the number of switches as well as their
    // direction: a second tap that was not refused would add an entry.
    cb::skillPosHook() = [&wheel](bool up) { wheel.push_back(up); };
    // A shown push is cached before init so that a preview exists from the start and has something
    // to slide.
    app::NetClient->mFuncPreview = plat::Value(plat::ValueMap{{"visible", plat::Value(true)}, {"data", plat::Value::map()}});
    app::UIFuncPreview::init(running());
    auto preview = app::UIFuncPreview::preview();
    ASSERT_TRUE(preview);
    auto row = root->findByName("Panel_btn");
    const float rowY = row->getPositionY();

    ASSERT_TRUE(tap("btnShowOrHide"));
    ASSERT_TRUE(tap("btnShowOrHide"));  // refused: the row is still moving
    // Long enough for the slides to end, since the positions below are compared as final ones.
    advance(0.25);
    EXPECT_TRUE(cb::notPk());
    EXPECT_FLOAT_EQ(row->getPositionY(), rowY + 380);
    // Raised, the row ends left of the dark-hall tracker, 400 px from the window's right.
    EXPECT_LE(row->convertToWorldSpace({row->getContentSize().width, 0}).x, 1500 - 400);
    EXPECT_TRUE(root->findByName("layerLeftBtn")->isVisible());
    EXPECT_FLOAT_EQ(chat->getPositionY(), chatY - 200);  // the strip slid out
    EXPECT_EQ(wheel, std::vector<bool>{true});
    // Parked 900 to the right of its resting place at the window's edge, which puts it out of
    // view.
    EXPECT_FLOAT_EQ(preview->getPositionX(), 1500 + 900);

    app::UILeftBottom::btn_show();  // the chat strip's button flips the same switch
    advance(0.25);
    EXPECT_FALSE(cb::notPk());
    EXPECT_FLOAT_EQ(row->getPositionY(), rowY);
    EXPECT_FLOAT_EQ(chat->getPositionY(), chatY);
    // One entry more than before, so the chat strip's button ran the same switch once and not a
    // second one of its own.
    EXPECT_EQ(wheel, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(preview->getPositionX(), 1500);
}

}  // namespace
}  // namespace hud
