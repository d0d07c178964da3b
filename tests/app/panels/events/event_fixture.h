// The event screens' tests: the NPC dialogs' host (panel manager, fake game server, the
// own role at level 50) with readers of texts, images and the requests of one script.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/text.h"
#include "tests/app/panels/npc/npc_fixture.h"

namespace eventtest {

using plat::Value;

// The words of every label under a node, in order (a rich label's pieces joined).
inline std::string words(const plat::NodePtr& node) {
    std::string out;
    if (!node) return out;
    if (auto l = std::dynamic_pointer_cast<plat::Label>(node)) out += l->getString();
    for (const auto& c : node->getChildren()) out += words(c);
    return out;
}

class EventScreens : public npctest::NpcDialogs {
protected:
    std::string text(const std::string& name) {
        auto t = std::dynamic_pointer_cast<plat::Text>(find(name));
        return t ? t->getString() : "<none " + name + ">";
    }
    plat::Color4B colour(const std::string& name) {
        auto t = std::dynamic_pointer_cast<plat::Text>(find(name));
        return t ? t->getTextColor() : plat::Color4B{};
    }
    bool visible(const std::string& name) {
        auto n = find(name);
        return n && n->isVisible();
    }
    std::string image(const std::string& name) {
        if (auto i = std::dynamic_pointer_cast<plat::ImageView>(find(name))) return i->getImage().name;
        if (auto b = std::dynamic_pointer_cast<plat::Button>(find(name))) return b->getRendererNormal()->getImage().name;
        return "<none " + name + ">";
    }
    // The requests to `path` since the last read, as their JSON texts.
    std::vector<std::string> sentTo(const std::string& path) {
        std::vector<std::string> out;
        const std::string prefix = "script " + path + " ";
        for (const auto& line : wire())
            if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
        return out;
    }
    void pushJson(const std::string& type, const std::string& json) { push(type, json); }
};

}  // namespace eventtest
