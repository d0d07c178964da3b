/*
 * Three things run side by side here. A timed bar counts up and then arms the retry dialog, a
 * delayed action opens the connection once the scene transition is over, and a poll every 0.1 s
 * watches for the map that ends the scene. They meet in the network client's state,
 * MAIN_IS_IN_GAME and the scene's own actions, which barTick, pollMap and onExit clear with
 * stopAllActions. The old connection is dropped in the constructor, before any of the three
 * starts.
 */
#include "src/app/scenes/scene_kuafu.h"

#include "platform/core/actions.h"
#include "platform/core/director.h"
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

namespace app {

SceneKuaFu::SceneKuaFu() {
    if (NetClient) NetClient->disconnect();
    MAIN_IS_IN_GAME = false;
}

bool SceneKuaFu::goingToCrossServer() const { return NetClient && NetClient->kuaFuState; }

void SceneKuaFu::onEnter() {
    plat::Scene::onEnter();
    // The members are reached only while the scene exists: the helper checks it.
    scenes::startAfterSheet(self(), {"uipic/SceneLoading", [this] { build(); }, [this] { barTick(); }},
                            [this](plat::ScheduleId id) { mBar = id; });
}

// Without a root it returns early and the bar still counts: barTick's lookups do nothing on a null
// mRoot, so the retry dialog keeps its timing.
void SceneKuaFu::build() {
    mRoot = scenes::loadScreen("SceneKuaFu");
    if (!mRoot) return;
    addChild(mRoot);
    bool cross = goingToCrossServer();
    if (auto bg = std::dynamic_pointer_cast<plat::ImageView>(scenes::child(mRoot, "seceneBg"))) {
        bg->loadTexture(cross ? "needload/img_loading_bottom_02.jpg" : "needload/img_loading_bottom_01.jpg");
        bg->setPosition(Const::center());
        bg->setScale(scenes::tallScreenScale());
    }
    scenes::setText(mRoot, "lbl_hint", cross ? "正在跨服，请稍等" : "正在返回，请稍等");
    if (auto hint = scenes::child(mRoot, "lbl_hint")) hint->setPosition(Const::bottom(0, 140));
    if (auto barBg = scenes::child(mRoot, "seceneBarBg")) barBg->setPosition(Const::bottom(0, 100));
    if (auto bar = scenes::child(mRoot, "bar")) {
        bar->setContentSize({40, 31});
        bar->setAnchorPoint({0, 0.5f});
        bar->setPosition(120, 100);
    }
}

void SceneKuaFu::barTick() {
    ++_percent;
    if (auto bar = scenes::child(mRoot, "bar")) bar->setContentSize({_percent * scenes::kBarLightStep, 31});
    if (auto light = scenes::child(mRoot, "bar_light")) light->setPosition(70 + scenes::kBarLightStep * _percent, 100);
    // Steps 1 to 100 only draw; step 101 ends the bar, about 2.5 s after the first build (101 /
    // 40). Another 5 s pass before wait() asks about a retry, so the dialog comes after some 7.5 s
    // at the earliest.
    if (_percent <= 100) return;
    plat::Director::instance().getScheduler().unschedule(mBar);
    mBar = 0;
    stopAllActions();
    runAction(plat::Sequence::create(plat::DelayTime::create(maxWaitingTime),
                                     plat::CallFunc::create([this] { wait(); })));
}

void SceneKuaFu::onEnterTransitionDidFinish() {
    plat::Scene::onEnterTransitionDidFinish();
    if (!NetClient) return;
    NetClient->init();
    if (auto& reset = gameHooks().mainRoleInitVar) reset();
    runAction(plat::Sequence::create(plat::DelayTime::create(1.0f), plat::CallFunc::create([this] { connectByMode(); })));
    std::weak_ptr<Node> me = ref();
    scenes::netProxy(self()).addEventListener(EVENT_PLATFORM_LOGOUT, [this, me](const plat::Value&) {
        if (me.lock()) onPlatformLogout();
    });
    // The network client enters the game by itself after the cross-server (or home)
    // authentication; the world opens as soon as the server names the map.
    mMapPoll = plat::Director::instance().getScheduler().schedule(
        [this, me](float) {
            if (me.lock()) pollMap();
        },
        0.1f);
}

void SceneKuaFu::pollMap() {
    if (!NetClient || !NetClient->_connected || !NetClient->mNetMap.mMapID.truthy()) return;
    plat::Director::instance().getScheduler().unschedule(mMapPoll);
    mMapPoll = 0;
    // Cancels a pending retry timer, so wait() cannot open its dialog over the game scene.
    stopAllActions();
    scenes::replaceWith(plat::NativeGameScene::create());
}

void SceneKuaFu::connectByMode() {
    if (!NetClient) return;
    // With kuaFuState set but no kuaFuInfo there is no cross-server address to use, so the home
    // branch is taken.
    if (goingToCrossServer() && NetClient->kuaFuInfo) {
        NetClient->connect(plat::Value(NetClient->kuaFuInfo->kuafuip), plat::Value(NetClient->kuaFuInfo->kuafuport), 1);
    } else {
        NetClient->connect(plat::Value(game.serverIP), plat::Value(game.serverPort), 2);
    }
}

void SceneKuaFu::wait() {
    if (MAIN_IS_IN_GAME) return;
    std::weak_ptr<Node> me = ref();
    plat::NativeAlert::instance().show("提示", "连接失败，是否需要重试？", {"确定", "重新登录"}, [this, me](int button) {
        // The map poll goes on while the dialog is open, so both the scene and the in-game flag
        // are checked again at the tap.
        if (!me.lock() || MAIN_IS_IN_GAME) return;
        if (button == 1) {
            connectByMode();
            // Each retry arms wait() again, so the question returns 5 s later unless pollMap has
            // ended the scene.
            runAction(plat::Sequence::create(plat::DelayTime::create(maxWaitingTime),
                                             plat::CallFunc::create([this] { wait(); })));
        } else {
            game.ExitToRelogin();
        }
    }, self());
}

void SceneKuaFu::onPlatformLogout() { game.ExitToRelogin(); }

void SceneKuaFu::onExit() {
    auto& sched = plat::Director::instance().getScheduler();
    if (mBar) sched.unschedule(mBar);
    if (mMapPoll) sched.unschedule(mMapPoll);
    // Zero means "not scheduled", the same value barTick and pollMap leave behind, so neither task
    // is unscheduled twice.
    mBar = mMapPoll = 0;
    stopAllActions();
    plat::CacheManager::instance().releaseUnused(false);
    plat::Scene::onExit();
}

}  // namespace app
