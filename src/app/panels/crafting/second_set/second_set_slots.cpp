/*
 * Holds one fixed table that ties each worn position of the second set to its slot tag and its
 * empty-slot picture. Callers share a single read-only copy.
 */
#include "src/app/panels/crafting/second_set/second_set_slots.h"

#include "src/app/const.h"

namespace app::crafting {

const std::array<SecondSetSlot, 10>& secondSetSlots() {
    using namespace Const;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Order matters: index 2 is row 3 and fills cell "equip_3".
    static const std::array<SecondSetSlot, 10> rows = {{
        {ITEM_FS_WEAPON_POSITION, EQUIP_TYPE_FS_WEAPON, "equip_wj_01"},
        {ITEM_FS_CLOTH_POSITION, EQUIP_TYPE_FS_CLOTH, "equip_wj_02"},
        {ITEM_FS_ZB2_POSITION, EQUIP_TYPE_FS_ZB2, "equip_wj_08"},
        {ITEM_FS_ZB4_POSITION, EQUIP_TYPE_FS_ZB4, "equip_wj_07"},
        {ITEM_FS_ZB5_POSITION, EQUIP_TYPE_FS_ZB5, "equip_wj_04"},
        {ITEM_FS_ZB1_POSITION, EQUIP_TYPE_FS_ZB1, "equip_wj_06"},
        {ITEM_FS_ZB3_POSITION, EQUIP_TYPE_FS_ZB3, "equip_wj_03"},
        {ITEM_FS_ZB21_POSITION, EQUIP_TYPE_FS_ZB21, "equip_wj_08"},
        {ITEM_FS_ZB41_POSITION, EQUIP_TYPE_FS_ZB41, "equip_wj_07"},
        {ITEM_FS_ZB6_POSITION, EQUIP_TYPE_FS_ZB6, "equip_wj_05"},
    }};
    return rows;
}

}  // namespace app::crafting
