/*
 * Brings a player back into the game by running two things side by side. One is a chain of
 * messages: authenticate, then enter the game, each step started by the answer to the previous
 * one. The other is a repeating poll that watches the connection and the map id, moves the bar and
 * decides when to switch to the native scene. Refusals, a lost connection and too many polls all
 * leave through game.ExitToRelogin.
 */
#include "src/app/scenes/scene_waiting.h"

#include <algorithm>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/core/http_client.h"
#include "platform/core/native_alert.h"
#include "platform/native/cache_manager.h"
#include "platform/native/native_game_scene.h"
#include "platform/ui/image_view.h"
#include "platform/ui/texture_cache.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/scenes/scene_helpers.h"
#include "src/config.h"

namespace app {

void SceneWaiting::onEnter() {
    plat::Scene::onEnter();
    MAIN_IS_IN_GAME = false;
    // The members are reached only while the scene exists: the helper checks it.
    constexpr float kPollSeconds = 0.1f;
    scenes::startAfterSheet(self(), {"uipic/SceneLoading", [this] { build(); }, [this] { poll(); }, kPollSeconds},
                            [this](plat::ScheduleId id) {
                                // The poll's id is stored before authenticating, so stopPoll can
                                // already cancel the poll when an answer ends the wait.
                                mPoll = id;
                                authenticate();
                            });
}

void SceneWaiting::onEnterTransitionDidFinish() {
    plat::Scene::onEnterTransitionDidFinish();
    if (!NetClient) return;
    // The network state and the main role's variables are reset before the listeners are added, so
    // the answers handled below meet a fresh state.
    NetClient->init();
    if (auto& reset = gameHooks().mainRoleInitVar) reset();
    auto proxy = scenes::netProxy(self());
    std::weak_ptr<Node> me = ref();
    proxy.addEventListener(EVENT_CONNECT_ON, [this, me](const plat::Value&) {
        if (me.lock()) onConnect();
    });
    proxy.addTypedListener<AuthenticateRecord>([this, me](const AuthenticateRecord& ev) {
        if (me.lock()) onAuth(ev);
    });
    proxy.addEventListener(EVENT_RES_ENTER_GAME, [this, me](const plat::Value& ev) {
        if (me.lock()) onResEnterGame(ev);
    });
    proxy.addEventListener(EVENT_PLATFORM_LOGOUT, [this, me](const plat::Value&) {
        if (me.lock()) onPlatformLogout();
    });
}

// Besides the poll, this cancels the delayed retry that onResEnterGame may have queued as an
// action on this scene.
void SceneWaiting::onExit() {
    stopPoll();
    stopAllActions();
    plat::CacheManager::instance().releaseUnused(false);
    plat::Scene::onExit();
}

void SceneWaiting::build() {
    mRoot = scenes::loadScreen("SceneWaiting");
    if (!mRoot) return;
    addChild(mRoot);
    float scale = scenes::tallScreenScale();
    if (auto bg = std::dynamic_pointer_cast<plat::ImageView>(scenes::child(mRoot, "img_sceneBg"))) {
        bg->loadTexture("needload/img_battle.jpg");
        bg->setPosition(Const::center());
        bg->setScale(scale);
    }
    if (auto bar = scenes::child(mRoot, "seceneBarBg")) bar->setPosition(Const::bottom(0, 100));
    if (auto hint = scenes::child(mRoot, "lbl_hint")) hint->setPosition(Const::bottom(0, 140));
}

// Zero means that no poll is running, so a second call, as from onExit after poll() has already
// stopped itself, does nothing.
void SceneWaiting::stopPoll() {
    if (mPoll) plat::Director::instance().getScheduler().unschedule(mPoll);
    mPoll = 0;
}

// The checks run in order: success, lost connection, then the time limit, so a map that arrives on
// the last tick still wins. Each ending stops the poll first, or the next tick could leave the
// scene a second time.
void SceneWaiting::poll() {
    ++_percent;
    if (!NetClient) return;
    if (NetClient->_connected && NetClient->mNetMap.mMapID.truthy()) {
        stopPoll();
        scenes::replaceWith(plat::NativeGameScene::create());
        return;
    }
    if (!NetClient->_connected) {
        stopPoll();
        scenes::toast("服务器连接已断开");
        game.ExitToRelogin();
        return;
    }
    // The test is strict: poll 300 still draws the bar and poll 301 gives up.
    if (_percent > kMaxPolls) {
        stopPoll();
        game.ExitToRelogin();
        return;
    }
    // The bar fills over the kMaxPolls polls.
    float w = scenes::barWidth(_percent / 3.0);
    if (auto mask = scenes::child(mRoot, "mask")) mask->setContentSize({w + 10, 83});
    if (auto light = scenes::child(mRoot, "bar_light")) light->setPosition(40 + scenes::kBarLightStep * _percent / 3.0f, 25);
}

void SceneWaiting::authenticate() {
    if (!NetClient) return;
    if (!config::PLATFORM_BANSHU) {
        NetClient->Authenticate(101, game.gameTicket, 0);
        return;
    }
    // The key is copied into the callback, so the request and the later login use the same account
    // even if game.gameKey changes meanwhile. A status other than 200 sends nothing, and the
    // poll's limit then ends the wait.
    std::string key = game.gameKey;
    plat::HttpClient::instance().get(CONFIG_TEST_URL + plat::urlEncode(key), [key](const plat::HttpResponse& r) {
        if (r.status == 200 && NetClient) NetClient->Authenticate(101, key, 0);
    }, self(), 8);
}

void SceneWaiting::onConnect() {
    if (NetClient) NetClient->Authenticate(101, game.gameTicket, 0);
}

void SceneWaiting::onAuth(const AuthenticateRecord& event) {
    // A result that is missing or not a number becomes -1 and is handled as a refusal.
    if (event.result.toNumber().value_or(-1) == 100) {
        NetClient->EnterGame(game.chrName, game.seedName);
        return;
    }
    game.ExitToRelogin();
}

// Result 100 needs no action here, 103 offers a retry, and everything else goes back to the login.
// The poll keeps running while the alert is open, so the time the player takes to answer counts
// towards the limit.
void SceneWaiting::onResEnterGame(const plat::Value& event) {
    int result = event.get("result").asInt();
    if (result == 100) return;  // the poll switches once the map is known
    if (result != 103) {
        game.ExitToRelogin();
        return;
    }
    std::weak_ptr<Node> me = ref();
    plat::NativeAlert::instance().show("提示", "当前账号在线", {"再试一次", "取消"}, [this, me](int button) {
        if (!me.lock()) return;
        if (button != 1) {
            game.ExitToRelogin();
            return;
        }
        // The retry waits five seconds as an action of this scene, so it is dropped if the scene
        // exits first. NetClient is checked again because it may have gone during the wait.
        runAction(plat::Sequence::create(plat::DelayTime::create(5.0f), plat::CallFunc::create([] {
            if (NetClient) NetClient->EnterGame(game.chrName, game.seedName);
        })));
    }, self());
}

void SceneWaiting::onPlatformLogout() { game.ExitToRelogin(); }

}  // namespace app
