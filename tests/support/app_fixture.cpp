/*
 * Builds the client around a test and drives it in virtual frames. SetUp fills the process-wide
 * state on top of the headless platform, and TearDown empties it again, ending HTTP transfers and
 * the network client before the servers they talk to. Each fake server starts on first use and
 * reloads the configuration with the ports of both. Waiting goes through pumpUntil, which gives
 * HTTP some real time before each check of the condition; the other helpers act on the running
 * scene or read back what was stored.
 */
#include "tests/support/app_fixture.h"

#include <chrono>
#include <thread>

#include "platform/core/file_utils.h"
#include "platform/core/http_client.h"
#include "platform/core/user_default.h"
#include "platform/ui/edit_box.h"
#include "src/app/game.h"
#include "src/app/manager/login_manager.h"
#include "src/app/startup/my_app.h"
#include "src/app/net/net_client.h"
#include "src/app/platform_tool.h"
#include "src/app/user_config.h"
#include "src/app/util_text.h"
#include "src/config.h"
#include "tests/support/platform/widget_helpers.h"

namespace test {

// The game and login settings are globals that outlive one fixture, so they are replaced here and
// again in TearDown; otherwise one test's state would reach the next.
void AppFixture::SetUp() {
    HeadlessApp::SetUp();
    config::loadConfig(true);
    app::game = app::Game();
    app::loginSettings() = app::LoginSettings();
    mHost = std::make_shared<app::RecordingHost>();
    app::PlatformTool = std::make_shared<app::HostBridge>(mHost);
    app::UserConfig = std::make_unique<app::UserConfigStore>();
    app::UserConfig->loadConfig();
}

void AppFixture::TearDown() {
    plat::HttpClient::instance().cancelAll();
    app::destroyNetClient();
    mGameServer.reset();
    mBackend.reset();
    app::PlatformTool.reset();
    app::UserConfig.reset();
    app::game = app::Game();
    app::loginSettings() = app::LoginSettings();
    HeadlessApp::TearDown();
}

// Each reload starts from a new settings object, so the port of a game server already running is
// put in again or it would be lost. With the game server on 40001 and the backend then started on
// 40002, the reload carries both.
testsupport::FakeLoginBackend& AppFixture::backend() {
    if (!mBackend) {
        mBackend = std::make_unique<testsupport::FakeLoginBackend>();
        config::TestServerSettings s;
        s.backendPort = mBackend->port();
        if (mGameServer) s.serverPort = mGameServer->port();
        config::loadConfig(true, s);
    }
    return *mBackend;
}

FakeGameServer& AppFixture::gameServer() {
    if (!mGameServer) {
        mGameServer = std::make_unique<FakeGameServer>();
        config::TestServerSettings s;
        s.serverPort = mGameServer->port();
        if (mBackend) s.backendPort = mBackend->port();
        config::loadConfig(true, s);
    }
    return *mGameServer;
}

// The servers come first, so the configuration already names their ports when the client is
// created. A second call keeps the existing client.
void AppFixture::startNet() {
    backend();
    gameServer();
    if (!app::NetClient) app::createNetClient();
}

// ASSERT_TRUE returns from this function only: after a failed write the test is marked failed, but
// the caller runs on.
void AppFixture::writeServerList(const plat::Value& servers) {
    ASSERT_TRUE(plat::FileUtils::instance().writeStringToFile(servers.toJson(), writablePath() + "serverList.json"));
}

// Loopback replies take real time while frames take none: the transfers are polled
// (without moving the clock) until they finish or a bounded real-time budget ends.
void AppFixture::settleHttp() {
    auto& http = plat::HttpClient::instance();
    // The budget is per call, and pumpUntil calls this before every check. A transfer that never
    // ends can therefore cost a 400-frame wait 401 times 50 ms, about 20 s.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    while (http.pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        http.poll();
        std::this_thread::yield();
    }
}

bool AppFixture::pumpUntil(const std::function<bool()>& cond, int maxFrames) {
    auto check = [&] {
        settleHttp();
        return cond();
    };
    if (mGameServer) return mGameServer->pumpUntil(check, maxFrames);
    for (int i = 0; i < maxFrames; ++i) {
        if (check()) return true;
        step(1);
    }
    return check();
}

bool AppFixture::pumpUntilDelivered(const std::function<bool()>& cond, int maxFrames) {
    return pumpUntil(cond, maxFrames);
}

std::string AppFixture::storedSettingsText() {
    plat::UserDefault::instance().waitForWrites();  // what the disk holds once the writer is done
    std::string file = plat::FileUtils::readFile(writablePath() + plat::UserDefault::kFileName);
    // The raw text comes first, then one line for each value that decodes as Base64. A file that
    // is no JSON map gives its raw text alone.
    std::string out = file;
    auto doc = plat::Value::fromJson(file);
    if (doc && doc->isMap())
        for (const auto& [key, value] : doc->asMap())
            if (auto raw = app::util::FromBase64(value.toString())) out += "\n" + *raw;
    return out;
}

std::shared_ptr<plat::Node> AppFixture::find(const std::string& name) {
    auto running = director().getRunningScene();
    return running ? running->findByName(name) : nullptr;
}

bool AppFixture::tap(const std::string& name) {
    auto running = director().getRunningScene();
    return running && plat::testing::tapWidget(*running, name);
}

bool AppFixture::typeInto(const std::string& box, const std::string& text) {
    if (!tap(box)) return false;
    auto edit = plat::EditBox::focused();
    // Another box may have kept the focus, and the text would then land there.
    if (!edit || edit->getName() != box) return false;
    edit->insertText(text);
    return true;
}

void AppFixture::startLikeDesktop(int gamePort) {
    app::StartOptions o;
    // With `gamePort` above 0 the fake game server is not started here; the backend always is.
    const std::vector<std::string> args = {"--server-port",    std::to_string(gamePort > 0 ? gamePort : gameServer().port()),
                                           "--backend-port",   std::to_string(backend().port()),
                                           "--test-login-key", "key e2e",
                                           "--test-device-id", "dev-7"};
    std::string error;
    for (size_t i = 0; i < args.size(); ++i)
        EXPECT_EQ(o.takeFlag(args, i, &error), app::StartOptions::Flag::Taken) << args[i] << " " << error;
    o.writablePath = writablePath();
    o.resourceRoot = std::string(SOURCE_ROOT) + "/";
    o.platformTool = app::PlatformTool;
    o.seed = 1;
    app::startApplication(o);
}

std::string AppFixture::runningKind() {
    auto s = director().getRunningScene();
    return s ? s->kindName() : "";
}

}  // namespace test
