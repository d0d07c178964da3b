// The forge's tests: the item screens' host with the forge's pieces cached, replies of
// the forge's type raised as the network client raises them, and the script requests
// read back as (path, JSON text).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/text.h"
#include "src/app/bus/events.h"
#include "src/app/panels/crafting/forge/PanelDuanZao.h"
#include "tests/app/panels/items/item_screens_fixture.h"
#include "tests/support/anim_double.h"

namespace forgetest {

using namespace itemscreens;
using app::Const::ITEM_TYPE_OTHER;

inline constexpr int kSword = 10001, kCloth = 11001, kRing = 12001, kGlove = 13001;

class Forge : public ItemScreens {
protected:
    void SetUp() override {
        ItemScreens::SetUp();
        cache({equipment(kSword, 1), equipment(kCloth, 2), equipment(kRing, 6), equipment(kGlove, 5),
               def(40000003, ITEM_TYPE_OTHER)});
        anim.effect(50019, 0.2f).effect(60051, 0.2f).effect(50021, 0.2f).effect(80087, 0.2f);
    }
    std::shared_ptr<app::PanelDuanZao> forge() {
        return std::dynamic_pointer_cast<app::PanelDuanZao>(panels().module("main_forge"));
    }
    // `quiet`: the opening sends nothing the test has not read (definition fetches do).
    void openForge(bool quiet = true) {
        open("main_forge");
        step(2);
        ASSERT_TRUE(forge() && forge()->root());
        if (quiet) sent({});
    }
    bool played(int id) const {
        for (const auto& c : anim.calls())
            if (c.id == id) return true;
        return false;
    }
    void reply(const std::string& json, const std::string& type = "PanelDuanZao") {
        app::NetClient->dispatchEvent(app::EVENT_PUSH_PANEL_DATA, plat::ValueMap{{"type", type}, {"data", json}});
    }
    // The script requests sent since the last read, as (path, text).
    std::vector<std::pair<std::string, std::string>> scripts(size_t count) {
        auto bodies = sent(std::vector<uint16_t>(count, msg::cReqPushLuaTable));
        std::vector<std::pair<std::string, std::string>> out;
        for (auto& b : bodies) out.push_back(script(b));
        return out;
    }
    std::string text(const plat::WidgetPtr& root, const std::string& name) {
        auto t = std::dynamic_pointer_cast<plat::Text>(root ? root->findByName(name) : nullptr);
        return t ? t->getString() : "<none>";
    }
    bool shown(const plat::WidgetPtr& root, const std::string& name) {
        auto w = root ? root->findByName(name) : nullptr;
        return w && w->isVisible();
    }

    test::AnimDouble anim;
};

}  // namespace forgetest
