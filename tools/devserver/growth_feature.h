// The growth screens on the local test server. Per role: a wing (look index 4, bless 30
// of 100 at first; an attempt takes three wing material from the bag, or 20 diamonds with
// `param` true, and either fails into 20 more bless or, once the bless is full, rises a
// stage; `nostuff` 1 when neither is there), the become-stronger guide's four tabs of
// featured items and rated routes ("operate" opens a screen by the "open" push or gives a
// notice), and for accounts whose name holds "bosslook" or "wboss" two boss looks in the
// fashion depot and one worn at -64 for two days, put on and taken off by the item
// requests. The boss screen's activate request gives a notice. Every other script path,
// and every action of these paths it does not know, goes on to the handler before.
#pragma once

#include <vector>

#include "tools/devserver/feature.h"

namespace devserver {

// `before`: the features made so far; wing material and boss looks live in the items
// feature's store.
std::unique_ptr<Feature> makeGrowthFeature(const std::vector<std::unique_ptr<Feature>>& before);

}  // namespace devserver
