// The one list of the client's message groups. A new group adds its line here.
#include "src/app/net/handler_table.h"
#include "src/app/net/login.h"
#include "src/app/net/map.h"
// Items, bag and shops
#include "src/app/net/bag.h"
#include "src/app/net/items.h"
#include "src/app/net/shop.h"

// Character, skills, map and combat
#include "src/app/net/character.h"
#include "src/app/net/combat.h"
#include "src/app/net/skills.h"
#include "src/app/net/world_map.h"

// Script channel, notices, tasks and unlocks
#include "src/app/net/notices.h"
#include "src/app/net/script.h"
#include "src/app/net/tasks.h"

// Social
#include "src/app/net/chat.h"
#include "src/app/net/consignment.h"
#include "src/app/net/friends.h"
#include "src/app/net/guild.h"
#include "src/app/net/mail.h"
#include "src/app/net/others.h"
#include "src/app/net/team.h"
#include "src/app/net/trade.h"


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
        &characterGroup(), &skillsGroup(), &worldMapGroup(), &combatGroup(),

        // Script channel, notices, tasks and unlocks
        &scriptGroup(),
        &noticesGroup(),
        &tasksGroup(),

        // Chat, friends, teams, trade, mail, consignment, guild, other players
        &chatGroup(), &friendsGroup(), &teamGroup(), &tradeGroup(), &mailGroup(), &consignmentGroup(), &guildGroup(), &othersGroup(),

    };
    return groups;
}

bool isBeforeGameGroup(const MessageGroup& group) { return &group == &loginGroup() || &group == &mapGroup(); }

}  // namespace app
