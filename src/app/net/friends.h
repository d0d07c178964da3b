// The relations message group: relation changes, friend applications, the fresh list,
// and the recent private-chat contacts.
#pragma once

#include "src/app/net/handler_table.h"

namespace app {

const MessageGroup& friendsGroup();

}  // namespace app
