// The companion screens' tests: the NPC dialogs' host (panel manager, tips, the fake
// game server read in order) with the animation double, the requests read as parsed
// JSON, and lookups of the pictures, titles and tints the screens set.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/bus/events.h"
#include "tests/app/panels/npc/npc_fixture.h"
#include "tests/support/anim_double.h"

namespace companions {

using plat::Value;

// Equal as JSON: the same structure and values (Value's own == compares tables by identity).
inline bool sameJson(const Value& a, const Value& b) {
    if (a.isMap() && b.isMap()) {
        const auto &x = a.asMap(), &y = b.asMap();
        if (x.size() != y.size()) return false;
        for (const auto& [k, v] : x) {
            auto it = y.find(k);
            if (it == y.end() || !sameJson(v, it->second)) return false;
        }
        return true;
    }
    if (a.isList() && b.isList()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!sameJson(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}
#define EXPECT_JSON(value, text) EXPECT_TRUE(sameJson((value), npctest::json(text))) << (value).toJson()

class CompanionHost : public npctest::NpcDialogs {
protected:
    void SetUp() override {
        NpcDialogs::SetUp();
        anims = std::make_unique<test::AnimDouble>();
        record(app::EVENT_PANEL_ON_ALERT);
    }
    void TearDown() override {
        anims.reset();
        NpcDialogs::TearDown();
    }
    // The script requests since the last call as (path, parsed JSON); guide notices left out.
    std::vector<std::pair<std::string, Value>> requests() {
        std::vector<std::pair<std::string, Value>> out;
        for (const std::string& line : wire()) {
            if (line.rfind("script ", 0) != 0) continue;
            const size_t space = line.find(' ', 7);
            out.emplace_back(line.substr(7, space - 7), npctest::json(line.substr(space + 1)));
        }
        return out;
    }
    // The actions sent to `path` since the last call, in order.
    std::vector<std::string> actions(const std::string& path) {
        std::vector<std::string> out;
        for (const auto& [p, body] : requests())
            if (p == path) out.push_back(body["actionid"].toString());
        return out;
    }
    template <class M>
    std::shared_ptr<M> module(const std::string& open) {
        return std::dynamic_pointer_cast<M>(panels().module(open));
    }
    std::string text(const std::string& name) {
        auto t = plat::widgetCast<plat::Text>(find(name));
        return t ? t->getString() : "<none>";
    }
    std::string image(const std::string& name) {
        auto i = plat::widgetCast<plat::ImageView>(find(name));
        return i ? i->getImage().name : "<none>";
    }
    bool shown(const std::string& name) {
        auto n = find(name);
        return n && n->isVisible();
    }
    bool halo(const std::string& name) {
        auto n = find(name);
        return n && n->getChildByName("img_bln");
    }
    uint32_t colour(const std::string& name) {
        auto t = plat::widgetCast<plat::Text>(find(name));
        if (!t) return 0;
        const auto c = t->getTextColor();
        return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
    }
    // The main avatar again, with a job and a rebirth level.
    void player(int job, int rebirth) { avatar(job, app::Const::SEX_MALE, 50, rebirth); }

    std::unique_ptr<test::AnimDouble> anims;
};

}  // namespace companions
