// The rolling combat-power counter: digit lists, column steps and whole runs.
#include "src/app/hud/UIScrollFight.h"

#include "platform/ui/sprite.h"
#include "tests/app/hud/corner_fixture.h"

namespace corner_hud {
namespace {

using app::UIScrollFight::IntToStringTab;
using app::UIScrollFight::ScrollAToB;

// Zero still has one digit, and the sign is dropped. INT64_MIN is in the test because its positive
// counterpart does not fit into 64 bits, so flipping the sign first would overflow; its 19 digits
// must still come out.
TEST(ScrollFightDigits, DigitListsAndColumnSteps) {
    EXPECT_EQ(IntToStringTab(0), (std::vector<int>{0}));
    EXPECT_EQ(IntToStringTab(-305), (std::vector<int>{3, 0, 5}));
    EXPECT_EQ(IntToStringTab(5000000000LL).size(), 10u);
    EXPECT_EQ(IntToStringTab(INT64_MIN).size(), 19u);
    struct Case {
        int a, b;
        // The steps leave out the starting digit, include the last one and roll upwards through 9
        // to 0: 8 to 3 gives 9, 0, 1, 2, 3. Equal digits give no step.
        std::vector<int> steps;
    } cases[] = {{3, 5, {4, 5}}, {8, 3, {9, 0, 1, 2, 3}}, {4, 4, {}}, {9, 0, {0}}};
    for (const Case& c : cases) EXPECT_EQ(ScrollAToB(c.a, c.b), c.steps) << c.a << "->" << c.b;
}

class ScrollFight : public CornerHudTest {
protected:
    void SetUp() override {
        CornerHudTest::SetUp();
        widget = app::UIScrollFight::initWidget([this](int64_t total) { reported.push_back(total); });
        host->addChild(widget);
    }
    // Frames until the run reports, as seconds.
    double runTime() {
        int frames = 0;
        // The limit of 400 frames, 10 seconds at 40 frames a second, ends the loop when a run
        // never reports.
        while (reported.empty() && frames < 400) {
            step(1);
            ++frames;
        }
        return frames / 40.0;
    }
    // Columns count from 1 at the left. A column owns two neighbouring children of the clip with
    // the front one first, so column 2 is at index 2.
    std::string frontFrame(int column) {
        auto clip = widget->getChildByName("hide_layer");
        return std::dynamic_pointer_cast<plat::Sprite>(clip->getChildren()[size_t(2 * (column - 1))])->getImage().name;
    }
    plat::WidgetPtr widget;
    std::vector<int64_t> reported;
};

TEST_F(ScrollFight, ColumnsRollRightToLeftAtATenthPerStep) {
    struct Case {
        int64_t all, add;
        // The columns roll one after another, so their steps add up. 18 to 23 takes 5 steps in the
        // units and 1 in the tens, 0.6 seconds. 95 to 105 takes none in the units, 1 in the tens
        // and 1 for the new hundreds, 0.2 seconds.
        double seconds;
    } cases[] = {{95, 10, 0.2}, {18, 5, 0.6}};
    for (const Case& c : cases) {
        reported.clear();
        app::UIScrollFight::AddNewFight(widget, c.add, c.all);
        EXPECT_NEAR(runTime(), c.seconds, 0.06) << c.all;
        EXPECT_EQ(reported, (std::vector<int64_t>{c.all + c.add}));
    }
    EXPECT_EQ(frontFrame(1), "img_power_2");
    EXPECT_EQ(frontFrame(2), "img_power_3");
}

TEST_F(ScrollFight, NoGainEndsAtOnceAndASecondGainStartsOver) {
    app::UIScrollFight::AddNewFight(widget, 0, 42);
    // Without a gain the total is reported inside the call itself; no frame has run yet.
    EXPECT_EQ(reported, (std::vector<int64_t>{42}));
    reported.clear();
    app::UIScrollFight::AddNewFight(widget, 5, 18);
    step(3);
    app::UIScrollFight::AddNewFight(widget, 1, 70);
    // The second call drops the run towards 23 after three frames and puts up the digits of 70.
    // The dropped run must not report, so 71 stands alone in the list.
    EXPECT_EQ(frontFrame(1), "img_power_7");
    EXPECT_EQ(frontFrame(2), "img_power_0");
    runTime();
    EXPECT_EQ(reported, (std::vector<int64_t>{71}));
}

}  // namespace
}  // namespace corner_hud
