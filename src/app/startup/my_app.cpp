/*
 * Brings the client up and keeps the objects that live as long as it does. startApplication loads
 * the settings, chooses the host bridge, fills the globals, installs the hooks, then creates the
 * MyApp and runs it. run sets the search paths, registers screens and scenes and enters the update
 * scene; on a phone, host callbacks then move the player between scenes. Start options are read
 * from the environment or from arguments, and require_ex keeps loaded modules by name.
 */
#include "src/app/startup/my_app.h"

#include <cstdlib>
#include <map>
#include <random>

#include "platform/core/director.h"
#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/system_util.h"
#include "platform/native/download_manager.h"
#include "platform/native/net_cc.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/host_bridge.h"
#include "src/app/manager/platform_center.h"
#include "src/app/native_events.h"
#include "src/app/net/native_net_events.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/scene_registry.h"
#include "src/app/startup/module_reload.h"
#include "src/app/startup/screen_list.h"
#include "src/app/scenes/scene_update.h"
#include "src/app/user_config.h"
#include "src/app/world/plate_hooks.h"
#include "src/app/world/stand_in_names.h"
#include "src/app/world_settings_wiring.h"

namespace app {

namespace {
std::shared_ptr<MyApp> gApp;
CrashReporter gCrashReporter;
std::map<std::string, std::shared_ptr<void>> gModules;

std::optional<int> parsePort(std::string_view text) {
    // Five characters at most keep the number at 99999 or less, so v cannot overflow. 70000 gets
    // through the digit loop and fails the range test; 08080 is read as 8080.
    if (text.empty() || text.size() > 5) return std::nullopt;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v < 1 || v > 65535) return std::nullopt;
    return v;
}

std::string withSlash(std::string p) {
    // An empty path stays empty, so a resource root that is not set gives the relative res/ and
    // not /res/ at the top of the disk.
    if (!p.empty() && p.back() != '/') p += '/';
    return p;
}

void installErrorHook() {
    plat::log::setErrorHandler([](std::string_view what, std::string_view where) {
        const std::string dashes(40, '-');
        plat::log::error(dashes);
        plat::log::error(std::string("LUA ERROR: ").append(what));
        plat::log::error(std::string("traceback: ").append(where));
        if (gCrashReporter) gCrashReporter(what, where);
        plat::log::error(dashes);
    });
}

void raiseKey(const char* key) {
    if (!AppBus) return;  // before the module reload there is no bus
    AppBus->dispatchEvent(EVENT_KEYBOARD_PASSED, {{"key", key}});
}

void loadSheetThenEnter(const std::string& sheet, const std::string& scene) {
    auto& h = gameHooks();
    // The scene name is copied into the callback, since the sheet may finish loading after this
    // function has returned. Without a loader hook the scene is entered at once.
    auto enter = [scene] { enterScene(scene); };
    if (h.asyncLoadFrames) h.asyncLoadFrames(sheet, enter);
    else enter();
}
}  // namespace

// A variable that is unset, empty or not a valid port leaves the default of StartOptions in place.
// Nothing is reported here, while takeFlag returns an error text for a bad value.
StartOptions StartOptions::fromEnvironment() {
    StartOptions o;
    if (const char* v = std::getenv("CLIENT_SERVER_HOST"); v && *v) o.servers.serverHost = v;
    if (const char* v = std::getenv("CLIENT_SERVER_PORT"))
        if (auto p = parsePort(v)) o.servers.serverPort = *p;
    if (const char* v = std::getenv("CLIENT_BACKEND_HOST"); v && *v) o.servers.backendHost = v;
    if (const char* v = std::getenv("CLIENT_BACKEND_PORT"))
        if (auto p = parsePort(v)) o.servers.backendPort = *p;
    if (const char* v = std::getenv("CLIENT_LOGIN_BACKEND_URL"); v && *v) o.servers.loginBackendUrl = v;
    if (const char* v = std::getenv("CLIENT_TEST_LOGIN_KEY"); v && *v) o.servers.testLoginKey = v;
    if (const char* v = std::getenv("CLIENT_TEST_DEVICE_ID"); v && *v) o.servers.testDeviceId = v;
    return o;
}

// On Taken, i has moved on to the value, so a caller's loop step goes to the argument after it. On
// NotMine, i is unchanged and the caller can try the argument elsewhere.
StartOptions::Flag StartOptions::takeFlag(const std::vector<std::string>& args, size_t& i, std::string* error) {
    struct Row {
        const char* flag;
        enum { NonEmpty, Port, Text } kind;
        std::string* text;
        int* port;
    };
    // Each row has one target: text for NonEmpty and Text, port for Port, and the other pointer is
    // null. A Text row accepts an empty value, so an argument can clear a value set earlier.
    const Row rows[] = {
        {"--server-host", Row::NonEmpty, &servers.serverHost, nullptr},
        {"--server-port", Row::Port, nullptr, &servers.serverPort},
        {"--backend-host", Row::NonEmpty, &servers.backendHost, nullptr},
        {"--backend-port", Row::Port, nullptr, &servers.backendPort},
        {"--login-backend-url", Row::NonEmpty, &servers.loginBackendUrl, nullptr},
        {"--test-login-key", Row::Text, &servers.testLoginKey, nullptr},
        {"--test-device-id", Row::Text, &servers.testDeviceId, nullptr},
    };
    const Row* row = nullptr;
    for (const auto& r : rows)
        if (args[i] == r.flag) row = &r;
    if (!row) return Flag::NotMine;
    auto bad = [&](std::string why) {
        if (error) *error = std::move(why);
        return Flag::Bad;
    };
    const std::string flag = row->flag;
    if (i + 1 >= args.size()) return bad(flag + " needs a value");
    const std::string& v = args[++i];
    if (row->kind == Row::Port) {
        auto p = parsePort(v);
        if (!p) return bad(flag + " needs a port number 1 to 65535, not '" + v + "'");
        *row->port = *p;
    } else {
        if (row->kind == Row::NonEmpty && v.empty()) return bad(flag + " needs a value, not an empty one");
        *row->text = v;
    }
    return Flag::Taken;
}

const char* StartOptions::usage() {
    return "  --server-host HOST, --server-host=HOST    game server host (CLIENT_SERVER_HOST)\n"
           "  --server-port N, --server-port=N          game server port (CLIENT_SERVER_PORT)\n"
           "  --backend-host HOST, --backend-host=HOST  login backend host (CLIENT_BACKEND_HOST)\n"
           "  --backend-port N, --backend-port=N        login backend port (CLIENT_BACKEND_PORT)\n"
           "  --login-backend-url URL, --login-backend-url=URL\n"
           "                                            login backend base address (CLIENT_LOGIN_BACKEND_URL)\n"
           "  --test-login-key K, --test-login-key=K    key sent in place of the host's (CLIENT_TEST_LOGIN_KEY)\n"
           "  --test-device-id D, --test-device-id=D    device sent in place of the host's (CLIENT_TEST_DEVICE_ID)\n";
}

void setCrashReporter(CrashReporter reporter) { gCrashReporter = std::move(reporter); }

namespace {
// The clock reads 0 at start-up on every device, so a seed from it gives every player
// the same draws (the same "random" role name, taken by the first of them).
uint64_t freshSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}
}  // namespace

MyApp::MyApp(const StartOptions& options) : mOptions(options) {
    setName("MyApp");
    // The test is whether a seed was given, not its value, so 0 counts as a seed. A fixed seed
    // makes the draws repeat from run to run.
    plat::Random::instance().seed(options.seed ? *options.seed : freshSeed());
}

void MyApp::listenKeys() {
    // Needs the shared owner, so it cannot run in the constructor.
    if (mKeyListener) return;
    // The callback holds a raw this, so the destructor has to remove the listener. The early
    // return above keeps a second call from adding another one, which would handle each key twice.
    mKeyListener = plat::KeyDispatcher::instance().addListener(this, [this](plat::KeyCode k) {
        onKeyReleased(k);
        return false;  // other listeners hear the key too
    });
}

MyApp::~MyApp() {
    if (mKeyListener) plat::KeyDispatcher::instance().removeListener(mKeyListener);
}

void MyApp::onKeyReleased(plat::KeyCode key) {
    if (key == plat::KeyCode::KEY_BACK) {
        plat::log::info("BACK clicked!");
        if (PlatformTool && PlatformTool->platform() == PlatformKind::Android) PlatformTool->doSdkExit();
        raiseKey("back");
    } else if (key == plat::KeyCode::KEY_MENU) {
        plat::log::info("MENU clicked!");
        raiseKey("menu");
    }
}

void MyApp::setupSearchPaths() {
    auto& fu = plat::FileUtils::instance();
    // The resulting search order is the update folder's res, its src, the folder itself, then the
    // packaged res and src, on a desktop the two android folders, and last the nds download
    // folder. A file found early hides one of the same name further down.
    std::string root = withSlash(mOptions.resourceRoot);
    fu.addSearchPath(root + "res/");
    fu.addSearchPath(root + "src/");
    std::string writable = fu.getWritablePath();
    // Each goes in front of the previous one: hot-updated files win over packaged ones.
    for (const char* folder : {"Brevant", "Brevant/src", "Brevant/res"}) fu.addSearchPath(writable + folder + "/", true);
    auto& downloads = plat::DownloadManager::instance();
    if (PlatformTool->isPhone()) {
        downloads.setDownUrl(mOptions.downloadUrl);
    } else {
        fu.addSearchPath(root + "res-android/");
        fu.addSearchPath(root + "net-android/");
        if (!mOptions.testDownloadUrl.empty()) downloads.setDownUrl(mOptions.testDownloadUrl);
    }
    downloads.setSavePath(writable + "nds/");
    fu.addSearchPath(writable + "nds/");
}

void MyApp::wireHostCallbacks() {
    auto tool = PlatformTool;
    tool->setSDKInitCallBack([this](const std::string&) {
        plat::log::info("host initialised");
        // This reads mUpdateScene, so run enters the update scene before it wires the callbacks.
        // For a scene of another type the cast gives null and no update check starts.
        if (auto update = std::dynamic_pointer_cast<SceneUpdate>(mUpdateScene)) update->checkUpdate();
    });
    tool->setSDKLoginCallBack([] {
        if (PlatformTool) {
            game.gameKey = PlatformTool->getAccount();
            game.loginKey = PlatformTool->getToken();
        }
        loadSheetThenEnter("uipic/SceneNotice", "SceneNotice");
    });
    tool->setSDKLoginOutCallBack([] {
        MAIN_IS_IN_GAME = false;
        // The connection is told to close before the game state is wiped, and the login scene is
        // entered only after the state is back at its starting values.
        if (NetClient) NetClient->disconnect();
        game.cleanGame();
        game.initVar();
        game.initSvrVar();
        loadSheetThenEnter("uipic/SceneSelectServer", "SceneLogin");
    });
    tool->setSDKChangeAccount([] { loadSheetThenEnter("uipic/SceneSelectServer", "SceneLogin"); });
    tool->setSDKSessionInvalid([] {
        if (NetClient) NetClient->disconnect();
        game.cleanGame();
        plat::NetCC::instance().reinit();
        enterScene("SceneWaiting");
    });
    tool->setPlatfromListener();
}

void MyApp::run() {
    // The order matters. Files are found through the search paths, so these come first, and
    // enterScene asks for a scene by name, so the registrations come before it.
    setupSearchPaths();
    registerAllScreens();
    registerPregameScenes();
    mUpdateScene = enterScene("SceneUpdate");
    if (PlatformTool->isPhone()) wireHostCallbacks();
}

std::shared_ptr<MyApp> startApplication(const StartOptions& options) {
    // Dropping the old app first lets its destructor take its key listener off before the new app
    // is made, unless someone still holds a pointer from currentApp.
    gApp.reset();
    bool desktop = options.platform == PlatformKind::Desktop;
    config::loadConfig(desktop, options.servers);
    plat::SystemUtil::instance().setDefaultFont(config::FONT_NAME);
    // Has to come before run, since setupSearchPaths builds the update and download folders from
    // this path.
    if (!options.writablePath.empty()) plat::FileUtils::instance().setWritablePath(options.writablePath);

    auto& d = plat::Director::instance();
    d.setDesignResolutionSize(config::CONFIG_SCREEN_WIDTH, config::CONFIG_SCREEN_HEIGHT,
                              config::CONFIG_SCREEN_AUTOSCALE == "FIXED_WIDTH" ? plat::ResolutionPolicy::FIXED_WIDTH
                                                                               : plat::ResolutionPolicy::FIXED_HEIGHT);
    Const::init();

    // setupSearchPaths and run use PlatformTool without a null test, so it has to be set before
    // the app runs.
    PlatformTool = options.platformTool ? options.platformTool
                                        : std::make_shared<HostBridge>(std::make_shared<DesktopHostBackend>());
    // The central backend posts ride on the full bridge; a test's own bridge keeps its place.
    if (std::dynamic_pointer_cast<HostBridge>(PlatformTool)) PlatformCenter::install();
    game = Game();
    wireWorldSettings();
    UserConfig = std::make_unique<UserConfigStore>();
    UserConfig->loadConfig();
    installErrorHook();
    // The native layer calls named handlers from the first frame on.
    installNativeEventHooks();
    installNetEventHooks();
    installSheetLoader();
    installPlatesAndLinks();
    installStandInNames();
    MAIN_IS_IN_GAME = false;

    // gApp is set before run, so code that runs while the first scene is entered can already reach
    // the app through currentApp.
    gApp = std::make_shared<MyApp>(options);
    gApp->onEnter();  // the application node is never in a scene but must hear keys
    gApp->listenKeys();
    gApp->run();
    return gApp;
}

std::shared_ptr<MyApp> currentApp() { return gApp; }

std::shared_ptr<void> require_ex(const std::string& name, const ModuleFactory& make) {
    // With debug on, and on a desktop or before a host is set, every call builds the module
    // afresh. Otherwise the first result is kept and returned again.
    bool reload = config::DEBUG > 0 && (!PlatformTool || PlatformTool->platform() == PlatformKind::Desktop);
    auto it = gModules.find(name);
    if (reload) {
        plat::log::info("require_ex = " + name);
        if (it != gModules.end()) {
            plat::log::info("require_ex module[" + name + "] reload");
            gModules.erase(it);
        }
        it = gModules.end();
    }
    if (it != gModules.end()) return it->second;
    auto module = make ? make() : nullptr;
    // A null result is not stored, so the next call for this name runs its factory again.
    if (module) gModules[name] = module;
    return module;
}

void resetRequireCache() { gModules.clear(); }

}  // namespace app
