// The character screen in the panel host: requests of the script channel recorded, the
// network client's caches filled by hand, notices and raised events recorded.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/avatar/avatar_common.h"
#include "tests/support/panel_host.h"

namespace test {

// Runs the character screen in the panel host with its two outside inputs replaced: script
// requests land in sent as parsed JSON, and attribute reads are answered from attrs. Tests fill
// the network client's caches with wear and closeFunction, open the screen, inject server replies
// with push, and read the outcome through text, visible and the page helpers. A derived fixture
// that overrides SetUp has to call this one first, because it installs the hooks and starts the
// event recording.
class AvatarHost : public PanelHost {
protected:
    void SetUp() override {
        PanelHost::SetUp();
        app::avatar::scriptSender() = [this](const std::string& path, const std::string& text) {
            // Text that does not parse is stored as a default value, so the request still counts
            // as an entry in sent.
            sent.emplace_back(path, plat::Value::fromJson(text).value_or(plat::Value()));
        };
        app::avatar::attrSource() = [this](int index) {
            auto it = attrs.find(index);
            // An attribute the test has not set reads as a default value, not as a number 0.
            return it == attrs.end() ? plat::Value() : it->second;
        };
        record(app::EVENT_ADD_ALERT);
        record(app::EVENT_OPEN_PANEL);
        record(app::EVENT_SHOW_TIPS);
    }
    void TearDown() override {
        // Both hooks capture this fixture, so they must go before it does; left in place they
        // would point into a destroyed object during the next test.
        app::avatar::scriptSender() = nullptr;
        app::avatar::attrSource() = nullptr;
        PanelHost::TearDown();
    }

    void closeFunction(int id, int level = 30, const std::string& name = "转生") {
        app::FuncInfo info;
        info.funcid = id;
        info.level = level;
        info.opened = false;
        info.funcname = name;
        app::NetClient->mAllFuncs[id] = info;
    }
    // A page root of the open screen by its layout name, or null.
    plat::WidgetPtr page(const std::string& layout) { return plat::widgetCast<plat::Widget>(find(layout)); }
    bool pageShown(const std::string& layout) {
        auto p = page(layout);
        return p && p->isVisible();
    }
    // Counts direct children of the frame: 0 means the page was not built (or the screen is not
    // open), 2 would mean it was built twice.
    int pagesNamed(const std::string& layout) {
        auto frame = find("PanelAvatar");
        int n = 0;
        if (frame)
            for (const auto& c : frame->getChildren()) n += c->getName() == layout;
        return n;
    }
    std::vector<std::string> notices() {
        std::vector<std::string> out;
        for (const auto& e : events(app::EVENT_ADD_ALERT)) out.push_back(e["msg"].toString());
        return out;
    }
    // The actionids sent to a path, in order.
    std::vector<std::string> actions(const std::string& path) const {
        std::vector<std::string> out;
        for (const auto& [p, v] : sent)
            if (p == path) out.push_back(v["actionid"].toString());
        return out;
    }
    // The body travels as JSON text inside the event. Tests read widgets straight after a push, so
    // they rely on the handlers running within the dispatch.
    void push(const std::string& type, const plat::Value& body) {
        app::NetClient->dispatchEvent(app::EVENT_PUSH_PANEL_DATA, plat::ValueMap{{"type", type}, {"data", body.toJson()}});
    }
    std::string text(const std::string& name) {
        auto n = find(name);
        if (auto t = plat::widgetCast<plat::Text>(n)) return t->getString();
        if (auto b = plat::widgetCast<plat::Button>(n)) return b->getTitleText();
        // Tells a missing widget, or one that is neither text nor button, from a label that is
        // merely empty.
        return "<none>";
    }
    bool visible(const std::string& name) {
        auto n = find(name);
        // A missing widget also reads as not visible, so a false result does not prove that the
        // widget exists.
        return n && n->isVisible();
    }

    // Worn item at a position with its definition in the cache.
    void wear(int pos, int typeId, int icon, int grade = 0, int equipType = 0) {
        app::NetItem item;
        item.position = pos;
        item.mTypeID = typeId;
        item.mNumber = 1;
        app::NetClient->mItems[pos] = item;
        app::ItemDef def;
        def.mTypeID = typeId;
        def.mIconID = icon;
        def.mItemBg = grade;
        def.mEquipType = equipType;
        def.mName = "item" + std::to_string(typeId);
        // Definitions are keyed by type id, not by position: wearing the same type twice leaves
        // the last icon, grade and equipment type for both.
        app::NetClient->mItemDesp[typeId] = def;
    }

    std::vector<std::pair<std::string, plat::Value>> sent;
    std::map<int, plat::Value> attrs;
};

}  // namespace test
