/*
 * Taps through the settings screen and compares the widgets with the values in UserConfig and with
 * effects outside the screen, such as the music, the shadow switch or a hook. Most tests store a
 * value first and open afterwards, because the widgets take their state from the store when the
 * screen is built. A tap changes the store at once, while the saved text is read only after the
 * screens have closed and a few steps have run. Globals changed by a test are put back at
 * tear-down, so the tests do not depend on their order.
 */
#include "src/app/panels/settings/PanelSetting.h"

#include "platform/ui/check_box.h"
#include "platform/ui/text.h"
#include "src/app/ui/UITab.h"
#include "src/app/user_config.h"
#include "src/config.h"
#include "tests/app/panels/items/item_screens_fixture.h"
#include "tests/support/platform/widget_helpers.h"

namespace itemscreens {
namespace {

using app::PanelSetting;
using plat::Value;

class SettingScreen : public ItemScreens {
protected:
    // The flag and the targets are global and would reach the next test. The targets can also hold
    // a lambda that refers to a local of a test already finished, so they are emptied before the
    // base class takes the screens down.
    void TearDown() override {
        config::PLATFORM_BANSHU = false;
        app::settingsTargets() = {};
        ItemScreens::TearDown();
    }
    // Null when the module was not built or is of another type; openSettings() relies on that for
    // its check.
    std::shared_ptr<PanelSetting> screen() {
        return std::dynamic_pointer_cast<PanelSetting>(panels().module(PanelSetting::kOpen));
    }
    void openSettings() {
        open(PanelSetting::kOpen);
        ASSERT_TRUE(screen());
    }
    std::shared_ptr<plat::Widget> widget(const std::string& name) {
        return std::dynamic_pointer_cast<plat::Widget>(find(name));
    }
    // The stepper boxes use the same child names, such as btn_add and lbl_percent, so the search
    // has to start from the box. The box itself must exist, because its pointer is used unchecked.
    std::shared_ptr<plat::Widget> part(const std::string& box, const std::string& name) {
        return std::dynamic_pointer_cast<plat::Widget>(widget(box)->findByName(name));
    }
    std::string label(const std::string& box) {
        return std::dynamic_pointer_cast<plat::Text>(part(box, "lbl_percent"))->getString();
    }
    // Taps at the middle of a widget already in hand. The stepper buttons need this, since their
    // names alone do not say which box is meant.
    void click(const std::shared_ptr<plat::Widget>& w) { plat::testing::tapAt(plat::testing::centreOf(*w)); }
    std::string title(const char* entry) {
        return std::dynamic_pointer_cast<plat::Button>(widget(entry))->getTitleText();
    }
    static Value conf(const std::string& key) { return app::UserConfig->getConf(key); }
};

// Needs no screen, as stepperText is called on the class. A level up to 90 is shown as it is, and
// above that each 10 is one 转: 100 gives 1转 and 180 gives 9转.
TEST(SettingText, StepperLabels) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {"SmartEatHPPercent", 60, "60%"}, {"AutoPickEquipLevel", 90, "90级"}, {"AutoPickEquipLevel", 100, "1转"},
        {"AutoPickEquipLevel", 180, "9转"}, {"SmartLowHPPercent", 10, "10%"}};
    for (auto [key, v, text] : cases) EXPECT_EQ(PanelSetting::stepperText(key, v), text) << key << v;
}

TEST_F(SettingScreen, SteppersStayInTheirBoundsAndWriteEachTap) {
    struct Case {
        const char* box;
        const char* key;
        Value stored;
        const char* button;
        const char* shownBefore;
        int written;
        const char* shownAfter;
    };
    // A step is 10 and stops at the bounds: 90 stays 90 for a percentage, and 180 stays 180 for
    // the equipment level. A stored 500 is shown as 90, so one step down writes 80. Where 60
    // stands in for an unusable value, one step up gives 70.
    const Case cases[] = {
        {"modelbox1", "SmartEatHPPercent", Value(10), "btn_descrase", "10%", 10, "10%"},
        {"modelbox1", "SmartEatHPPercent", Value(90), "btn_add", "90%", 90, "90%"},
        {"modelbox3", "AutoPickEquipLevel", Value(90), "btn_add", "90级", 100, "1转"},
        {"modelbox3", "AutoPickEquipLevel", Value(180), "btn_add", "9转", 180, "9转"},
        {"modelbox4", "SmartEatMPPercent", Value(500), "btn_descrase", "90%", 80, "80%"},
        // A record written before the key existed, or holding a text there: 60, whatever
        // the store's default for the key (10 for these two).
        {"modelbox2", "SmartLowHPPercent", Value(), "btn_add", "60%", 70, "70%"},
        {"modelbox3", "AutoPickEquipLevel", Value("30"), "btn_descrase", "60级", 50, "50级"},
    };
    // The steppers read the store when the screen is built: build it at every opening.
    setFlags(PanelSetting::kOpen, [](app::PanelEntry& e) { e.noCache = true; });
    for (const auto& c : cases) {
        // Erasing makes the key truly absent, which is the case meant here; setConf would leave an
        // entry behind.
        if (c.stored.isNil()) app::UserConfig->Data().erase(c.key);
        else app::UserConfig->setConf(c.key, c.stored);
        openSettings();
        EXPECT_EQ(label(c.box), c.shownBefore) << c.box << " " << c.stored.toString();
        // The replacement value must be in the store before any tap, so this check has to stay
        // ahead of the click.
        if (c.stored.isNil() || c.stored.isString()) {
            EXPECT_EQ(conf(c.key).asNumber(), 60) << c.key << ": written at build";
        }
        click(part(c.box, c.button));
        EXPECT_EQ(conf(c.key).asNumber(), c.written) << c.box;
        EXPECT_EQ(label(c.box), c.shownAfter) << c.box;
        close(PanelSetting::kOpen);
    }
}

TEST_F(SettingScreen, BoxesReadThePageAndWriteTheirKey) {
    // The hook below keeps a reference to this vector and records each call, so the check further
    // down proves one call, made by the tap and not by the opening.
    std::vector<bool> rocker;
    app::settingsTargets().setRockerVisible = [&](bool v) { rocker.push_back(v); };
    app::UserConfig->setConf("SmartLowHP", true);
    app::UserConfig->setConf("AutoPickEquip", Value(plat::ValueList{}));  // another kind: unticked
    openSettings();
    auto box = [&](const char* n) { return std::dynamic_pointer_cast<plat::CheckBox>(widget(n)); };
    EXPECT_TRUE(widget("page1")->isVisible());
    EXPECT_FALSE(widget("page2")->isVisible());
    EXPECT_TRUE(box("ckbox2")->isSelected());
    EXPECT_FALSE(box("ckbox5")->isSelected());
    ASSERT_TRUE(tap("ckbox5"));
    EXPECT_EQ(conf("AutoPickEquip"), Value(true));
    // The second page is hidden at opening, and its boxes can be tapped only once its tab is
    // chosen.
    std::dynamic_pointer_cast<app::UITab>(widget("page_tab"))->setSelectedTab(2);
    EXPECT_TRUE(widget("page2")->isVisible());
    EXPECT_TRUE(box("cbox14")->isSelected());
    ASSERT_TRUE(tap("cbox14"));
    EXPECT_EQ(conf("OpenRocker"), Value(false));
    EXPECT_EQ(rocker, std::vector<bool>{false});
    // Something has to be playing first, or the silence after the tap would prove nothing.
    app::PlayAudio->music("sound/login.mp3");
    ASSERT_TRUE(audio().isMusicPlaying());
    ASSERT_TRUE(tap("cbox9"));
    EXPECT_FALSE(audio().isMusicPlaying());
    // "屏蔽特效" switches the shadows.
    ASSERT_TRUE(tap("cbox6"));
    EXPECT_EQ(conf("ShieldShadow"), Value(false));
    // The tap writes two places: false in the saved settings and the number 0 in the global table.
    EXPECT_EQ(app::G_["ShieldShadow"], 0);
}

TEST_F(SettingScreen, ReturnItemDropDown) {
    struct Case {
        Value stored;
        const char* head;
    };
    // Only the number 32010003 selects the second item. A 0, or the same digits held as text,
    // shows the default entry, and the stored value is left untouched.
    const Case cases[] = {{Value(32010003), "随机传送石"}, {Value(32010002), "回城石"}, {Value(0), "回城石"},
                          {Value("32010003"), "回城石"}};
    for (const auto& c : cases) {
        app::UserConfig->setConf("SmartLowHPItem", c.stored);
        openSettings();
        EXPECT_EQ(title("choose1"), c.head) << c.stored.toString();
        EXPECT_FALSE(widget("choose2")->isVisible());
        EXPECT_EQ(conf("SmartLowHPItem"), c.stored);  // nothing written at opening
        close(PanelSetting::kOpen);
    }
    app::UserConfig->setConf("SmartLowHPItem", 32010003);
    openSettings();
    click(widget("btn_arrow_down"));
    ASSERT_TRUE(widget("choose2")->isVisible());
    // The list opens downwards: the second entry moves from y 13 to 13 - 27 = -14, and goes back
    // to 13 once a choice is made.
    EXPECT_EQ(widget("choose2")->getPosition(), plat::Vec2(63, 13 - 27));
    click(widget("choose2"));
    // 32010003 was in use, so the other entry offered is 32010002; choosing it changes the store
    // and the head together.
    EXPECT_EQ(conf("SmartLowHPItem").asNumber(), 32010002);
    EXPECT_EQ(title("choose1"), "回城石");
    EXPECT_FALSE(widget("choose2")->isVisible());
    EXPECT_EQ(widget("choose2")->getPosition(), plat::Vec2(63, 13));
}

TEST_F(SettingScreen, ReviewBuildNeverReachesTheDisplayPage) {
    // Set before the opening, because the tabs are arranged when the screen is built.
    config::PLATFORM_BANSHU = true;
    openSettings();
    auto tabs = std::dynamic_pointer_cast<app::UITab>(widget("page_tab"));
    EXPECT_FALSE(tabs->getItemByIndex(2)->isVisible());
    app::UserConfig->setConf("ShieldMonster", true);
    EXPECT_FALSE(std::dynamic_pointer_cast<plat::CheckBox>(widget("cbox1"))->isSelected());
}

TEST_F(SettingScreen, PlayerBlockAndTheSaveAtEveryClose) {
    openSettings();
    EXPECT_EQ(std::dynamic_pointer_cast<plat::Text>(widget("lbl_job"))->getString(), "战士");
    EXPECT_EQ(std::dynamic_pointer_cast<plat::Text>(widget("lbl_lv"))->getString(), "50级");
    ASSERT_TRUE(tap("ckbox9"));  // fighting back off
    close(PanelSetting::kOpen);
    // The save is looked for in the stored text, not in UserConfig, which already changed at the
    // tap. The steps give the write time to happen after the close.
    step(3);
    EXPECT_NE(storedSettingsText().find("\"AutoFightBack\":false"), std::string::npos);
    // A change of character leaves the game scene, which closes every screen: saved too.
    openSettings();
    ASSERT_TRUE(tap("ckbox1"));
    EXPECT_EQ(conf("SmartEatHP"), Value(false));
    ASSERT_TRUE(tap("btn_change_role"));
    EXPECT_FALSE(app::MAIN_IS_IN_GAME);
    // Nothing calls close() this time: taking the panel layer out of the scene must lead to the
    // same save. This comes last because no screen can be opened through that layer afterwards.
    panels().removeFromParent();  // the game scene ends under it
    step(3);
    EXPECT_NE(storedSettingsText().find("\"SmartEatHP\":false"), std::string::npos);
}

}  // namespace
}  // namespace itemscreens
