// The bag message group: the own items by position (the login-time list and single
// changes with their notices), bought cells, another player's worn items and the
// server's refresh of the item screens.
#pragma once

#include "src/app/net/handler_table.h"

namespace app {

const MessageGroup& bagGroup();

// The positions of the stores the server fills: worn (-998 to -1), bag cells (extra
// cells included), depot, lottery depot, the further store and the fashion depot.
bool isKnownItemPosition(int pos);

}  // namespace app
