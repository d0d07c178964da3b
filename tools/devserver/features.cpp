#include "tools/devserver/feature.h"
// Items, bag and shops

// Character, skills, map and combat

// Script channel, notices, tasks and unlocks

// Social

// World
#include "tools/devserver/world_feature.h"


namespace devserver {

std::vector<std::unique_ptr<Feature>> makeFeatures() {
    std::vector<std::unique_ptr<Feature>> features;
    // Items, bag and shops

    // Character, skills, map and combat

    // Script channel, notices, tasks and unlocks

    // Chat, friends, teams, trade, mail, consignment, guild, other players

    // The world: entities, steps, drops
    features.push_back(std::make_unique<WorldFeature>());

    return features;
}

}  // namespace devserver
