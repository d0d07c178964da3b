// A stand-in for the player's items behind the item seams: positions, definitions, the
// sort flag, the diamonds, and a record of every use and definition request.
#pragma once

#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "src/app/ui/item_seams.h"

namespace test {

struct FakeItems {
    std::map<int, app::item_seams::ItemView> items;
    std::map<int, app::item_seams::ItemDefView> defs;
    std::set<int> betterPositions;
    std::set<int> betterTypes;
    std::optional<int> sortFlag;
    long long vcoin = 0;
    std::vector<std::tuple<int, int, long long>> used;  // pos, type, count
    std::vector<int> requestedDefs;

    // Installs this store behind the seams (until the next install or a reset).
    void install();
    static app::item_seams::ItemDefView def(const std::string& icon, int itemBg = 0, int subType = 3);
};

}  // namespace test
