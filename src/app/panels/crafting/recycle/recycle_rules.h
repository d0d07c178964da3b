// The recycling screen's rules over the bag: which equipment the bag list offers, what
// one-key add takes, what a confirmed recycle may send. They read the network client's
// items and definitions and hold no view state, so the screen, its tests and the
// benchmark share them.
#pragma once

#include <cstddef>
#include <vector>

namespace app {
struct ItemDef;
struct NetItem;
}  // namespace app

namespace app::recycle {

// One chosen item: its bag position and the item type that lay there when it was chosen,
// so a different item arriving at that position is never sent.
struct Entry {
    int pos = 0;
    int typeId = 0;
    bool operator==(const Entry&) const = default;
};
using List = std::vector<Entry>;

inline constexpr int kTabAll = 1, kTabSecondary = 2;
inline constexpr int kMaxLevel = 20;         // strengthened to this or more: never offered
inline constexpr int kMaxRebirthNeed = 99;   // needing this rebirth level or more: never offered
inline constexpr int kFirstGroup = 1, kLastGroup = 1001;
inline constexpr int kSecondaryEquipType = 11;
inline constexpr int kMinCells = 20, kPerRow = 4;

// One past the last bag position; the extra cells never reach the other stores.
int bagEnd();
bool isInBag(int pos);
// The item of an entry while its position still holds an item of the entry's type.
const NetItem* heldItem(const Entry& e);
// The entry chosen with this item (a position refilled since counts as not chosen).
bool contains(const List& list, const Entry& entry);

// Bag positions offered on a tab, ascending, leaving out the items already in `list`.
std::vector<int> bagCandidates(int tab, const List& list);
// Cells of a grid showing n entries: whole rows of four, at least twenty.
int listCells(size_t n);

struct Boxes {
    bool qiangHua = false;  // "投入已强化": strengthened items may go in
    bool job = true;        // "投入本职业": items of the player's own job may go in
};
// Whether the boxes let this item in by hand (no better-item test).
bool boxesAllow(const NetItem& item, const ItemDef& def, Boxes boxes, int playerJob);
// One-key add: the candidates of the tab that the boxes' row takes, in bag order.
List oneKeySelection(int tab, Boxes boxes, int playerJob);
// The entries to remove when a box is unticked (from the last to the first).
void dropRefused(List& list, Boxes boxes, int playerJob);
// A strengthened or upgraded item among the entries still held.
bool holdsUpgraded(const List& list);
// The positions a confirmed recycle sends: entries whose item is still there.
std::vector<int> sendable(const List& list);

}  // namespace app::recycle
