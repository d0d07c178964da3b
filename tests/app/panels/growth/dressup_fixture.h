// The dress-up window's tests: the NPC dialogs' host (panel manager, tips manager, the
// fake game server) with the requests read back as (path, parsed JSON), the server's
// replies pushed on the wire, and small readers of the open screen's widgets.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/widget_patches.h"
#include "tests/app/panels/npc/npc_fixture.h"

namespace dressuptest {

using plat::Value;
struct Request {
    std::string path;
    Value body;
    // Parsed JSON compared by content (a key order of the text does not count).
    bool operator==(const Request& o) const { return path == o.path && body.toJson() == o.body.toJson(); }
    friend void PrintTo(const Request& r, std::ostream* os) { *os << r.path << " " << r.body.toJson(); }
};

inline Request req(const std::string& path, const std::string& json) { return {path, npctest::json(json)}; }

class Growth : public npctest::NpcDialogs {
protected:
    // The script requests since the last call, in order, as (path, parsed text).
    std::vector<Request> requests() {
        std::vector<Request> out;
        for (const auto& line : wire()) {
            if (line.rfind("script ", 0) != 0) continue;
            const size_t space = line.find(' ', 7);
            const std::string text = line.substr(space + 1);
            out.push_back({line.substr(7, space - 7), Value::fromJson(text).value_or(Value(text))});
        }
        return out;
    }
    void reply(const std::string& type, const std::string& json) { push(type, json); }
    std::string text(const std::string& name) {
        auto t = std::dynamic_pointer_cast<plat::Text>(find(name));
        return t ? t->getString() : "<none>";
    }
    bool shown(const std::string& name) {
        auto n = find(name);
        return n && n->isVisible();
    }
    std::string picture(const std::string& name) {
        auto i = std::dynamic_pointer_cast<plat::ImageView>(find(name));
        return i ? i->getImage().name : "<none>";
    }
    static bool red(const std::shared_ptr<plat::Node>& w) {
        auto dot = w ? w->getChildByName("redPoint") : nullptr;
        return dot && dot->isVisible();
    }
    bool press(const std::string& name) {
        const bool ok = pressButton(std::dynamic_pointer_cast<plat::Widget>(find(name)));
        step();
        return ok;
    }
};

}  // namespace dressuptest
