// The application object and the start-up of the client: configuration, search paths,
// client state and settings, the error hook, the device keys, the host callbacks and
// the first scene. The desktop main calls startApplication and then runs the frames.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/node.h"
#include "platform/ui/key_dispatcher.h"
#include "src/app/platform_tool.h"
#include "src/config.h"

namespace app {

struct StartOptions {
    PlatformKind platform = PlatformKind::Desktop;
    // Folder for files the client writes; "" keeps the one already set.
    std::string writablePath;
    // Folder that holds the packaged "res/" and "src/"; "" is the working folder.
    std::string resourceRoot;
    config::TestServerSettings servers;
    // Base address of the resource download on phones (a setting).
    std::string downloadUrl = "http://127.0.0.1:8081/res/";
    // The desktop's download address, given only by a test run (--download-url); the
    // desktop has none otherwise.
    std::string testDownloadUrl;
    // The host bridge; null gives the desktop bridge.
    std::shared_ptr<PlatformBridge> platformTool;
    // Random seed; the clock when unset.
    std::optional<uint64_t> seed;

    // Defaults overridden by CLIENT_SERVER_HOST, CLIENT_SERVER_PORT, CLIENT_BACKEND_HOST,
    // CLIENT_BACKEND_PORT, CLIENT_LOGIN_BACKEND_URL, CLIENT_TEST_LOGIN_KEY and
    // CLIENT_TEST_DEVICE_ID.
    static StartOptions fromEnvironment();
    // Consumes args[i] and its value when it is one of --server-host, --server-port,
    // --backend-host, --backend-port, --login-backend-url, --test-login-key and
    // --test-device-id (the value after a space; "--flag=value" is split before).
    // Taken moves `i` past the value; Bad sets `error` naming the flag, value and why.
    enum class Flag { NotMine, Taken, Bad };
    Flag takeFlag(const std::vector<std::string>& args, size_t& i, std::string* error);
    // One line per flag that takeFlag knows, in both forms.
    static const char* usage();
};

// A crash reporter, when one is present, receives every script error with its trace.
using CrashReporter = std::function<void(std::string_view message, std::string_view trace)>;
void setCrashReporter(CrashReporter reporter);

class MyApp : public plat::Node {
public:
    explicit MyApp(const StartOptions& options);
    ~MyApp() override;
    // Registers the key-release listener (once the object is shared).
    void listenKeys();
    void onKeyReleased(plat::KeyCode key);
    void run();

private:
    void setupSearchPaths();
    void wireHostCallbacks();
    StartOptions mOptions;
    int mKeyListener = 0;
    plat::ScenePtr mUpdateScene;
};

// Builds everything and enters the first scene; the director is left running.
// Safe to call again (tests): the previous application object is dropped first.
std::shared_ptr<MyApp> startApplication(const StartOptions& options);
std::shared_ptr<MyApp> currentApp();

// Loads a screen module by name: in a desktop debug run a fresh instance is made on
// every load, so an edited screen is picked up without a restart.
using ModuleFactory = std::function<std::shared_ptr<void>()>;
std::shared_ptr<void> require_ex(const std::string& name, const ModuleFactory& make);
void resetRequireCache();

}  // namespace app
