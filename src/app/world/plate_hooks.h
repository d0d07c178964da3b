// Registers the name-plate and effect-sound hooks under the names the world layer calls
// them by, from one list, and installs the link action of rich text and the
// attribute-change floaters.
#pragma once

#include <string>
#include <vector>

namespace app {

// Every hook name this module registers, in registration order.
const std::vector<std::string>& plateHookNames();
void installPlatesAndLinks();

}  // namespace app
