// The shop message group: NPC shop pages, the diamond shop's NPC id and its first page.
#pragma once

#include "src/app/net/handler_table.h"

namespace app {

const MessageGroup& shopGroup();

}  // namespace app
