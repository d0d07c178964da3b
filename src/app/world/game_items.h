// What an item is: category, equipment slot, fit for the player, auto-pick, store of a
// position, quality colour and slot name. Free functions of the client-state helpers,
// answered from the network client's definition cache (a miss requests the definition
// and answers no).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "src/app/game.h"
#include "src/app/net/item_records.h"

namespace app {

// ---- Category tests on a definition's SubType ----
bool isEquipMent(int subType);
bool isMoney(int subType);
bool isDrug(int subType);
bool isMaterial(int subType);
bool isSkillBook(int subType);
bool isGem(int subType);
bool isGift(int subType);
bool isChest(int subType);
bool isBuffItem(int subType);
bool isScroll(int subType);
bool isOther(int subType);
bool isFashion(int equipType);
bool isFashionWeapon(int equipType);
bool isFashionCloth(int equipType);
bool isFashionWing(int equipType);

// ---- Tests through the definition (a given definition is used instead of the lookup) ----
bool IsEquipment(int typeId);
bool IsDrug(int typeId, const ItemDef* itemDef = nullptr);
bool IsStuff(int typeId);
bool IsFurnaceEquipment(std::optional<int> typeId, const ItemDef* itemDef = nullptr);
bool IsViceEquipment(std::optional<int> typeId, const ItemDef* itemDef = nullptr);
bool IsSameFashion(std::optional<int> typeId, std::optional<int> pos, const ItemDef* itemDef = nullptr);
bool isEquipMatchGender(int typeId, int gender);
bool isEquipMatchJob(int typeId, int job);

// ---- Equipment slots ----
// One row per slot of the equipment screens. A row tests the definition's equipment
// type, or (wing, fashion, soul) a type-id range without a definition.
struct SlotRow {
    std::string tagName;   // "WEAPON", "RING", "XZ3", ...
    int tag = 0;           // the screens' slot tag
    std::string testName;  // "IsWeapon", "IsRing", "IsXZ3", ...
    int equipType = 0;     // 0 for the id-range rows
    int idAbove = 0, idBelow = 0;  // id-range rows: above and below, both excluded
    int wornPos = 0;       // first worn position
    std::optional<int> wornPos2;  // second cell of a pair slot (rings, bracelets)
    // Place in the comparison's order (0 first); no place: the comparison skips it.
    std::optional<int> scoreRank;
};
const std::vector<SlotRow>& slotRows();
const SlotRow* slotByTestName(const std::string& testName);
bool slotTest(const SlotRow& row, int typeId);
// A slot test by its name ("IsXZ3"); false for an unknown name.
bool slotTestByName(const std::string& testName, int typeId);
bool IsWeapon(int typeId);
bool IsCloth(int typeId);
bool IsHat(int typeId);
bool IsRing(int typeId);
bool IsGlove(int typeId);
bool IsNecklace(int typeId);
bool IsBelt(int typeId);
bool IsBoot(int typeId);

// A tag 1 to 11, or nothing (no definition, not equipment, or a slot from 13 up).
std::optional<int> getEquipmentType(int typeId);
bool isEquipMatchType(int typeId, int tag);
// Whether the player may wear the item at the position (yes for an empty one; no
// without a main avatar, which holds the player's job, gender and levels).
bool checkEquipDress(int pos);

// Whether auto-pick takes a ground item of the type (the AutoPick settings).
bool getPickState(int typeId);

// ---- Positions ----
bool IsPosInBag(std::optional<int> pos);
bool IsPosInDepot(std::optional<int> pos);
bool IsPosInLottoryDepot(std::optional<int> pos);
bool IsPosInAvatar(std::optional<int> pos);
bool IsZhuangBeiShuLiang(std::optional<int> pos);

// ---- Colour and slot name ----
plat::Color3B getItemColor(std::optional<int> quality);
Color4F getItemColor4f(std::optional<int> quality);
std::string getItemType(int equipType);

// ---- Bag and fixed sets ----
bool checkBagItem(int typeId);
std::vector<int> getPinTuPos();
bool checkBoxMatch(int typeId);
bool isCoin(int typeId);
bool IsDissipative(int typeId);
bool IsMedal(int typeId);
bool IsSoul(int typeId);
bool IsCloak(int typeId);
bool IsWing(int typeId);
bool IsFashion(int typeId);
// The level (id - base) when the id is one of the set.
std::optional<int> IsShield(int typeId);
std::optional<int> IsJewel(int typeId);
std::optional<int> IsCrittoken(int typeId);
bool isPinTu(int typeId);

std::string clearNumStr(const std::string& str);

// Reads an attribute of the player's avatar (nil without one).
plat::Value mainAvatarAttr(int index);

// Fills the network client's item hooks with these rules, the comparison and the main
// role's part; run by the module reload after the main role is made.
void installItemHooks();

}  // namespace app
