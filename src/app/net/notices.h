// The server's notices: alerts placed digit by digit (and copied to the chat history),
// the blackboard, and the label info the client reads and drops.
#pragma once

#include <string>

#include "src/app/net/handler_table.h"

namespace app {

const MessageGroup& noticesGroup();

// The channel of a server chat line and the text left after its leading "[tag]": the
// channel label (str_chat_...) and the rest. No tag, an unbalanced "[" or a tag that
// names no channel gives the system label (an unknown tag is still cut).
struct AlertChatLine {
    std::string label;
    std::string text;
};
AlertChatLine alertChatLine(const std::string& msg);

}  // namespace app
