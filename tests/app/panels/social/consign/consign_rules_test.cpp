/*
 * Checks the consignment rules by calling them directly with tables of cases; no screen, fixture
 * or server takes part. The tables cover the text for the time left, which list answers the buy
 * page and the shelf take, the reading of listings from a loosely typed value, and the parsing and
 * clamping of typed prices and counts. A failing case is named in the message, so a new one needs
 * its own name or text.
 */
#include <gtest/gtest.h>

#include <limits>

#include "src/app/panels/social/consign/consign_rules.h"

namespace {

using namespace app::consign;
using plat::Value;
using plat::ValueList;
using plat::ValueMap;

TEST(ConsignRules, FormatTimeDropsSecondsAndShowsZerosForNothingLeft) {
    // 2 * 3600 + 15 * 60 + 40 is 8140 seconds: 2 hours, 15 minutes, and the last 40 seconds
    // dropped, not rounded. The largest long long leaves 1807 seconds after its whole hours, hence
    // 30 minutes.
    const std::pair<long long, const char*> cases[] = {
        {2 * 3600 + 15 * 60 + 40, "2小时15分钟"},
        {3600, "1小时0分钟"},
        {59, "0小时0分钟"},
        {0, "0小时0分钟"},
        {-120, "0小时0分钟"},
        {26 * 3600 + 60, "26小时1分钟"},  // hours are not taken modulo a day
        {std::numeric_limits<long long>::max(), "2562047788015215小时30分钟"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(formatTime(seconds), text) << seconds;
}

TEST(ConsignRules, TheBuyPageTakesItsOwnClassAnyOrItsJobAndItsBand) {
    // Takes Value and not int, so that a case can put text where a number belongs.
    auto param = [](Value type, Value job, Value band) {
        return Value(ValueMap{{"mType", type}, {"job", job}, {"condition", band}});
    };
    struct Case {
        const char* name;
        Value param;
        int type, job, band;
        bool taken;
    };
    // After the param come the type, job and band in force on the page. An answer with job 0
    // passes a filter of 101, but an answer for 101 fails a filter of 0. Missing and textual
    // fields fail even against 0, 0, 0, so they are not read as zeros.
    const Case cases[] = {
        {"same query", param(1, 101, 2), 1, 101, 2, true},
        {"job 0 while the filter is on", param(1, 0, 2), 1, 101, 2, true},
        {"another job", param(1, 100, 2), 1, 101, 2, false},
        {"a job while the filter is off", param(1, 101, 2), 1, 0, 2, false},
        {"another class", param(2, 0, 0), 1, 0, 0, false},
        {"band mismatch", param(0, 0, 1), 0, 0, 0, false},
        {"the shelf's class", param(5, 0, 0), 5, 0, 0, false},
        {"fields missing", Value(ValueMap{}), 0, 0, 0, false},
        {"fields of text", param("0", "0", "0"), 0, 0, 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(buyAccepts(c.param, c.type, c.job, c.band), c.taken) << c.name;
    // Class 5, which buyAccepts refuses even when the page asks for it, is taken here, and only
    // with job and band both 0.
    EXPECT_TRUE(shelfAccepts(param(5, 0, 0)));
    EXPECT_FALSE(shelfAccepts(param(5, 101, 0)));
    EXPECT_FALSE(shelfAccepts(param(5, 0, 1)));
    EXPECT_FALSE(shelfAccepts(param(0, 0, 0)));
}

TEST(ConsignRules, ListingsKeepWideFiguresAndDropEntriesThatAreNoRecords) {
    // Three entries give two rows: the plain text is dropped, while the map with an unreadable
    // seed stays with seed 0. 9e18 still fits a long long; 1e30 does not and stops at the largest
    // value, since casting it would be undefined.
    const Value items(ValueList{
        Value(ValueMap{{"mSeedId", 7}, {"mTypeID", 1001}, {"mNumber", 5e12}, {"mPrice", 9e18}, {"mTimeLeft", 1e30}}),
        Value("junk"),
        Value(ValueMap{{"mSeedId", "x"}}),
    });
    const auto rows = readListings(items);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].seedId, 7);
    EXPECT_EQ(rows[0].number, 5000000000000LL);
    EXPECT_EQ(rows[0].price, 9000000000000000000LL);
    EXPECT_EQ(rows[0].timeLeft, std::numeric_limits<long long>::max());
    EXPECT_EQ(rows[1].seedId, 0);
    EXPECT_TRUE(readListings(Value()).empty());
}

TEST(ConsignRules, TypedFiguresReadAsWholeNumbersOnly) {
    // The whole text must be a figure, so "12abc" gives nothing although it starts with one. 1e400
    // is beyond a double and gives nothing, not infinity.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"12.3", 12.3}, {"20", 20.0}, {"1e30", 1e30}, {"-5", -5.0}, {"12abc", std::nullopt}, {"abc", std::nullopt},
        {"", std::nullopt}, {"1e400", std::nullopt},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(readFigure(text), value) << text;
}

TEST(ConsignRules, PriceAndCountEntriesClampWithTheirNoticesAndRoundUp) {
    struct Case {
        const char* name;
        Entry got;
        long long value;
        const char* notice;
    };
    // Prices get the figure, the lowest and the highest; counts get the figure and the most
    // allowed. 12.3 goes up to 13 and 2.5 to 3. 1e30 fits no long long, so it has to be clamped
    // before it is converted.
    const Case cases[] = {
        {"price above the highest", priceEntry(5000, 2, 1000), 1000, "出售单价不可高于1000!"},
        {"price below the lowest", priceEntry(1, 2, 1000), 2, "出售单价不可低于2!"},
        {"negative price", priceEntry(-7, 2, 1000), 2, "出售单价不可低于2!"},
        {"price rounded up", priceEntry(12.3, 2, 1000), 13, ""},
        {"huge price", priceEntry(1e30, 2, 1000), 1000, "出售单价不可高于1000!"},
        {"count above the stack", countEntry(7, 5), 5, "超出最大寄售数量!"},
        {"count within", countEntry(2.5, 5), 3, ""},
        {"nothing chosen", countEntry(1, 0), 0, "超出最大寄售数量!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got.value, c.value) << c.name;
        EXPECT_EQ(c.got.notice, c.notice) << c.name;
    }
}

}  // namespace
