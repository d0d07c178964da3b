/*
 * Keeps each role's items in memory and answers the client's item, wear, store and shop requests
 * from them. One map per role holds all its cells, and the position alone tells the store: below
 * zero is worn, from 0 the bag, from 1000 the depot, from 3000 one more store. A role's map is
 * made on first use, from its scenario or from default goods, so a scenario has to be registered
 * before that or it replaces what the role had. A request is checked first, then changes the map,
 * and then the touched cells are read back from it into messages. What an item type is comes from
 * one fixed catalogue, which is also sent to the client on entering.
 */
#include "tools/devserver/items_feature.h"

#include <algorithm>
#include <vector>

#include "platform/core/log.h"
#include "protocol/message_table.h"
#include "src/app/const.h"
#include "tools/devserver/crafting_feature.h"
#include "tools/devserver/wire.h"

namespace devserver {

using app::ItemDef;
using app::NetItem;
using plat::ByteArray;
namespace msg = plat::msg;
namespace C = app::Const;

namespace {

// Show flags the client reads: a gain, a quiet change, a loss.
constexpr int kGain = 1, kQuiet = 100, kLoss = 1000;
constexpr int kHpPotion = 20001001, kMpPotion = 20001002, kOre = 40001001;
constexpr int kPotionHeal = 100;

ItemDef entry(int type, const std::string& name, int subType, int stack, int price) {
    ItemDef d;
    d.mTypeID = type;
    d.mName = name;
    d.SubType = subType;
    d.mStackMax = stack;
    d.mPrice = price;
    // The last three digits become the icon, so 33070023 gets 23. Types with equal endings
    // collide, as 20001001 and 40001001 both get 1; groups that must look different get their icon
    // overwritten after this call.
    d.mIconID = type % 1000;
    d.mCanPush = 1;
    return d;
}

// One requirement drives several values: gear 10002 with need 20 and attack 8 costs 20000, has
// equip level 2 and attack 8 to 16. The job picks which attack pair is filled: MC for JOB_FS, SC
// for JOB_DS and DC for the rest, job 0 included.
ItemDef gear(int type, const char* name, int equipType, int job, int need, int dc, int ac) {
    ItemDef d = entry(type, name, C::ITEM_TYPE_EQUIP, 1, 1000 * need);
    d.mEquipType = equipType;
    d.mJob = job;
    d.mNeedParam = need;
    (job == C::JOB_FS ? d.mMC : job == C::JOB_DS ? d.mSC : d.mDC) = dc;
    (job == C::JOB_FS ? d.mMCMax : job == C::JOB_DS ? d.mSCMax : d.mDCMax) = dc * 2;
    d.mAC = ac;
    d.mACMax = ac * 2;
    d.mEquipLevel = need / 10;
    return d;
}

// Both strengths follow from the requirement by whole-number division: need 25 gives attack 25 / 4
// + 1 = 7 (up to 14) and defence 25 / 5 + 1 = 6 (up to 12). The icon keeps two digits of the type,
// so 15017 shows 617 and types here must differ in those digits.
ItemDef recyclable(int type, const char* name, int equipType, int job, int need, int group, int rebirth = 0) {
    ItemDef d = gear(type, name, equipType, job, need, need / 4 + 1, need / 5 + 1);
    d.mEquipGroup = group;
    d.mNeedZsLevel = rebirth;
    d.mIconID = 600 + type % 100;  // icons of their own: the stand-ins name items by icon
    return d;
}

// The sixth argument is the equip group and the optional seventh the rebirth need. Most rows are
// group 1; 15017, 15019 and 15020 carry other groups and 15018 is the one with a rebirth need, so
// these four are the odd cases to keep when the list is edited.
std::vector<ItemDef> recycleGear() {
    return {recyclable(15001, "青铜剑", 1, 100, 10, 1),      recyclable(15002, "凝霜", 1, 100, 25, 1),
            recyclable(15003, "偃月", 1, 101, 25, 1),        recyclable(15004, "降魔", 1, 102, 25, 1),
            recyclable(15005, "轻型盔甲", 2, 0, 11, 1),      recyclable(15006, "中型盔甲", 2, 100, 22, 1),
            recyclable(15007, "青铜头盔", 3, 0, 10, 1),      recyclable(15008, "骷髅头盔", 3, 0, 20, 1),
            recyclable(15009, "金项链", 4, 0, 14, 1),        recyclable(15010, "灯笼项链", 4, 101, 18, 1),
            recyclable(15011, "大手镯", 5, 0, 11, 1),        recyclable(15012, "道士手镯", 5, 102, 18, 1),
            recyclable(15013, "六角戒指", 6, 0, 12, 1),      recyclable(15014, "珊瑚戒指", 6, 101, 16, 1),
            recyclable(15015, "腰带", 7, 0, 14, 1),          recyclable(15016, "布鞋", 8, 0, 14, 1),
            recyclable(15017, "屠龙", 1, 100, 40, 1001),     recyclable(15018, "圣战头盔", 3, 100, 40, 1, 99),
            recyclable(15019, "残破铠甲", 2, 0, 5, 0),        recyclable(15020, "神秘戒指", 6, 0, 30, 1002),
            recyclable(15021, "玉佩", 11, 0, 20, 1),         recyclable(15022, "护盾", 12, 0, 25, 1),
            recyclable(15023, "魔血玉佩", 11, 101, 30, 1),   recyclable(15024, "龙骨", 17, 0, 35, 1),
            recyclable(15025, "烈焰鞋", 8, 100, 30, 1)};
}

// The boss pictures' pieces beyond the first: nine a picture, for the first three.
std::vector<ItemDef> puzzlePieces() {
    std::vector<ItemDef> v;
    // Starts at 1 because piece 33000001 already stands in the catalogue's main list. For k = 9
    // the type is 33000010, the name ends in 2-1 and the icon is 709; the last, k = 26, ends in
    // 3-9.
    for (int k = 1; k < 27; ++k) {
        ItemDef d = entry(33000001 + k, "写真碎片" + std::to_string(k / 9 + 1) + "-" + std::to_string(k % 9 + 1),
                          C::ITEM_TYPE_OTHER, 1, 0);
        d.mIconID = 700 + k;
        v.push_back(d);
    }
    return v;
}

// The guild depot's gear: one piece for each job and gender from level 70, earning
// contribution; then a bound piece and a low-level one, which the depot refuses.
std::vector<ItemDef> guildGear() {
    struct Row {
        int type;
        const char* name;
        int equipType, job, gender, need;
    };
    const Row rows[] = {{16101, "裁决之杖", 1, 100, 0, 80},   {16102, "骨玉权杖", 1, 101, 0, 80},
                        {16103, "无极棍", 1, 102, 0, 80},     {16104, "天魔神甲", 2, 100, 200, 75},
                        {16105, "霓裳羽衣", 2, 101, 201, 75}, {16106, "天师长袍", 2, 102, 200, 75},
                        {16107, "圣战头盔", 3, 0, 0, 70},     {16108, "绿玉项链", 4, 0, 201, 72},
                        {16120, "帮会信物", 5, 0, 0, 75},     {16121, "新兵战靴", 8, 0, 0, 40}};
    std::vector<ItemDef> out;
    for (const Row& r : rows) {
        // Need 80 gives attack 26 to 52, defence 20 to 40 and, two lines on, a contribution of
        // 160.
        ItemDef d = gear(r.type, r.name, r.equipType, r.job, r.need, r.need / 3, r.need / 4);
        d.mGender = r.gender;
        d.mEquipContribute = r.need * 2;
        out.push_back(d);
    }
    return out;
}

// Built once, on the first call, and never changed afterwards, so pointers to its entries stay
// valid for the rest of the run. The steps inside depend on their order: an icon pass touches just
// the entries added before it.
const std::vector<ItemDef>& catalogue() {
    static const std::vector<ItemDef> defs = [] {
        std::vector<ItemDef> v = {
            gear(10001, "木剑", 1, 100, 1, 2, 0),     gear(10002, "炼狱", 1, 100, 20, 8, 0),
            gear(10101, "魔杖", 1, 101, 1, 2, 0),     gear(10201, "桃木剑", 1, 102, 1, 2, 0),
            gear(11001, "布衣", 2, 0, 1, 0, 2),       gear(11002, "重盔甲", 2, 100, 20, 0, 6),
            gear(11101, "魔法长袍", 2, 101, 20, 0, 4), gear(11201, "灵魂战衣", 2, 102, 20, 0, 5),
            gear(12001, "铁戒指", 6, 0, 5, 1, 0),     gear(13001, "铁手镯", 5, 0, 5, 0, 1),
            entry(kHpPotion, "金创药", C::ITEM_TYPE_DRUG, 20, 50),
            entry(kMpPotion, "魔法药", C::ITEM_TYPE_DRUG, 20, 50),
            entry(kOre, "铁矿", C::ITEM_TYPE_MATERIAL, 99, 10),
            entry(25010001, "攻击宝石", C::ITEM_TYPE_GEM, 10, 500),
            entry(25060001, "神圣宝石", C::ITEM_TYPE_GEM, 10, 800),
            entry(33070023, "改名卡", C::ITEM_TYPE_OTHER, 1, 2000),
            entry(33000001, "拼图碎片", C::ITEM_TYPE_OTHER, 1, 0),
            entry(24060001, "宝藏钥匙", C::ITEM_TYPE_OTHER, 10, 100),
            entry(26010104, "怒之半月弯刀", C::ITEM_TYPE_OTHER, 1, 0),  // the skill screen's book line
            // The forge's stones, gold, soul stone and refine scrolls.
            entry(40002001, "强化石", C::ITEM_TYPE_MATERIAL, 99, 100),
            entry(40002002, "高级强化石", C::ITEM_TYPE_MATERIAL, 99, 500),
            entry(40000003, "金币", C::ITEM_TYPE_MONEY, 1, 0),
            entry(40000005, "钻石", C::ITEM_TYPE_MONEY, 1, 0),  // the castle prize of the opening hall
            entry(54076666, "魂石", C::ITEM_TYPE_OTHER, 10, 0),
            entry(28000012, "强化+20卷轴", C::ITEM_TYPE_OTHER, 10, 0),
            entry(28000013, "强化+15卷轴", C::ITEM_TYPE_OTHER, 10, 0),
            entry(28000014, "强化+12卷轴", C::ITEM_TYPE_OTHER, 10, 0),
            // The wing screen's material and the boss looks (worn at -64).
            entry(19000001, "翎羽", C::ITEM_TYPE_MATERIAL, 99, 0),
            gear(17101, "烈焰战鼓", 32, 0, 1, 6, 3), gear(17102, "寒冰战鼓", 32, 0, 1, 8, 4),
            gear(17103, "雷霆战鼓", 32, 0, 1, 10, 5),
        };
        // The recycling scenario's equipment: groups, jobs, slots and rebirth needs.
        for (const ItemDef& d : recycleGear()) v.push_back(d);
        for (const ItemDef& d : guildGear()) v.push_back(d);
        // Index 2 is the third row of the list above, type 10101. A row inserted ahead of it would
        // hand the colour to another item.
        v[2].mColor = 0xFF8000;
        // The forge's goods get icons of their own (their ids would repeat others' last digits).
        int icon = 900;
        // Numbers follow the order of the catalogue and not that of the inner list: 40002001 gets
        // 901, 40002002 gets 902, and 28000014, the last one met, gets 907.
        for (auto& d : v)
            for (int forge : {40002001, 40002002, 40000003, 54076666, 28000012, 28000013, 28000014})
                if (d.mTypeID == forge) d.mIconID = ++icon;
        // The second set: one piece a slot (type 15000 + slot tag), and the gems of every
        // kind and level the gem screen's grooves, shop and upgrade show.
        const char* secondSet[] = {"万界之刃", "万界战甲", "万界头盔", "万界手镯", "万界手镯",
                                   "万界项链", "万界戒指", "万界戒指", "万界腰带", "万界战靴"};
        // The name is looked up by the distance from the first tag, so the tag range must not hold
        // more tags than the ten names above.
        for (int tag = C::EQUIP_TYPE_FS_WEAPON; tag <= C::EQUIP_TYPE_FS_ZB6; ++tag)
            v.push_back(gear(15000 + tag, secondSet[tag - C::EQUIP_TYPE_FS_WEAPON], tag, 0, 1, 4, 2));
        const std::pair<int, const char*> gems[] = {{25010000, "攻击宝石"}, {25020000, "物防宝石"}, {25030000, "魔防宝石"},
                                                    {25040000, "生命宝石"}, {25050000, "魔法宝石"}};
        // Type is base plus level and the price grows with the level: 25010003 is level 3 and
        // costs 1500. Level 1 has no level prefix in its name. 25010001 is skipped because the
        // main list already has it, and a second entry would be sent to the client twice.
        for (const auto& [base, name] : gems)
            for (int level = 1; level <= 16; ++level)
                if (base + level != 25010001)
                    v.push_back(entry(base + level, (level == 1 ? std::string() : std::to_string(level) + "级") + name,
                                      C::ITEM_TYPE_GEM, 10, 500 * level));
        // Added before the icon pass below so that it numbers them too: 25070001 gives 5000 + 7 *
        // 100 + 1 = 5701.
        v.push_back(entry(25070001, "暴击宝石", C::ITEM_TYPE_GEM, 10, 800));
        v.push_back(entry(25080001, "切割宝石", C::ITEM_TYPE_GEM, 10, 800));
        // A picture of its own for every gem (kind and level), so no two share a label.
        for (ItemDef& d : v)
            if (d.SubType == C::ITEM_TYPE_GEM) d.mIconID = 5000 + (d.mTypeID / 10000 % 100) * 100 + d.mTypeID % 100;
        // Appended after the icon passes, so these definitions keep the icons they come with.
        for (const ItemDef& d : craftingItems()) v.push_back(d);
        // The medal track's twelve medals, worn at their own slot.
        static const char* const medalNames[] = {"初心", "启程", "砺剑", "破晓", "凌云", "踏雪",
                                                 "追风", "逐月", "摘星", "揽日", "擎天", "无双"};
        // The level sets type and strength together: medal 3 is type 14500003 with attack 3 to 6,
        // mQieGePres 150 and mQieGeProb 75. The bound has to match the twelve names.
        for (int l = 1; l <= 12; ++l) {
            ItemDef d = gear(14500000 + l, medalNames[l - 1], C::EQUIP_TYPE_ACHIEVE_MEDAL, 0, 1, l, 0);
            d.mName = std::string(medalNames[l - 1]) + "足迹";
            d.mQieGePres = 50 * l;
            d.mQieGeProb = 25 * l;
            v.push_back(d);
        }
        for (const ItemDef& d : puzzlePieces()) v.push_back(d);
        return v;
    }();
    return defs;
}

// Returns the first entry of that type, or null for a type the catalogue lacks, which callers must
// check since types arrive from requests. If a type were listed twice, the later entry would never
// be found here.
const ItemDef* findDef(int type) {
    for (const auto& d : catalogue())
        if (d.mTypeID == type) return &d;
    return nullptr;
}

// The shop pages: NPC 1 sells eight goods (the first two best sellers), the diamond
// shop two.
std::vector<app::ShopItemInfo> shopPage(int npc) {
    // The values of a row are, in order, position, good id, item type, number, price type, price,
    // old price and tag. The first row thus offers 33070023 as good 201 for 100, formerly 150.
    // Price type 2 is charged to vcoin by the buy request, another type to money.
    if (npc == ItemsFeature::kDiamondNpc)
        return {{1, 201, 33070023, 1, 2, 100, 150, 0}, {2, 202, 25060001, 1, 2, 50, 50, 0}};
    return {{1001, 101, kHpPotion, 1, 1, 50, 60, 1}, {1002, 102, kMpPotion, 1, 1, 50, 60, 1},
            {3, 103, kOre, 1, 1, 10, 10, 0},         {4, 104, 10002, 1, 1, 20000, 20000, 0},
            {5, 105, 11002, 1, 1, 20000, 20000, 0},  {6, 106, 12001, 1, 1, 5000, 5000, 0},
            {7, 107, 13001, 1, 1, 5000, 5000, 0},    {8, 108, 24060001, 1, 1, 100, 100, 0}};
}

// The field list macro sets both the fields and their order on the wire, passing text fields to
// the first writer and numbers to the second. A change to that list changes this message with it.
void writeDef(ByteArray& b, const ItemDef& d) {
#define DEVSERVER_W_S(name) b.writeString(d.name);
#define DEVSERVER_W_I(name) b.writeInt(d.name);
    APP_ITEM_DEF_FIELDS(DEVSERVER_W_S, DEVSERVER_W_I)
}

// The order and the int or short width of each value are the wire format. Items are written back
// to back without a length, so one value added or widened here shifts all that follows, in the
// entry list as well as in single changes.
void writeItem(ByteArray& b, const NetItem& n, int showFlag) {
    for (int v : {n.position, n.mTypeID, n.mDuraMax, n.mDuration, n.mItemFlags, n.mLevel, n.mNumber}) b.writeInt(v);
    for (int v : {n.mAddAC, n.mAddMAC, n.mAddDC, n.mAddMC, n.mAddSC, n.mUpdAC, n.mUpdMAC, n.mUpdDC, n.mUpdMC,
                  n.mUpdSC, n.mUpdMaxCount, n.mUpdFailedCount, n.mLuck})
        b.writeShort(v);
    b.writeInt(showFlag);
    b.writeShort(n.mProtect);
    b.writeShort(n.mSellPriceType);
    b.writeInt(n.mSellPrice);
    b.writeShort(n.mAddHp);
    b.writeShort(n.mAddMp);
    for (int v : {n.mCreateTime, n.mLastTime, n.mZLevel, n.mLock}) b.writeInt(v);
}

// The position is stored in the item as well as being its map key, and messages send the stored
// one. Callers therefore pass the same number for both, and code that moves an item must update
// its position too.
NetItem make(int pos, int type, int number = 1) {
    NetItem n;
    n.position = pos;
    n.mTypeID = type;
    n.mNumber = number;
    n.mDuraMax = n.mDuration = 100;
    if (type == kBoundGuildGear) n.mItemFlags |= C::ITEM_FLAG_BIND;  // always comes bound
    return n;
}

// One change; an empty cell is sent as type 0.
ByteArray changeOf(const ItemsFeature::RoleItems& r, int pos, int flag) {
    // Reads the cell as it is at this moment, so handlers change the map first and build their
    // messages afterwards.
    ByteArray b = reply(msg::cNotifyItemChange);
    auto it = r.items.find(pos);
    writeItem(b, it == r.items.end() ? make(pos, 0, 0) : it->second, flag);
    return b;
}

// Carries totals, not steps: the depot's whole extension so far and the fixed bag size. Sending it
// again without a change does no harm to the numbers.
ByteArray slotAdd(const ItemsFeature::RoleItems& r) {
    ByteArray b = reply(msg::cNotifySlotAdd);
    b.writeInt(r.depotAdd);
    b.writeInt(0);
    b.writeInt(ItemsFeature::kBagCells);
    return b;
}

void logLine(const std::string& role, const std::string& what) {
    plat::log::debug("devserver items: " + role + " " + what);
}

// Gives the lowest empty bag cell, or nothing when the bag is full. A cell counts as taken as soon
// as its key exists, so a used-up stack has to be erased and not left in the map with number 0.
std::optional<int> freeBagCell(const ItemsFeature::RoleItems& r) {
    for (int p = 0; p < ItemsFeature::kBagCells; ++p)
        if (!r.items.count(p)) return p;
    return std::nullopt;
}

int freeBagCells(const ItemsFeature::RoleItems& r) {
    int n = 0;
    for (int p = 0; p < ItemsFeature::kBagCells; ++p) n += !r.items.count(p);
    return n;
}

// The numbers between the stores belong to none, for example from the bag's end up to 999. The
// depot's end moves with depotAdd, so newly bought cells are accepted at once.
bool inStores(int pos, const ItemsFeature::RoleItems& r) {
    return (pos > -999 && pos < 0) || (pos >= 0 && pos < ItemsFeature::kBagCells) ||
           (pos >= 1000 && pos < 1000 + ItemsFeature::kDepotCells + r.depotAdd) || (pos >= 3000 && pos < 3300);
}

// Adds `num` of a type to the bag, filling stacks first; the changed cells.
std::vector<int> addToBag(ItemsFeature::RoleItems& r, const ItemDef& d, int num) {
    std::vector<int> changed;
    // At least 1, since with a maximum of 0 the second loop would never lower num and would fill
    // the bag with empty stacks.
    int stack = std::max(1, d.mStackMax);
    // Runs through the cells in ascending order. With stacks of 20 and cells holding 20 and 5
    // potions, adding 30 skips the full cell, puts 15 on the second and leaves 15 for a new cell.
    for (auto& [pos, n] : r.items) {
        if (num <= 0 || pos < 0 || pos >= ItemsFeature::kBagCells || n.mTypeID != d.mTypeID) continue;
        int take = std::min(num, stack - n.mNumber);
        if (take <= 0) continue;
        n.mNumber += take;
        num -= take;
        changed.push_back(pos);
    }
    while (num > 0) {
        auto cell = freeBagCell(r);
        // With no cell left, the remainder of num is dropped without a word to the caller. Buying
        // and picking up therefore check for room before they call.
        if (!cell) break;
        int take = std::min(num, stack);
        r.items[*cell] = make(*cell, d.mTypeID, take);
        num -= take;
        changed.push_back(*cell);
    }
    return changed;
}

// The default set of a role no scenario prepares: a weapon and armour worn, twenty bag
// cells of potions, ore, gems and gear and a skill book.
void giveDefaultWorn(ItemsFeature::RoleItems& r) {
    r.items[C::ITEM_WEAPON_POSITION] = make(C::ITEM_WEAPON_POSITION, 10001);
    r.items[C::ITEM_CLOTH_POSITION] = make(C::ITEM_CLOTH_POSITION, 11001);
}

void giveDefaultBag(ItemsFeature::RoleItems& r) {
    const int bag[][2] = {{kHpPotion, 20}, {kHpPotion, 5}, {kMpPotion, 10}, {kOre, 40}, {25010001, 2},
                          {25060001, 1},   {33070023, 1},  {33000001, 1},   {24060001, 3}, {10002, 1},
                          {10101, 1},      {10201, 1},     {11002, 1},      {11101, 1},    {11201, 1},
                          {12001, 1},      {12001, 1},     {13001, 1},      {13001, 1},    {kOre, 7}};
    // The bound equals the number of rows in the table; row i goes to cell i as type and count,
    // and the book follows in cell 20.
    for (int i = 0; i < 20; ++i) r.items[i] = make(i, bag[i][0], bag[i][1]);
    r.items[20] = make(20, 26010104);  // the half-moon book: a warrior's level-11 skill shows it owned
}

// The bound mark can only be added here: a type that make() already binds stays bound even if the
// scenario does not ask for it.
NetItem scenarioPiece(int pos, const ScenarioItem& s) {
    NetItem n = make(pos, s.type, s.count);
    n.mLevel = s.strengthen;
    n.mZLevel = s.zlevel;
    if (s.bound) n.mItemFlags |= C::ITEM_FLAG_BIND;
    return n;
}

// The worn positions a piece of that definition may take (rings and bracelets two).
std::vector<int> slotsOf(const ItemDef& d) {
    const int first = C::wornPosition(d.mEquipType);
    if (d.mEquipType == C::EQUIP_TYPE_RING || d.mEquipType == C::EQUIP_TYPE_GLOVE) return {first, first - 1};
    return {first};
}

}  // namespace

const ItemDef* ItemsFeature::definition(int type) { return findDef(type); }

plat::ByteArray ItemsFeature::changeMessage(const RoleItems& r, int pos) { return changeOf(r, pos, kQuiet); }

// Returns the first problem found, or an empty string when there is none, checking the bag before
// the worn set. The text starts with the place, such as "items[2].type: ", so that the scenario's
// author can find the entry.
std::string ItemsFeature::scenarioError(const Scenario& s) const {
    auto defOf = [](const ScenarioItem& it, const std::string& at) -> std::pair<const ItemDef*, std::string> {
        const ItemDef* d = findDef(it.type);
        return {d, d ? "" : at + "type: no item " + std::to_string(it.type) + " in the server's catalogue"};
    };
    // The test of s.bag inside the loop condition makes a scenario without a bag pass with no
    // iterations; the worn loop does the same.
    for (size_t i = 0; s.bag && i < s.bag->size(); ++i) {
        const ScenarioItem& it = (*s.bag)[i];
        const std::string at = "items[" + std::to_string(i) + "].";
        auto [d, why] = defOf(it, at);
        if (!d) return why;
        if (it.count > std::max(1, d->mStackMax))
            return at + "count: " + d->mName + " stacks to " + std::to_string(std::max(1, d->mStackMax));
    }
    for (size_t i = 0; s.worn && i < s.worn->size(); ++i) {
        const ScenarioItem& it = (*s.worn)[i];
        const std::string at = "worn[" + std::to_string(i) + "].";
        auto [d, why] = defOf(it, at);
        if (!d) return why;
        // Being equipment is not enough: the piece also needs a slot type above zero, because the
        // worn position is worked out from it.
        if (d->SubType != C::ITEM_TYPE_EQUIP || d->mEquipType <= 0) return at + "type: " + d->mName + " is not worn";
        const std::vector<int> slots = slotsOf(*d);
        if (std::find(slots.begin(), slots.end(), it.pos) == slots.end())
            return at + "pos: " + d->mName + " is worn at " + std::to_string(slots.front()) + ", not " + std::to_string(it.pos);
    }
    return "";
}

void ItemsFeature::useScenario(const Scenario& s) {
    // At the limit a new role is turned away silently, while one that is already prepared can
    // still be replaced. Erasing the role's items below ends the life of any RoleItems pointer
    // taken earlier, so none may be kept across this call.
    if (mPrepared.size() >= kMaxRoles && !mPrepared.count(s.role.name)) return;
    mPrepared[s.role.name] = {s.bag, s.worn, s.money};
    mRoles.erase(s.role.name);  // made again from the scenario on first use
}

// Removes the pieces and hands back copies of their definitions for the caller to reckon with,
// adding one loss message per removed piece to out. Empty cells and other goods are passed over,
// and a position listed twice counts once because its cell is already empty the second time.
std::vector<ItemDef> ItemsFeature::takeBagEquipment(const std::string& role, const std::vector<int>& positions,
                                                    Answers& out) {
    std::vector<ItemDef> taken;
    RoleItems* r = roleItems(role);
    if (!r) return taken;
    for (int pos : positions) {
        // The range test comes before the lookup because worn and stored pieces share the map;
        // without it a negative position would take a piece off the role's body.
        auto it = pos >= 0 && pos < kBagCells ? r->items.find(pos) : r->items.end();
        const ItemDef* d = it == r->items.end() ? nullptr : findDef(it->second.mTypeID);
        if (!d || d->SubType != C::ITEM_TYPE_EQUIP) continue;
        r->items.erase(it);
        out.push_back(changeOf(*r, pos, kLoss));
        taken.push_back(*d);
    }
    if (!taken.empty()) logLine(role, "recycles " + std::to_string(taken.size()) + " pieces");
    return taken;
}

// Puts the whole count into the lowest empty cell; it neither tops up existing stacks nor splits
// by the stack maximum, as addToBag() does. On false, the role's items and out are unchanged.
bool ItemsFeature::giveToBag(const std::string& role, int type, int count, std::vector<ByteArray>& out) {
    RoleItems* r = roleItems(role);
    if (!r) return false;
    int pos = 0;
    while (pos < kBagCells && r->items.count(pos)) ++pos;
    if (pos >= kBagCells) return false;
    app::NetItem item;
    item.position = pos;
    item.mTypeID = type;
    item.mNumber = count;
    r->items[pos] = item;
    out.push_back(changeMessage(*r, pos));
    return true;
}

// Finds the feature by its real type and returns null if the list has none. The list keeps
// ownership, so the pointer lasts no longer than its entry there.
ItemsFeature* ItemsFeature::among(const std::vector<std::unique_ptr<Feature>>& features) {
    for (const auto& f : features)
        if (auto* i = dynamic_cast<ItemsFeature*>(f.get())) return i;
    return nullptr;
}

// The one place where a role's items come into being. It returns null for an empty name or when
// the table is full, so callers test the result before using it.
ItemsFeature::RoleItems* ItemsFeature::roleItems(const std::string& role) {
    auto it = mRoles.find(role);
    if (it != mRoles.end()) return &it->second;
    // Tested after the lookup, so roles that already have items go on working when the limit is
    // reached.
    if (role.empty() || mRoles.size() >= kMaxRoles) return nullptr;
    RoleItems r;
    auto prepared = mPrepared.find(role);
    const Prepared* p = prepared == mPrepared.end() ? nullptr : &prepared->second;
    // A scenario's bag or worn set is the whole of it; the defaults fill only what it leaves out.
    r.scenarioWorn = p && p->worn;
    r.scenarioBag = p && p->bag;
    if (r.scenarioWorn)
        for (const ScenarioItem& w : *p->worn) r.items[w.pos] = scenarioPiece(w.pos, w);
    else
        giveDefaultWorn(r);
    // An entry's index in the scenario's list becomes its bag cell, and entries beyond the bag's
    // size are left out.
    if (r.scenarioBag)
        for (size_t i = 0; i < p->bag->size() && int(i) < kBagCells; ++i) r.items[int(i)] = scenarioPiece(int(i), (*p->bag)[i]);
    else
        giveDefaultBag(r);
    // A currency the scenario does not name keeps the starting value of RoleItems.
    if (p && p->money.count(kGold)) r.money = p->money.at(kGold);
    if (p && p->money.count(kDiamonds)) r.vcoin = p->money.at(kDiamonds);
    // The depot and the store at 3000 get these goods for prepared roles as well, since a scenario
    // covers the bag, the worn set and the money.
    r.items[1000] = make(1000, kOre, 99);
    r.items[1001] = make(1001, 10002);
    r.items[3000] = make(3000, 25010001, 1);
    r.items[3001] = make(3001, 33070023, 1);
    return &mRoles.emplace(role, std::move(r)).first->second;
}

// Sends the upgrade rows, then the definitions, then the items that refer to them by type, and
// last the store sizes. A role without an item table gets none of these.
void ItemsFeature::onEnterGame(Session& session, Answers& out) {
    RoleItems* r = roleItems(session.role);
    if (!r) return;
    ByteArray rows = reply(msg::cNotifyListUpgradeDesp);
    // Up to the forge's highest level, so strengthened pieces show their bonus rows.
    rows.writeInt(3 * kUpgradeLevels);
    // Must write exactly as many rows as the count sent above, three jobs times kUpgradeLevels, or
    // the reader loses its place in the message.
    for (int job : {100, 101, 102})
        for (int level = 1; level <= kUpgradeLevels; ++level) {
            for (int v : {job, 1, level}) rows.writeInt(v);
            // Ten values alternate between the level and its double: level 4 writes 4, 8, 4, 8 and
            // so on.
            for (int k = 0; k < 10; ++k) rows.writeInt(k % 2 == 0 ? level : 2 * level);
        }
    out.push_back(std::move(rows));
    ByteArray defs = reply(msg::cNotifyListItemDesp);
    defs.writeInt(int(catalogue().size()));
    for (const auto& d : catalogue()) writeDef(defs, d);
    out.push_back(std::move(defs));
    ByteArray items = reply(msg::cNotifyListItemChange);
    items.writeInt(int(r->items.size()));
    // Flag 0 is none of the three show flags, as this is the stock on entering and not a change.
    for (const auto& [pos, n] : r->items) writeItem(items, n, 0);
    out.push_back(std::move(items));
    out.push_back(slotAdd(*r));
    logLine(session.role, "entered with " + std::to_string(r->items.size()) + " items");
}

// The handlers share one pattern: read the fields in wire order, test isShort() before changing
// anything, and refuse by returning no answers. Most hold a pointer to this feature, so it must
// outlive the table they are put in.
void ItemsFeature::addRequests(std::map<uint16_t, RequestFn>& out) {
    out[msg::cReqGetItemDesp] = [](Session& s, ByteArray& in) -> Answers {
        int type = in.readInt();
        std::string name = in.readString();
        const ItemDef* d = findDef(type);
        // The name counts only if the type is -1 and was not found; the test of d inside the loop
        // makes the first entry of that name win.
        for (const auto& c : catalogue())
            if (!d && type == -1 && c.mName == name) d = &c;
        if (in.isShort() || !d) return {};
        ByteArray b = reply(msg::cNotifyItemDesp);
        writeDef(b, *d);
        logLine(s.role, "definition " + std::to_string(d->mTypeID));
        return {b};
    };
    out[msg::cReqBagUseItem] = [this](Session& s, ByteArray& in) -> Answers {
        int pos = in.readInt();
        int type = in.readInt();
        RoleItems* r = roleItems(s.role);
        // Without a role there is no map to take end() from, so an empty iterator stands in. It is
        // never compared, because the test below checks r first.
        auto it = r ? r->items.find(pos) : decltype(r->items.end()){};
        // The type must match what the cell holds now, so a request based on an outdated view of
        // the bag is refused. The range test keeps worn and stored pieces out.
        if (in.isShort() || !r || it == r->items.end() || it->second.mTypeID != type || pos < 0 || pos >= kBagCells)
            return {};
        const ItemDef* d = findDef(type);
        if (!d) return {};
        if (d->SubType == C::ITEM_TYPE_DRUG) {
            // A drug other than kHpPotion restores mp. Both values stop at their maximum, so at 50
            // below it a potion of 100 gives 50.
            if (type == kHpPotion) r->hp = std::min(r->maxHp, r->hp + kPotionHeal);
            else r->mp = std::min(r->maxMp, r->mp + kPotionHeal);
            // After the last potion the iterator is gone, so the answer looks the cell up again by
            // position and reports it empty.
            if (--it->second.mNumber <= 0) r->items.erase(it);
            logLine(s.role, "potion used: hp " + std::to_string(r->hp) + " mp " + std::to_string(r->mp));
            Answers out{changeOf(*r, pos, kQuiet)};
            if (mWorld && type == kHpPotion) mWorld->heal(s, kPotionHeal, out);
            return out;
        }
        if (d->SubType != C::ITEM_TYPE_EQUIP || d->mEquipType <= 0) return {};
        // Rings and bracelets go to their first free cell, else the first.
        int worn = C::wornPosition(d->mEquipType);
        if ((d->mEquipType == C::EQUIP_TYPE_RING || d->mEquipType == C::EQUIP_TYPE_GLOVE) && r->items.count(worn) &&
            !r->items.count(worn - 1))
            --worn;
        // Copied before its cell is overwritten or erased. The piece worn until now goes into that
        // same bag cell, so changing gear works with a full bag.
        NetItem piece = it->second;
        auto old = r->items.find(worn);
        if (old != r->items.end()) {
            NetItem back = old->second;
            back.position = pos;
            it->second = back;
        } else {
            r->items.erase(it);
        }
        piece.position = worn;
        r->items[worn] = piece;
        logLine(s.role, "wears " + d->mName);
        return {changeOf(*r, worn, kGain), changeOf(*r, pos, kQuiet)};
    };
    // Fields: int ground item id, int x, int y. With room in the bag the world takes the
    // drop off the map and it lands in the bag (a type the catalogue lacks just goes).
    out[msg::cReqPickUp] = [this](Session& s, ByteArray& in) -> Answers {
        uint32_t id = uint32_t(in.readInt());
        // The coordinates are not used, but reading them lets isShort() judge the whole message.
        in.readInt();
        in.readInt();
        RoleItems* r = roleItems(s.role);
        // Room is checked before the world is asked, because pickUp() takes the drop off the map
        // and it would be lost if the bag were full.
        if (in.isShort() || !r || !mWorld || !freeBagCell(*r)) return {};
        Answers out;
        auto type = mWorld->pickUp(s, id, out);
        const ItemDef* d = type ? findDef(*type) : nullptr;
        // Whatever the world has put into out is still returned when there is no item to add.
        if (!d) return out;
        for (int p : addToBag(*r, *d, 1)) out.push_back(changeOf(*r, p, kGain));
        logLine(s.role, "picks up " + d->mName);
        return out;
    };
    out[msg::cReqUndressItem] = [this](Session& s, ByteArray& in) -> Answers {
        int pos = in.readInt();
        RoleItems* r = roleItems(s.role);
        auto cell = r ? freeBagCell(*r) : std::nullopt;
        // Accepts an occupied position outside the bag, a depot cell as much as a worn one.
        // Counting the key first also keeps the index below from creating an empty item.
        if (in.isShort() || !r || !cell || (pos >= 0 && pos < kBagCells) || !r->items.count(pos)) return {};
        NetItem n = r->items[pos];
        r->items.erase(pos);
        n.position = *cell;
        r->items[*cell] = n;
        logLine(s.role, "takes back " + std::to_string(pos));
        return {changeOf(*r, pos, kQuiet), changeOf(*r, *cell, kQuiet)};
    };
    out[msg::cReqItemPositionExchange] = [this](Session& s, ByteArray& in) -> Answers {
        int from = in.readInt();
        int to = in.readInt();
        RoleItems* r = roleItems(s.role);
        if (in.isShort() || !r || from == to || !inStores(from, *r) || !inStores(to, *r) || !r->items.count(from))
            return {};
        // Copied first, since the source cell is replaced or erased before the target is written.
        // An occupied target changes places with it, and two stacks of one type swap without
        // merging; each piece gets its new position along with its new key.
        NetItem a = r->items[from];
        auto other = r->items.find(to);
        if (other != r->items.end()) {
            NetItem b = other->second;
            b.position = from;
            r->items[from] = b;
        } else {
            r->items.erase(from);
        }
        a.position = to;
        r->items[to] = a;
        logLine(s.role, "moves " + std::to_string(from) + " to " + std::to_string(to));
        return {changeOf(*r, from, kQuiet), changeOf(*r, to, kQuiet)};
    };
    out[msg::cReqSplitItem] = [this](Session& s, ByteArray& in) -> Answers {
        int pos = in.readInt();
        in.readInt();
        int num = in.readInt();
        RoleItems* r = roleItems(s.role);
        auto cell = r ? freeBagCell(*r) : std::nullopt;
        if (in.isShort() || !r || !cell || !r->items.count(pos)) return {};
        NetItem& n = r->items[pos];
        // Both parts must keep at least one piece: 40 can give away 1 to 39, and a single item
        // cannot be split.
        if (num <= 0 || num >= n.mNumber) return {};
        n.mNumber -= num;
        r->items[*cell] = make(*cell, n.mTypeID, num);
        logLine(s.role, "splits " + std::to_string(pos));
        return {changeOf(*r, pos, kQuiet), changeOf(*r, *cell, kQuiet)};
    };
    // Builds the handler for both requests below, which differ just in the word logged. That word
    // is kept as a bare pointer, so it has to be a string literal or something that lives as long.
    auto removeItem = [this](const char* what) {
        return [this, what](Session& s, ByteArray& in) -> Answers {
            int pos = in.readInt();
            int type = in.readInt();
            RoleItems* r = roleItems(s.role);
            if (in.isShort() || !r || !r->items.count(pos) || r->items[pos].mTypeID != type) return {};
            // The emptied cell with the loss flag: the client names what was there.
            r->items.erase(pos);
            logLine(s.role, std::string(what) + " " + std::to_string(pos));
            return {changeOf(*r, pos, kLoss)};
        };
    };
    out[msg::cReqDropItem] = removeItem("drops");
    out[msg::cReqDestoryItem] = removeItem("destroys");
    out[msg::cReqSortItem] = [this](Session& s, ByteArray& in) -> Answers {
        int flag = in.readInt();
        RoleItems* r = roleItems(s.role);
        if (in.isShort() || !r || (flag != 0 && flag != 1 && flag != 3)) return {};
        // Flag 0 is the bag, 1 the depot with its extension and 3 the store from 3000; end is one
        // past the last cell.
        int begin = flag == 0 ? 0 : flag == 1 ? 1000 : 3000;
        int end = flag == 0 ? kBagCells : flag == 1 ? 1000 + kDepotCells + r->depotAdd : 3300;
        std::vector<NetItem> kept;
        std::vector<int> touched;
        // Empties the store while noting the old cells; erase() returns the next entry, so the
        // loop has no step of its own.
        for (auto it = r->items.lower_bound(begin); it != r->items.end() && it->first < end;) {
            touched.push_back(it->first);
            kept.push_back(it->second);
            it = r->items.erase(it);
        }
        // Orders by type, and being stable it leaves stacks of one type in their former order.
        // Stacks are not merged.
        std::stable_sort(kept.begin(), kept.end(), [](auto& a, auto& b) { return a.mTypeID < b.mTypeID; });
        for (size_t i = 0; i < kept.size(); ++i) {
            kept[i].position = begin + int(i);
            r->items[kept[i].position] = kept[i];
            touched.push_back(kept[i].position);
        }
        // Old and new cells are both reported, each once, or the client would still show items in
        // cells they have left. Items at 2, 5 and 7 move to 0, 1 and 2, which gives the messages
        // 0, 1, 2, 5 and 7, the last two empty.
        std::sort(touched.begin(), touched.end());
        touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
        Answers out;
        for (int p : touched) out.push_back(changeOf(*r, p, kQuiet));
        // Sent after the changes, so the panel is refreshed once its cells are up to date.
        ByteArray fresh = reply(msg::cNotifyItemPanelFresh);
        fresh.writeInt(flag);
        out.push_back(std::move(fresh));
        logLine(s.role, "sorts store " + std::to_string(flag));
        return out;
    };
    // The bag does not grow here; the answer repeats the current sizes.
    out[msg::cReqAddBagSlot] = [this](Session& s, ByteArray&) -> Answers {
        RoleItems* r = roleItems(s.role);
        return r ? Answers{slotAdd(*r)} : Answers{};
    };
    out[msg::cReqAddDepotSlot] = [this](Session& s, ByteArray&) -> Answers {
        RoleItems* r = roleItems(s.role);
        // Cells come five at a time, and a step that would pass the maximum is refused whole.
        if (!r || r->depotAdd + 5 > kMaxDepotAdd) return {};
        r->depotAdd += 5;
        logLine(s.role, "depot +5 cells");
        return {slotAdd(*r)};
    };
    // Answers with the NPC number under which the diamond goods are listed; the goods themselves
    // come from the shop page request below.
    out[msg::cReqVcoinShopList] = [](Session&, ByteArray&) -> Answers {
        return {result(msg::cResVcoinShopList, kDiamondNpc)};
    };
    out[msg::cReqNPCShop] = [](Session& s, ByteArray& in) -> Answers {
        int npc = static_cast<int>(in.readUInt());
        int page = in.readInt();
        if (in.isShort() || (npc != kShopNpc && npc != kDiamondNpc)) return {};
        auto entries = shopPage(npc);
        ByteArray b = reply(msg::cResNPCShop);
        b.writeInt(npc);
        b.writeString(npc == kDiamondNpc ? "钻石商城" : "杂货铺");
        // The page number is sent back as received and does not affect which goods are listed.
        b.writeInt(page);
        b.writeInt(int(entries.size()));
        for (const auto& e : entries)
            for (int v : {e.pos, e.good_id, e.type_id, e.number, e.price_type, e.price, e.oldprice, e.good_tag})
                b.writeInt(v);
        logLine(s.role, "shop page of NPC " + std::to_string(npc));
        return {b};
    };
    out[msg::cReqNPCBuy] = [this](Session& s, ByteArray& in) -> Answers {
        int npc = static_cast<int>(in.readUInt());
        in.readInt();
        int pos = in.readInt();
        int good = in.readInt();
        int type = in.readInt();
        int num = in.readInt();
        RoleItems* r = roleItems(s.role);
        const ItemDef* d = findDef(type);
        if (in.isShort() || !r || !d || num <= 0 || num > 999) return {};
        auto entries = shopPage(npc);
        // Position, good id and type must all fit one row, and the price is then taken from that
        // row and not from the message.
        auto e = std::find_if(entries.begin(), entries.end(),
                              [&](auto& x) { return x.pos == pos && x.good_id == good && x.type_id == type; });
        if (e == entries.end()) return {};
        long long cost = static_cast<long long>(e->price) * num;
        // A reference, so the subtraction below reaches the role's own balance.
        long long& wallet = e->price_type == 2 ? r->vcoin : r->money;
        int stack = std::max(1, d->mStackMax);
        // Room is counted in empty cells, rounded up: 25 potions in stacks of 20 need (25 + 19) /
        // 20 = 2. Space on started stacks is not counted, so a purchase may be refused that would
        // just fit, but one that passes is delivered in full. Both tests stand before the payment.
        if (cost > wallet || (num + stack - 1) / stack > freeBagCells(*r)) {
            logLine(s.role, "cannot buy " + d->mName);
            return {};
        }
        wallet -= cost;
        Answers out;
        for (int p : addToBag(*r, *d, num)) out.push_back(changeOf(*r, p, kGain));
        logLine(s.role, "buys " + std::to_string(num) + " " + d->mName + ", money " + std::to_string(r->money));
        return out;
    };
    out[msg::cReqNPCSell] = [this](Session& s, ByteArray& in) -> Answers {
        in.readInt();
        int pos = in.readInt();
        int type = in.readInt();
        int number = in.readInt();
        RoleItems* r = roleItems(s.role);
        if (in.isShort() || !r || pos < 0 || pos >= kBagCells || !r->items.count(pos)) return {};
        NetItem& n = r->items[pos];
        const ItemDef* d = findDef(type);
        if (n.mTypeID != type || !d || number <= 0 || number > n.mNumber) return {};
        // Halved and rounded down per piece before multiplying: 40 ore at price 10 bring 5 * 40 =
        // 200, and a piece priced 1 would bring nothing.
        r->money += static_cast<long long>(d->mPrice / 2) * number;
        n.mNumber -= number;
        // The reference n is dead after this erase; what follows uses the position and the
        // catalogue entry instead.
        if (n.mNumber == 0) r->items.erase(pos);
        logLine(s.role, "sells " + d->mName + ", money " + std::to_string(r->money));
        return {changeOf(*r, pos, kQuiet)};
    };
}

}  // namespace devserver
