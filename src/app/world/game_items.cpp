/*
 * Classifies items by type id, by definition and by position, and decides what may be worn or
 * picked up. Equipment slots come from one table built on first use; the named slot tests, the
 * equipment type and the comparison order all read it. Tests that need a definition answer no when
 * the network client or the definition is missing. installItemHooks hands a set of these functions
 * to the network side, with the entries other modules fill in looked up at call time.
 */
#include "src/app/world/game_items.h"

#include <cctype>
#include <unordered_map>

#include "src/app/const.h"
#include "src/app/net/item_hooks.h"
#include "src/app/net/net_client.h"
#include "src/app/user_config.h"
#include "src/app/world/game_item_use.h"
#include "src/app/world/game_scoring.h"
#include "src/app/world/main_role_services.h"

namespace app {

using namespace Const;

namespace {

// The definition lookup used by most tests here; callers must expect null both for an unknown id
// and before the network client exists.
const ItemDef* defOf(int typeId) { return NetClient ? NetClient->getItemDefByID(typeId) : nullptr; }

// Both bounds are excluded: with 130000 and 139999 the ids 130001 to 139998 pass.
bool idBetween(int typeId, int above, int below) { return typeId > above && typeId < below; }

// The slot rows in tag order, each with its place in the comparison's order.
std::vector<SlotRow> buildSlotRows() {
    std::vector<SlotRow> rows;
    // A row matched by the definition's equipment type. The tag is passed separately because it
    // need not equal the type.
    auto byType = [&](std::string tagName, int tag, std::string test, int type) {
        SlotRow r;
        r.tagName = std::move(tagName);
        r.tag = tag;
        r.testName = std::move(test);
        r.equipType = type;
        r.wornPos = wornPosition(type);
        rows.push_back(std::move(r));
    };
    // A row matched by type id alone. Its equipType is left unset, and slotTest takes 0 there to
    // mean a range row, so no byType row may use type 0.
    auto byRange = [&](std::string tagName, int tag, std::string test, int above, int below, int worn) {
        SlotRow r;
        r.tagName = std::move(tagName);
        r.tag = tag;
        r.testName = std::move(test);
        r.idAbove = above;
        r.idBelow = below;
        r.wornPos = worn;
        rows.push_back(std::move(r));
    };
    byType("WEAPON", 1, "IsWeapon", EQUIP_TYPE_WEAPON);
    byType("CLOTH", 2, "IsCloth", EQUIP_TYPE_CLOTH);
    byType("HAT", 3, "IsHat", EQUIP_TYPE_HAT);
    byType("RING", 4, "IsRing", EQUIP_TYPE_RING);
    // Rings and gloves are worn in two places. These lines edit the row just added, so they must
    // directly follow its byType call.
    rows.back().wornPos = ITEM_RING1_POSITION;
    rows.back().wornPos2 = ITEM_RING2_POSITION;
    byType("GLOVE", 5, "IsGlove", EQUIP_TYPE_GLOVE);
    rows.back().wornPos = ITEM_GLOVE1_POSITION;
    rows.back().wornPos2 = ITEM_GLOVE2_POSITION;
    byType("NECKLACE", 6, "IsNecklace", EQUIP_TYPE_NICKLACE);
    byType("BELT", 7, "IsBelt", EQUIP_TYPE_BELT);
    byType("BOOT", 8, "IsBoot", EQUIP_TYPE_BOOT);
    // The ranges repeat those of IsWing, IsFashion and IsSoul further down; a change to one has to
    // be made in both.
    byRange("WING", 9, "IsWing", 130000, 139999, ITEM_WING_POSITION);
    byRange("FASHION", 10, "IsFashion", 150000, 159999, ITEM_FASHION_POSITION);
    byRange("SOUL", 11, "IsSoul", 110000, 119999, ITEM_GUANZHI_POSITION);
    // From here on the tag and the equipment type are the same number.
    for (auto [name, type] : {std::pair{"MIRROR_ARMOUR", 13}, {"FACE_CLOTH", 14}, {"DRAGON_BONE", 17},
                              {"CATILLA", 18}, {"DUNPAI", 40}, {"TEJIE1", 41}, {"TEJIE2", 42}})
        byType(name, type, std::string("Is") + name, type);
    // Numbers names from 1 and types from `first`: ("XZ", 51, 12) adds XZ1 with type 51 up to XZ12
    // with type 62.
    auto numbered = [&](const char* stem, int first, int count) {
        for (int i = 1; i <= count; ++i) {
            std::string name = stem + std::to_string(i);
            byType(name, first + i - 1, "Is" + name, first + i - 1);
        }
    };
    numbered("XZ", 51, 12);
    const char* zodiac[] = {"SHU", "NIU", "HU", "TU", "LONG", "SHE", "MA", "YANG", "HOU", "JI", "GOU", "ZHU"};
    // The array order is the numbering: SX_SHU gets 71 and SX_ZHU 82.
    for (int i = 0; i < 12; ++i) byType(std::string("SX_") + zodiac[i], 71 + i, std::string("IsSX_") + zodiac[i], 71 + i);
    byType("HUXI", 83, "IsHUXI", 83);
    byType("DIAO", 84, "IsDIAO", 84);
    numbered("XIANSHI", 91, 9);
    const char* vip[] = {"VIPWEAPON", "VIPCLOTH", "VIPHAT", "VIPNICKLACE", "VIPGLOVE1",
                         "VIPGLOVE2", "VIPRING1", "VIPRING2", "VIPBELT", "VIPBOOT"};
    for (int i = 0; i < 10; ++i) byType(vip[i], 101 + i, std::string("Is") + vip[i], 101 + i);
    byType("ZUJI", 111, "IsZUJI", 111);
    numbered("FUWEN", 121, 18);
    const char* fs[] = {"WEAPON", "CLOTH", "ZB1", "ZB2", "ZB21", "ZB3", "ZB4", "ZB41", "ZB5", "ZB6"};
    // The test name drops the underscore that the tag name has: "FS_WEAPON" is tested by
    // "IsFSWEAPON". The order list below must spell it the same way.
    for (int i = 0; i < 10; ++i) byType(std::string("FS_") + fs[i], 151 + i, std::string("IsFS") + fs[i], 151 + i);

    // The comparison tries the slots in its own order, which differs from the tags'.
    std::vector<std::string> order = {"IsWeapon", "IsCloth", "IsHat", "IsRing", "IsGlove", "IsNecklace",
                                      "IsBelt", "IsBoot", "IsWing", "IsSoul", "IsFashion", "IsDUNPAI",
                                      "IsTEJIE1", "IsTEJIE2"};
    for (const char* z : zodiac) order.push_back(std::string("IsSX_") + z);
    for (int i = 1; i <= 9; ++i) order.push_back("IsXIANSHI" + std::to_string(i));
    for (const char* n : {"IsHUXI", "IsDIAO", "IsMIRROR_ARMOUR", "IsFACE_CLOTH", "IsDRAGON_BONE", "IsCATILLA"})
        order.push_back(n);
    for (int i = 1; i <= 12; ++i) order.push_back("IsXZ" + std::to_string(i));
    for (const char* v : vip) order.push_back(std::string("Is") + v);
    order.push_back("IsZUJI");
    for (int i = 1; i <= 18; ++i) order.push_back("IsFUWEN" + std::to_string(i));
    for (const char* f : fs) order.push_back(std::string("IsFS") + f);
    // Rows are matched by test name. IsSoul gets rank 9 and IsFashion rank 10, although their tags
    // are 11 and 10. A name in the list that matches no row is passed over silently, and a row not
    // listed keeps its default rank.
    for (size_t rank = 0; rank < order.size(); ++rank)
        for (auto& r : rows)
            if (r.testName == order[rank]) r.scoreRank = static_cast<int>(rank);
    return rows;
}

// Zero and negative values both count as off.
int settingOn(const char* key) { return G_[key] > 0; }

}  // namespace

// ---- Category tests ----
bool isEquipMent(int t) { return t == ITEM_TYPE_EQUIP; }
// These category tests take a definition's SubType, not a type id. The similar names with a
// capital, such as IsDrug, take the type id and look the definition up.
bool isMoney(int t) { return t == ITEM_TYPE_MONEY; }
bool isDrug(int t) { return t == ITEM_TYPE_DRUG; }
bool isMaterial(int t) { return t == ITEM_TYPE_MATERIAL; }
bool isSkillBook(int t) { return t == ITEM_TYPE_SKILLBOOK; }
bool isGem(int t) { return t == ITEM_TYPE_GEM; }
bool isGift(int t) { return t == ITEM_TYPE_GIFT; }
bool isChest(int t) { return t == ITEM_TYPE_CHEST; }
bool isBuffItem(int t) { return t == ITEM_TYPE_BUFF; }
bool isScroll(int t) { return t == ITEM_TYPE_SCROLL; }
bool isOther(int t) { return t == ITEM_TYPE_OTHER; }
// Covers the three values that the weapon, cloth and wing tests below tell apart.
bool isFashion(int t) { return t == 31 || t == 32 || t == 33; }
bool isFashionWeapon(int t) { return t == 31; }
bool isFashionCloth(int t) { return t == 32; }
bool isFashionWing(int t) { return t == 33; }

// ---- Through the definition ----
bool IsEquipment(int typeId) {
    const ItemDef* d = defOf(typeId);
    return d && isEquipMent(d->SubType);
}

// A definition passed in wins and the id is then not looked at, which saves a lookup for callers
// that already hold one.
bool IsDrug(int typeId, const ItemDef* itemDef) {
    const ItemDef* d = itemDef ? itemDef : defOf(typeId);
    return d && isDrug(d->SubType);
}

bool IsStuff(int typeId) {
    const ItemDef* d = defOf(typeId);
    return d && isMaterial(d->SubType);
}

// Needs a definition, given or found by id; with neither the answer is no. The type numbers mean
// something only for equipment, hence the SubType test first.
bool IsFurnaceEquipment(std::optional<int> typeId, const ItemDef* itemDef) {
    const ItemDef* d = itemDef ? itemDef : (typeId ? defOf(*typeId) : nullptr);
    if (!d || !isEquipMent(d->SubType)) return false;
    int t = d->mEquipType;
    return t == 11 || t == 12 || t == 15 || t == 16 || t == 19;
}

// The same types as IsFurnaceEquipment except 19.
bool IsViceEquipment(std::optional<int> typeId, const ItemDef* itemDef) {
    const ItemDef* d = itemDef ? itemDef : (typeId ? defOf(*typeId) : nullptr);
    if (!d || !isEquipMent(d->SubType)) return false;
    int t = d->mEquipType;
    return (t >= 11 && t <= 12) || (t >= 15 && t <= 16);
}

// Compares the place where the item's type is worn with `pos`. A position is needed even when the
// definition is given.
bool IsSameFashion(std::optional<int> typeId, std::optional<int> pos, const ItemDef* itemDef) {
    const ItemDef* d = itemDef ? itemDef : (typeId && pos ? defOf(*typeId) : nullptr);
    return d && pos && wornPosition(d->mEquipType) == *pos;
}

// A definition with gender 0 suits everyone; an item without a definition suits nobody.
bool isEquipMatchGender(int typeId, int gender) {
    const ItemDef* d = defOf(typeId);
    return d && (d->mGender == 0 || d->mGender == gender);
}

// Job 0 likewise suits every job.
bool isEquipMatchJob(int typeId, int job) {
    const ItemDef* d = defOf(typeId);
    return d && (d->mJob == 0 || d->mJob == job);
}

// ---- Slots ----
const std::vector<SlotRow>& slotRows() {
    static const std::vector<SlotRow> rows = buildSlotRows();
    return rows;
}

// The map points into the slotRows vector, which is never changed after it is built, so the
// pointers stay valid. A misspelt name gives null, not an error.
const SlotRow* slotByTestName(const std::string& testName) {
    static const std::unordered_map<std::string, const SlotRow*> byName = [] {
        std::unordered_map<std::string, const SlotRow*> m;
        for (const auto& r : slotRows()) m[r.testName] = &r;
        return m;
    }();
    auto it = byName.find(testName);
    return it == byName.end() ? nullptr : it->second;
}

bool slotTest(const SlotRow& row, int typeId) {
    // A range row needs no definition, so it answers even without a network client.
    if (row.equipType == 0) return idBetween(typeId, row.idAbove, row.idBelow);
    const ItemDef* d = defOf(typeId);
    return d && d->mEquipType == row.equipType;
}

// An unknown test name answers no, the same as an item that fails the test.
bool slotTestByName(const std::string& testName, int typeId) {
    const SlotRow* row = slotByTestName(testName);
    return row && slotTest(*row, typeId);
}

bool IsWeapon(int t) { return slotTestByName("IsWeapon", t); }
bool IsCloth(int t) { return slotTestByName("IsCloth", t); }
bool IsHat(int t) { return slotTestByName("IsHat", t); }
bool IsRing(int t) { return slotTestByName("IsRing", t); }
bool IsGlove(int t) { return slotTestByName("IsGlove", t); }
bool IsNecklace(int t) { return slotTestByName("IsNecklace", t); }
bool IsBelt(int t) { return slotTestByName("IsBelt", t); }
bool IsBoot(int t) { return slotTestByName("IsBoot", t); }

// Returns the slot's tag, not the definition's mEquipType. The first matching row wins, so a type
// match on tags 1 to 8 comes before the id ranges of tags 9 to 11.
std::optional<int> getEquipmentType(int typeId) {
    if (!IsEquipment(typeId)) return std::nullopt;
    // Tags 1 to 11; tag 12 has no test, which ends the walk.
    for (const auto& r : slotRows()) {
        // Stopping here relies on the rows being in tag order.
        if (r.tag > 11) break;
        if (slotTest(r, typeId)) return r.tag;
    }
    return std::nullopt;
}

// An item without a type compares as an empty optional, which equals no tag.
bool isEquipMatchType(int typeId, int tag) { return getEquipmentType(typeId) == tag; }

// Gives an empty value when there is no role or no avatar, so callers need no checks of their own.
plat::Value mainAvatarAttr(int index) {
    if (!MainRole) return {};
    plat::PixesMainAvatar* avatar = MainRole->updateAttr();
    return avatar ? avatar->NetAttr(index) : plat::Value();
}

// Tells whether the main role can wear the item at `pos`. An empty position, or no network client,
// answers yes; an item that is not equipment, or no avatar to compare with, answers no.
bool checkEquipDress(int pos) {
    const NetItem* item = NetClient ? NetClient->getNetItem(pos) : nullptr;
    if (!item) return true;
    if (!IsEquipment(item->mTypeID)) return false;
    if (!MainRole || !MainRole->updateAttr()) return false;
    // Can be dereferenced because IsEquipment has just found this definition.
    const ItemDef& d = *NetClient->getItemDefByID(item->mTypeID);
    int job = mainAvatarAttr(net_job).asInt(), gender = mainAvatarAttr(net_gender).asInt();
    int level = mainAvatarAttr(net_level).asInt(), zs = mainAvatarAttr(net_zslevel).asInt();
    // Job and gender restrict only when above 0. Level and rebirth level must both suffice: an
    // item asking for level 60 and rebirth 1 refuses a level 80 role with rebirth 0.
    if (d.mJob > 0 && d.mJob != job) return false;
    if (d.mGender > 0 && d.mGender != gender) return false;
    return level >= d.mNeedParam && zs >= d.mNeedZsLevel;
}

// The first category that fits picks the setting, so "AutoPickOther" decides only for items that
// are not drugs, materials, coins or equipment.
bool getPickState(int typeId) {
    if (IsDrug(typeId)) return settingOn("AutoPickDrug");
    if (IsStuff(typeId)) return settingOn("AutoPickStaff");
    if (isCoin(typeId)) return settingOn("AutoPickCoin");
    if (IsEquipment(typeId)) {
        const ItemDef& d = *NetClient->getItemDefByID(typeId);
        double level = G_["AutoPickEquipLevel"];
        // From 100 up the setting names a rebirth level r as 10 * r + 90.
        bool qualifies = level >= 100 ? level <= d.mNeedZsLevel * 10.0 + 90 : level <= d.mNeedParam;
        return qualifies && settingOn("AutoPickEquip");
    }
    return settingOn("AutoPickOther");
}

// ---- Positions ----
bool IsPosInBag(std::optional<int> p) { return p && *p >= ITEM_BAG_BEGIN && *p < ITEM_BAG_MAX; }
bool IsPosInDepot(std::optional<int> p) { return p && *p >= ITEM_DEPOT_BEGIN && *p < ITEM_DEPOT_END; }
// As in the depot test, the first position counts and the end does not; a missing position is
// nowhere.
bool IsPosInLottoryDepot(std::optional<int> p) {
    return p && *p >= ITEM_LOTTERYDEPOT_BEGIN && *p < ITEM_LOTTERYDEPOT_BEGIN + ITEM_LOTTERYSIZE;
}
// Worn items have negative positions: -1 and -998 pass, 0 and -999 do not.
bool IsPosInAvatar(std::optional<int> p) { return p && *p > -999 && *p < 0; }
// Both ends are included, and the boot's position must be the lower of the two.
bool IsZhuangBeiShuLiang(std::optional<int> p) {
    return p && *p >= ITEM_BOOT_POSITION && *p <= ITEM_WEAPON_POSITION;
}

// ---- Colour and slot name ----
namespace {
// Indexed by quality 0 to 5. isQuality guards each use, so a sixth quality needs a new colour here
// and a wider bound there.
constexpr long long kQualityColor[] = {0xfff7ec, 0x36de00, 0x1eb8ff, 0xff1fec, 0xff0a00, 0xfff843};
bool isQuality(std::optional<int> q) { return q && *q >= 0 && *q <= 5; }
}  // namespace

// A missing or out-of-range quality falls back to the first colour.
plat::Color3B getItemColor(std::optional<int> quality) {
    return Game::getColor(kQualityColor[isQuality(quality) ? *quality : 0]);
}

// The fallback differs from getItemColor: an unknown quality takes the second colour here.
Color4F getItemColor4f(std::optional<int> quality) {
    return Game::getColor4f(kQualityColor[isQuality(quality) ? *quality : 1]);
}

// Names the slot by equipment type. Zero and below are not equipment and read as a plain item; a
// positive type without an entry gets the general word for equipment.
std::string getItemType(int equipType) {
    if (equipType <= 0) return "道具";
    static const std::unordered_map<int, std::string> names = [] {
        std::unordered_map<int, std::string> m = {
            {1, "武器"},  {2, "衣服"},  {3, "头盔"},  {4, "项链"},  {5, "手镯"},  {6, "戒指"},
            {7, "腰带"},  {8, "鞋子"},  {11, "玉佩"}, {12, "护盾"}, {13, "斗笠"}, {14, "青龙"},
            {15, "龙心"}, {16, "狼牙"}, {17, "白虎"}, {18, "朱雀"}, {19, "足迹"}, {40, "盾牌"},
            {41, "特戒"}, {42, "玄武"}, {83, "护膝"}, {84, "吊坠"}, {101, "魂器"}, {102, "魂甲"},
            {103, "魂盔"}, {104, "魂链"}, {105, "魂镯"}, {106, "魂镯"}, {107, "魂戒"}, {108, "魂戒"},
            {109, "魂带"}, {110, "魂靴"}, {111, "足迹"}};
        // Whole families share one name, so these ranges must keep step with the numbered rows of
        // the slot table.
        for (int t = 51; t <= 62; ++t) m[t] = "星座";
        for (int t = 71; t <= 82; ++t) m[t] = "生肖";
        for (int t = 91; t <= 99; ++t) m[t] = "修真";
        for (int t = 121; t <= 138; ++t) m[t] = "符文";
        for (int t = 151; t <= 160; ++t) m[t] = "龍装";
        return m;
    }();
    auto it = names.find(equipType);
    return it == names.end() ? "装备" : it->second;
}

// ---- Bag and fixed sets ----
bool checkBagItem(int typeId) {
    if (!NetClient) return false;
    // The end grows with the slots added to the bag.
    int end = ITEM_BAG_MAX + NetClient->mBagSlotAdd;
    // Starting at 0 skips worn items, whose positions are negative.
    for (auto it = NetClient->mItems.lower_bound(0); it != NetClient->mItems.end() && it->first < end; ++it)
        if (it->second.mTypeID == typeId) return true;
    return false;
}

// Looks at positions 0 to 150, both included, and returns them in rising order.
std::vector<int> getPinTuPos() {
    std::vector<int> out;
    if (!NetClient) return out;
    for (auto it = NetClient->mItems.lower_bound(0); it != NetClient->mItems.end() && it->first <= 150; ++it)
        if (isPinTu(it->second.mTypeID)) out.push_back(it->first);
    return out;
}

bool checkBoxMatch(int) { return false; }
bool isCoin(int t) { return t == 40000003 || t == 40000004; }
// Like the range tests below, this reads only the number and never looks for a definition, so it
// can pass an id that no item has.
bool IsDissipative(int t) { return idBetween(t, 20000000, 29999999); }
bool IsMedal(int t) { return idBetween(t, 110000, 119999); }
bool IsSoul(int t) { return idBetween(t, 110000, 119999); }
bool IsCloak(int t) { return idBetween(t, 120000, 129999); }
bool IsWing(int t) { return idBetween(t, 130000, 139999); }
bool IsFashion(int t) { return idBetween(t, 150000, 159999); }

namespace {
// The level is the distance from the base: 190003 gives IsShield level 3, while 190000 and 190011
// give nothing. Test the result for presence; it is a level, not a yes or no.
std::optional<int> levelIn(int t, int base, int last) {
    return t >= base + 1 && t <= base + last ? std::optional<int>(t - base) : std::nullopt;
}
}  // namespace
std::optional<int> IsShield(int t) { return levelIn(t, 190000, 10); }
std::optional<int> IsJewel(int t) { return levelIn(t, 200000, 12); }
std::optional<int> IsCrittoken(int t) { return levelIn(t, 210000, 24); }
bool isPinTu(int t) { return t >= 33000001 && t <= 33001809; }

// Removes the ASCII digits and keeps everything else in order, so multi-byte text comes through
// whole. The cast matters because isdigit is undefined for a negative char.
std::string clearNumStr(const std::string& str) {
    std::string out;
    for (char ch : str)
        if (!std::isdigit(static_cast<unsigned char>(ch))) out += ch;
    return out;
}

// ---- Hooks of the network client ----
void installItemHooks() {
    // Fills the shared hook record in place; calling this again simply assigns the same functions.
    ItemHooks& h = itemHooks();
    h.IsEquipment = IsEquipment;
    h.IsRing = IsRing;
    h.IsGlove = IsGlove;
    h.IsGem = [](int t) { return IsGem(t); };
    h.isPinTu = isPinTu;
    h.checkItemShowUse = checkItemShowUse;
    h.isBetterInAvatar = [](const ItemCandidate& c) { return isBetterInAvatar(c); };
    h.checkEquipDress = checkEquipDress;
    // The built-in table goes first, and the link actions are asked only for items it does not
    // list. The entry is read on each call, so it may be installed after the hooks.
    h.useItemOpen = [](int t) {
        if (useItemOpen(t)) return true;
        auto& link = linkUseItemOpenEntry();
        return link && link(t);
    };
    // With no prompt installed the answer is false, meaning nobody took the use over.
    h.useCheckJiCheng = [](int pos) {
        auto& check = useCheckJiChengEntry();
        return check && check(pos);
    };
    // MainRole is read when the hook runs, so the hooks can be installed before a role exists;
    // until then the call does nothing.
    h.wupinName = [](int iconId) {
        if (MainRole) MainRole->wupinName(iconId);
    };
    h.checkShiftEquip = [] {
        if (MainRole) MainRole->checkShiftEquip();
    };
}

}  // namespace app
