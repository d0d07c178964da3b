// The cross-server scene: drops the connection, connects to the cross server (or back
// home) in the matching mode, shows a progress bar, offers a retry when nothing happens,
// and enters the native game scene once the server has placed the role on a map.
#pragma once

#include <memory>

#include "platform/core/scene.h"
#include "platform/core/scheduler.h"

namespace app {

class SceneKuaFu : public plat::Scene {
public:
    static constexpr float maxWaitingTime = 5;

    SceneKuaFu();
    static std::shared_ptr<SceneKuaFu> create() { return std::make_shared<SceneKuaFu>(); }
    const char* kindName() const override { return "SceneKuaFu"; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void wait();
    void onPlatformLogout();
    // Connects by the mode: cross server (type 1) or home (type 2).
    void connectByMode();
    bool goingToCrossServer() const;

    int _percent = 0;

private:
    void build();
    void barTick();
    void pollMap();

    plat::NodePtr mRoot;
    plat::ScheduleId mBar = 0, mMapPoll = 0;
};

}  // namespace app
