// The native events the network client answers: a message from the socket, the socket's
// error, and a downloaded resource file (which the server's download script is told of).
#pragma once

#include "platform/core/value.h"
#include "platform/net/byte_array.h"

namespace app {

// Registers the handlers with the native event registry and routes the socket's reports
// to them. Idempotent; safe to call again after a director reset.
void installNetEventHooks();

// Native event 4: hands the message to the network client (`type` is not read).
void on_message(int type, plat::ByteArray& bytearray);
// Native event 3: the connection is gone.
void on_socket_error(int code);
// Native event 35: counts a downloaded resource file while a download is under way.
void downFileSuccess(const plat::Value& filename);

}  // namespace app
