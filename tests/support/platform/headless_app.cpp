#include "tests/support/platform/headless_app.h"

#include <stdlib.h>

#include <filesystem>

#include "platform/core/file_utils.h"
#include "platform/core/http_client.h"
#include "platform/core/lua_event_listener.h"
#include "platform/core/native_alert.h"
#include "platform/core/system_util.h"
#include "platform/core/user_default.h"
#include "platform/native/download_manager.h"

namespace plat::test {

namespace {

// Every shared service back to its start state, so cases do not see each other.
void resetServices() {
    Director::instance().reset();
    DownloadManager::instance().reset();
    HttpClient::instance().cancelAll();
    LuaEventListener::instance().clear();
    NativeAlert::instance().reset();
    SystemUtil::instance().reset();
    FileUtils::instance().reset();
}

std::string makeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "headless-app-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    return pattern + "/";
}

}  // namespace

HeadlessEnv::HeadlessEnv() {
    resetServices();
    // Work inside a frame costs what the test says, so per-frame budgets stay deterministic.
    director().getClock().useVirtualWorkTime();
    writablePath = makeTempFolder();
    FileUtils::instance().setWritablePath(writablePath);
    audio = std::make_shared<RecordingAudio>();
    AudioEngine::setBackend(audio);
    scene = Scene::create();
    director().runWithScene(scene);
}

HeadlessEnv::~HeadlessEnv() {
    // A settings write still running would land in the folder removed below.
    UserDefault::instance().waitForWrites();
    resetServices();
    AudioEngine::setBackend(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(writablePath, ec);
}

}  // namespace plat::test
