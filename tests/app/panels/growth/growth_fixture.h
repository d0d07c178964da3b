// The growth screens' tests: the item screens' host (panel manager, tips, the fake game
// server, the avatar on a small map) with the requests the fake server received read
// back as parsed JSON by script path, the animation manager answered by the double, and
// helpers that read texts, images and visibility of the open screen.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/director.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/ui/UIItem.h"
#include "tests/app/panels/npc/npc_fixture.h"
#include "tests/support/anim_double.h"

namespace growthtest {

using plat::Value;
using plat::ValueList;
using plat::ValueMap;

class Growth : public npctest::NpcDialogs {
protected:
    // The JSON requests to `path` since the last call of `clearSent`.
    std::vector<Value> sentTo(const std::string& path) {
        drain();
        std::vector<Value> out;
        for (const auto& [p, v] : mLog)
            if (p == path) out.push_back(v);
        return out;
    }
    std::vector<std::string> actionsTo(const std::string& path) {
        std::vector<std::string> out;
        for (const auto& v : sentTo(path)) out.push_back(v["actionid"].toString());
        return out;
    }
    void clearSent() {
        drain();
        mLog.clear();
    }
    void reply(const std::string& type, const Value& body) { push(type, body.toJson()); }

    std::string text(const std::string& name) { return textOf(find(name)); }
    static std::string textOf(const plat::NodePtr& n) {
        if (auto t = std::dynamic_pointer_cast<plat::Text>(n)) return t->getString();
        if (auto b = std::dynamic_pointer_cast<plat::Button>(n)) return b->getTitleText();
        return "<none>";
    }
    bool shown(const std::string& name) {
        auto n = find(name);
        return n && n->isVisible();
    }
    std::string buttonImage(const std::string& name) {
        auto b = std::dynamic_pointer_cast<plat::Button>(find(name));
        return b ? b->getRendererNormal()->getImage().name : "<none>";
    }
    static std::string imageOf(const plat::NodePtr& n) {
        auto i = std::dynamic_pointer_cast<plat::ImageView>(n);
        return i ? i->getImage().name : "<none>";
    }
    static int cellType(const plat::NodePtr& parent) {
        auto c = app::UIItem::cellOf(parent);
        return c && c->binding.typeId ? *c->binding.typeId : 0;
    }
    int effectCalls(int id) const {
        int n = 0;
        for (const auto& c : anim.calls()) n += c.id == id;
        return n;
    }
    void closeFunction(int id, int level = 30, const std::string& name = "功能") {
        app::FuncInfo info;
        info.funcid = id;
        info.level = level;
        info.opened = false;
        info.funcname = name;
        app::NetClient->mAllFuncs[id] = info;
    }
    std::vector<std::string> notices() {
        std::vector<std::string> out;
        for (const auto& e : events(app::EVENT_ADD_ALERT)) out.push_back(e["msg"].toString());
        return out;
    }
    // Frames of `seconds` each, `n` times.
    void tick(double seconds, int n = 1) {
        for (int i = 0; i < n; ++i) advance(seconds);
    }

    test::AnimDouble anim;

private:
    void drain() {
        for (const std::string& line : wire()) {
            if (line.rfind("script ", 0) != 0) continue;
            const size_t space = line.find(' ', 7);
            if (space == std::string::npos) continue;
            mLog.emplace_back(line.substr(7, space - 7), npctest::json(line.substr(space + 1)));
        }
    }
    std::vector<std::pair<std::string, Value>> mLog;
};

}  // namespace growthtest
