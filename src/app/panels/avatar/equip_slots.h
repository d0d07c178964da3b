// The worn-slot tables: the character screen's 81 rows (row i drives the cell "equip_"
// followed by i) and the inspection screens' own order of 82 rows (the second variant
// uses the first 72).
#pragma once

#include <string>
#include <vector>

namespace app::avatar {

struct EquipSlot {
    int pos;                 // worn position
    std::string typeName;    // the type name players see on item cards
    std::string silhouette;  // the empty-cell frame; empty for none
};

// Rows 1 to 81, index 0 is row 1.
const std::vector<EquipSlot>& equipInfo();

struct InspectSlot {
    int pos;
    std::string emptyFrame;
};
// Rows 1 to 82 of the inspection screens.
const std::vector<InspectSlot>& inspectSlots();

}  // namespace app::avatar
