// The crafting screens' tests: the NPC dialogs' host (panel manager, tips, the fake game
// server with every request read in order) with the requests of the screens' own
// script paths, the rows of their table views, and touches that stay down.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/ui/UITableView.h"
#include "tests/app/panels/npc/npc_fixture.h"

namespace crafttest {

using plat::Value;

class Crafting : public npctest::NpcDialogs {
protected:
    void SetUp() override {
        NpcDialogs::SetUp();
        wire();
    }
    // The texts sent to `path` since the last read of the wire.
    std::vector<std::string> sentTo(const std::string& path) {
        std::vector<std::string> out;
        const std::string head = "script " + path + " ";
        for (const auto& line : wire())
            if (line.rfind(head, 0) == 0) out.push_back(line.substr(head.size()));
        return out;
    }
    template <class T = plat::Widget>
    std::shared_ptr<T> widget(const std::string& name) {
        return std::dynamic_pointer_cast<T>(find(name));
    }
    template <class T = plat::Widget>
    static std::shared_ptr<T> below(const plat::NodePtr& root, const std::string& name) {
        return root ? std::dynamic_pointer_cast<T>(root->findByName(name)) : nullptr;
    }
    std::string text(const std::string& name) { return textOf(find(name)); }
    static std::string textOf(const plat::NodePtr& n) {
        if (auto t = std::dynamic_pointer_cast<plat::Text>(n)) return t->getString();
        if (auto b = std::dynamic_pointer_cast<plat::Button>(n)) return b->getTitleText();
        return "<none>";
    }
    static uint32_t rgb(const plat::NodePtr& n) {
        auto t = std::dynamic_pointer_cast<plat::Text>(n);
        if (!t) return 0xFFFFFFFF;
        const auto c = t->getTextColor();
        return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
    }
    bool shown(const std::string& name) {
        auto n = find(name);
        return n && n->isVisible();
    }
    static std::string image(const plat::NodePtr& n) {
        auto i = std::dynamic_pointer_cast<plat::ImageView>(n);
        return i ? i->getImage().name : "<none>";
    }
    // The copy of a table view showing item k (from 1), or null when it is not built.
    plat::NodePtr row(const std::string& list, int k) {
        auto table = widget<app::UITableView>(list);
        return table ? rowIn(table, k) : nullptr;
    }
    static plat::NodePtr rowIn(const plat::NodePtr& n, int k) {
        for (const auto& c : n->getChildren()) {
            if (app::UITableView::itemIndexOf(*c) == k) return c;
            if (auto deeper = rowIn(c, k)) return deeper;
        }
        return nullptr;
    }
    int rows(const std::string& list) {
        auto table = widget<app::UITableView>(list);
        return table ? table->total() : -1;
    }
    bool press(const plat::NodePtr& n) { return pressButton(std::dynamic_pointer_cast<plat::Widget>(n)); }
    bool press(const std::string& name) { return press(find(name)); }
    // A finger put down on the widget and left there.
    void touchDown(const plat::NodePtr& n) {
        const auto at = plat::testing::centreOf(*n);
        plat::testing::dragWithoutRelease(at, at, 1);
    }
    void lift(const plat::NodePtr& n) { plat::testing::release(plat::testing::centreOf(*n)); }
    // The newest tips request of that key since forgetTips(), or nil.
    Value tips(const std::string& key) const {
        Value found;
        const auto all = events(app::EVENT_SHOW_TIPS);
        for (size_t i = mTipsSeen; i < all.size(); ++i)
            if (all[i]["str"].toString() == key) found = all[i];
        return found;
    }
    void forgetTips() { mTipsSeen = events(app::EVENT_SHOW_TIPS).size(); }

private:
    size_t mTipsSeen = 0;
};

}  // namespace crafttest
