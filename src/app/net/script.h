// The server-script channel on the client's side: the push the server answers script
// requests with. A table of the reply types the client consumes itself (dialogs, tips,
// tutorial steps, red dots, unlocks, auto-cast, stored records); every other type, and
// the two it stores on the way, reach the screens unchanged as EVENT_PUSH_PANEL_DATA.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "src/app/net/handler_table.h"

namespace app {

const MessageGroup& scriptGroup();

// The reply types the client consumes, in the order they are matched.
std::vector<std::string> consumedPushTypes();

// What the pushes reach above the network layer. Each stays empty, and its push does
// nothing, until the main-role module installs it. The "stopAutoFight" push takes the
// main role's own stop hook (main_role_hooks.h), the one route every stop goes.
struct ScriptPushHooks {
    std::function<void()> startAutoFight;
};
ScriptPushHooks& scriptPushHooks();

}  // namespace app
