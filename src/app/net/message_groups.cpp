// The one list of the client's message groups. A new group adds its line here.
#include "src/app/net/handler_table.h"
#include "src/app/net/login.h"
#include "src/app/net/map.h"
// Items, bag and shops
#include "src/app/net/bag.h"
#include "src/app/net/items.h"
#include "src/app/net/shop.h"

// Character, skills, map and combat

// Script channel, notices, tasks and unlocks

// Social


namespace app {

const std::vector<const MessageGroup*>& messageGroups() {
    static const std::vector<const MessageGroup*> groups = {
        &loginGroup(),
        &mapGroup(),
        // Items, bag and shops
        &itemsGroup(),
        &bagGroup(),
        &shopGroup(),

        // Character, skills, map and combat

        // Script channel, notices, tasks and unlocks

        // Chat, friends, teams, trade, mail, consignment, guild, other players

    };
    return groups;
}

}  // namespace app
