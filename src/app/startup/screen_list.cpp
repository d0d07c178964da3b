#include "src/app/startup/screen_list.h"

#include "src/app/hud/LayerBattle.h"
#include "src/app/hud/LayerRocker.h"
#include "src/app/hud/hud_corner_screens.h"
#include "src/app/hud/hud_menu_screens.h"
#include "src/app/hud/notice_screens.h"
#include "src/app/hud/tracker_screens.h"
#include "src/app/layers/LayerAlert.h"
#include "src/app/manager/http_manager.h"
#include "src/app/panels/PanelMenu.h"
#include "src/app/panels/PanelMiniMap.h"
#include "src/app/panels/PanelQuickSet.h"
#include "src/app/panels/avatar_screens.h"
#include "src/app/panels/celebration_screens.h"
#include "src/app/panels/challenge_screens.h"
#include "src/app/panels/companion_screens.h"
#include "src/app/panels/download_screens.h"
#include "src/app/panels/castle_screens.h"
#include "src/app/panels/event_screens.h"
#include "src/app/panels/forge_screens.h"
#include "src/app/panels/growth_screens.h"
#include "src/app/panels/craft_screens.h"
#include "src/app/panels/npc_screens.h"
#include "src/app/panels/offline_screens.h"
#include "src/app/panels/opening_hall_screens.h"
#include "src/app/panels/panel_screens.h"
#include "src/app/panels/puzzle_screens.h"
#include "src/app/panels/second_set_screens.h"
#include "src/app/panels/recycle_screens.h"
#include "src/app/panels/reward_hall_screens.h"
#include "src/app/panels/reward_screens.h"
#include "src/app/panels/rewards/rewardhall/gift_code_entry.h"
#include "src/app/panels/skill/preview_kit.h"
#include "src/app/panels/skill_screens.h"
#include "src/app/panels/treasure_screens.h"
#include "src/app/panels/social_screens.h"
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
    auto& kit = skill_preview::battleKit();
    kit.getActionAnimate = [](int kind, int resId, int state, int dir) {
        return LayerBattle::getActionAnimate(kind, resId, state, dir);
    };
    kit.newSkillAnimateWithFrameData = [](int effectId, int dir) {
        return LayerBattle::newSkillAnimateWithFrameData(effectId, dir);
    };
}

// The gift-code screens send their codes through the HTTP manager, which sits beside
// the screens, so it is handed over here.
void installGiftCodeSender() {
    rewardhall::giftCodeSender() = [](const std::string& code, const plat::NodePtr& owner) {
        HttpManager().requestCDKey(code, owner);
    };
}
}  // namespace

void registerAllScreens() {
    auto& screens = ScreenRegistry::instance();
    screens.clear();
    LayerAlert::registerScreens(screens);
    registerToolkitScreens(screens);
    scenes::registerPregameScreens(screens);
    registerWorldScreens(screens);
    scenes::registerGameScreens(screens);
    registerSkillScreens(screens);
    registerItemScreens(screens);
    registerNpcScreens(screens);
    registerDownloadScreens(screens);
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
    installBattleKit();
    installGiftCodeSender();
}

}  // namespace app
