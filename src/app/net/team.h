// The team message group: the own team and its members' states, nearby players' teams,
// invitations and applications.
#pragma once

#include "src/app/net/handler_table.h"

namespace app {

const MessageGroup& teamGroup();

}  // namespace app
