// The headless client for end-to-end tests: the headless platform plus the client's own
// services (desktop configuration, client state, settings, a recording host, the
// network client) and, on demand, the fake login backend and a fake game server.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/value.h"
#include "src/app/host_bridge.h"
#include "tests/support/fake_game_server.h"
#include "tests/support/fake_login_backend.h"
#include "tests/support/platform/headless_app.h"
#include "tests/support/recording_host.h"

namespace plat {
class Node;
}

namespace test {

class AppFixture : public plat::test::HeadlessApp {
protected:
    void SetUp() override;
    void TearDown() override;

    app::RecordingHost& host() { return *mHost; }
    app::HostBridge& bridge() { return app::hostBridge(); }
    // Started on first use; the desktop test server list then points at them.
    testsupport::FakeLoginBackend& backend();
    FakeGameServer& gameServer();
    // Creates the network client (module reload does this in the running client).
    void startNet();

    // Writes "serverList.json" into the writable folder.
    void writeServerList(const plat::Value& servers);

    // Steps frames until `cond` holds, letting loopback HTTP transfers and the game
    // server make progress between frames (bounded; the clock moves only by frames).
    bool pumpUntil(const std::function<bool()>& cond, int maxFrames = 400);
    // The same as pumpUntil with a larger default budget: the game server's pump already
    // waits for its answers to reach the client before each frame.
    bool pumpUntilDelivered(const std::function<bool()>& cond, int maxFrames = 600);

    // Everything the settings store holds on the device, encoded values decoded too (to
    // search for what must never be stored).
    std::string storedSettingsText();

    // The widget of that name in the running scene, or null.
    std::shared_ptr<plat::Node> find(const std::string& name);
    // Taps a widget by name in the running scene: touch began and ended at its centre.
    bool tap(const std::string& name);
    // Taps an edit box, then types as the keyboard would; false when it took no focus.
    bool typeInto(const std::string& box, const std::string& text);

    // Start-up as the desktop main does it, with the flags of a test run against the
    // fake servers (test login key "key e2e", device id "dev-7", seed 1); another game
    // server's port (the in-process test server's) may stand in for the fake one's.
    void startLikeDesktop(int gamePort = 0);
    // The kind name of the running scene ("" when none runs).
    std::string runningKind();

private:
    void settleHttp();
    std::shared_ptr<app::RecordingHost> mHost;
    std::unique_ptr<testsupport::FakeLoginBackend> mBackend;
    std::unique_ptr<FakeGameServer> mGameServer;
};

}  // namespace test
