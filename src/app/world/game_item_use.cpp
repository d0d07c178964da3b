/*
 * Answers questions about items by type id: gem kind, shortcut, batch use, batch sale, and the
 * screen an item opens. Gem tests compare ids with open ranges in one table, and that table's kind
 * number also orders the sorted gem list. Other tests use fixed id lists or the item definition,
 * which needs the network client; without it they answer no. Two static function slots let other
 * modules add their own step to item use.
 */
#include "src/app/world/game_item_use.h"

#include <algorithm>
#include <map>
#include <string>

#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/world/game_items.h"

namespace app {

using namespace Const;

namespace {

// One row per kind. An id equal to `begin` or `end` is in no range, so the first usable id is
// begin + 1.
struct GemKind {
    int kind;  // also the sort priority
    int begin, end;  // both excluded
};
// gemConf: the kinds in priority order.
constexpr GemKind kGemConf[] = {
    {GEM_TYPE_HOLY, ITEM_GEM_HOLY_BEGIN, ITEM_GEM_HOLY_END},
    {GEM_TYPE_CRI_PROB, ITEM_GEM_CRI_PROB_BEGIN, ITEM_GEM_CRI_PROB_END},
    {GEM_TYPE_CRI, ITEM_GEM_CRI_BEGIN, ITEM_GEM_CRI_END},
    {GEM_TYPE_ATTACK, ITEM_GEM_ATTACK_BEGIN, ITEM_GEM_ATTACK_END},
    {GEM_TYPE_AC, ITEM_GEM_AC_BEGIN, ITEM_GEM_AC_END},
    {GEM_TYPE_MAC, ITEM_GEM_MAC_BEGIN, ITEM_GEM_MAC_END},
    {GEM_TYPE_HP, ITEM_GEM_HP_BEGIN, ITEM_GEM_HP_END},
    {GEM_TYPE_MP, ITEM_GEM_MP_BEGIN, ITEM_GEM_MP_END},
};

// A missing id fails here, which gives all the gem tests below their "no" for an absent item.
bool inside(std::optional<int> t, int begin, int end) { return t && *t > begin && *t < end; }
// A kind without a row in the table matches nothing.
bool ofKind(std::optional<int> t, int kind) {
    for (const auto& g : kGemConf)
        if (g.kind == kind) return inside(t, g.begin, g.end);
    return false;
}

// These ids count as shortcut items although they need not be drugs.
constexpr int kShortCutItems[] = {32010001, 32010003};
constexpr int kBloodStones[] = {20003001, 20003002, 20003003};
constexpr int kCanSellId[] = {32010001, 32010003, 20001001, 20001002, 20001003, 20001004, 20001005, 20001006};

// Takes the array by reference, so its length comes from the type and a list can grow without a
// count to update.
template <size_t N>
bool listed(const int (&ids)[N], int t) {
    return std::find(std::begin(ids), std::end(ids), t) != std::end(ids);
}

// itemsOpen: type id -> open name of the screen its use opens.
const std::map<int, std::string>& itemsOpen() {
    static const std::map<int, std::string> table = {
        {24000001, "extend_mars"}, {24060001, "extend_lottory"}, {54070005, "menu_cheng"},
        {54070006, "menu_fabao"},  {54076668, "main_shenqi"},    {54076666, "main_forge"},
    };
    return table;
}

}  // namespace

bool IsGem(std::optional<int> t) { return inside(t, ITEM_GEM_BEGIN, ITEM_GEM_END); }
bool IsSpecialGem(std::optional<int> t) { return inside(t, ITEM_GEM_SPECIAL_BEGIN, ITEM_GEM_SPECIAL_END); }
bool IsHolyGem(std::optional<int> t) { return ofKind(t, GEM_TYPE_HOLY); }
bool IsCriProbGem(std::optional<int> t) { return ofKind(t, GEM_TYPE_CRI_PROB); }
bool IsCriGem(std::optional<int> t) { return ofKind(t, GEM_TYPE_CRI); }
bool IsAttackGem(std::optional<int> t) { return ofKind(t, GEM_TYPE_ATTACK); }
bool IsACkGem(std::optional<int> t) { return ofKind(t, GEM_TYPE_AC); }
bool IsMACkGem(std::optional<int> t) { return ofKind(t, GEM_TYPE_MAC); }
bool IsHpGem(std::optional<int> t) { return ofKind(t, GEM_TYPE_HP); }
bool IsMpGem(std::optional<int> t) { return ofKind(t, GEM_TYPE_MP); }

// Answers only for the eight kinds; an id can pass IsGem and still have no kind here.
std::optional<int> getGemType(int typeId) {
    for (const auto& g : kGemConf)
        if (inside(typeId, g.begin, g.end)) return g.kind;
    return std::nullopt;
}

// The kind number is the priority itself, lower first, so renumbering kinds would also reorder the
// bag's gem list.
std::optional<int> getGemPriority(int typeId) { return getGemType(typeId); }

// Walks the position-ordered item map over the bag, including the added slots, then sorts. Gems
// given as (position, kind, id) (40, 2, 7), (41, 1, 5), (42, 1, 6) come out as 42, 41, 40.
std::vector<int> getGemsAndSort(const std::optional<std::vector<int>>& kinds) {
    struct Kept {
        int pos, priority, typeId;
    };
    std::vector<Kept> kept;
    if (!NetClient) return {};
    int end = ITEM_BAG_BEGIN + ITEM_BAG_SIZE + NetClient->mBagSlotAdd;
    for (auto it = NetClient->mItems.lower_bound(ITEM_BAG_BEGIN); it != NetClient->mItems.end() && it->first < end;
         ++it) {
        int t = it->second.mTypeID;
        if (!IsGem(t)) continue;
        std::optional<int> kind = getGemType(t);
        // With a filter, a gem of no kind is dropped. An empty list is still a filter and keeps
        // nothing, unlike no list at all.
        if (kinds && (!kind || std::find(kinds->begin(), kinds->end(), *kind) == kinds->end())) continue;
        // A gem outside every kind's range sorts after all kinds.
        kept.push_back({it->first, kind.value_or(9), t});
    }
    // The stable sort leaves gems of equal id in bag order, because they were collected by rising
    // position.
    std::stable_sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.typeId > b.typeId;
    });
    std::vector<int> out;
    for (const auto& k : kept) out.push_back(k.pos);
    return out;
}

// The definition is required even for the listed ids, and it is handed on to IsDrug to save a
// second lookup.
bool checkShortCutItem(int typeId) {
    const ItemDef* d = NetClient ? NetClient->getItemDefByID(typeId) : nullptr;
    return d && (IsDrug(typeId, d) || listed(kShortCutItems, typeId));
}

bool isBloodStone(int typeId) { return listed(kBloodStones, typeId); }
bool isUsageTipProp(int typeId) { return isBloodStone(typeId); }

bool canBatchUse(int typeId) {
    const ItemDef* d = NetClient ? NetClient->getItemDefByID(typeId) : nullptr;
    // Only the value 2 allows batch use; any other mCanUse answers no.
    return d && d->mCanUse == 2;
}

bool useItemOpen(int typeId) {
    auto it = itemsOpen().find(typeId);
    // False means "not handled here", which lets the caller go on to linkUseItemOpenEntry.
    if (it == itemsOpen().end() || !NetClient) return false;
    NetClient->dispatchEvent(EVENT_OPEN_PANEL, {{"str", it->second}, {"id", typeId}});
    return true;
}

bool checkItemShowUse(int) { return false; }
bool checkBatchSell(int typeId) { return listed(kCanSellId, typeId); }

// Empty until a module assigns it, so test it before calling; calling an empty std::function
// throws. It holds one function, and a later assignment replaces the earlier.
std::function<bool(int)>& linkUseItemOpenEntry() {
    static std::function<bool(int)> f;
    return f;
}

// Same contract as the slot above, but the function takes an item position, not a type id.
std::function<bool(int)>& useCheckJiChengEntry() {
    static std::function<bool(int)> f;
    return f;
}

}  // namespace app
