// The one table of message kinds, shared by the client, the test servers and the fuzz
// targets. Kinds are addressed by name (msg::cReqAuthenticate); ids come from the table.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace plat {

enum class MsgDir : uint8_t { ToServer, ToClient };

namespace msg {
#define MSG(name, id, dir) inline constexpr uint16_t name = id;
#include "protocol/message_ids.def"
#undef MSG
}  // namespace msg

struct MsgKind {
    std::string_view name;
    uint16_t id;
    MsgDir dir;
};

// Every kind in table order.
const std::vector<MsgKind>& messageKinds();
// Lookups; unknown ids and names answer nullptr.
const MsgKind* findMessage(uint16_t id);
const MsgKind* findMessage(std::string_view name);
// The kind's name, or "?" for an unknown id (packet traces).
std::string_view messageName(uint16_t id);

}  // namespace plat
