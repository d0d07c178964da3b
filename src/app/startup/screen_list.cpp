/*
 * Fills the shared screen registry with the client's screens and connects a few parts of the
 * client through callbacks. registerAllScreens empties the registry, then passes it to one
 * registration function after another, with two calls in between that work on the game scene
 * instead. It ends by placing functions in the skill preview kit and the gift-code sender, through
 * which those reach the battle layer and the HTTP manager. A repeated call starts again from an
 * empty registry.
 */
#include "src/app/startup/screen_list.h"

#include "src/app/hud/LayerBattle.h"
#include "src/app/hud/LayerRocker.h"
#include "src/app/hud/hud_corner_screens.h"
#include "src/app/hud/hud_menu_screens.h"
#include "src/app/hud/notice_screens.h"
#include "src/app/hud/tracker_screens.h"
#include "src/app/layers/LayerAlert.h"
#include "src/app/manager/http_manager.h"
#include "src/app/panels/activities/celebration/screens.h"
#include "src/app/panels/activities/opening/screens.h"
#include "src/app/panels/avatar/screens.h"
#include "src/app/panels/companions/bosspic/screens.h"
#include "src/app/panels/companions/offline/screens.h"
#include "src/app/panels/companions/screens.h"
#include "src/app/panels/crafting/forge/screens.h"
#include "src/app/panels/crafting/recycle/screens.h"
#include "src/app/panels/crafting/screens.h"
#include "src/app/panels/crafting/second_set/screens.h"
#include "src/app/panels/events/castle/screens.h"
#include "src/app/panels/events/challenge/screens.h"
#include "src/app/panels/events/screens.h"
#include "src/app/panels/growth/screens.h"
#include "src/app/panels/items/screens.h"
#include "src/app/panels/menus/PanelMenu.h"
#include "src/app/panels/menus/PanelMiniMap.h"
#include "src/app/panels/menus/PanelQuickSet.h"
#include "src/app/panels/npc/screens.h"
#include "src/app/panels/rewards/rewardhall/gift_code_entry.h"
#include "src/app/panels/rewards/rewardhall/screens.h"
#include "src/app/panels/rewards/screens.h"
#include "src/app/panels/settings/screens.h"
#include "src/app/panels/skill/preview_kit.h"
#include "src/app/panels/skill/screens.h"
#include "src/app/panels/social/screens.h"
#include "src/app/panels/treasure/screens.h"
#include "src/app/scenes/game_screens.h"
#include "src/app/scenes/pregame_screens.h"
#include "src/app/scenes/scene_game.h"
#include "src/app/tips/toolkit_screens.h"
#include "src/app/ui/screen_registry.h"
#include "src/app/world/world_screens.h"

namespace app {

namespace {
// The skill preview stage plays the battle layer's re-timed actions and effects; the
// layer sits above the screens, so it is handed over here.
void installBattleKit() {
    // The reference matters: a copy of the kit would take both functions and be lost when this
    // function returns. Assigning replaces what was there, so a second registration still leaves
    // one function in each slot.
    auto& kit = skill_preview::battleKit();
    kit.getActionAnimate = [](int kind, int resId, int state, int dir) {
        // All four arguments are plain ints, so a swapped pair would still compile and ask for the
        // wrong action; keep them in the order the kit passes them.
        return LayerBattle::getActionAnimate(kind, resId, state, dir);
    };
    kit.newSkillAnimateWithFrameData = [](int effectId, int dir) {
        return LayerBattle::newSkillAnimateWithFrameData(effectId, dir);
    };
}

// The gift-code screens send their codes through the HTTP manager, which sits beside
// the screens, so it is handed over here.
void installGiftCodeSender() {
    // HttpManager() is evaluated at each send rather than here, so the lambda captures nothing and
    // can be installed before there is a request to make.
    rewardhall::giftCodeSender() = [](const std::string& code, const plat::NodePtr& owner) {
        HttpManager().requestCDKey(code, owner);
    };
}
}  // namespace

// A new screen group needs its own call in this list, placed after clear().
void registerAllScreens() {
    auto& screens = ScreenRegistry::instance();
    // Has to come first: the calls below add to this same registry, and clearing it later would
    // drop what they had registered.
    screens.clear();
    LayerAlert::registerScreens(screens);
    registerToolkitScreens(screens);
    scenes::registerPregameScreens(screens);
    registerWorldScreens(screens);
    scenes::registerGameScreens(screens);
    registerSkillScreens(screens);
    registerItemScreens(screens);
    registerNpcScreens(screens);
    registerSettingsScreens(screens);
    registerOfflineScreens(screens);
    registerAvatarScreens(screens);
    registerGrowthScreens(screens);
    registerForgeScreens(screens);
    registerSecondSetScreens(screens);
    registerCraftScreens(screens);
    registerSocialScreens(screens);
    registerEventScreens(screens);
    registerCastleScreens(screens);
    registerChallengeScreens(screens);
    PanelMiniMap::registerScreens(screens);
    // This and installSceneParts act on UISceneGame, not on the registry, and run again with each
    // call of registerAllScreens, so both have to tolerate repeats.
    LayerRocker::installRouting(UISceneGame);
    LayerBattle::registerScreens(screens);
    LayerBattle::installSceneParts(UISceneGame);
    registerMenuHudScreens(screens);
    PanelMenu::registerScreen(screens);
    registerNoticeScreens(screens);
    registerTrackerScreens(screens);
    registerHeadAndCornerScreens(screens);
    PanelQuickSet::registerScreens(screens);
    registerRecycleScreens(screens);
    registerRewardScreens(screens);
    registerRewardHallScreens(screens);
    registerPuzzleScreens(screens);
    registerCompanionScreens(screens);
    registerTreasureScreens(screens);
    registerOpeningHallScreens(screens);
    registerCelebrationScreens(screens);
    // The two hand-overs touch no registry entry, so their place after the registrations does not
    // matter to the registry.
    installBattleKit();
    installGiftCodeSender();
}

}  // namespace app
