#include "platform/native/native_game_scene.h"

#include "platform/core/director.h"
#include "platform/core/lua_event_listener.h"
#include "platform/native/ghost_manager.h"

namespace plat {

NativeGameScene::NativeGameScene() : mMap(MapLayer::create()) {
    setName("NativeGameScene");
    addChild(mMap, kWorldZ);
}

void NativeGameScene::updateCamera() {
    auto& director = Director::instance();
    mMap->updateCamera(director.getVisibleOrigin(), director.getVisibleSize());
}

NativeGameScene::~NativeGameScene() {
    if (mHook) Director::instance().removeFrameHook(mHook);
}

void NativeGameScene::onEnter() {
    // The living layer is the ghost manager's; whichever game scene runs shows it.
    const NodePtr& living = CCGhostManager::instance().getLivingLayer();
    if (living->getParent() != mMap.get()) {
        living->removeFromParent(false);
        mMap->addChild(living, 0);
    }
    updateCamera();
    Scene::onEnter();
    // The enter hook builds the HUD under this scene, so it gets the scene itself.
    LuaEventListener::instance().raise(kEventSceneGameEnter, {Value(self())});
    if (!mHook) {
        std::weak_ptr<Node> guard = ref();
        mHook = Director::instance().addFrameHook(FramePhase::SceneUpdate, [this, guard](float dt) {
            auto alive = guard.lock();
            if (!alive || !isRunning()) return;
            ++mUpdates;
            updateCamera();
            LuaEventListener::instance().raise(kEventSceneGameUpdate, {Value(dt)});
        });
    }
}

void NativeGameScene::onExit() {
    if (mHook) {
        Director::instance().removeFrameHook(mHook);
        mHook = 0;
    }
    LuaEventListener::instance().raise(kEventSceneGameExit, {Value(self())});
    Scene::onExit();
    // Off screen nothing is culled: the next scene sets its own visible area.
    CCGhostManager::instance().clearViewRect();
}

}  // namespace plat
