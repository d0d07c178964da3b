// The native game scene: the world's scene. It holds the map layer "map_dest" (the
// ground and the living layer, moved by the camera that follows the own avatar) below
// everything else, so the HUD layers the enter hook adds draw above the world. It hands
// its life to the game-scene hooks registered with the native event registry: enter when
// it starts, update once per frame while it runs, exit when it ends.
#pragma once

#include <memory>

#include "platform/core/scene.h"
#include "platform/native/map_layer.h"
#include "platform/native/native_event_codes.h"

namespace plat {

// Native event codes of the game-scene hooks.
inline constexpr int kEventSceneGameEnter = native_event::LUAEVENT_SCENE_GAME_ENTER;
inline constexpr int kEventSceneGameExit = native_event::LUAEVENT_SCENE_GAME_EXIT;
inline constexpr int kEventSceneGameUpdate = native_event::LUAEVENT_SCENE_GAME_UPDATE;

class NativeGameScene : public Scene {
public:
    // The map layer's z-order: under every layer added with the default order or above.
    static constexpr int kWorldZ = -100;

    NativeGameScene();
    ~NativeGameScene() override;
    static std::shared_ptr<NativeGameScene> create() { return std::make_shared<NativeGameScene>(); }
    const char* kindName() const override { return "NativeGameScene"; }

    void onEnter() override;
    void onExit() override;

    // Frames the update hook has been called for.
    unsigned long long updates() const { return mUpdates; }
    const std::shared_ptr<MapLayer>& getMapLayer() const { return mMap; }
    // Moves the camera to the own avatar now (each frame does it before the update hook).
    void updateCamera();

private:
    std::shared_ptr<MapLayer> mMap;
    int mHook = 0;
    unsigned long long mUpdates = 0;
};

}  // namespace plat
