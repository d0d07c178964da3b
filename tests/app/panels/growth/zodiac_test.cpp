// The zodiac-power screen: the gate, the page's first update (glow and halo by the pool),
// a plain update that leaves the bar, the damage reduction's text, the upgrade chain on
// the frame clock and the button held back until the next update.
#include "src/app/panels/growth/PanelShengXiao.h"

#include "platform/ui/text.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/util_widget.h"
#include "tests/app/panels/growth/growth_fixture.h"

namespace growthtest {
namespace {

using app::PanelShengXiao;

constexpr const char* kPath = "gui.PanelInnerPower.onOpenPanel";

// The "up" key is added only when asked for, so a plain update lacks it altogether instead of
// carrying false. The default dtr of 1500 reads as "15%" on the page.
ValueMap update(double pool, double need, bool up = false, double dtr = 1500, double level = 3) {
    ValueMap d{{"cmd", "update"}, {"level", level}, {"expPool", pool},
               {"Data", ValueMap{{"valWarrior", 11}, {"valMage", 22}, {"valPriests", 33}, {"dtr", dtr}, {"exp", need}}}};
    if (up) d["up"] = true;
    return d;
}

class Zodiac : public Growth {
protected:
    void openZodiac() {
        open(PanelShengXiao::kOpen);
        ASSERT_TRUE(isOpen(PanelShengXiao::kOpen));
    }
    void draw(const ValueMap& d) { reply("PanelInnerPower", d); }
    std::shared_ptr<app::UILoadingBar> bar() { return std::dynamic_pointer_cast<app::UILoadingBar>(find("progressBar")); }
    bool halo() { return find("btn_upgrade")->getChildByName(app::util::kHaloName) != nullptr; }
    // Adds one for each "upgrade" and skips other actions on the same path, such as the "fresh"
    // sent by an open.
    size_t upgrades() {
        size_t n = 0;
        for (const auto& a : actionsTo(kPath)) n += a == "upgrade";
        return n;
    }
};

TEST_F(Zodiac, TheGateRefusesWithTheNoticeAndNoPage) {
    // The level given here, 55, has to come back in the notice text below.
    closeFunction(PanelShengXiao::kGate, 55, "生肖");
    openZodiac();
    EXPECT_FALSE(find("PanelAvatar_innerPower"));
    EXPECT_EQ(notices(), std::vector<std::string>{"生肖功能暂未开放，55级开放"});
    EXPECT_TRUE(actionsTo(kPath).empty());
}

TEST_F(Zodiac, TheFirstUpdateGlowsOnlyWhenThePoolCoversTheNeed) {
    struct Case {
        double pool, need;
        bool glow;
    } cases[] = {{500, 300, true}, {300, 300, true}, {200, 300, false}};
    // The middle case is the boundary: a pool of 300 against a need of 300 already counts as
    // covered.
    for (const auto& c : cases) {
        clearSent();
        openZodiac();
        auto page = find("PanelAvatar_innerPower");
        ASSERT_TRUE(page);
        EXPECT_EQ(page->getPosition(), (plat::Vec2{0, 0}));
        auto level = std::dynamic_pointer_cast<plat::TextBMFont>(page->getChildByName("lbl_level"));
        ASSERT_TRUE(level);
        EXPECT_EQ(level->getPosition(), (plat::Vec2{330, 118}));
        EXPECT_EQ(level->getAnchorPoint(), (plat::Vec2{0, 0.5f}));
        // Opening asks for data by itself with a single "fresh". The value, glow and halo checked
        // below come from the reply drawn next.
        EXPECT_EQ(actionsTo(kPath), std::vector<std::string>{"fresh"});
        draw(update(c.pool, c.need));
        EXPECT_EQ(bar()->getValue(), c.pool) << c.pool;
        EXPECT_EQ(bar()->getChildByName("60014") != nullptr, c.glow) << c.pool;
        EXPECT_EQ(halo(), c.glow) << c.pool;
        EXPECT_EQ(level->getString(), "3");
        EXPECT_EQ(text("lbl_power_value"), "11");
        // Closing makes the next round's update the first one after an open again, which is the
        // update that sets the bar and its glow.
        close(PanelShengXiao::kOpen);
    }
}

TEST_F(Zodiac, APlainUpdateLeavesTheBarAndReductionReadsInPlainHundredths) {
    openZodiac();
    // Puts the bar at 200 with no glow, a state that the later updates of 900 against 400 would
    // visibly change if they touched it.
    draw(update(200, 300));
    struct Case {
        double dtr;
        const char* text;
    } cases[] = {{0, "0%"}, {25, "0.25%"}, {1250, "12.5%"}, {1500, "15%"}};
    // The reduction arrives in hundredths of a percent: 1250 / 100 gives "12.5%" and 25 gives
    // "0.25%", with no trailing zeros.
    for (const auto& c : cases) {
        draw(update(900, 400, false, c.dtr, 7));
        EXPECT_EQ(text("lbl_reduce_injury"), c.text);
    }
    // The bar keeps the first update's 200 and gets no glow although 900 covers 400, while the
    // halo and both labels follow the newest numbers.
    EXPECT_EQ(bar()->getValue(), 200);
    EXPECT_FALSE(bar()->getChildByName("60014"));
    EXPECT_TRUE(halo());
    EXPECT_EQ(text("lbl_min"), "900");
    EXPECT_EQ(text("lbl_max"), "400");
}

TEST_F(Zodiac, AnUpgradeChainsWhileThePoolCoversAndHoldsTheButtonBack) {
    openZodiac();
    draw(update(700, 300));
    clearSent();
    // An update with "up" starts the fill animation: the standing glow goes and effect 60015 plays
    // once.
    draw(update(700, 300, true));
    EXPECT_FALSE(bar()->getChildByName("60014"));
    EXPECT_EQ(effectCalls(60015), 1);
    // Only 0.2 s have passed, so the fill still runs and the tap below must not send a request.
    tick(0.2);
    ASSERT_TRUE(tap("btn_upgrade"));
    EXPECT_EQ(upgrades(), 0u);  // mid-animation
    tick(1);
    EXPECT_EQ(upgrades(), 1u);  // the fill ended with the pool still covering: the chain's link
    ASSERT_TRUE(tap("btn_upgrade"));
    EXPECT_EQ(upgrades(), 1u);  // still held back until an update
    // Now the pool of 100 is short of 400, so the end of this fill sends no further request and
    // the chain stops.
    draw(update(100, 400, true));
    tick(2.5);
    EXPECT_EQ(upgrades(), 1u);
    EXPECT_EQ(bar()->getValue(), 100);
    EXPECT_EQ(bar()->getMaxValue(), 400);
    EXPECT_FALSE(bar()->getChildByName("60016"));
    // The animation is over, yet the button stays held, because an update with "up" does not
    // release it. The plain update below does.
    ASSERT_TRUE(tap("btn_upgrade"));
    EXPECT_EQ(upgrades(), 1u);
    draw(update(100, 400));
    ASSERT_TRUE(tap("btn_upgrade"));
    EXPECT_EQ(upgrades(), 2u);  // a press that the pool does not cover still asks
}

}  // namespace
}  // namespace growthtest
