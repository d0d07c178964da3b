// The trade message group: invitations, the trade state and the offered items, the
// chat-trade listings, and the trade history kept on the device.
#pragma once

#include "src/app/net/handler_table.h"

namespace app {

const MessageGroup& tradeGroup();

}  // namespace app
