// What the item, bag and shop handlers need from the layers above them: the item rules
// of the client-state helpers, the equipment comparison, the main role and the
// crafting screens. The world layer installs them; unset, each answers its neutral
// value (no, nothing), so the network client works alone in its tests.
#pragma once

#include <functional>
#include <variant>

#include "src/app/net/item_records.h"

namespace app {

// A candidate for the equipment comparison: a position, or a record outside the store.
using ItemCandidate = std::variant<int, const NetItem*>;

// The comparison's answer: a result code and, when better, the worn positions.
struct BetterInAvatar {
    int code = 0;
    WornSlots slots;
};

struct ItemHooks {
    std::function<bool(int typeId)> IsEquipment;
    std::function<bool(int typeId)> IsRing;
    std::function<bool(int typeId)> IsGlove;
    std::function<bool(int typeId)> IsGem;
    std::function<bool(int typeId)> isPinTu;
    std::function<bool(int typeId)> checkItemShowUse;
    std::function<BetterInAvatar(const ItemCandidate&)> isBetterInAvatar;
    std::function<bool(int pos)> checkEquipDress;
    // The use action's screen-opening items: the client-state table first, then the
    // link actions; true when one of them opened a screen.
    std::function<bool(int typeId)> useItemOpen;
    // The strengthen-transfer prompt before wearing; true when it took the use over.
    std::function<bool(int pos)> useCheckJiCheng;
    // The main role's part of an item change; each runs only when the main role exists.
    std::function<void(int iconId)> wupinName;
    std::function<void()> checkShiftEquip;
};

ItemHooks& itemHooks();

}  // namespace app
