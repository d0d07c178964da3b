/*
 * Checks a popup that shows a level and rolls an amount into a row of ten digit cells. The data
 * comes from the mParam given on opening or from a panel message pushed later, and both start a
 * roll. The tests move time by hand and read the cells before, during and after it.
 */
#include "src/app/panels/crafting/recycle/PanelLevelTip.h"

#include "platform/ui/image_view.h"
#include "src/app/net/net_client.h"
#include "tests/support/panel_host.h"

namespace {

using plat::Value;

class LevelTip : public test::PanelHost {
protected:
    std::shared_ptr<app::PanelLevelTip> popup() {
        return std::dynamic_pointer_cast<app::PanelLevelTip>(panels().module(app::PanelLevelTip::kOpen));
    }
    std::shared_ptr<plat::Widget> row() { return std::dynamic_pointer_cast<plat::Widget>(find("numBox")); }
    // num1 is the ones digit, so the loop counts down. substr(2) cuts the prefix of the image name
    // and leaves its digit.
    std::string digits() {  // the shown cells, leftmost first
        std::string out;
        for (int k = 10; k >= 1; --k) {
            auto cell = std::dynamic_pointer_cast<plat::ImageView>(row()->findByName("num" + std::to_string(k)));
            if (cell->isVisible()) out += cell->getImage().name.substr(2);
        }
        return out;
    }
    std::string level() { return popup()->levelLabel()->getString(); }
};

TEST_F(LevelTip, ShowsTheLevelAndRollsTheAmountIn) {
    struct Case {
        const char* name;
        Value mParam;
        std::string levelShown, before, after;
        float rowX;
    };
    // rowX is 250 plus 25 for each shown cell: one digit gives 275, two give 300, ten give 500.
    // Without a usable amount all ten cells stay at 0. A record without upLevel shows level 1,
    // while no record at all shows 0.
    const Case cases[] = {
        {"five at 40", Value(plat::ValueMap{{"exp", 5}, {"upLevel", 40}}), "40", "0", "5", 275},
        {"ten digits", Value(plat::ValueMap{{"exp", 1234567890}, {"upLevel", 7}}), "7", "0000000000", "1234567890",
         500},
        {"no level", Value(plat::ValueMap{{"exp", 30}}), "1", "00", "30", 300},
        {"more than ten digits", Value(plat::ValueMap{{"exp", 1e15}, {"upLevel", 2}}), "2", "0000000000",
         "9999999999", 500},
        {"no request", Value(), "0", "0000000000", "0000000000", 500},
        {"a request that is no record", Value("exp=5"), "0", "0000000000", "0000000000", 500},
        {"an amount that is no number", Value(plat::ValueMap{{"exp", "5"}, {"upLevel", 3}}), "3", "0000000000",
         "0000000000", 500},
    };
    for (const auto& c : cases) {
        plat::ValueMap fields;
        // A nil mParam is left out of the fields altogether, which is the "no request" case.
        if (!c.mParam.isNil()) fields["mParam"] = c.mParam;
        open(app::PanelLevelTip::kOpen, fields);
        ASSERT_TRUE(popup()) << c.name;
        EXPECT_EQ(level(), c.levelShown) << c.name;
        EXPECT_EQ(digits(), c.before) << c.name;
        EXPECT_FLOAT_EQ(row()->getPositionX(), c.rowX) << c.name;
        advance(0.45);
        EXPECT_EQ(digits(), c.before) << c.name;  // the roll waits half a second
        // Each cell takes ten ticks of 0.015 s. For "30" that is 0.3 s after the half second, plus
        // 0.05 s of margin.
        advance(0.05 + 0.015 * 10 * double(c.after.size()) + 0.05);
        EXPECT_EQ(digits(), c.after) << c.name;
        close(app::PanelLevelTip::kOpen);
    }
}

TEST_F(LevelTip, ALaterLevelAndTheTapThatCloses) {
    open(app::PanelLevelTip::kOpen, {{"mParam", plat::ValueMap{{"exp", 5}, {"upLevel", 40}}}});
    // One second is enough for the first roll (0.5 + 0.15 s), so the message meets a popup at
    // rest.
    advance(1);
    app::NetClient->dispatchEvent(app::EVENT_PUSH_PANEL_DATA,
                                  {{"type", "PanelLevelTip"}, {"data", R"({"cmd":"recycleUpLevel","exp":12,"upLevel":41})"}});
    EXPECT_EQ(level(), "41");
    advance(0.5 + 0.3 + 0.05);
    EXPECT_EQ(digits(), "12");
    ASSERT_TRUE(tap("panelBg"));
    step(2);
    EXPECT_FALSE(isOpen(app::PanelLevelTip::kOpen));
}

}  // namespace
