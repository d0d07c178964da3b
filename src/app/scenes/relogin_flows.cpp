// The game's ways back to the login and the character selection: drop the connection,
// forget the session's state and enter the scene (on a phone, through the host's logout).
#include "src/app/scenes/relogin_flows.h"

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/native/anim_manager.h"
#include "platform/native/cache_manager.h"
#include "platform/native/sprite_manager.h"
#include "src/app/game.h"
#include "src/app/host_bridge.h"
#include "src/app/net/host_link.h"
#include "src/app/net/login.h"
#include "src/app/net/world_map.h"
#include "src/app/net/net_client.h"
#include "src/app/scene_registry.h"
#include "src/config.h"

namespace app {

namespace {
template <typename F, typename... A>
void callHook(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}

// Loads the sheet in the background (when a loader is installed), then switches.
void loadSheetThen(const std::string& sheet, const std::function<void()>& then) {
    auto& h = gameHooks();
    if (h.asyncLoadFrames) h.asyncLoadFrames(sheet, then);
    else if (then) then();
}

void exitToRelogin(const std::string& sheet) {
    MAIN_IS_IN_GAME = false;
    if (NetClient) NetClient->disconnect();
    game.cleanGame();
    game.initVar();
    game.initSvrVar();
    auto showLogin = [] {
        if (gameHooks().showLoginScene) gameHooks().showLoginScene();
        else enterScene("SceneLogin");
    };
    if (config::PLATFORM_TEST) {
        loadSheetThen(sheet, showLogin);
        return;
    }
    if (PlatformTool) PlatformTool->doSdkReLogin();
    // On a phone the host's logout and login callbacks lead back to the login scene.
    if (!PlatformTool || PlatformTool->platform() == PlatformKind::Desktop) loadSheetThen(sheet, showLogin);
}
}  // namespace

void Game::cleanGame() {
    auto& h = gameHooks();
    if (h.releaseNativeCaches) {
        h.releaseNativeCaches();
    } else {
        plat::AnimManager::instance().remAllAnimate();
        plat::SpriteManager::instance().removeAllFrames();
        plat::CacheManager::instance().releaseUnused(false);
    }
    if (NetClient) {
        NetClient->init();
        // init keeps the mailbox for reconnections; a relogin must not show the last
        // account's mails.
        NetClient->clearMailbox();
    }
    callHook(h.mainRoleInitVar);
}

void Game::ExitToRelogin() { exitToRelogin("uipic/SceneSelectServer"); }
void Game::ExitToRelogin2() { exitToRelogin("uipic/SceneSelectServer2"); }

void Game::ExitToReSelect() {
    MAIN_IS_IN_GAME = false;
    if (NetClient) NetClient->disconnect();
    initVar();
    cleanGame();
    loadSheetThen("uipic/SceneSelectRole", [] {
        if (gameHooks().showSelectRoleScene) gameHooks().showSelectRoleScene();
        else enterScene("SceneSelectRole");
    });
}

void installReloginFlows() {
    exitToReloginEntry() = [] { game.ExitToRelogin(); };
    sessionClosedEntry() = [](const std::string& text) {
        auto finish = [text] {
            net_host::showMsg(text);
            game.ExitToRelogin();
        };
        auto scene = plat::Director::instance().getRunningScene();
        if (!scene) {
            // No scene to own the delay: a one-shot global entry keeps the 3 s.
            plat::Director::instance().getScheduler().schedule([finish](float) { finish(); }, 0, 1, 3.0f);
            return;
        }
        scene->runAction(plat::Sequence::create(plat::DelayTime::create(3.0f), plat::CallFunc::create(finish)));
    };
}

}  // namespace app
