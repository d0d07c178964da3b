// The shop and recharge screens' tests: the NPC dialogs' host (panel manager, tips, the
// fake game server, every request read in order) with helpers for the balances, a
// screen's labels and cells, and a table view's cells in view.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UITableView.h"
#include "tests/app/panels/npc/npc_fixture.h"

namespace rewardstest {

using plat::Value;

class Rewards : public npctest::NpcDialogs {
protected:
    void SetUp() override {
        NpcDialogs::SetUp();
        wire();
    }
    // Balances as a money message leaves them, then the money change.
    void balances(double gold, double goldBind, int vcoin, int vcoinBind) {
        auto& c = app::NetClient->mCharacter;
        c.mGameMoney = gold;
        c.mGameMoneyBind = goldBind;
        c.mVCoin = vcoin;
        c.mVCoinBind = vcoinBind;
        app::NetClient->dispatchEvent(app::EVENT_GAME_MONEY_CHANGE);
        step();
    }
    std::string label(const std::string& name) {
        auto t = std::dynamic_pointer_cast<plat::Text>(find(name));
        return t ? t->getString() : "<none>";
    }
    static std::string labelIn(const plat::Node& cell, const std::string& name) {
        auto t = std::dynamic_pointer_cast<plat::Text>(cell.findByName(name));
        return t ? t->getString() : "<none>";
    }
    std::shared_ptr<app::UITableView> table(const std::string& name) {
        return std::dynamic_pointer_cast<app::UITableView>(find(name));
    }
    // The copies in view of a table, in item order.
    std::vector<plat::WidgetPtr> cells(const std::string& name) {
        std::vector<plat::WidgetPtr> out;
        auto t = table(name);
        if (!t) return out;
        for (int i = 1; i <= 1000; ++i) {
            auto copy = t->getModelByIndex(i);
            if (!copy) break;
            out.push_back(copy);
        }
        return out;
    }
    bool pressIn(const plat::Node& cell, const std::string& name) {
        auto b = std::dynamic_pointer_cast<plat::Widget>(cell.findByName(name));
        if (!b) return false;
        pressButton(b);
        step();
        return true;
    }
};

// A script request as the wire helper reads it.
inline std::string framed(const std::string& path, const std::string& json) { return "script " + path + " " + json; }

}  // namespace rewardstest
