// The look that goes with a level: the enhancement halo tier of the worn equipment, the
// appearance rows of titles, artefacts, auras and the divine weapon, and head pictures.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"

namespace app::game_looks {

struct HaloRow {
    int resPre;
    int resLater;
};
struct LookRow {
    int resWai;
    int resNei;
    const char* name;
};

// Tiers by their text form, as the server's push names them.
std::optional<HaloRow> getQiangHuaResid(const plat::Value& tier);
// The highest tier not above the level (0 below 80); nothing without a level.
std::optional<int> getLow(const plat::Value& level);
// The lowest numeric value of the object, 300 when it has none; values that are not
// numbers are skipped.
int lowestLevel(const plat::Value& data);
// The object's tier: 0 (no halo) for an object without numeric values.
int qiangHuaTier(const plat::Value& data);
// Stores the push as the network client's equipTable and refreshes the halo.
void setQiangHuaTable(const plat::Value& data);
void setQiangHuaEffect(const plat::Value& data);

// Row of a level: floor(level / 10) + 1, the last row beyond the end, none for 0,
// negative or absent levels.
std::optional<LookRow> lookRow(const std::vector<LookRow>& table, const plat::Value& level);
std::optional<LookRow> setChengEffect(const plat::Value& level);
std::optional<LookRow> setChengEffect1(const plat::Value& level);
std::optional<LookRow> setFaBaoEffect(const plat::Value& level);
std::optional<LookRow> setGuangHuanEffect(const plat::Value& level);
std::optional<LookRow> setShenQiEffect(const plat::Value& level);

// The head frame of a job and gender; entry 1 without one of them.
std::string getHeadRes(const plat::Value& job = {}, const plat::Value& gender = {});

}  // namespace app::game_looks
