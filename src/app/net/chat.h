// The chat message group: the seven senders with their checks, the echoes of the
// player's own lines, other players' lines, horn lines, monster speech and voice texts.
#pragma once

#include <functional>
#include <string>

#include "src/app/net/handler_table.h"

namespace plat {
class PixesGhost;
}

namespace app {

const MessageGroup& chatGroup();

// The speech bubble over an entity (the world layer installs it; empty shows nothing).
std::function<void(plat::PixesGhost& avatar, const std::string& text)>& addTypewritterEntry();

// The folder voice files of other players may be played from (under the writable path).
std::string voiceFolder();

}  // namespace app
