#include "protocol/message_table.h"

#include <unordered_map>

namespace plat {

const std::vector<MsgKind>& messageKinds() {
    static const std::vector<MsgKind> kinds = {
#define MSG(name, id, dir) {#name, id, MsgDir::dir},
#include "protocol/message_ids.def"
#undef MSG
    };
    return kinds;
}

const MsgKind* findMessage(uint16_t id) {
    static const auto byId = [] {
        std::unordered_map<uint16_t, const MsgKind*> m;
        for (const auto& k : messageKinds()) m.emplace(k.id, &k);
        return m;
    }();
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}

const MsgKind* findMessage(std::string_view name) {
    static const auto byName = [] {
        std::unordered_map<std::string_view, const MsgKind*> m;
        for (const auto& k : messageKinds()) m.emplace(k.name, &k);
        return m;
    }();
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

std::string_view messageName(uint16_t id) {
    const MsgKind* k = findMessage(id);
    return k ? k->name : std::string_view("?");
}

}  // namespace plat
