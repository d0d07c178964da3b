// The other-players message group: inspecting another player, ranking pages and the
// escort list with its robbed-cart tip.
#pragma once

#include "src/app/net/handler_table.h"

namespace app {

const MessageGroup& othersGroup();

}  // namespace app
