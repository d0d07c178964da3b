// Which pieces the forge's equipment grid lists: worn pieces in the screen's fixed slot
// order or bag pieces by position, below a level cap, and on the inherit page only
// levelled pieces (no source yet) or unlevelled ones (a source chosen).
#pragma once

#include <optional>
#include <vector>

namespace app::forge {

// The 73 worn positions in the grid's order.
const std::vector<int>& gridWornPositions();

struct GridFilter {
    int cap = 20;                  // levels below it are listed
    std::optional<bool> levelled;  // inherit page: true lists level > 0, false level <= 0
};
// Bag pieces need a cached equipment definition; the bag runs to 150 + the extra cells.
std::vector<int> gridPositions(bool worn, const GridFilter& filter);

}  // namespace app::forge
