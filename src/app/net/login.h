// The login message group: authentication, the character list, creation and deletion,
// entering the game, the server's session end and the cross-server ticket.
#pragma once

#include <functional>
#include <string>

#include "src/app/net/handler_table.h"

namespace app {

const MessageGroup& loginGroup();

// Entered when the server hands over a cross-server ticket and when it orders the return
// home (the pre-game flow installs the cross-server scene here; kuaFuState picks its mode).
std::function<void()>& kuaFuSceneEntry();
// Run with the server's text when it ends the session; the relogin flow installs it.
std::function<void(const std::string& text)>& sessionClosedEntry();

}  // namespace app
