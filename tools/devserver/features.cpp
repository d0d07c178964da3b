#include "tools/devserver/feature.h"
// Items, bag and shops
#include "tools/devserver/items_feature.h"

// Character, skills, map and combat
#include "tools/devserver/character_feature.h"
#include "tools/devserver/combat_feature.h"
#include "tools/devserver/skills_feature.h"
#include "tools/devserver/world_map_feature.h"
#include "tools/devserver/world_map_screen_feature.h"

// Script channel, notices, tasks and unlocks
#include "tools/devserver/script_feature.h"
#include "tools/devserver/npc_feature.h"

// Game scene
#include "tools/devserver/game_scene_feature.h"
#include "tools/devserver/hud_menu_feature.h"

// Bag, warehouse and revive screens
#include "tools/devserver/item_screens_feature.h"
#include "tools/devserver/crafting_feature.h"
#include "tools/devserver/guide_feature.h"
#include "tools/devserver/skill_screen_feature.h"
#include "tools/devserver/forge_feature.h"
#include "tools/devserver/recycle_feature.h"
#include "tools/devserver/download_feature.h"
#include "tools/devserver/dressup_feature.h"
#include "tools/devserver/shop_feature.h"
#include "tools/devserver/treasure_feature.h"
#include "tools/devserver/puzzle_feature.h"
#include "tools/devserver/offline_feature.h"
#include "tools/devserver/companions_feature.h"

// Social
#include "tools/devserver/social_feature.h"
#include "tools/devserver/bots_feature.h"
#include "tools/devserver/guild_feature.h"
#include "tools/devserver/chat_feature.h"
#include "tools/devserver/friends_feature.h"

// Event screens
#include "tools/devserver/event_screens_feature.h"
#include "tools/devserver/celebration_feature.h"
#include "tools/devserver/kingcity_feature.h"
#include "tools/devserver/opening_hall_feature.h"
#include "tools/devserver/boss_events_feature.h"

// World
#include "tools/devserver/world_feature.h"

// Name plates (after the world: its entities come after the map enter)
#include "tools/devserver/plates_feature.h"

// The character screen's pages
#include "tools/devserver/avatar_feature.h"
#include "tools/devserver/award_hall_feature.h"
#include "tools/devserver/growth_feature.h"
// Head box and right-bottom corner (after combat: it wraps the shortcut save)
#include "tools/devserver/corner_hud_feature.h"


namespace devserver {

std::vector<std::unique_ptr<Feature>> makeFeatures() {
    std::vector<std::unique_ptr<Feature>> features;
    // Items, bag and shops
    features.push_back(std::make_unique<ItemsFeature>());

    // Character, skills, map and combat
    for (auto make : {makeSkillsFeature, makeWorldMapFeature, makeCombatFeature}) features.push_back(make());

    // Script channel, notices, tasks and unlocks
    features.push_back(std::make_unique<ScriptFeature>());

    // Game scene: the start-up script requests and the scenario pushes
    features.push_back(makeGameSceneFeature());

    // Bag, warehouse and revive screens: their script paths and the death scenario
    features.push_back(makeItemScreensFeature());
    features.push_back(makeGuideFeature());
    features.push_back(makeSkillScreenFeature(features));  // the skill screen's commands, by the skills' ledger
    features.push_back(makeForgeFeature(features));  // the forge and the quick refine, on the items' store
    features.push_back(makeCraftingFeature(features));  // synthesis, composition and the furnace, on the items' bag
    features.push_back(makeRecycleFeature(features));  // the recycling screen: takes bag items of the items feature
    features.push_back(makeDownloadFeature(features));  // the resource pack's reward, into the items' bag
    features.push_back(makeShopFeature(features));  // shop, recharge, gifts, plans, sponsors, schedule
    features.push_back(makeAwardHallFeature());  // the reward hall: sign-in, login days, online boxes
    features.push_back(makeTreasureFeature(features));  // hunt, depot, exchanges, wheels; wraps the recycle script
    features.push_back(makePuzzleFeature(features));  // the boss pictures and the official rank, on the items' bag
    features.push_back(makeOfflineFeature(features));  // offline idling and refining; takes over the game scene's "check"
    features.push_back(makeCompanionsFeature());  // war soul, dice, white tiger and guardian, per role

    // Chat, friends, teams, trade, mail, consignment, guild, other players
    features.push_back(std::make_unique<SocialFeature>(dynamic_cast<ItemsFeature*>(features.front().get())));
    features.push_back(makeBotsFeature(features));  // the town's people: the social features' other side
    features.push_back(makeGuildFeature(features));  // the guild screen, on the social feature's guilds
    features.push_back(makeChatFeature());  // the friends script's summons, before the script echo
    features.push_back(makeFriendsFeature(features));  // search, revenge, tracking, dissolving, before the echo
    features.push_back(makeEventScreensFeature());  // dungeons, demon hunting, escort, wave reward, ranking
    features.push_back(makeOpeningHallFeature());  // the server-opening hall's tabs and pages, per role
    features.push_back(makeCelebrationFeature());  // the celebration, merge and festival halls, per role
    features.push_back(makeBossEventsFeature());  // boss lists, chapters, defence ladder (drops stay the scene's)
    // The dialog NPCs: they wrap the script feature's NPC talk and paths, and the rankings
    features.push_back(makeNpcFeature());
    // In front of the NPC echo of the castle script, which keeps the dialogs' commands.
    features.push_back(makeKingCityFeature());  // castle siege and its lord, worship, merit

    // The world: entities, steps, drops
    features.push_back(std::make_unique<WorldFeature>());
    // The character (after the world: its level and HP are the world's, its HP message needs the avatar)
    features.push_back(makeCharacterFeature());

    // Name plates: the town's decorated entities
    features.push_back(makePlatesFeature());

    // The character screen's pages (after the script feature, whose answers it passes on)
    features.push_back(makeAvatarFeature(features));
    // Wings, the become-stronger guide and the boss looks (the looks live in the items' store)
    features.push_back(makeGrowthFeature(features));
    // The world map's teleporter and the pinch's quest step (wraps the script answers)
    features.push_back(makeWorldMapScreenFeature());
    // Head box and right-bottom corner: default shortcuts, buffs, preview, pet, dark hall, red packet
    features.push_back(makeCornerHudFeature());
    // HUD menus: they wrap the world's collection, steps and the mails, so they come last
    features.push_back(makeHudMenuFeature());
    // The dress-up window's tracks, medal and achievements (answers their paths first)
    features.push_back(makeDressUpFeature());

    return features;
}

}  // namespace devserver
