// The boss picture collection's tests: the item screens' host (panel manager, tips,
// the main role, the fake game server) with the screen opened, its replies pushed and
// its requests read back as parsed JSON, and the animation manager's double.
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/panels/companions/bosspic/PanelBossPictrue.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_widget.h"
#include "tests/app/panels/items/item_screens_fixture.h"
#include "tests/support/anim_double.h"
#include "tests/support/platform/widget_helpers.h"

namespace bosspictest {

using itemscreens::item;
using nlohmann::json;
using plat::Value;
using Screen = app::PanelBossPictrue;

constexpr int kPiece = 33000001;

class BossPic : public itemscreens::ItemScreens {
protected:
    void SetUp() override {
        ItemScreens::SetUp();
        anim = std::make_unique<test::AnimDouble>();
        record(app::EVENT_HANDLE_TIPS);
        record(app::EVENT_PANEL_ON_ALERT);
        cache({itemscreens::def(kPiece, app::Const::ITEM_TYPE_OTHER), itemscreens::def(kPiece + 1, app::Const::ITEM_TYPE_OTHER),
               itemscreens::def(10001, app::Const::ITEM_TYPE_OTHER)});
    }
    std::shared_ptr<Screen> screen() { return std::dynamic_pointer_cast<Screen>(panels().module(Screen::kOpen)); }
    void openScreen() {
        open(Screen::kOpen);
        ASSERT_TRUE(screen());
    }
    // The script requests since the last read: exactly `count` of them, as (path, JSON).
    std::vector<std::pair<std::string, json>> requests(size_t count) {
        std::vector<std::pair<std::string, json>> out;
        for (auto& b : sent(std::vector<uint16_t>(count, itemscreens::msg::cReqPushLuaTable))) {
            auto [path, text] = script(b);
            out.emplace_back(path, json::parse(text));
        }
        return out;
    }
    // The one request expected since the last read, to the screen's script.
    json request() {
        auto all = requests(1);
        if (all.empty()) return json();
        EXPECT_EQ(all[0].first, Screen::kPath);
        return all[0].second;
    }
    void nothingSent() { requests(0); }
    void reply(const json& data, const std::string& type = Screen::kType) {
        app::NetClient->dispatchEvent(app::EVENT_PUSH_PANEL_DATA, {{"type", type}, {"data", data.dump()}});
    }
    template <class T = plat::Widget>
    std::shared_ptr<T> below(const plat::NodePtr& root, const std::string& name) {
        return root ? std::dynamic_pointer_cast<T>(root == nullptr ? nullptr : root->findByName(name)) : nullptr;
    }
    plat::WidgetPtr pintu() { return screen()->view().pintu.lock(); }
    plat::WidgetPtr lianhun() { return screen()->view().lianhun.lock(); }
    plat::WidgetPtr huishou() { return screen()->view().huishou.lock(); }
    plat::WidgetPtr buyDialog() { return screen()->view().buy.lock(); }
    static std::string textOf(const plat::NodePtr& n) {
        if (auto t = std::dynamic_pointer_cast<plat::Text>(n)) return t->getString();
        if (auto a = std::dynamic_pointer_cast<plat::TextAtlas>(n)) return a->getString();
        return "<none>";
    }
    static bool shown(const plat::NodePtr& n) { return n && n->isVisible(); }
    static bool halo(const plat::NodePtr& n) { return n && n->getChildByName(app::util::kHaloName); }
    bool press(const plat::NodePtr& n) {
        auto w = std::dynamic_pointer_cast<plat::Widget>(n);
        if (!w) return false;
        plat::testing::tapAt(plat::testing::centreOf(*w));
        return true;
    }
    void tab(int k) { press(below(root(), "tab" + std::to_string(k))); }
    plat::WidgetPtr root() { return screen()->root(); }
    // Item n (from 1) of a list once its rows are drawn, or null when it shows none.
    app::UIItem::ItemCellPtr cell(const std::string& list, int n) {
        step();
        return cellNow(list, n);
    }
    app::UIItem::ItemCellPtr cellNow(const std::string& list, int n) {
        auto table = below<app::UITableView>(huishou(), list);
        return table ? app::UIItem::cellOf(table->getModelByIndex(n)) : nullptr;
    }
    // The positions the visible cells of a list show, once its rows are drawn.
    std::vector<int> shown(const std::string& list) {
        step();
        std::vector<int> out;
        for (int n = 1; n <= 150; ++n)
            if (auto c = cellNow(list, n); c && c->binding.itemPos) out.push_back(*c->binding.itemPos);
        return out;
    }
    // Runs a cell's action from a copy, as the cell itself does: the move rebinds the cell.
    static void act(std::function<void()> action) { action(); }
    int calls(int effect) const {
        int n = 0;
        for (const auto& c : anim->calls()) n += c.id == effect;
        return n;
    }

    std::unique_ptr<test::AnimDouble> anim;
};

}  // namespace bosspictest
