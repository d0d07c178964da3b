// The trade message group: invitations, the trade state and the offered items, the
// chat-trade listings, and the trade history kept on the device.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "src/app/net/handler_table.h"

namespace app {

const MessageGroup& tradeGroup();

// The display name of an item type when its definition is cached (the item group
// installs it); an item without a name is left out of the history line.
std::function<std::optional<std::string>(int typeId)>& tradeItemNameEntry();

}  // namespace app
