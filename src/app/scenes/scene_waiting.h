// The reconnection scene: after a lost connection (or the host's session-invalid), it
// authenticates again with the login ticket, enters the game with the same role and
// switches to the native game scene once the server has placed the role on a map.
#pragma once

#include <memory>
#include <string>

#include "platform/core/scene.h"
#include "platform/core/scheduler.h"
#include "platform/core/value.h"
#include "src/app/bus/event_records.h"

namespace app {

// Address prefix of the review build's test login (the account key is appended).
inline std::string CONFIG_TEST_URL = "http://127.0.0.1:18080/testlogin?account=";

class SceneWaiting : public plat::Scene {
public:
    // Polls (0.1 s each) before the scene gives up: 30 s.
    static constexpr int kMaxPolls = 300;

    static std::shared_ptr<SceneWaiting> create() { return std::make_shared<SceneWaiting>(); }
    const char* kindName() const override { return "SceneWaiting"; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void onConnect();
    void onAuth(const AuthenticateRecord& event);
    void onResEnterGame(const plat::Value& event);
    void onPlatformLogout();

    int _percent = 0;

private:
    void build();
    void poll();
    void authenticate();
    void stopPoll();

    plat::NodePtr mRoot;
    plat::ScheduleId mPoll = 0;
};

}  // namespace app
