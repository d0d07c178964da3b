// The treasure screens' tests: the shop screens' host (panel manager, tips, the fake game
// server, every request read in order) with the own role named, readers of a record list's
// lines and of a screen's labels, and the settings store's device copy.
#pragma once

#include <string>
#include <vector>

#include "platform/core/user_default.h"
#include "platform/native/net_cc.h"
#include "platform/ui/list_view.h"
#include "src/app/panels/kit/record_list.h"
#include "src/app/user_config.h"
#include "tests/app/panels/rewards/rewards_fixture.h"
#include "tests/support/platform/widget_helpers.h"

namespace treasuretest {

using plat::Value;
using rewardstest::framed;

class Treasure : public rewardstest::Rewards {
protected:
    void SetUp() override {
        Rewards::SetUp();
        name("甲");
    }
    // Renames the own role (the key of its stored records).
    void name(const std::string& role) {
        if (auto* self = plat::NetCC::instance().getMainGhost()) self->setAttr(app::Const::net_name, Value(role));
    }
    // The widget of that name in the screen open under `open` (kept screens stay in the
    // scene, so a plain search may find theirs).
    plat::NodePtr findIn(const std::string& open, const std::string& name) {
        const auto* c = panels().container(open);
        return c && c->root ? c->root->findByName(name) : nullptr;
    }
    // The texts of a record list view's lines, oldest first.
    std::vector<std::string> lines(const std::string& list, const std::string& open = "") {
        std::vector<std::string> out;
        auto view = std::dynamic_pointer_cast<plat::ListView>(open.empty() ? find(list) : findIn(open, list));
        if (!view) return {"<none " + list + ">"};
        for (const auto& item : view->getItems()) out.push_back(item->getProp("recordLine").toString());
        return out;
    }
    // What the device holds for a settings group after the pending write.
    Value stored(const std::string& group) {
        app::UserConfig->flushPending();
        auto text = plat::UserDefault::instance().getStringForKey(app::UserConfigStore::storeKey(group));
        return Value::fromJson(text).value_or(Value());
    }
    bool visible(const std::string& name) {
        auto n = find(name);
        return n && n->isVisible();
    }
    bool enabled(const std::string& name) {
        auto w = std::dynamic_pointer_cast<plat::Widget>(find(name));
        return w && w->isEnabled();
    }
    bool press(const std::string& name) { return pressButton(std::dynamic_pointer_cast<plat::Widget>(find(name))); }
    // The `str` of each event of `name` after the first `from` recorded ones.
    std::vector<std::string> namesAfter(const std::string& name, size_t from) {
        std::vector<std::string> out;
        auto all = events(name);
        for (size_t i = from; i < all.size(); ++i) out.push_back(all[i]["str"].toString());
        return out;
    }
    static std::vector<std::string> numbered(const std::string& stem, int from, int to) {
        std::vector<std::string> out;
        for (int i = from; i <= to; ++i) out.push_back(stem + std::to_string(i));
        return out;
    }
    static std::string jsonList(const std::vector<std::string>& texts) {
        Value list = Value::list();
        for (const auto& t : texts) list.push(t);
        return list.toJson();
    }
};

}  // namespace treasuretest
