// The native game scene: the world's scene. It hands its life to the game-scene hooks
// registered with the native event registry: enter when it starts, update once per
// frame while it runs, exit when it ends.
#pragma once

#include <memory>

#include "platform/core/scene.h"
#include "platform/native/native_event_codes.h"

namespace plat {

// Native event codes of the game-scene hooks.
inline constexpr int kEventSceneGameEnter = native_event::LUAEVENT_SCENE_GAME_ENTER;
inline constexpr int kEventSceneGameExit = native_event::LUAEVENT_SCENE_GAME_EXIT;
inline constexpr int kEventSceneGameUpdate = native_event::LUAEVENT_SCENE_GAME_UPDATE;

class NativeGameScene : public Scene {
public:
    NativeGameScene();
    ~NativeGameScene() override;
    static std::shared_ptr<NativeGameScene> create() { return std::make_shared<NativeGameScene>(); }
    const char* kindName() const override { return "NativeGameScene"; }

    void onEnter() override;
    void onExit() override;

    // Frames the update hook has been called for.
    unsigned long long updates() const { return mUpdates; }

private:
    int mHook = 0;
    unsigned long long mUpdates = 0;
};

}  // namespace plat
