// The consignment market message group: list, browse, buy, take back and collect. The
// client keeps no market state; every answer goes to the screen as an event.
#pragma once

#include "src/app/net/handler_table.h"

namespace app {

const MessageGroup& consignmentGroup();

}  // namespace app
