/*
 * Holds the one copy of the tables that the header only declares, and the functions that turn the
 * director's visible rectangle into scale factors and anchor points. Control starts in init(),
 * which fills the shared VISIBLE_ and SCALE_ variables. gameScale() and the edge anchors then read
 * those variables at the moment of each call. Before init() has run they work on the header's
 * defaults, a visible area equal to the design size, so positions computed earlier must be
 * computed again afterwards.
 */
#include "src/app/const.h"

#include "platform/core/director.h"

namespace app::Const {

void init() {
    auto& d = plat::Director::instance();
    auto origin = d.getVisibleOrigin();
    auto size = d.getVisibleSize();
    VISIBLE_X = origin.x;
    VISIBLE_Y = origin.y;
    VISIBLE_WIDTH = size.width;
    VISIBLE_HEIGHT = size.height;
    SCALE_X = VISIBLE_WIDTH / WIN_WIDTH;
    SCALE_Y = VISIBLE_HEIGHT / WIN_HEIGHT;
    // Without this reset, a second init() with a new screen size would leave gameScale() returning
    // the old factor.
    SCALE.reset();
}

// The smaller ratio wins, so that a layout of the design size fits both ways: a visible area of
// 1800 x 1200 gives 1.2 and 1.0, and the result is 1.0.
float gameScale() {
    if (!SCALE) SCALE = SCALE_X < SCALE_Y ? SCALE_X : SCALE_Y;
    return *SCALE;
}

// Offsets are added as they are and y grows upward, so moving inward from the right or top edge
// takes a negative offset. With the default area, right(-50, 0) is (1450, 600).
plat::Vec2 left(float x, float y) { return {VISIBLE_X + x, VISIBLE_Y + VISIBLE_HEIGHT / 2 + y}; }
plat::Vec2 right(float x, float y) { return {VISIBLE_X + VISIBLE_WIDTH + x, VISIBLE_Y + VISIBLE_HEIGHT / 2 + y}; }
plat::Vec2 top(float x, float y) { return {VISIBLE_X + VISIBLE_WIDTH / 2 + x, VISIBLE_Y + VISIBLE_HEIGHT + y}; }
plat::Vec2 bottom(float x, float y) { return {VISIBLE_X + VISIBLE_WIDTH / 2 + x, VISIBLE_Y + y}; }
plat::Vec2 leftTop(float x, float y) { return {VISIBLE_X + x, VISIBLE_Y + VISIBLE_HEIGHT + y}; }
plat::Vec2 rightTop(float x, float y) { return {VISIBLE_X + VISIBLE_WIDTH + x, VISIBLE_Y + VISIBLE_HEIGHT + y}; }
plat::Vec2 leftBottom(float x, float y) { return {VISIBLE_X + x, VISIBLE_Y + y}; }
plat::Vec2 rightBottom(float x, float y) { return {VISIBLE_X + VISIBLE_WIDTH + x, VISIBLE_Y + y}; }
// Taken from the fixed design size, so init() does not move it: center() stays (750, 600).
plat::Vec2 center(float x, float y) { return {WIN_WIDTH / 2 + x, WIN_HEIGHT / 2 + y}; }

std::optional<plat::Color3B> color(int index) {
    static const plat::Color3B palette[9] = {{255, 255, 240}, {205, 133, 63}, {250, 250, 210},
                                             {138, 105, 89},  {169, 169, 169}, {224, 164, 96},
                                             {105, 105, 105}, {255, 0, 0},     {0, 206, 209}};
    // Must come before the subtraction below, since index 0 would read in front of the array.
    // Index 8 reads palette[7], pure red.
    if (index < 1 || index > 9) return std::nullopt;
    return palette[index - 1];
}

// These tables are built at program start, and the order across source files is unspecified, so
// constructors of static objects elsewhere must not read them.
const std::map<int, std::string> job_name = {{JOB_ZS, "战士"}, {JOB_FS, "法师"}, {JOB_DS, "道士"}};
const std::map<int, std::string> gender_name = {{GENDER_MALE, "男"}, {GENDER_FEMALE, "女"}};
const std::map<int, std::string> online = {{0, "离线"}, {1, "在线"}};
const std::map<int, int> onlineColor = {{0, 0x9c9c9c}, {1, 0x30ff00}};
const std::map<int, std::string> friendRelation = {
    {0, ""}, {100, "img_relation_friend.png"}, {101, "img_relation_enemy.png"}, {102, "img_relation_black.png"}};
// The keys are 1 and 2, not the GENDER_ codes: looking up GENDER_MALE (200) finds nothing.
const std::map<int, std::vector<std::string>> firstName = {
    {1, {"天宇", "浩然", "子轩", "逸飞", "志远", "云龙", "承泽", "俊杰", "明哲", "啸天"}},
    {2, {"紫嫣", "梦瑶", "雨涵", "诗琪", "若曦", "婉清", "静怡", "雪莹", "思雨", "灵芸"}}};
const std::vector<std::vector<std::string>> familyName = {
    {"李", "王", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴", "徐", "孙", "林", "萧", "慕容", "欧阳", "上官", "司马"},
    {"独孤求败", "笑傲江湖", "剑指苍穹", "风云再起", "星辰之子", "逍遥散人", "雪域孤狼", "烈焰战神"}};
const std::vector<std::pair<std::string, std::string>> expressions_item = {
    {"/01", "em_01"}, {"/02", "em_02"}, {"/03", "em_03"}, {"/04", "em_04"}, {"/05", "em_05"},
    {"/06", "em_06"}, {"/07", "em_07"}, {"/08", "em_08"}, {"/09", "em_09"}, {"/10", "em_10"},
    {"/11", "em_11"}, {"/12", "em_12"}, {"/13", "em_13"}, {"/14", "em_14"}, {"/15", "em_15"},
    {"/16", "em_16"}, {"/17", "em_17"}, {"/18", "em_18"}, {"/19", "em_19"}, {"/20", "em_20"}};
// The text for n sits at n - 1, for n from 1 to 20: 12 is nums[11], "十二".
const std::vector<std::string> nums = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十",
                                       "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "二十"};
const std::vector<std::string> hardLvName = {"初级", "中级", "高级", "精英", "大师", "宗师", "传说", "神话"};
const std::vector<std::string> LoadingTips = {
    "世界首领定时刷新，击杀可获得大量珍稀装备。",
    "强化装备可以大幅提升角色的战斗力。",
    "加入帮会，与兄弟们并肩作战，共享帮会福利。",
    "离线挂机也能获得经验，上线即可领取。",
    "押送镖车可以获得丰厚的金币奖励。",
    "宝石镶嵌在装备上可以增加额外属性。",
    "每日活动按时参加，奖励不容错过。",
    "组队打怪可以获得额外的经验加成。",
    "转生之后可以穿戴更高级的装备。",
    "材料副本每天都有免费挑战次数。",
    "攻城战中获胜的帮会城主可享受专属特权。",
    "翅膀升阶可以获得大量属性提升。",
    "合成系统可以把低级装备合成为高级装备。",
    "回收多余的装备可以换取经验和金币。",
    "开启自动战斗后，角色会自动攻击附近的怪物。",
    "智能吃药功能可以在设置中调整触发比例。",
    "好友之间可以互相召唤，一起冒险。",
    "首领图鉴收集完整可以激活额外属性。",
    "战魂系统可以大幅提升角色的战斗能力。",
    "寄售行里可以买卖其他玩家出售的物品。",
    "成就达成后记得领取勋章奖励。"};

}  // namespace app::Const
