// The second equipment set's screens and the gem screen in the item screens' host: the
// main avatar's attributes from a table, worn items and definitions put into the network
// client's stores, the screens' requests read in order off the fake game server.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/layers/LayerTips.h"
#include "src/app/panels/avatar/avatar_common.h"
#include "src/app/ui/UIItem.h"
#include "tests/app/panels/npc/npc_fixture.h"

namespace secondset {

using plat::Value;

class SecondSetHost : public npctest::NpcDialogs {
protected:
    void SetUp() override {
        NpcDialogs::SetUp();
        app::avatar::attrSource() = [this](int index) {
            auto it = attrs.find(index);
            return it == attrs.end() ? Value() : it->second;
        };
        record(app::EVENT_HANDLE_TIPS);
    }
    void TearDown() override {
        app::avatar::attrSource() = nullptr;
        NpcDialogs::TearDown();
    }

    // An item worn at `pos` (or carried) with its definition in the cache.
    void wear(int pos, int typeId, int icon, int level = 0) {
        auto n = itemscreens::item(pos, typeId, 1, level);
        app::NetClient->mItems[pos] = n;
        cache({itemscreens::def(typeId, app::Const::ITEM_TYPE_EQUIP, [icon](app::ItemDef& d) { d.mIconID = icon; })});
    }
    template <class M>
    std::shared_ptr<M> module(const std::string& open) {
        return std::dynamic_pointer_cast<M>(panels().module(open));
    }
    std::string text(const std::string& name) {
        auto n = find(name);
        if (auto t = plat::widgetCast<plat::Text>(n)) return t->getString();
        return "<none>";
    }
    bool shown(const std::string& name) {
        auto n = find(name);
        return n && n->isVisible();
    }
    std::string normalImage(const std::string& button) {
        auto b = plat::widgetCast<plat::Button>(find(button));
        return b ? b->getRendererNormal()->getImage().name : "<none>";
    }
    // The type a cell draws (0 for an empty cell or none).
    int cellType(const std::string& parent) {
        auto c = app::UIItem::cellOf(find(parent));
        return c && c->binding.typeId ? *c->binding.typeId : 0;
    }
    // A tap and, a frame later, a second one: a double tap of the item cells.
    void doubleTap(const std::string& name) {
        ASSERT_TRUE(tap(name)) << name;
        step();
        ASSERT_TRUE(tap(name)) << name;
        step(2);
    }
    // A single tap, settled after the double-tap wait.
    void singleTap(const std::string& name) {
        ASSERT_TRUE(tap(name)) << name;
        step(20);
    }
    // The tip card on show, or null.
    plat::WidgetPtr shownCard() {
        auto layer = app::LayerTips::layer();
        if (!layer || !layer->isVisible()) return nullptr;
        for (auto card : {app::LayerTips::equipTips(), app::LayerTips::propsTips()})
            if (card && card->isVisible() && card->getParent()) return card;
        return nullptr;
    }
    // The last request for a card the screen raised.
    plat::Value lastTipsRequest() {
        auto all = events(app::EVENT_HANDLE_TIPS);
        return all.empty() ? plat::Value() : all.back();
    }

    std::map<int, Value> attrs;
};

}  // namespace secondset
