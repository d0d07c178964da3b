// The mail message group: the mailbox list, new-mail tips, attachments taken, and the
// mail button's red dot.
#pragma once

#include "src/app/net/handler_table.h"

namespace app {

const MessageGroup& mailGroup();

}  // namespace app
