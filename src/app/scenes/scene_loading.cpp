/*
 * Drives the whole preload from one 60 Hz tick. A stage is started by tick and ends in
 * finishStage, and only then can a later tick start the next; _lastStep counts stages started and
 * _curStep stages finished. Stages 0 to 9 are images, 10 to 20 sheets and avatar data, 21 starts
 * the timeout count, and those after it poll for the map. The enter-game reply arrives on its own
 * as an event and steers the polling through _waiting. The scene is left through pollMap, fail,
 * the account dialog or a platform logout.
 */
#include "src/app/scenes/scene_loading.h"

#include <algorithm>
#include <cmath>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/core/native_alert.h"
#include "platform/core/random.h"
#include "platform/native/anim_manager.h"
#include "platform/native/bin_manager.h"
#include "platform/native/native_game_scene.h"
#include "platform/ui/image_view.h"
#include "platform/ui/sprite_frame_cache.h"
#include "platform/ui/texture_cache.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/host_bridge.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/play_audio.h"
#include "src/app/scenes/scene_helpers.h"
#include "src/app/user_config.h"

namespace app {

namespace {

const char* const kImages[] = {
    "picicon/safearea_point.png", "picicon/shadow.png",      "picicon/cloth_loading.png",
    "picicon/blood_normal.png",   "picicon/blood_yellow.png", "picicon/blood_normal_bg.png",
    "fonts/miss.png",             "fonts/add_0.png",          "fonts/reduce_0.png",
    "fonts/crit_0.png",
};
// The count is also the number of the first stage after the images, so it has to agree with both
// the array and the case labels in runStage, which start at 10.
constexpr int kImageCount = 10;
// Avatar group kinds shared with the native layer.
constexpr int CLOTH = 0, WEAPON = 1, WING = 3, EFFECT = 4;

void defaultImage(const std::string& image, std::function<void()> done, const plat::NodeRef& guard) {
    bool started = plat::TextureCache::instance().addImageAsync(
        image, [done](const plat::TexturePtr&) { done(); }, guard, true);
    // When the load does not start, done runs here; otherwise the stage would stay open and tick
    // would start no further one.
    if (!started) {
        plat::log::info("loading: missing preload image " + image);
        done();
    }
}

void defaultSheet(const std::string& sheet, std::function<void()> done, const plat::NodeRef& guard) {
    if (!plat::FileUtils::instance().isFileExist(sheet + ".png")) {
        plat::log::info("loading: missing preload sheet " + sheet);
        done();
        return;
    }
    scenes::loadSheet(sheet, std::move(done), guard);
}


}  // namespace

// Built on the first call and shared from then on, so a loader replaced through the returned
// reference stays replaced for later scenes.
LoadingResources& loadingResources() {
    // A bad avatar-data file is the native layer's to report; the stage still ends.
    static LoadingResources r{defaultImage, defaultSheet,
                              [](int group, const std::string& file) { plat::BinManager::instance().loadBiz(group, file); },
                              [](int group, const std::string& file) { plat::BinManager::instance().loadDiff(group, file); }};
    return r;
}

void SceneLoading::onEnter() {
    plat::Scene::onEnter();
    auto proxy = scenes::netProxy(self());
    std::weak_ptr<Node> me = ref();
    // Both listeners are in place before EnterGame goes out below, so its reply finds a receiver.
    proxy.addEventListener(EVENT_RES_ENTER_GAME, [this, me](const plat::Value& ev) {
        if (me.lock()) onResEnterGame(ev);
    });
    proxy.addEventListener(EVENT_PLATFORM_LOGOUT, [this, me](const plat::Value&) {
        if (me.lock()) onPlatformLogout();
    });
    plat::AnimManager::instance().remAllAnimate();
    build();
    showTips();
    _percent = 0;
    if (UserConfig) UserConfig->setConf("LastChrName", plat::Value(game.chrName));
    if (NetClient) NetClient->EnterGame(game.chrName, game.seedName);
    _freshHandle = plat::Director::instance().getScheduler().schedule(
        [me, this](float) {
            if (me.lock()) tick();
        },
        1.0f / 60.0f);
}

void SceneLoading::onExit() {
    stopSchedule();
    stopAllActions();
    scenes::releaseSceneSheet("uipic/SceneLoading");
    plat::Scene::onExit();
}

void SceneLoading::build() {
    mRoot = scenes::loadScreen("SceneLoading");
    if (!mRoot) return;
    addChild(mRoot);
    if (auto bg = std::dynamic_pointer_cast<plat::ImageView>(scenes::child(mRoot, "seceneBg"))) {
        bg->setPosition(Const::center());
        bg->setScale(scenes::MAX_SCALE());
        bg->loadTexture("needload/sceneloading.jpg");
    }
    if (auto box = scenes::child(mRoot, "box_loadingBar")) box->setPosition(Const::bottom().x, 0);
    scenes::setOutline(mRoot, "labPer");
    scenes::setVisible(mRoot, "bar_light", false);
}

void SceneLoading::showTips() {
    auto pick = [] {
        const auto& tips = Const::LoadingTips;
        // An empty list has to return before range, which would otherwise be asked for 0 to -1.
        if (tips.empty()) return std::string();
        return tips[plat::Random::instance().range(0, int(tips.size()) - 1)];
    };
    scenes::setText(mRoot, "labDesp", pick());
    auto again = plat::Sequence::create(plat::DelayTime::create(1.0f),
                                        plat::CallFunc::create([this, pick] { scenes::setText(mRoot, "labDesp", pick()); }));
    // 1000 rounds of 1 s last about 16 minutes, far beyond the one-minute map wait.
    runAction(plat::Repeat::create(again, 1000));
}

void SceneLoading::stopSchedule() {
    if (_freshHandle) plat::Director::instance().getScheduler().unschedule(_freshHandle);
    // The zero is also a signal: runStage reads it after pollMap to see whether the scene has
    // finished.
    _freshHandle = 0;
}

void SceneLoading::fail(const std::string& title, const std::string& message, const std::string& toastText,
                        bool reselect) {
    if (!title.empty()) plat::log::reportError(title, message);
    if (!toastText.empty()) scenes::toast(toastText);
    // The tick stops before the scene is left, so a later tick cannot report the same failure
    // again.
    stopSchedule();
    if (reselect) game.ExitToReSelect();
    else game.ExitToRelogin();
}

namespace {
std::string serverName() {
    const plat::Value& name = game.lastSvr.isMap() ? game.lastSvr.get("name") : plat::Value();
    return name.isNil() ? "" : name.toString();
}
std::string roleMessage() {
    return "chrname:" + game.chrName + ":" + game.seedName + " svr:" + serverName();
}
}  // namespace

void SceneLoading::tick() {
    if (game.chrName.empty() || game.seedName.empty()) {
        fail("chrname error", roleMessage(), "角色信息错误", false);
        return;
    }
    // Counting starts only after stage 21, so slow loading does not use up the 3600 ticks. An open
    // account question or a pending retry does not pause the count; it only changes the message.
    if (_loaded) {
        ++_tick;
        if (_tick >= kMapTimeoutTicks) {
            if (_waiting) fail("login again error", roleMessage(), "重试登录超时", true);
            else fail("login first error", roleMessage(), "服务器连接超时", true);
            return;
        }
    }
    // The bar creeps by one per tick whatever has loaded and reaches 100 after at most 100 ticks,
    // about 1.7 s; finished stages can only push it ahead.
    if (_percent < 100) _percent += 1;
    drawProgress();
    // Equal counters mean that no stage is open. Stage 10 starts with both at 10, _lastStep
    // becomes 11, and nothing more starts until the sheet's callback raises _curStep to 11.
    if (_lastStep == _curStep) {
        ++_lastStep;
        runStage(_curStep);
    }
}

void SceneLoading::drawProgress() {
    scenes::setText(mRoot, "labPer", "加载进度：" + std::to_string(int(std::floor(_percent))) + "%");
    scenes::setVisible(mRoot, "bar_light", true);
    float w = scenes::barWidth(_percent);
    if (auto mask = scenes::child(mRoot, "mask")) mask->setContentSize({w + 10, 83});
    if (auto light = scenes::child(mRoot, "bar_light")) light->setPosition(w + 5, 38);
}

void SceneLoading::finishStage(double milestone) {
    ++_curStep;
    // A milestone never moves the bar back, and 0 just advances the stage.
    if (_percent < milestone) _percent = milestone;
}

void SceneLoading::runStage(int step) {
    auto& res = loadingResources();
    std::weak_ptr<Node> me = ref();
    auto asyncDone = [this, me](double milestone) {
        return [this, me, milestone] {
            if (me.lock()) finishStage(milestone);
        };
    };
    if (step < kImageCount) {
        std::weak_ptr<Node> guard = ref();
        res.loadImage(kImages[step], [this, me] {
            if (!me.lock()) return;
            ++mImagesDone;
            // Ten images share the first 40 percent: after the third, floor(40 / 10 * 3) gives 12.
            finishStage(std::floor(40.0 / kImageCount * mImagesDone));
        }, guard);
        return;
    }
    switch (step) {
    case 10: return res.loadSheet("uipic/MainUI", asyncDone(50), ref());
    case 11: return res.loadSheet("uipic/CommonUI", asyncDone(55), ref());
    case 12: return res.loadSheet("uipic/PanelBg", asyncDone(60), ref());
    case 13:
        // Stages 13 to 17 load within this call and finish before it returns, so the very next
        // tick can go on.
        res.loadBiz(CLOTH, "biz/cloth.biz");
        res.loadBiz(CLOTH, "biz/npc.biz");
        return finishStage(65);
    case 14: res.loadBiz(WEAPON, "biz/weapon.biz"); return finishStage(70);
    case 15: res.loadBiz(WING, "biz/wing.biz"); return finishStage(75);
    case 16:
        res.loadBiz(CLOTH, "biz/monster.biz");
        res.loadDiff(CLOTH, "biz/mondiff.diz");
        return finishStage(80);
    case 17:
        res.loadDiff(EFFECT, "biz/effdiff.diz");
        res.loadBiz(EFFECT, "biz/effect.biz");
        return finishStage(85);
    case 18: return res.loadSheet("uipic/tips", asyncDone(87), ref());
    case 19: return res.loadSheet("fonts/UIAlertAttrPlus", asyncDone(88), ref());
    case 20: return res.loadSheet("uipic/buff", asyncDone(89), ref());
    case 21: _loaded = true; return finishStage(0);
    default:
        // Stages 22 and up all land here. While the tick is still scheduled the stage is closed,
        // so that the next tick polls again; after a scene change or a failure the handle is 0 and
        // the chain ends.
        pollMap();
        if (_freshHandle) finishStage(0);
        return;
    }
}

void SceneLoading::pollMap() {
    // While the account question is unsettled, a lost connection is left to the dialog and the
    // timeout rather than reported below.
    if (_waiting || !NetClient) return;
    if (NetClient->_connected && NetClient->mNetMap.mMapID.truthy()) {
        if (PlayAudio) PlayAudio->stop("music");
        stopSchedule();
        scenes::replaceWith(plat::NativeGameScene::create());
        return;
    }
    if (!NetClient->_connected) fail("", "", "登陆失败，请重试", false);
}

void SceneLoading::onResEnterGame(const plat::Value& event) {
    int result = event.get("result").asInt();
    if (result == 100) {
        _waiting = false;
        if (auto* bridge = dynamic_cast<HostBridge*>(PlatformTool.get())) bridge->doSubmitExtendData(TYPE_ENTER_GAME);
        return;
    }
    if (result == 103) {
        // Holds pollMap back until a reply of 100 arrives. A retry sends EnterGame again after 5
        // s, and its reply comes back to this method.
        _waiting = true;
        std::weak_ptr<Node> me = ref();
        plat::NativeAlert::instance().show("提示", "当前账号在线", {"再试一次", "取消"}, [this, me](int button) {
            if (!me.lock()) return;
            if (button == 1) {
                runAction(plat::Sequence::create(plat::DelayTime::create(5.0f), plat::CallFunc::create([] {
                    if (NetClient) NetClient->EnterGame(game.chrName, game.seedName);
                })));
            } else {
                stopSchedule();
                game.ExitToRelogin();
            }
        }, self());
        return;
    }
    fail("enter game error", "error code:" + std::to_string(result) + " svr:" + serverName(), "角色验证失败，请重试",
         false);
}

void SceneLoading::onPlatformLogout() { game.ExitToRelogin(); }

}  // namespace app
