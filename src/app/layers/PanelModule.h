// The contract of a screen opened by name: only initView is required; every other hook
// answers "absent" by default, and the panel manager then skips it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/value.h"
#include "src/app/ui/screen_registry.h"

namespace app {

class PanelModule : public ScreenModule {
public:
    // Builds the screen from the open request and returns its root, or null to stay unshown.
    virtual plat::NodePtr initView(const plat::Value& extend) = 0;
    // Each finished open, also from the cache. False: the module has no such hook.
    virtual bool onPanelOpen(const plat::Value& extend) { return false; }
    virtual bool onPanelClose() { return false; }
    // Nothing: no hook; false keeps the screen open.
    virtual std::optional<bool> checkPanelClose() { return std::nullopt; }
    // Names of widgets whose areas block gestures; nothing: no hook.
    virtual std::optional<std::vector<std::string>> getBlockedArea() { return std::nullopt; }
    // Called when the root's `showTips` is set and the player taps outside the screen.
    virtual bool closeTopPanel() { return false; }
};

}  // namespace app
