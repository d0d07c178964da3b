/*
 * Turns loosely typed level values into appearance rows and passes the enhancement tier on to the
 * main role. Nearly every lookup passes its input through number() first, so a missing,
 * non-numeric or non-finite value ends as no row or a default. A push runs from setQiangHuaTable
 * through lowestLevel and getLow to MainRole. The tables are constant and rows are handed out as
 * copies.
 */
#include "src/app/world/game_looks.h"

#include <cmath>
#include <map>

#include "src/app/net/net_client.h"
#include "src/app/world/main_role_services.h"

namespace app::game_looks {

namespace {

// The keys must be exactly the text plat::Value gives for a tier number, since getQiangHuaResid
// searches by that text. Keep them in step with kTiers.
const std::map<std::string, HaloRow> resTable = {
    {"80", {1000300, 1000301}},  {"110", {1000400, 1000401}}, {"140", {1000500, 1000501}},
    {"170", {1000600, 1000601}}, {"190", {1000700, 1000701}}, {"200", {1000800, 1000801}}};

// Must stay in descending order: getLow returns the first tier not above the level, so an
// ascending list would answer 80 for level 200.
const int kTiers[] = {200, 190, 170, 140, 110, 80};

// Numbers the rows consecutively and uses one id for both fields: first = 70011 with six names
// ends at 70016. Rows keep only the name pointer, so pass string literals.
std::vector<LookRow> sameIds(int first, std::initializer_list<const char*> names) {
    std::vector<LookRow> rows;
    for (const char* n : names) {
        rows.push_back({first, first, n});
        ++first;
    }
    return rows;
}

// lookRow picks by position, not by id, so reordering rows changes what a level shows. Level 25
// takes the third row, 19106.
const std::vector<LookRow> resTable2 = {
    {80101, 80101, "一直白漂一直爽"}, {19105, 19105, "孤独求败"}, {19106, 19106, "精忠报国"},
    {19107, 19107, "权倾天下"},       {19108, 19108, "热血青年"}, {19109, 19109, "威风凛凛"},
    {19110, 19110, "毁天灭地"},       {19120, 19120, "死亡召唤"}, {19130, 19130, "诸天禁忌"},
    {19140, 19140, "战力决定一切"},   {91010, 91010, "屠龙盛典"}, {91020, 91020, "霸主"}};
const std::vector<LookRow> resTable5 =
    sameIds(60001, {"霸气无情", "制霸天下", "帝道至尊", "九五之尊", "最强王者", "永恒王者", "荣誉王者", "纵横天下",
                    "唯我独尊", "群雄俯首"});
// The ids 11102 and 11103 stand last on purpose of position: levels 100 to 109 give 11102, and 110
// upwards gives 11103.
const std::vector<LookRow> faBaoTable = {
    {11104, 11104, "蓝晶"},     {11105, 11105, "毒鼎"},     {11106, 11106, "仙葫"},
    {11107, 11107, "冥灯"},     {11108, 11108, "宝莲"},     {11109, 11109, "灵核"},
    {11110, 11110, "冰刃"},     {11111, 11111, "菩提金钟"}, {11112, 11112, "开天神斧"},
    {11113, 11113, "太极八卦震天镜"}, {11102, 11102, "紫气葫芦"}, {11103, 11103, "翻天印"}};
const std::vector<LookRow> resTable3 =
    sameIds(80001, {"黄金狐魂", "七彩鹿魂", "火焰凤魂", "灵尾兔魂", "夜魔蝠魂", "鸿蒙鲤魂", "深渊虎魂", "蓝灵鹏魂",
                    "火焰凰魂", "凤凰齐魂", "魔化龙魂"});
const std::vector<LookRow> resTable4 =
    sameIds(70011, {"轩辕剑一阶", "轩辕剑二阶", "轩辕剑三阶", "轩辕剑四阶", "轩辕剑五阶", "轩辕剑六阶"});

// Rejecting NaN and infinity here keeps the comparisons and the index cast in lookRow well
// defined.
std::optional<double> number(const plat::Value& v) {
    auto n = v.toNumber();
    if (n && std::isfinite(*n)) return n;
    return std::nullopt;
}

}  // namespace

// Matches exact tiers only: 85 finds nothing, so reduce a level with getLow first.
std::optional<HaloRow> getQiangHuaResid(const plat::Value& tier) {
    auto n = number(tier);
    if (!n) return std::nullopt;
    auto it = resTable.find(plat::Value(*n).toString());
    if (it == resTable.end()) return std::nullopt;
    return it->second;
}

std::optional<int> getLow(const plat::Value& level) {
    auto n = number(level);
    if (!n) return std::nullopt;
    for (int tier : kTiers)
        if (*n >= tier) return tier;
    return 0;
}

// Starting at 300 also caps the result: values of 120 and 95 give 95, while a lone 350 gives 300.
int lowestLevel(const plat::Value& data) {
    double lowest = 300;
    auto consider = [&](const plat::Value& v) {
        if (auto n = number(v); n && *n <= lowest) lowest = *n;
    };
    if (data.isMap())
        for (const auto& [key, v] : data.asMap()) consider(v);
    if (data.isList())
        for (const auto& v : data.asList()) consider(v);
    return plat::Value(lowest).asInt();
}

int qiangHuaTier(const plat::Value& data) {
    bool anyNumber = false;
    auto check = [&](const plat::Value& v) { anyNumber = anyNumber || number(v).has_value(); };
    if (data.isMap())
        for (const auto& [key, v] : data.asMap()) check(v);
    if (data.isList())
        for (const auto& v : data.asList()) check(v);
    // No numeric value means no equipment reported: no halo rather than the best one.
    if (!anyNumber) return 0;
    // The weakest piece decides: levels 120, 95 and 210 give 95, hence tier 80.
    return getLow(lowestLevel(data)).value_or(0);
}

void setQiangHuaEffect(const plat::Value& data) {
    if (MainRole) MainRole->handleQiangHuaChange(qiangHuaTier(data));
}

void setQiangHuaTable(const plat::Value& data) {
    // An empty push leaves both the stored table and the current halo as they were.
    if (!data.truthy()) return;
    if (NetClient) NetClient->equipTable = data;
    setQiangHuaEffect(data);
}

std::optional<LookRow> lookRow(const std::vector<LookRow>& table, const plat::Value& level) {
    auto n = number(level);
    if (!n || *n == 0 || table.empty()) return std::nullopt;
    double row = std::floor(*n / 10) + 1;
    // Level -1 gives floor(-0.1) + 1 = 0, which is no row.
    if (row < 1) return std::nullopt;
    if (row > double(table.size())) row = double(table.size());
    return table[size_t(row) - 1];
}

std::optional<LookRow> setChengEffect(const plat::Value& level) { return lookRow(resTable2, level); }
std::optional<LookRow> setChengEffect1(const plat::Value& level) { return lookRow(resTable5, level); }
std::optional<LookRow> setFaBaoEffect(const plat::Value& level) { return lookRow(faBaoTable, level); }
std::optional<LookRow> setGuangHuanEffect(const plat::Value& level) { return lookRow(resTable3, level); }
std::optional<LookRow> setShenQiEffect(const plat::Value& level) { return lookRow(resTable4, level); }

std::string getHeadRes(const plat::Value& job, const plat::Value& gender) {
    auto j = number(job), g = number(gender);
    if (!j || !g) return "head_mzs";
    // Job 100 with gender 200 gives 1, and job 102 with gender 201 gives 6.
    double index = (*j - 100) * 2 + (*g - 199);
    // Every entry of the six is the same frame; a job or gender outside has none.
    return index >= 1 && index <= 6 ? "head_mzs" : "";
}

}  // namespace app::game_looks
