// The achievement list's order and the bonus overlay's summed texts and groups.
#include "src/app/panels/growth/achieve_rules.h"

#include <gtest/gtest.h>

namespace {

using plat::Value;

// JSON that fails to parse turns into a default Value rather than an error, so a typo in a literal
// shows up only as a wrong order or group.
Value row(const std::string& json) { return Value::fromJson(json).value_or(Value()); }

std::vector<int> ids(const plat::ValueList& rows) {
    std::vector<int> out;
    for (const auto& r : rows) out.push_back(r["taskId"].asInt());
    return out;
}

// Activation outranks preview, preview outranks progress, and the id breaks ties. Progress is
// curNum / num: 6/6 = 1 goes before 1/4 = 0.25, while 1/2, 2/4 and 3/6 all equal 0.5 and fall back
// to ids 3, 5, 7. With num at 0 or -1 the ratio counts as 0, so 1/10 wins.
TEST(AchieveOrder, NotActivatedFirstPreviewsLastMostAdvancedFirstThenById) {
    struct Case {
        const char* what;
        std::vector<const char*> rows;
        std::vector<int> order;
    } cases[] = {
        {"activated last", {R"({"taskId":1,"activate":1,"curNum":5,"num":5})", R"({"taskId":2,"activate":0,"curNum":0,"num":5})"}, {2, 1}},
        {"previews last", {R"({"taskId":1,"preShow":1,"curNum":5,"num":5})", R"({"taskId":2,"curNum":0,"num":5})"}, {2, 1}},
        {"a non-numeric preview counts as 0", {R"({"taskId":3,"preShow":"yes","curNum":1,"num":2})", R"({"taskId":2,"curNum":0,"num":2})"}, {3, 2}},
        {"a completed row before a less advanced one", {R"({"taskId":1,"curNum":1,"num":4})", R"({"taskId":9,"curNum":6,"num":6})"}, {9, 1}},
        {"ties by ascending id", {R"({"taskId":7,"curNum":1,"num":2})", R"({"taskId":3,"curNum":2,"num":4})", R"({"taskId":5,"curNum":3,"num":6})"}, {3, 5, 7}},
        {"a need of 0 or below is no progress", {R"({"taskId":1,"curNum":5,"num":0})", R"({"taskId":2,"curNum":1,"num":10})", R"({"taskId":3,"curNum":1,"num":-1})"}, {2, 1, 3}},
        {"fields of the wrong kind read as absent", {R"({"taskId":2,"activate":"1","curNum":"9","num":1})", R"({"taskId":1,"curNum":0,"num":1})"}, {1, 2}},
    };
    for (const auto& c : cases) {
        plat::ValueList rows;
        for (const char* r : c.rows) rows.push_back(row(r));
        app::achieve::sortRows(rows);
        EXPECT_EQ(ids(rows), c.order) << c.what;
    }
}

// Figures are added by position and written back into the first text: 3-10 and 2-20 give 5-30. A
// text with fewer figures adds nothing to the later positions, so 3-10 and 4 give 7-10. A first
// text without figures has no place for a sum and stays unchanged. The dot in "v1." is kept as
// text, and a huge figure is held at 2^53 - 1.
TEST(AchieveAwardSums, TheKthFigureOfTheFirstTextBecomesTheGroupsSum) {
    struct Case {
        std::vector<std::string> texts;
        std::string shown;
    } cases[] = {
        {{"经验+5%", "经验+10%"}, "经验+15%"},
        {{"攻击3-10", "攻击2-20"}, "攻击5-30"},
        {{"加成5.5", "加成1"}, "加成6.5"},
        {{"一次3点", "无"}, "一次3点"},
        {{"攻击3-10", "攻击4"}, "攻击7-10"},
        {{"无数字", "5"}, "无数字"},
        {{"v1."}, "v1."},
        {{"x99999999999999999999999999"}, "x9007199254740991"},
    };
    for (const auto& c : cases) EXPECT_EQ(app::achieve::summedText(c.texts), c.shown) << c.texts.front();
}

// The number 2 and the string "2" are different keys, and entries without a type form a group of
// their own. Entry 4 joins entry 1 although two other groups were started in between.
TEST(AchieveAwardSums, GroupsFollowTheirFirstAppearanceAndKeepTheirKind) {
    plat::ValueList entries = {row(R"({"type":2,"n":1})"), row(R"({"type":"2","n":2})"), row(R"({"type":1,"n":3})"),
                               row(R"({"type":2,"n":4})"), row(R"({"n":5})")};
    const auto groups = app::achieve::groupByType(entries);
    std::vector<std::vector<int>> got;
    for (const auto& g : groups) {
        got.emplace_back();
        for (const auto& e : g) got.back().push_back(e["n"].asInt());
    }
    EXPECT_EQ(got, (std::vector<std::vector<int>>{{1, 4}, {2}, {3}, {5}}));
}

}  // namespace
