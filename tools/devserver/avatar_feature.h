// The character screen's script requests on the local test server: the title track
// (stars rise on an upgrade while chips last, chip rows, purchases cost diamonds), the
// wardrobe preview (with the boss look's hidden flag, flipped by "pbwg"), rebirth data,
// exchange and rebirth with its shop, inner-power upgrades while the pool lasts, and the
// gem page's open state and shop. Every other script path goes on to the handler
// registered before. An account whose name ends in "_tab" and a digit 1 to 6 gets the
// screen opened on that tab once the game scene stands (the screenshots use this). Gem inset, take-out, purchase and upgrade move the role's
// items. Every role without a scenario's worn set also wears seven pieces of the second
// set, a wing and more gems in its grooves; the second-set pages' look requests flip the
// look flag, and the gem inlay screen's grooves, take-outs and insets are answered from
// the role's items. Script actions of its paths that it does not know go on as well.
#pragma once

#include <vector>

#include "tools/devserver/feature.h"

namespace devserver {

// `before`: the features made so far; the gem moves act on the items feature's store.
std::unique_ptr<Feature> makeAvatarFeature(const std::vector<std::unique_ptr<Feature>>& before);

}  // namespace devserver
