// Whether a tap reaches the buttons a player sees: for every shown, enabled button, the
// touch dispatcher's offer of a tap at its middle, without running any handler. A
// button that another widget's swallowing takes the tap from is unreachable there.
#pragma once

#include <string>
#include <vector>

#include "platform/core/node.h"

namespace test {

struct UnreachedButton {
    std::string button;  // "screen:parent/name" of the button
    std::string taker;   // the same of the widget that takes the tap instead
    plat::Vec2 at;       // the tap, in design space
    std::string line() const;
};

// The buttons under `root` (buttons and check boxes a tap can take, their middle on the
// window) whose middle a tap does not reach: the first swallowing widget it is offered
// to is neither the button nor inside it.
std::vector<UnreachedButton> unreachedButtons(const plat::Node& root);

// The screen drawn last in the running scene (a panel or a dialog, not a HUD part), or
// null when none is shown.
plat::Node* topScreen();

// "screen:parent/name" of a node: the name of the screen or HUD part that holds it.
std::string placeName(const plat::Node& node);

}  // namespace test
