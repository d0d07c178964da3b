// The item-definition message group: definitions pushed in bulk or fetched on first
// use, the enhancement rows and the plus descriptions.
#pragma once

#include "src/app/net/handler_table.h"

namespace app {

const MessageGroup& itemsGroup();

}  // namespace app
