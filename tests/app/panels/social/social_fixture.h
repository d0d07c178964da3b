// The rankings, mail and trade screens' tests: the chat screen's host (player "me", the
// panel manager, tips, the fake game server) with the rows and cells of a table view
// read back by index.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/text.h"
#include "src/app/ui/UITableView.h"
#include "tests/app/panels/social/chat/chat_fixture.h"

namespace socialtest {

using namespace chattest;

class Social : public Chat {
protected:
    std::shared_ptr<app::UITableView> table(const std::string& name) {
        return std::dynamic_pointer_cast<app::UITableView>(find(name));
    }
    // Row `index` (from 1) of a table view as drawn.
    plat::WidgetPtr row(const std::string& tableName, int index) {
        auto t = table(tableName);
        return t ? t->getModelByIndex(index) : nullptr;
    }
    static std::string text(const plat::NodePtr& root, const std::string& name) {
        auto n = root ? std::dynamic_pointer_cast<plat::Text>(root->findByName(name)) : nullptr;
        return n ? n->getString() : "<missing>";
    }
    std::string text(const std::string& name) {
        auto n = std::dynamic_pointer_cast<plat::Text>(find(name));
        return n ? n->getString() : "<missing>";
    }
    static bool shownIn(const plat::NodePtr& root, const std::string& name) {
        auto n = root ? root->findByName(name) : nullptr;
        return n && n->isVisible();
    }
};

}  // namespace socialtest
