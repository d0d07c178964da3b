// The map message group on the client's side: the current map record that the loading,
// reconnection and cross-server scenes wait for before they open the world.
#pragma once

#include "src/app/net/handler_table.h"

namespace app {

const MessageGroup& mapGroup();

}  // namespace app
