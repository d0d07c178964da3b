// The second equipment set's ten worn slots in display order (row i drives the cell
// "equip_" followed by i): rows 1 to 5 the left column, 6 to 10 the right one, top to
// bottom. The own page and another player's set read the same table.
#pragma once

#include <array>

namespace app::crafting {

struct SecondSetSlot {
    int pos;                 // worn position, -2 times the slot tag
    int tag;                 // slot tag of EQUIP_TAG
    const char* emptyImage;  // the silhouette of the empty slot (both bracelets share one, so do both rings)
};

// Index 0 is row 1.
const std::array<SecondSetSlot, 10>& secondSetSlots();

}  // namespace app::crafting
