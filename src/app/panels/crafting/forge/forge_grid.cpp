/*
 * Collects the item positions that the forge's grid shows, from either the worn slots or the bag,
 * and passes each piece through the same level filter. Worn pieces follow a fixed order built
 * once, and bag pieces follow their cell order. Without a NetClient the result is empty.
 */
#include "src/app/panels/crafting/forge/forge_grid.h"

#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/world/game_items.h"

namespace app::forge {

namespace {

// Positions run downwards in steps of 2 with both ends included: from -10 to -16 it adds -10, -12,
// -14 and -16. A first below last adds nothing.
void range(std::vector<int>& out, int first, int last) {
    for (int p = first; p >= last; p -= 2) out.push_back(p);
}

bool passes(const NetItem& item, const GridFilter& f) {
    // The cap itself is excluded: with cap 20, level 19 passes and level 20 does not. It applies
    // whether or not levelled is set.
    if (item.mLevel >= f.cap) return false;
    if (f.levelled) return *f.levelled ? item.mLevel > 0 : item.mLevel <= 0;
    return true;
}

}  // namespace

const std::vector<int>& gridWornPositions() {
    using namespace Const;
    static const std::vector<int> positions = [] {
        std::vector<int> p = {ITEM_WEAPON_POSITION,        ITEM_CLOTH_POSITION,       ITEM_GLOVE1_POSITION,
                              ITEM_RING1_POSITION,         ITEM_BOOT_POSITION,        ITEM_HAT_POSITION,
                              ITEM_NICKLACE_POSITION,      ITEM_GLOVE2_POSITION,      ITEM_RING2_POSITION,
                              ITEM_BELT_POSITION,          ITEM_MIRROR_ARMOUR_POSITION, ITEM_FACE_CLOTH_POSITION,
                              ITEM_DRAGON_BONE_POSITION,   ITEM_CATILLA_POSITION,     ITEM_ACHIEVE_MEDAL_POSITION,
                              ITEM_DUNPAI_POSITION,        ITEM_TEJIE1_POSITION,      ITEM_TEJIE2_POSITION};
        range(p, ITEM_XZ1_POSITION, ITEM_XZ12_POSITION);
        range(p, ITEM_SX_SHU_POSITION, ITEM_SX_ZHU_POSITION);
        p.push_back(ITEM_HUXI_POSITION);
        p.push_back(ITEM_DIAO_POSITION);
        range(p, ITEM_VIPWEAPON_POSITION, ITEM_VIPBOOT_POSITION);
        p.push_back(ITEM_ZUJI_POSITION);
        range(p, ITEM_FUWEN1_POSITION, ITEM_FUWEN18_POSITION);
        return p;
    }();
    return positions;
}

std::vector<int> gridPositions(bool worn, const GridFilter& filter) {
    std::vector<int> out;
    if (!NetClient) return out;
    if (worn) {
        for (int pos : gridWornPositions()) {
            const NetItem* item = NetClient->getNetItem(pos);
            if (item && passes(*item, filter)) out.push_back(pos);
        }
        return out;
    }
    // With 10 extra cells the bag covers positions 0 to 159.
    const int end = Const::ITEM_BAG_SIZE + NetClient->mBagSlotAdd;
    for (int pos = 0; pos < end; ++pos) {
        const NetItem* item = NetClient->getNetItem(pos);
        // Bag cells can hold other things than equipment, hence the extra type test that the worn
        // branch does without.
        if (item && passes(*item, filter) && IsEquipment(item->mTypeID)) out.push_back(pos);
    }
    return out;
}

}  // namespace app::forge
