/*
 * Checks the tables that turn levels into appearance ids: the enhancement halo, the effect rows
 * and the head pictures. For the halo, the lowest numeric level among the worn parts is brought
 * down to a tier, and the tier then selects a row. Lookups take loosely typed values and answer
 * nullopt when no row applies.
 */
#include "src/app/world/game_looks.h"

#include <gtest/gtest.h>

namespace app::game_looks {
namespace {

using plat::Value;

Value object(std::initializer_list<std::pair<const char*, Value>> rows) {
    Value v = Value::map();
    for (const auto& [k, x] : rows) v.set(k, x);
    return v;
}

TEST(EnhancementHalo, TierOfTheWornParts) {
    struct Case {
        Value data;
        int tier;
        std::optional<int> resPre;
    };
    // The weakest part decides and is rounded down to a tier: 189 and 195 give 170, while 79 and
    // 300 give 0, as 79 lies below the first tier at 80.
    for (const Case& c : {Case{object({{"1", 80}, {"2", 80}, {"3", 150}, {"4", 200}}), 80, 1000300},
                          Case{object({{"1", 79}, {"2", 300}}), 0, std::nullopt},
                          Case{object({{"1", 250}, {"2", 200}}), 200, 1000800},
                          Case{object({{"1", 189}, {"2", 195}}), 170, 1000600},
                          // An object without numeric values: no halo, not the best one.
                          Case{Value::map(), 0, std::nullopt},
                          Case{object({{"1", "high"}, {"2", Value::list()}}), 0, std::nullopt},
                          // Values that are no numbers are skipped.
                          Case{object({{"1", "x"}, {"2", 145}}), 140, 1000500}}) {
        EXPECT_EQ(qiangHuaTier(c.data), c.tier) << c.data.toJson();
        auto row = getQiangHuaResid(c.tier);
        EXPECT_EQ(row ? std::optional<int>(row->resPre) : std::nullopt, c.resPre);
    }
    // With no number to compare, lowestLevel answers 300, so the tier has to catch this case
    // itself.
    EXPECT_EQ(lowestLevel(Value::map()), 300);
    EXPECT_EQ(getLow(Value()), std::nullopt);
    // A number written as text is accepted as well.
    EXPECT_EQ(getQiangHuaResid(Value("110"))->resLater, 1000401);
}

TEST(AppearanceRows, TheRowRuleWithItsLastRowClamp) {
    struct Case {
        std::optional<LookRow> (*lookup)(const Value&);
        Value level;
        std::optional<int> id;
    };
    // Level 500 lies past the table and gets its last row, while 0 and negative levels get none.
    // Levels 50 and 59 share a row.
    for (const Case& c : {Case{setChengEffect, 9, 80101}, Case{setChengEffect, 10, 19105},
                          Case{setChengEffect, 500, 91020}, Case{setChengEffect, 0, std::nullopt},
                          Case{setGuangHuanEffect, -5, std::nullopt}, Case{setShenQiEffect, 59, 70016},
                          Case{setShenQiEffect, 50, 70016}, Case{setChengEffect1, 95, 60010},
                          Case{setFaBaoEffect, 105, 11102}, Case{setFaBaoEffect, Value("x"), std::nullopt},
                          Case{setGuangHuanEffect, Value(), std::nullopt}}) {
        auto row = c.lookup(c.level);
        EXPECT_EQ(row ? std::optional<int>(row->resNei) : std::nullopt, c.id) << c.level.toString();
    }
    EXPECT_STREQ(setShenQiEffect(59)->name, "轩辕剑六阶");
}

TEST(HeadPictures, OneFrameForEveryJobAndGender) {
    EXPECT_EQ(getHeadRes(102, 201), "head_mzs");
    // The defaults lead to the same picture as job 102 with 201.
    EXPECT_EQ(getHeadRes(), "head_mzs");
    EXPECT_EQ(getHeadRes(105, 200), "");
}

}  // namespace
}  // namespace app::game_looks
