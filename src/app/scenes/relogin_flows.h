// The flows back to the login: the receive code hands its turns to these (the server's
// session end); the game's own exits (Game::ExitToRelogin...) are defined beside them.
#pragma once

namespace app {

// Installs the session-end flow (3 s, the server's text, then the relogin). Idempotent.
void installReloginFlows();

}  // namespace app
