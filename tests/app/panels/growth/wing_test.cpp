// The wing screen: the success effect armed only after an opening's first update, the
// automatic mode on the frame clock, stage names, the bless bar, the 06:00 reset countdown
// by the local clock (and that it keeps counting), the use-diamonds toggle across a cached
// reopen, the looks and bad figures from the server.
#include "src/app/panels/growth/PanelWing.h"

#include "platform/ui/sprite.h"
#include "src/app/ui/UILoadingBar.h"
#include "tests/app/panels/growth/growth_fixture.h"

namespace growthtest {
namespace {

using app::PanelWing;

constexpr const char* kPath = "gui.PanelWing.onPanelData";
constexpr int64_t kMidnight = 1700006400;  // a UTC midnight; the local offset is set to 0

ValueMap update(double look, double bless = 30, ValueMap more = {}) {
    ValueMap d{{"cmd", "update"},
               {"wingLv", look},
               {"levelName", 3},
               {"isaction", 0},
               {"blessvalue", bless},
               {"maxValue", 100},
               {"num_of_lingyu", 9},
               {"need_num_of_lingyu", 3},
               {"wingAttr", ValueList{10, 2, 3, 40, 50}},
               {"nextAttr", ValueList{"11", 2, 3, "41", 51}},
               {"nostuff", 0}};
    for (auto& [k, v] : more) d[k] = v;
    return d;
}

class Wing : public Growth {
protected:
    void SetUp() override {
        Growth::SetUp();
        auto& clock = plat::Director::instance().getClock();
        clock.setUtcOffsetSeconds(0);
        clock.pinWallSeconds(kMidnight + 12 * 3600);
        anim.effect(PanelWing::kSuccessEffect, 0.5f);
    }
    void TearDown() override {
        plat::Director::instance().getClock().unpinWall();
        Growth::TearDown();
    }
    void openWing() {
        open(PanelWing::kOpen);
        ASSERT_TRUE(isOpen(PanelWing::kOpen));
    }
    void draw(const ValueMap& d) { reply("PanelWing", d); }
    std::vector<Value> upgrades() {
        std::vector<Value> out;
        for (const auto& v : sentTo(kPath))
            if (v["actionid"].toString() == "upgrade") out.push_back(v);
        return out;
    }
    std::shared_ptr<app::UILoadingBar> bar() { return std::dynamic_pointer_cast<app::UILoadingBar>(find("progressBar")); }
};

TEST_F(Wing, EveryOpeningAsksAndOnlyALaterUpdateOfThatOpeningPlaysTheEffect) {
    openWing();
    const auto first = sentTo(kPath);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].toJson(), Value(ValueMap{{"actionid", "panel"}}).toJson());
    draw(update(4, 30, {{"isaction", 1}}));
    EXPECT_EQ(effectCalls(PanelWing::kSuccessEffect), 0);
    draw(update(4, 30, {{"isaction", 1}}));
    EXPECT_EQ(effectCalls(PanelWing::kSuccessEffect), 1);
    draw(update(4, 30));
    EXPECT_EQ(effectCalls(PanelWing::kSuccessEffect), 1);
    close(PanelWing::kOpen);
    openWing();
    draw(update(4, 30, {{"isaction", 1}}));
    EXPECT_EQ(effectCalls(PanelWing::kSuccessEffect), 1);
    EXPECT_EQ(actionsTo(kPath), (std::vector<std::string>{"panel", "panel"}));
}

TEST_F(Wing, AutoModeSendsEveryThirdOfASecondUntilTheStageChangesOrTheMaterialRunsOut) {
    openWing();
    clearSent();
    // A cycle before any reply sends and goes on; the first update is a new stage and ends it.
    ASSERT_TRUE(tap("btn_upgrade_ato"));
    EXPECT_EQ(text("btn_upgrade_ato"), PanelWing::kAutoOn);
    EXPECT_EQ(upgrades().size(), 1u);
    tick(0.3);
    EXPECT_EQ(upgrades().size(), 2u);
    draw(update(4));
    EXPECT_EQ(text("btn_upgrade_ato"), PanelWing::kAutoOff);
    tick(0.3, 2);
    EXPECT_EQ(upgrades().size(), 2u);
    // The same stage goes on; a new one ends the mode, and no scheduled cycle sends.
    ASSERT_TRUE(tap("btn_upgrade_ato"));
    tick(0.3);
    draw(update(4));
    tick(0.3);
    EXPECT_EQ(upgrades().size(), 5u);
    tick(0.15);
    EXPECT_EQ(upgrades().size(), 5u);
    draw(update(5));
    EXPECT_EQ(text("btn_upgrade_ato"), PanelWing::kAutoOff);
    tick(0.3, 4);
    EXPECT_EQ(upgrades().size(), 5u);

    // A latest reply without material: exactly one request, and the mode is off at once.
    draw(update(5, 30, {{"nostuff", 1}}));
    ASSERT_TRUE(tap("btn_upgrade_ato"));
    EXPECT_EQ(upgrades().size(), 6u);
    EXPECT_EQ(text("btn_upgrade_ato"), PanelWing::kAutoOff);
    tick(0.3, 3);
    EXPECT_EQ(upgrades().size(), 6u);

    // Closing ends it; the title reads off when reopened.
    draw(update(5));
    ASSERT_TRUE(tap("btn_upgrade_ato"));
    EXPECT_EQ(upgrades().size(), 7u);
    close(PanelWing::kOpen);
    tick(0.3, 3);
    EXPECT_EQ(upgrades().size(), 7u);
    openWing();
    EXPECT_EQ(text("btn_upgrade_ato"), PanelWing::kAutoOff);
}

// Off and on again within a cycle: the stopped cycle never sends, one chain runs.
TEST_F(Wing, TurningAutoOffAndOnWithinACycleLeavesOneChain) {
    openWing();
    draw(update(4));
    clearSent();
    ASSERT_TRUE(tap("btn_upgrade_ato"));
    tick(0.15);
    ASSERT_TRUE(tap("btn_upgrade_ato"));
    EXPECT_EQ(text("btn_upgrade_ato"), PanelWing::kAutoOff);
    ASSERT_TRUE(tap("btn_upgrade_ato"));
    EXPECT_EQ(upgrades().size(), 2u);
    tick(0.7);  // the new chain sends at 0.45 and 0.75; the old one would add 0.3 and 0.6
    EXPECT_EQ(upgrades().size(), 4u);
    ASSERT_TRUE(tap("btn_upgrade_ato"));
    tick(0.3, 4);
    EXPECT_EQ(upgrades().size(), 4u);
}

TEST_F(Wing, StageNamesFollowLevelNameAndAFigureThatIsNoNumberLeavesThem) {
    openWing();
    struct Case {
        Value levelName;
        const char* left;
        const char* right;
    } cases[] = {
        {-1, "体验", "一阶"}, {0, "一阶", "二阶"}, {11, "十二阶", "十三阶"}, {12, "十三阶", "已满"},
        {13, "十三阶", "已满"},  // past the last named stage the left name stays
        {"x", "十三阶", "已满"}, {2.5, "十三阶", "已满"},
    };
    for (const auto& c : cases) {
        draw(update(4, 30, {{"levelName", c.levelName}}));
        EXPECT_EQ(text("level_left"), c.left) << c.levelName.toJson();
        EXPECT_EQ(text("level_right"), c.right) << c.levelName.toJson();
    }
}

TEST_F(Wing, TheBarIsClampedAndFiguresShowAsSent) {
    openWing();
    draw(update(4, 150));
    EXPECT_EQ(text("label_progressbar"), "150");
    EXPECT_DOUBLE_EQ(bar()->getPercent(), 100);
    EXPECT_FALSE(bar()->getLabel()->isVisible());
    EXPECT_EQ(text("Txt_lingyu"), "9/3");
    EXPECT_EQ(text("txt_mdc_now"), "10");
    EXPECT_EQ(text("txt_mac_now"), "40");
    EXPECT_EQ(text("txt_mmac_now"), "50");
    EXPECT_EQ(text("txt_mdc_next"), "11");
    EXPECT_EQ(text("txt_mac_next"), "41");
    draw(update(4, 30, {{"maxValue", 0}}));
    EXPECT_DOUBLE_EQ(bar()->getMaxValue(), 100);
    EXPECT_DOUBLE_EQ(bar()->getValue(), 0);
    // Short attribute lists leave their labels; 64-bit amounts stay whole.
    draw(update(4, 30, {{"wingAttr", ValueList{7}}, {"nextAttr", "none"}, {"num_of_lingyu", 5e12}}));
    EXPECT_EQ(text("txt_mdc_now"), "7");
    EXPECT_EQ(text("txt_mac_now"), "40");
    EXPECT_EQ(text("txt_mdc_next"), "11");
    EXPECT_EQ(text("Txt_lingyu"), "5000000000000/3");
}

TEST_F(Wing, TheResetCountdownRunsByTheLocalClockAndKeepsCounting) {
    auto& clock = plat::Director::instance().getClock();
    openWing();
    clock.pinWallSeconds(kMidnight + 6 * 3600 - 1);
    draw(update(4, 1));
    ASSERT_TRUE(shown("clean_tip"));
    EXPECT_EQ(text("clean_tip"), "祝福值清理倒计时:1秒");
    tick(1);
    EXPECT_EQ(text("clean_tip"), "祝福值清理倒计时:");
    tick(1);
    EXPECT_EQ(text("clean_tip"), "祝福值清理倒计时:23时59分59秒");

    clock.pinWallSeconds(kMidnight + 7 * 3600);
    draw(update(4, 1));
    EXPECT_EQ(text("clean_tip"), "祝福值清理倒计时:23时");

    for (const auto& d : {update(3, 50), update(4, 0), update(9, 50, {{"maxValue", -5}})}) {
        draw(d);
        EXPECT_FALSE(shown("clean_tip")) << Value(d).toJson();
    }

    // Past 10000 ticks (nearly three hours) the text still follows the clock.
    clock.pinWallSeconds(kMidnight + 7 * 3600);
    draw(update(4, 1));
    director().advance(10003, 1.0f);
    EXPECT_EQ(text("clean_tip"), "祝福值清理倒计时:20时13分17秒");
}

TEST_F(Wing, UseDiamondsSurvivesACachedReopenAndGoesWithEveryAttempt) {
    openWing();
    ASSERT_TRUE(tap("btn_usevcoin"));
    EXPECT_EQ(buttonImage("btn_usevcoin"), "btn_checkbox_big_sel");
    close(PanelWing::kOpen);
    openWing();
    clearSent();
    ASSERT_TRUE(tap("btn_upgrade"));
    ASSERT_TRUE(tap("btn_upgrade"));
    const auto sent = upgrades();
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& v : sent) EXPECT_EQ(v.toJson(), R"({"actionid":"upgrade","param":true})");
    ASSERT_TRUE(tap("btn_usevcoin"));
    EXPECT_EQ(buttonImage("btn_usevcoin"), "btn_checkbox_big");
    ASSERT_TRUE(tap("btn_upgrade"));
    EXPECT_EQ(upgrades().back().toJson(), R"({"actionid":"upgrade","param":false})");
}

TEST_F(Wing, TheTopLookHidesTheNextAndALookOutsideTheRangeLoadsNothing) {
    openWing();
    for (Value bad : {Value(17), Value(-1), Value(2.5), Value("3")}) {
        draw(update(0, 30, {{"wingLv", bad}}));
        EXPECT_FALSE(find("img_wing")) << bad.toJson();
    }
    draw(update(15));
    auto next = find("img_wingr");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->getPosition(), (plat::Vec2{23, 23}));
    draw(update(16));
    EXPECT_FALSE(next->isVisible());
}

}  // namespace
}  // namespace growthtest
