// The items, bag and shops of the local test server: a small catalogue with upgrade
// rows, and per role a bag, worn weapon and armour, depot and lottery-depot items,
// money and HP/MP. Potions heal (in the world too) and are used up, a picked-up drop
// lands in the bag, equipment swaps onto its slot, sorting
// compacts then refreshes, the depot grows by 5 cells, and NPC 1's shop and the diamond
// shop (NPC 2) sell for money with a bag check.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "src/app/net/item_records.h"
#include "tools/devserver/feature.h"
#include "tools/devserver/scenario.h"

namespace devserver {

// The guild depot's gear types for every job and gender; the piece of type
// kBoundGuildGear always comes bound and kLowGuildGear is below the depot's level.
inline constexpr int kBoundGuildGear = 16120, kLowGuildGear = 16121;
inline const std::vector<int>& guildGearTypes() {
    static const std::vector<int> types = {16101, 16102, 16103, 16104, 16105, 16106, 16107, 16108};
    return types;
}

class ItemsFeature : public Feature {
public:
    static constexpr size_t kMaxRoles = 1024;
    static constexpr int kShopNpc = 1, kDiamondNpc = 2;
    static constexpr int kBagCells = 150, kDepotCells = 40, kMaxDepotAdd = 210;
    static constexpr int kUpgradeLevels = 20;

    struct RoleItems {
        std::map<int, app::NetItem> items;  // position -> item, within the stores' ranges
        int depotAdd = 0;
        long long money = 100000, vcoin = 500;
        int hp = 300, maxHp = 500, mp = 100, maxMp = 200;
        // The bag or the worn set came from a scenario: nobody adds to it on entering.
        bool scenarioBag = false, scenarioWorn = false;
    };

    const char* name() const override { return "items"; }
    void addRequests(std::map<uint16_t, RequestFn>& out) override;
    void onEnterGame(Session& session, Answers& out) override;
    void setWorld(GameWorld* world) override { mWorld = world; }
    // A scenario's bag and worn set must be items of the catalogue, each bag cell within
    // its stack and each piece on its own slot.
    std::string scenarioError(const Scenario& s) const override;
    void useScenario(const Scenario& s) override;

    // Takes the equipment at these bag positions, each once (other positions skipped):
    // the item changes go to `out`; answers the definitions of what was taken.
    std::vector<app::ItemDef> takeBagEquipment(const std::string& role, const std::vector<int>& positions, Answers& out);

    // The role's state (made on first use; null beyond the cap).
    RoleItems* roleItems(const std::string& role);
    // The quiet change message of one cell (an empty cell as type 0), for features that
    // change the role's items.
    static plat::ByteArray changeMessage(const RoleItems& r, int pos);
    // Puts `count` of `type` into the role's first free bag cell, its change message into
    // `out`; false (nothing sent) when the bag is full or the role unknown.
    bool giveToBag(const std::string& role, int type, int count, std::vector<plat::ByteArray>& out);
    // The items feature among features made before, or null.
    static ItemsFeature* among(const std::vector<std::unique_ptr<Feature>>& features);
    // The catalogue's definition of a type, or null.
    static const app::ItemDef* definition(int type);

private:
    // What scenarios give their roles, until the role's items are made.
    struct Prepared {
        std::optional<std::vector<ScenarioItem>> bag, worn;
        std::map<int, long long> money;
    };
    std::map<std::string, Prepared> mPrepared;
    std::map<std::string, RoleItems> mRoles;
    GameWorld* mWorld = nullptr;  // takes drops off the map and heals
};

}  // namespace devserver
