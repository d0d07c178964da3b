// The guild message group: the own guild, the guild list and details, member and
// applicant lists, the depot and the logs.
#pragma once

#include "src/app/net/handler_table.h"

namespace app {

const MessageGroup& guildGroup();

}  // namespace app
