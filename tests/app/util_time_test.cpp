/*
 * Formats durations and dates, and runs three kinds of countdown against a controlled clock. The
 * format tests are pure tables; the countdown tests move time with `advance` and `step` and record
 * each callback. A countdown tied to a node must fall silent when the node goes. Times that are
 * not finite, negative or beyond the calendar must still give a usable text.
 */
#include "src/app/util_time.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/button.h"
#include "tests/support/platform/headless_app.h"

namespace app::util {
namespace {

TEST(TimeFormat, Kinds) {
    const double hms = (3600 + 2 * 60 + 3) * 1000.0;
    struct Case { double ms; std::optional<int> kind; std::string text; };
    // Without a kind, parts that are zero are left out, so 60000 gives only 1分 and 0 gives
    // nothing. Kind 3 shows minutes and seconds alone, dropping the hour; there -1000 wraps round
    // to 59:59. An unknown kind such as 9 gives an empty text.
    const Case cases[] = {
        {hms, std::nullopt, "1时2分3秒"}, {hms, 2, "01:02:03"}, {hms, 3, "02:03"},
        {hms, 8, "01小时02分03秒"},       {60000, std::nullopt, "1分"}, {0, std::nullopt, ""},
        {(86400 + 3600) * 1000.0, 8, "1天01小时00分00秒"}, {-1000, 3, "59:59"},
        {hms, 1, "2分3秒"}, {hms, 4, "01时02分03秒"}, {hms, 7, "01时02分"},
        {(2 * 86400 + 3600) * 1000.0, 6, "02天01时00分"}, {hms, 9, ""},
        {std::nan(""), 2, "00:00:00"}, {INFINITY, std::nullopt, ""},  // bad input reads as zero
    };
    for (const auto& c : cases) EXPECT_EQ(timeText(c.ms, c.kind), c.text) << c.ms << " " << c.kind.value_or(0);
    // Kind 5 returns the parts as a list instead of a text: days, hours, minutes, seconds,
    // milliseconds. One day plus 1234 ms gives 1, 0, 0, 1 and 234.
    auto parts = setTimeFormat(86400000.0 + 1234, 5);
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_EQ(parts.at1(1), plat::Value(1));
    EXPECT_EQ(parts.at1(4), plat::Value(1));
    EXPECT_EQ(parts.at1(5), plat::Value(234));
}

TEST(TimeFormat, WholeHours) {
    struct Case { double ms; std::string text; };
    const Case cases[] = {
        {26 * 3600000.0, "26:00:00"},          // past a day: no modulo
        {(3600 + 2 * 60 + 3) * 1000.0 + 999, "01:02:03"},  // within a day, as form 2
        {(100 * 3600 + 59 * 60 + 59) * 1000.0, "100:59:59"},
        {999, "00:00:00"},
        {-1000, "00:00:00"},  // a countdown past its end
        {std::nan(""), "00:00:00"},
        {INFINITY, "00:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(setTimeFormatWholeHours(c.ms), plat::Value(c.text)) << c.ms;
    EXPECT_EQ(timeText(26 * 3600000.0, 2), "02:00:00");  // form 2 keeps the hours of the day
}

class Countdowns : public plat::test::HeadlessApp {};

TEST_F(Countdowns, IntervalTicksThenEnds) {
    std::vector<int> ticks;
    int ends = 0;
    // With a count of 3 and an interval of 1 s, the ticks come at 1 and 2, and the third interval
    // calls the end function instead. Advancing 5 s also shows that nothing follows.
    performWithInterval([&](int n) { ticks.push_back(n); }, [&] { ++ends; }, 3, 1);
    advance(5);
    EXPECT_EQ(ticks, (std::vector<int>{1, 2}));
    EXPECT_EQ(ends, 1);
}

TEST_F(Countdowns, IntervalStopsWhenItsWidgetIsGone) {
    auto owner = plat::Node::create();
    scene()->addChild(owner);
    int ticks = 0, ends = 0;
    performWithInterval([&](int) { ++ticks; }, [&] { ++ends; }, 5, 1, owner);
    advance(1.5);
    EXPECT_EQ(ticks, 1);
    // Removing the owner and dropping this reference ends the countdown without its end function:
    // stopping early does not count as finishing.
    scene()->removeChild(owner);
    owner.reset();
    advance(10);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(ends, 0);
}

TEST_F(Countdowns, ButtonCountsDownAndComesBack) {
    auto button = plat::Button::create();
    scene()->addChild(button);
    std::vector<std::string> titles;
    int done = 0;
    setCountDown(button, 3, 1, [&](plat::Button*) { ++done; });
    for (int i = 0; i < 3; ++i) {
        // One frame is stepped before the title is read, then a full second passes to reach the
        // next number.
        step();
        titles.push_back(button->getTitleText());
        EXPECT_FALSE(button->isTouchEnabled());
        advance(1);
    }
    step();
    EXPECT_EQ(titles, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(button->isTouchEnabled());
    // The property used while counting must be cleared, or the button would still look busy after
    // it is enabled again.
    EXPECT_TRUE(button->getProp("countTimes").isNil());
}

TEST_F(Countdowns, WidgetCountdownCallsBackCountPlusOneTimes) {
    director().getClock().pinWallSeconds(1000);
    auto widget = plat::Node::create();
    scene()->addChild(widget);
    std::vector<int> seen;
    // Both ends are reported, 5 and 0, which makes six calls. The 8 seconds run past the end to
    // show that no negative count follows.
    runCountDown(widget, 5, [&](plat::Node*, int left) { seen.push_back(left); });
    advance(8);
    EXPECT_EQ(seen, (std::vector<int>{5, 4, 3, 2, 1, 0}));
}

TEST_F(Countdowns, DateText) {
    // At UTC+8 the second case, 253402300799, is the last second of 9999 in UTC and already falls
    // in year 10000 locally, so it too must be held at the last day.
    director().getClock().setUtcOffsetSeconds(8 * 3600);
    auto t = convertToTime(plat::Value(plat::ValueMap{{"year", 2024}, {"month", 3}, {"day", 5}, {"hour", 12}}));
    EXPECT_EQ(formatDate(t), "2024年3月5日");
    // Times from the server beyond the calendar stop at its ends, never at day 0.
    struct Case { int64_t t; const char* text; } ends[] = {
        {INT64_MAX, "9999年12月31日"}, {253402300799, "9999年12月31日"}, {INT64_MIN, "1年1月1日"},
    };
    for (const auto& c : ends) EXPECT_EQ(formatDate(c.t), c.text) << c.t;
}

}  // namespace
}  // namespace app::util
