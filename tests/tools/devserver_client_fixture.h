// The whole client against the in-process test server, frame by frame on the virtual
// clock: the server is pumped before each frame, so the world never runs ahead of the
// client. A test gives an account its role, then walks the login road into the world.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/file_utils.h"
#include "platform/core/file_writer.h"
#include "platform/native/net_cc.h"
#include "src/app/scene_registry.h"
#include "src/app/startup/my_app.h"
#include "src/config.h"
#include "tests/support/app_fixture.h"
#include "tests/support/delay_relay.h"
#include "tools/devserver/game_server.h"
#include "tools/devserver/world.h"
#include "tools/devserver/world_feature.h"

namespace devserver_test {

class DevserverClientTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        devserver::WorldFeature::resourceRoot() = std::string(SOURCE_ROOT) + "/res";
        world = std::make_unique<devserver::World>();
        worldFeature = static_cast<devserver::WorldFeature*>(world->feature("world"));
        ASSERT_TRUE(worldFeature && worldFeature->ready());
        server = std::make_unique<devserver::GameServer>(*world, 0);
        ASSERT_GT(server->port(), 0);
        backend().setAnnc("开服公告|||欢迎###");
        announceGamePort(server->port());
    }
    void TearDown() override {
        relay.reset();
        server.reset();
        world.reset();
        devserver::WorldFeature::resourceRoot() = "res";
        app::clearSceneRegistry();
        app::resetRequireCache();
        AppFixture::TearDown();
    }

    // The client reaches the server through a relay that holds every byte each way for
    // `delayMs` of the client's clock, give or take up to `jitterMs` (before enterTheWorld).
    void playThroughDelay(double delayMs, double jitterMs = 0) {
        relay = std::make_unique<test::DelayRelay>(server->port(), delayMs, jitterMs);
        announceGamePort(relay->port());
    }
    int gamePort() const { return relay ? relay->port() : server->port(); }

    // One frame at a time, the server first, on the client's clock.
    bool pumpWorld(const std::function<bool()>& cond, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (relay) relay->pump(director().getClock().millis());
            server->pump(director().getClock().millis(), 0);
            if (pumpUntil(cond, 1)) return true;
        }
        return cond();
    }
    bool reach(const std::string& kind) {
        return pumpWorld([&] { return runningKind() == kind; });
    }

    // Logs `account` in and enters its first role.
    void enterTheWorld(const std::string& account) {
        startLikeDesktop(gamePort());
        ASSERT_TRUE(reach("SceneLogin"));
        bridge().platform_listener("onLoginZk|{\"user\":\"" + account + "\"}|" +
                                   backend().url(testsupport::FakeLoginBackend::kLoginPath));
        // Handed to the file writer is stored: the disk may take longer than the frames do.
        auto& files = plat::FileWriter::instance();
        ASSERT_TRUE(pumpWorld([&] { return files.exists(writablePath() + "serverList.json"); }));
        ASSERT_TRUE(typeInto("edit_account", account));
        ASSERT_TRUE(typeInto("edit_password", "secret"));
        ASSERT_TRUE(tap("btnTestLogin"));
        ASSERT_TRUE(reach("SceneNotice"));
        ASSERT_TRUE(tap("btn_enter"));
        ASSERT_TRUE(reach("SceneSelectServer"));
        ASSERT_TRUE(tap("btnEnterGame"));
        ASSERT_TRUE(reach("SceneSelectRole")) << runningKind();
        pumpWorld([] { return false; }, 2);
        ASSERT_TRUE(tap("btn_entergame"));
        ASSERT_TRUE(reach("NativeGameScene")) << runningKind();
    }

    std::string mapId() {
        const plat::NetCCMap* m = plat::NetCC::instance().getMap();
        return m ? m->mapId : "";
    }

    std::unique_ptr<devserver::World> world;
    devserver::WorldFeature* worldFeature = nullptr;
    std::unique_ptr<devserver::GameServer> server;
    std::unique_ptr<test::DelayRelay> relay;

private:
    // The server list and the start-up's game server, both on `port`.
    void announceGamePort(int port) {
        plat::Value servers = plat::Value::list();
        servers.push(backend().serverRecord(1, "一区", "127.0.0.1", port));
        backend().setServers(servers);
        config::TestServerSettings s;
        s.serverPort = port;
        s.backendPort = backend().port();
        config::loadConfig(true, s);
    }
};

}  // namespace devserver_test
