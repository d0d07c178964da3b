/*
 * Boots the application headlessly through startApplication and checks what it leaves behind:
 * search paths, configuration, key handling, host callbacks, module reloading, error reporting and
 * server flags. The StartUp fixture points the resource root at a folder under the writable path
 * and clears the process-wide registry, hooks, tables and client around its tests. A test changes
 * the options first and starts afterwards, because start-up works from them. HostCallbacks adds a
 * started Android app with a game in progress, so a callback's effect shows as a difference from
 * that state. The flag tests need no app and call StartOptions directly.
 */
#include "src/app/startup/my_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/user_default.h"
#include "platform/ui/text.h"
#include "src/app/game.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/scene_registry.h"
#include "src/app/user_config.h"
#include "tests/support/placeholder_scene.h"
#include "tests/support/platform/headless_app.h"

namespace app {
namespace {

// Plays the SDK side of a phone. Requests that would leave the app are kept as short words in
// calls, in order, so a test can count them. The account and token are fixed so that a login can
// be compared with them, and platform() answers whatever kind the constructor was given.
class SimulatedHost : public PlatformBridge {
public:
    explicit SimulatedHost(PlatformKind k) : kind(k) {}
    PlatformKind platform() const override { return kind; }
    void doSdkExit() override { calls.push_back("exit"); }
    void doSdkReLogin() override { calls.push_back("relogin"); }
    std::string getAccount() const override { return "player1"; }
    std::string getToken() const override { return "tok1"; }
    void setPlatfromListener() override { calls.push_back("listener"); }
    PlatformKind kind;
    std::vector<std::string> calls;
};

class StartUp : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        clearSceneRegistry();
        // The hooks, the registry and G_ outlive a test in this process, so they are put back to
        // empty here as well as cleaned up afterwards.
        gameHooks() = GameHooks();
        G_.clear();
        resetRequireCache();
        root = writablePath() + "pkg/";
        options.resourceRoot = root;
        // A fixed seed keeps the draws of a run repeatable; the test of unseeded starts resets it.
        options.seed = 7;
    }
    // Handlers set by a test may capture its locals by reference, and those are gone by now. The
    // crash reporter in particular is dropped only here, so this has to happen before the base
    // class shuts the app down.
    void TearDown() override {
        destroyNetClient();
        clearSceneRegistry();
        PlatformTool.reset();
        UserConfig.reset();
        plat::log::setSink(nullptr);
        plat::log::setErrorHandler(nullptr);
        setCrashReporter(nullptr);
        HeadlessApp::TearDown();
    }
    void writeFile(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << text;
    }
    // Steps a frame before looking, so a scene change requested just before has been carried out.
    // With no running scene the result is an empty name, which fails a comparison instead of
    // crashing.
    std::string runningName() {
        step();
        auto s = director().getRunningScene();
        return s ? s->getName() : "";
    }
    // Records the key events raised on the bus.
    std::vector<std::string> watchKeys() {
        createNetClient();
        // keys is a member and would otherwise carry the presses of an earlier round into the next
        // comparison. The results are read from there, not from the return value.
        keys.clear();
        NetClient->addEventListener(EVENT_KEYBOARD_PASSED, [this](const plat::Value& ev) {
            keys.push_back(ev.get("key").toString());
        });
        return {};
    }
    std::string root;
    StartOptions options;
    std::vector<std::string> keys;
};

// The same file name is placed in three folders with different contents, so the text read back
// tells which folder won. The first match in the search order is used: Brevant/res/ comes before
// Brevant/, which comes before the packaged res/. only.png exists in nds/ alone and is reached by
// falling through to the last entry.
TEST_F(StartUp, HotUpdatedFilesWinAndDownloadsComeLast) {
    const std::string w = writablePath();
    writeFile(root + "res/ui.png", "packaged");
    writeFile(w + "Brevant/ui.png", "brevant");
    writeFile(w + "Brevant/res/ui.png", "hot");
    writeFile(w + "nds/only.png", "download");
    startApplication(options);
    auto& fu = plat::FileUtils::instance();
    EXPECT_EQ(fu.getStringFromFile("ui.png"), "hot");
    EXPECT_EQ(fu.getStringFromFile("only.png"), "download");
    // The whole list is compared, so a folder that is added, lost or swapped fails here even if
    // the two lookups above still succeed.
    const std::vector<std::string> expected = {
        w + "Brevant/res/", w + "Brevant/src/", w + "Brevant/", root + "res/", root + "src/",
        root + "res-android/", root + "net-android/", w + "nds/"};
    EXPECT_EQ(fu.getSearchPaths(), expected);
}

// Every device starts with its clock at 0: draws seeded from it would offer every new
// player the same role name.
TEST_F(StartUp, WithoutASeedEachStartDrawsItsOwnNumbers) {
    // Constructing MyApp is enough to seed the generator; nothing is started. Four draws from a
    // range of 2^30 make an accidental match between two unseeded runs practically impossible, so
    // the inequality below is not a matter of luck.
    auto draws = [&] {
        auto app = std::make_shared<MyApp>(options);
        std::vector<int> out;
        for (int i = 0; i < 4; ++i) out.push_back(plat::Random::instance().range(0, 1 << 30));
        return out;
    };
    EXPECT_EQ(draws(), draws()) << "a given seed repeats its draws";
    options.seed.reset();
    EXPECT_NE(draws(), draws());
}

// Counterpart of the desktop order above, where res-android/ and net-android/ are listed. The
// check looks for the word anywhere in a path, so it also relies on the writable path not
// containing it.
TEST_F(StartUp, PhoneSearchPathHasNoDesktopFolders) {
    options.platform = PlatformKind::Android;
    options.platformTool = std::make_shared<SimulatedHost>(PlatformKind::Android);
    startApplication(options);
    auto paths = plat::FileUtils::instance().getSearchPaths();
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.back(), writablePath() + "nds/");
    for (const auto& p : paths) EXPECT_EQ(p.find("android"), std::string::npos) << p;
}

TEST_F(StartUp, DesktopConfigurationAndPlaceholderScene) {
    options.servers.serverHost = "10.1.2.3";
    options.servers.serverPort = 7100;
    startApplication(options);
    EXPECT_EQ(config::DEBUG, 1);
    EXPECT_TRUE(config::CONFIG_TEST_MODE);
    EXPECT_EQ(config::CONFIG_FPS, 40);
    EXPECT_EQ(config::CONFIG_SCREEN_AUTOSCALE, "FIXED_WIDTH");
    EXPECT_EQ(config::GAME_TEST_SERVERS.at1(1).get("socket"), plat::Value("10.1.2.3:7100"));
    EXPECT_EQ(config::GAME_TEST_SERVERS.at1(1).get("loginCallback"),
              plat::Value("http://127.0.0.1:18080/hvlogin.php"));
    EXPECT_FALSE(MAIN_IS_IN_GAME);
    ASSERT_TRUE(UserConfig);
    EXPECT_EQ(G_["GroupType"], 2);  // settings loaded and mirrored
    // Start-up alone must leave a saved copy of the settings; the test stores nothing itself.
    EXPECT_NE(plat::UserDefault::instance().getStringForKey("userconf"), "");
    step();
    // The real update scene is the first one (on the desktop the login follows it).
    auto scene = director().getRunningScene();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->getName(), "SceneUpdate");
    // A placeholder can carry the same name, so the kind and the missing placeholder text are what
    // prove that the real scene runs.
    EXPECT_STREQ(scene->kindName(), "SceneUpdate");
    EXPECT_FALSE(scene->getChildByName("placeholder_text"));
}

TEST_F(StartUp, AutoscaleFollowsTheDesignRatio) {
    config::DESIGN_WIDTH = 1500;
    config::DESIGN_HEIGHT = 1000;  // 1.5
    EXPECT_EQ(config::get_autoscale(), "FIXED_HEIGHT");
    // 1500 / 1200 is 1.25, so the switch between the two modes lies above 1.25 and no higher than
    // 1.5.
    config::DESIGN_HEIGHT = 1200;
    EXPECT_EQ(config::get_autoscale(), "FIXED_WIDTH");
}

// Each key reaches the bus on the platforms listed, but only the back key on Android also asks the
// host to exit. The menu key on the same platform shows that the request depends on the key and
// not just on the platform.
TEST_F(StartUp, BackAndMenuKeys) {
    struct Case { PlatformKind kind; plat::KeyCode key; std::string raised; bool exitAsked; };
    const Case cases[] = {
        {PlatformKind::Desktop, plat::KeyCode::KEY_BACK, "back", false},
        {PlatformKind::Ios, plat::KeyCode::KEY_BACK, "back", false},
        {PlatformKind::Android, plat::KeyCode::KEY_BACK, "back", true},
        {PlatformKind::Android, plat::KeyCode::KEY_MENU, "menu", false},
    };
    for (const auto& c : cases) {
        // A new host for each round starts with an empty call list, so the count of exits belongs
        // to this case alone.
        auto host = std::make_shared<SimulatedHost>(c.kind);
        options.platform = c.kind;
        options.platformTool = host;
        startApplication(options);
        watchKeys();
        plat::KeyDispatcher::instance().dispatchKey(c.key);
        EXPECT_EQ(keys, std::vector<std::string>{c.raised});
        EXPECT_EQ(std::count(host->calls.begin(), host->calls.end(), "exit"), c.exitAsked ? 1 : 0);
        // Takes this round's listener away with the client, so the next round's press is recorded
        // by one listener only.
        destroyNetClient();
    }
}

TEST_F(StartUp, KeysBeforeTheBusExistsRaiseNothingButStillAskTheHost) {
    auto host = std::make_shared<SimulatedHost>(PlatformKind::Android);
    options.platform = PlatformKind::Android;
    options.platformTool = host;
    startApplication(options);
    // Puts the started app into the state without a bus. The key handler has to cope with the
    // missing client and still go on to the host.
    destroyNetClient();
    plat::KeyDispatcher::instance().dispatchKey(plat::KeyCode::KEY_BACK);
    EXPECT_EQ(std::count(host->calls.begin(), host->calls.end(), "exit"), 1);
}

class HostCallbacks : public StartUp {
protected:
    void SetUp() override {
        StartUp::SetUp();
        host = std::make_shared<SimulatedHost>(PlatformKind::Android);
        options.platform = PlatformKind::Android;
        options.platformTool = host;
        // These are the scenes the callbacks lead to, replaced by placeholders so that arriving
        // there needs none of their real content. SceneUpdate is left out and still comes up as
        // the first scene.
        for (const char* name : {"SceneNotice", "SceneLogin", "SceneWaiting"})
            registerScene(name, [name] { return test::makePlaceholderScene(name, name); });
        startApplication(options);
        // Notes which sheet was asked for and reports it loaded at once, so a scene change that
        // waits for its sheet goes ahead without any real loading.
        gameHooks().asyncLoadFrames = [this](const std::string& sheet, std::function<void()> done) {
            sheets.push_back(sheet);
            done();
        };
        createNetClient();
        // The listener does nothing; whether it is still registered afterwards tells if a callback
        // cleared the bus. The values below are set to something other than their reset state for
        // the same reason.
        NetClient->addEventListener("EVENT_PROBE", [](const plat::Value&) {});
        MAIN_IS_IN_GAME = true;
        game.serverIP = "10.0.0.1";
        game.chrName = "hero";
    }
    std::shared_ptr<SimulatedHost> host;
    std::vector<std::string> sheets;
};

TEST_F(HostCallbacks, ListenerIsRegisteredOnPhones) {
    EXPECT_EQ(std::count(host->calls.begin(), host->calls.end(), "listener"), 1);
    EXPECT_EQ(runningName(), "SceneUpdate");
}

// The host's getAccount() ends up in gameKey and its getToken() in loginKey, then the notice sheet
// is loaded and its scene entered.
TEST_F(HostCallbacks, LoginTakesTheHostAccount) {
    host->onLogin();
    EXPECT_EQ(game.gameKey, "player1");
    EXPECT_EQ(game.loginKey, "tok1");
    EXPECT_EQ(sheets, std::vector<std::string>{"uipic/SceneNotice"});
    EXPECT_EQ(runningName(), "SceneNotice");
}

// The full reset: the in-game flag, server address, character name and bus listeners all go. The
// sheet loaded is the one of the server selection although the scene entered is the login.
TEST_F(HostCallbacks, LogoutResetsEverything) {
    host->onLogout();
    EXPECT_FALSE(MAIN_IS_IN_GAME);
    EXPECT_EQ(game.serverIP, "");
    EXPECT_EQ(game.chrName, "");
    EXPECT_FALSE(NetClient->hasEventListener("EVENT_PROBE"));
    EXPECT_EQ(sheets, std::vector<std::string>{"uipic/SceneSelectServer"});
    EXPECT_EQ(runningName(), "SceneLogin");
}

// Ends in the same scene as a logout, but the flag, the game data and the listeners must survive.
TEST_F(HostCallbacks, ChangeAccountOnlyReturnsToLogin) {
    host->onChangeAccount();
    EXPECT_TRUE(MAIN_IS_IN_GAME);
    EXPECT_EQ(game.serverIP, "10.0.0.1");
    EXPECT_EQ(game.chrName, "hero");
    EXPECT_TRUE(NetClient->hasEventListener("EVENT_PROBE"));
    EXPECT_EQ(runningName(), "SceneLogin");
}

TEST_F(HostCallbacks, SessionInvalidCleansAndWaits) {
    host->onSessionInvalid();
    EXPECT_FALSE(NetClient->hasEventListener("EVENT_PROBE"));
    EXPECT_EQ(game.serverIP, "10.0.0.1");  // only cleanGame, no resets
    EXPECT_TRUE(sheets.empty());
    EXPECT_EQ(runningName(), "SceneWaiting");
}

TEST_F(StartUp, RequireExReloadsOnlyInADesktopDebugRun) {
    struct Case { PlatformKind kind; int runs; bool reloadLine; };
    const Case cases[] = {{PlatformKind::Desktop, 2, true}, {PlatformKind::Android, 1, false}};
    for (const auto& c : cases) {
        options.platform = c.kind;
        options.platformTool = std::make_shared<SimulatedHost>(c.kind);
        startApplication(options);
        // Without this the Android round would find PanelBag still cached from the desktop round
        // and make it 0 times instead of 1.
        resetRequireCache();
        std::vector<std::string> lines;
        plat::log::setSink([&](std::string_view l) { lines.emplace_back(l); });
        int runs = 0;
        auto make = [&] { ++runs; return std::make_shared<int>(runs); };
        require_ex("PanelBag", make);
        require_ex("PanelBag", make);
        // The sink holds a reference to lines, which ends with this round, so it must be removed
        // before then.
        plat::log::setSink(nullptr);
        EXPECT_EQ(runs, c.runs);
        bool sawReload = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("require_ex module[PanelBag] reload") != std::string::npos;
        });
        EXPECT_EQ(sawReload, c.reloadLine);
    }
}

TEST_F(StartUp, ErrorHookLogsAndReportsAndTheFrameGoesOn) {
    startApplication(options);
    std::vector<std::string> lines;
    std::string reported;
    plat::log::setSink([&](std::string_view l) { lines.emplace_back(l); });
    // Both texts arrive as views, so they are copied into a string that is still valid when the
    // checks run.
    setCrashReporter([&](std::string_view m, std::string_view t) { reported = std::string(m) + "|" + std::string(t); });
    int after = 0;
    // The first job throws and the second only counts. A count of at least 1 after two steps shows
    // that the exception was caught around the job and did not end the frame loop.
    director().getScheduler().schedule([](float) { throw std::runtime_error("boom"); }, 0, 1);
    director().getScheduler().schedule([&](float) { ++after; }, 0, 1);
    step(2);
    plat::log::setSink(nullptr);
    EXPECT_NE(reported.find("boom"), std::string::npos);
    EXPECT_GE(after, 1);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find(std::string(40, '-')) != std::string::npos;
    }));
}

TEST(StartFlags, ServerSettingsFromFlags) {
    StartOptions o;
    const std::vector<std::string> args = {"--server-host", "192.168.1.5", "--headless", "--server-port",
                                           "7002",          "--backend-port", "9000"};
    std::vector<std::string> rest;
    std::string error;
    for (size_t i = 0; i < args.size(); ++i)
        if (o.takeFlag(args, i, &error) == StartOptions::Flag::NotMine) rest.push_back(args[i]);
    EXPECT_EQ(rest, std::vector<std::string>{"--headless"});
    EXPECT_EQ(o.servers.serverHost, "192.168.1.5");
    EXPECT_EQ(o.servers.serverPort, 7002);
    EXPECT_EQ(o.servers.backendPort, 9000);
    EXPECT_EQ(o.servers.backendHost, "127.0.0.1");
}

// A documented flag with a bad value is refused by name, value and why, and the
// setting it names keeps its value.
TEST(StartFlags, BadValuesAreNamed) {
    // The cases cover text that is no number, a port above 65535, a port below 1, an empty value
    // and a flag with nothing after it. The last two have different messages.
    struct Case {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--server-port", "abc"}, "--server-port needs a port number 1 to 65535, not 'abc'"},
        {{"--server-port", "99999"}, "--server-port needs a port number 1 to 65535, not '99999'"},
        {{"--backend-port", "0"}, "--backend-port needs a port number 1 to 65535, not '0'"},
        {{"--server-host", ""}, "--server-host needs a value, not an empty one"},
        {{"--login-backend-url", ""}, "--login-backend-url needs a value, not an empty one"},
        {{"--backend-host"}, "--backend-host needs a value"},
    };
    for (const auto& c : cases) {
        StartOptions o;
        size_t i = 0;
        std::string error;
        EXPECT_EQ(o.takeFlag(c.args, i, &error), StartOptions::Flag::Bad) << c.args[0];
        EXPECT_EQ(error, c.error);
        // The untouched defaults show that a refused value is not stored first and rejected later.
        EXPECT_EQ(o.servers.serverPort, config::TEST_SERVER_GAME_PORT);
        EXPECT_EQ(o.servers.serverHost, "127.0.0.1");
    }
}

}  // namespace
}  // namespace app
