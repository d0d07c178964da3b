#include "platform/native/native_game_scene.h"

#include "platform/core/director.h"
#include "platform/core/lua_event_listener.h"

namespace plat {

NativeGameScene::NativeGameScene() { setName("NativeGameScene"); }

NativeGameScene::~NativeGameScene() {
    if (mHook) Director::instance().removeFrameHook(mHook);
}

void NativeGameScene::onEnter() {
    Scene::onEnter();
    // The enter hook builds the HUD under this scene, so it gets the scene itself.
    LuaEventListener::instance().raise(kEventSceneGameEnter, {Value(self())});
    if (!mHook) {
        std::weak_ptr<Node> guard = ref();
        mHook = Director::instance().addFrameHook(FramePhase::SceneUpdate, [this, guard](float dt) {
            auto alive = guard.lock();
            if (!alive || !isRunning()) return;
            ++mUpdates;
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
}

}  // namespace plat
