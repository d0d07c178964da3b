#include "src/app/startup/module_reload.h"

#include <exception>

#include "platform/core/log.h"
#include "src/app/game.h"
#include "src/app/mix_data.h"
#include "src/app/net/net_client.h"
#include "src/app/play_audio.h"
#include "src/app/scene_registry.h"
#include "platform/core/director.h"
#include "src/app/scenes/relogin_flows.h"
#include "src/app/scenes/pregame_screens.h"
#include "src/app/scenes/scene_game.h"
#include "src/app/scenes/scene_helpers.h"
#include "src/app/world/game_items.h"
#include "src/app/world/main_role_link.h"
#include "src/app/world/main_role_services.h"
#include "src/app/world/game_tasks.h"
#include "src/app/hud/UIAlertAttrPlus.h"
#include "src/app/layers/LayerPanel.h"
#include "src/app/layers/LayerTips.h"
#include "src/app/startup/my_app.h"
#include "src/app/tips/UITipsManager.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedDot.h"

namespace app {

namespace {

int gReloads = 0;

// Screen and dialog modules load through require_ex, so a desktop debug run picks up an
// edited module without a restart.
std::shared_ptr<ScreenModule> requireScreenModule(const std::string& module, const ModuleMaker& make) {
    auto loaded = require_ex(module, [make] { return std::static_pointer_cast<void>(make()); });
    return std::static_pointer_cast<ScreenModule>(loaded);
}

// The order carries rules:
// - the message-id table (3) comes before the network client (4), which builds its
//   handlers from it while it is made; a new client has no subscribers, so everything
//   subscribed on the old one is gone;
// - the event names (5) come after the client, which needs them only when it raises;
// - the shared utility library (65) comes last, so no module may use it while loading;
// - the update scene, the cross-server scene and the health-notice scene are not here.
// Rows 1 to 44 land in the named global; rows 45 to 65 define their global themselves.
// Rows without a loader belong to modules that are not built yet (or are constant
// tables compiled in, which nothing needs to re-create); a new module gets its loader
// in its row.
std::vector<ReloadRow> makeRows() {
    // A scene row re-defines the scene class from the scene's screen row.
    auto scene = [](const char* name) {
        return [name] {
            if (auto make = scenes::sceneClassOf(name)) setSceneClass(name, std::move(make));
            else plat::log::error(std::string("module reload: no screen row for ") + name);
        };
    };
    return {
        {1, "app.manager.LoginManager", "LoginManager", nullptr},
        {2, "app.ui.UICenterBottom", "UICenterBottom", nullptr},
        {3, "app.NetProtocol", "NetProtocol", nullptr},
        {4, "app.NetClient", "NetClient", [] { createNetClient(); }},
        {5, "app.Notify", "Notify", nullptr},
        {6, "app.ui.UIRedPoint", "UIRedPoint", nullptr},
        {7, "app.PlayAudio", "PlayAudio", [] { PlayAudio = std::make_unique<PlayAudioImpl>(); }},
        {8, "app.FileList", "FileList", nullptr},
        {9, "app.ui.UISceneGame", "UISceneGame", [] { loadSceneGameModule(); }},
        {10, "app.ui.UILeftTop", "UILeftTop", nullptr},
        {11, "app.ui.UILeftBottom", "UILeftBottom", nullptr},
        {12, "app.ui.UILeftCenter", "UILeftCenter", nullptr},
        {13, "app.ui.UIRightBottom", "UIRightBottom", nullptr},
        {14, "app.ui.UIRightTop", "UIRightTop", nullptr},
        {15, "app.ui.UITopCenter", "UITopCenter", nullptr},
        {16, "app.ui.UIAnimation", "UIAnimation", nullptr},
        {17, "app.ui.UIInfoPart", "UIInfoPart", nullptr},
        {18, "app.ui.UIAttackModel", "UIAttackModel", nullptr},
        {19, "app.ui.UISkillModel", "UISkillModel", nullptr},
        {20, "app.ui.UIPropModel", "UIPropModel", nullptr},
        {21, "app.ui.UIBasicFunc", "UIBasicFunc", nullptr},
        {22, "app.ui.UIMiniMap", "UIMiniMap", nullptr},
        {23, "app.ui.UITaskModel", "UITaskModel", nullptr},
        {24, "app.ui.UIUsageTip", "UIUsageTip", nullptr},
        {25, "app.ui.UIQuickSuccession", "UIQuickSuccession", nullptr},
        {26, "app.ui.UIRedDot", "UIRedDot", [] { UIRedDot::reset(); }},
        {27, "app.ui.UIFuncPreview", "UIFuncPreview", nullptr},
        {28, "app.ui.UIRecycleView", "UIRecycleView", [] {}},  // a class: nothing kept
        {29, "app.ui.UIAsyncPageView", "UIAsyncPageView", nullptr},
        {30, "app.ui.UIExtendModel", "UIExtendModel", nullptr},
        {31, "app.ui.UINewsManager", "UINewsManager", nullptr},
        {32, "app.ui.UIPixesGhost", "UIPixesGhost", [] {}},  // stateless
        {33, "app.ui.UIItem", "UIItem", [] { UIItem::reload(); }},
        {34, "app.ui.UIList", "UIList", nullptr},
        {35, "app.ui.UIBottomTipManager", "UIBottomTipManager", nullptr},
        {36, "app.ui.UIRichLabel", "UIRichLabel", nullptr},
        {37, "app.ui.AlertCheckbox", "AlertCheckbox", nullptr},
        {38, "app.ui.UILoadingBar", "UILoadingBar", nullptr},
        {39, "app.ui.UIScrollFight", "UIScrollFight", nullptr},
        {40, "app.MainRole", "MainRole", [] {
             createMainRole();
             installMainRoleNetHooks();
             installItemHooks();
             installScriptPushHooks();
         }},
        {41, "app.battle.skillFrameRate", "skillFrameRate", nullptr},
        {42, "app.layers.LayerBattle", "LayerBattle", nullptr},
        {43, "app.mixData", "mixData", [] { mixData::reset(); }},
        {44, "app.manager.HttpManager", "HttpManager", nullptr},
        {45, "app.ui.UIProgressBar", "UIProgressBar", nullptr},
        {46, "app.ui.UIAlertAttrPlus", "UIAlertAttrPlus", [] { UIAlertAttrPlus::install(); }},
        {47, "app.ui.UITableView", "UITableView", nullptr},
        {48, "app.ui.UITab", "UITab", nullptr},
        {49, "app.tips.UITipsManager", "UITipsManager", [] {
             UITipsManager::reset();
             UITipsManager::requireHook() = requireScreenModule;
             panelHooks().requireModule = requireScreenModule;
         }},
        {50, "app.layers.LayerTips", "LayerTips", [] { LayerTips::reset(); }},
        {51, "app.layers.LayerTouch", "LayerTouch", nullptr},
        {52, "app.layers.LayerVoice", "LayerVoice", nullptr},
        {53, "app.ui.UITips", "UITips", [] {}},  // cards live with the tips layer
        {54, "app.scenes.SceneLoading", "SceneLoading", scene("SceneLoading")},
        {55, "app.scenes.SceneWaiting", "SceneWaiting", scene("SceneWaiting")},
        {56, "app.scenes.SceneCreateRole", "SceneCreateRole", scene("SceneCreateRole")},
        {57, "app.scenes.SceneSelectRole", "SceneSelectRole", scene("SceneSelectRole")},
        {58, "app.scenes.SceneLogin", "SceneLogin", scene("SceneLogin")},
        {59, "app.scenes.SceneNotice", "SceneNotice", scene("SceneNotice")},
        {60, "app.scenes.SceneSelectServer", "SceneSelectServer", scene("SceneSelectServer")},
        {61, "app.scenes.SceneSelectServer2", "SceneSelectServer2", scene("SceneSelectServer2")},
        {62, "app.layers.LayerAlert", "LayerAlert", nullptr},
        {63, "app.layers.LayerRocker", "LayerRocker", nullptr},
        {64, "app.layers.LayerGuide", "LayerGuide", nullptr},
        {65, "app.util", "util", nullptr},
    };
}

}  // namespace

const std::vector<ReloadRow>& reloadRows() {
    static const std::vector<ReloadRow> rows = makeRows();
    return rows;
}

bool reloadModules() {
    for (const ReloadRow& row : reloadRows()) {
        if (!row.load) continue;
        try {
            row.load();
        } catch (const std::exception& e) {
            plat::log::reportError(e.what(), std::string("module reload: ") + row.module);
            return false;
        }
    }
    if (auto& reset = gameHooks().mainRoleInitVar) reset();
    ++gReloads;
    return true;
}

bool requireAll() { return reloadModules(); }

int reloadCount() { return gReloads; }

void installLayoutLoader() {
    scenes::layoutLoader() = [](const std::string& file) -> plat::NodePtr { return UILuaLoader::load(file); };
}

void registerPregameScenes() {
    installLayoutLoader();
    requireAllEntry() = requireAll;
    installReloginFlows();
    // Every declared scene, so start-up and the host callbacks can enter any of them
    // before the first reload has run (stand-ins put there before start-up are kept).
    scenes::defineDeclaredScenes();
    // The cross-server ticket opens the cross-server scene at once: it drops the old
    // connection itself.
    kuaFuSceneEntry() = [] {
        if (auto scene = newScene("SceneKuaFu")) plat::Director::instance().replaceScene(scene);
    };
}

}  // namespace app
