#include "tools/devserver/feature.h"
// Items, bag and shops
#include "tools/devserver/items_feature.h"

// Character, skills, map and combat

// Script channel, notices, tasks and unlocks

// Social

// World


namespace devserver {

std::vector<std::unique_ptr<Feature>> makeFeatures() {
    std::vector<std::unique_ptr<Feature>> features;
    // Items, bag and shops
    features.push_back(std::make_unique<ItemsFeature>());

    // Character, skills, map and combat

    // Script channel, notices, tasks and unlocks

    // Chat, friends, teams, trade, mail, consignment, guild, other players

    // The world: entities, steps, drops

    return features;
}

}  // namespace devserver
