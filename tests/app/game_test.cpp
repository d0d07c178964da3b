/*
 * Exercises the game-wide state object: which fields each way out of the world clears or keeps,
 * which sheet and scene follow, and the static helpers for text, colours, directions and time. The
 * main fixture fills the global `game` and replaces the frame loading hook with a recorder; a test
 * then calls an exit and compares the fields, the `sheets` list and the name of the running scene.
 * Game, hooks, scene registry, platform bridge and test flag are all global, so the fixture sets
 * them anew before each of its tests.
 */
#include "src/app/game.h"

#include <gtest/gtest.h>

#include "platform/core/file_utils.h"
#include "platform/native/net_cc.h"
#include "platform/native/sprite_manager.h"
#include "platform/ui/texture_cache.h"
#include "src/app/const.h"
#include "src/app/native_events.h"
#include "src/app/platform_tool.h"
#include "tests/support/desktop_platform_bridge.h"
#include "src/app/scene_registry.h"
#include "src/config.h"
#include "tests/support/placeholder_scene.h"
#include "tests/support/platform/headless_app.h"
#include "tests/support/platform/widget_helpers.h"

namespace app {
namespace {

using namespace Const;

// Stands in for a phone's host: it reports the platform kind it was given and counts the requests,
// so a test can see that the game handed the job over instead of changing the scene itself.
class FakePhone : public PlatformBridge {
public:
    explicit FakePhone(PlatformKind k) : kind(k) {}
    PlatformKind platform() const override { return kind; }
    void doSdkExit() override { ++exits; }
    void doSdkReLogin() override { ++relogins; }
    std::string getAccount() const override { return "acc"; }
    std::string getToken() const override { return "tok"; }
    PlatformKind kind;
    int exits = 0, relogins = 0;
};

class GameFlows : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        // The global outlives a test, so values left by an earlier one are dropped here.
        // fillState() has to run after this line, or its values would be lost.
        game = Game();
        gameHooks() = GameHooks();
        clearSceneRegistry();
        registerScene("SceneLogin", [] { return test::makePlaceholderScene("SceneLogin", "login"); });
        registerScene("SceneSelectRole", [] { return test::makePlaceholderScene("SceneSelectRole", "role"); });
        config::PLATFORM_TEST = false;
        PlatformTool = std::make_shared<test::DesktopPlatformBridge>();
        // Calls `done` before returning, so whatever waits for the sheet goes on within the exit
        // call and no frames need to pass for loading.
        gameHooks().asyncLoadFrames = [this](const std::string& sheet, std::function<void()> done) {
            sheets.push_back(sheet);
            done();
        };
        fillState();
    }
    void TearDown() override {
        PlatformTool.reset();
        // The loading hook captures this fixture, so it must be gone before the fixture is
        // destroyed.
        gameHooks() = GameHooks();
        clearSceneRegistry();
        HeadlessApp::TearDown();
    }
    // Gives the fields values that differ from a fresh Game, so that a field kept and a field
    // reset can be told apart after an exit.
    void fillState() {
        game.gameKey = "key";
        game.gameTicket = "ticket";
        game.loginKey = "token";
        game.accountId = "acc1";
        game.ClockTick = 77;
        game.serverIP = "10.0.0.1";
        game.serverPort = 7001;
        game.zoneId = "3";
        game.zoneName = "三区";
        game.giftUrl = "http://gift";
        game.renameUrl = "http://rename";
        game.chrName = "hero";
        game.seedName = "seed";
        game.bagFullFlag = true;
        // One resource is wanted and then marked as arrived, so both containers have something to
        // lose when the relogin test expects them empty.
        game.setNeedLoadRes({{"a.png", 1, std::string(64, '0')}});
        game.markLoadResArrived("a.png");
        game.aimPos = CellPos{3, 4};
        MAIN_IS_IN_GAME = true;
    }
    // Steps once before reading, so that a scene change asked for by the exit can take effect. An
    // empty result means either no scene or a scene without a name.
    std::string runningName() {
        step();
        auto s = director().getRunningScene();
        return s ? s->getName() : "";
    }
    std::vector<std::string> sheets;
};

// The line runs between what belongs to the chosen server or role, which goes, and the login
// credentials, account and clock tick, which stay. The two addresses become unset, not empty
// strings.
TEST_F(GameFlows, ReloginResetsServerAndRoleButKeepsAccount) {
    game.ExitToRelogin();
    EXPECT_FALSE(MAIN_IS_IN_GAME);
    EXPECT_EQ(game.serverIP, "");
    EXPECT_EQ(game.serverPort, 0);
    EXPECT_EQ(game.zoneId, "");
    EXPECT_EQ(game.zoneName, "");
    EXPECT_FALSE(game.giftUrl);
    EXPECT_FALSE(game.renameUrl);
    EXPECT_EQ(game.chrName, "");
    EXPECT_TRUE(game.needLoadRes.empty());
    EXPECT_TRUE(game.loadResArrived.empty());
    EXPECT_FALSE(game.aimPos);
    EXPECT_EQ(game.gameKey, "key");
    EXPECT_EQ(game.gameTicket, "ticket");
    EXPECT_EQ(game.loginKey, "token");
    EXPECT_EQ(game.accountId, "acc1");
    EXPECT_EQ(game.ClockTick, 77);
    EXPECT_EQ(sheets, std::vector<std::string>{"uipic/SceneSelectServer"});
    EXPECT_EQ(runningName(), "SceneLogin");
}

// Of the fields checked here only the role name is cleared: the player goes back to pick a role on
// the same server, so its address, port and zone must still be there.
TEST_F(GameFlows, ReselectKeepsTheChosenServer) {
    game.ExitToReSelect();
    EXPECT_FALSE(MAIN_IS_IN_GAME);
    EXPECT_EQ(game.serverIP, "10.0.0.1");
    EXPECT_EQ(game.serverPort, 7001);
    EXPECT_EQ(game.zoneId, "3");
    EXPECT_EQ(game.zoneName, "三区");
    EXPECT_EQ(game.giftUrl, "http://gift");
    EXPECT_EQ(game.renameUrl, "http://rename");
    EXPECT_EQ(game.chrName, "");
    EXPECT_EQ(game.gameTicket, "ticket");
    EXPECT_EQ(game.ClockTick, 77);
    EXPECT_EQ(sheets, std::vector<std::string>{"uipic/SceneSelectRole"});
    EXPECT_EQ(runningName(), "SceneSelectRole");
}

// With the test flag off, as set-up leaves it, an Android bridge gets exactly one relogin request,
// and the game neither loads a sheet nor enters a scene.
TEST_F(GameFlows, ReloginOnAPhoneLeavesTheSceneToTheHost) {
    auto phone = std::make_shared<FakePhone>(PlatformKind::Android);
    PlatformTool = phone;
    game.ExitToRelogin();
    EXPECT_EQ(phone->relogins, 1);
    EXPECT_TRUE(sheets.empty());
    EXPECT_EQ(runningName(), "");  // still the headless empty scene
}

// The test flag outweighs the phone platform: the bridge gets no relogin request and the game
// shows the login scene itself.
TEST_F(GameFlows, ReloginInATestBuildShowsTheSecondSheet) {
    config::PLATFORM_TEST = true;
    auto phone = std::make_shared<FakePhone>(PlatformKind::Android);
    PlatformTool = phone;
    game.ExitToRelogin2();
    config::PLATFORM_TEST = false;
    EXPECT_EQ(phone->relogins, 0);
    EXPECT_EQ(sheets, std::vector<std::string>{"uipic/SceneSelectServer2"});
    EXPECT_EQ(runningName(), "SceneLogin");
}

// The order is part of the contract: native caches are released before the main role's variables
// are set up again.
TEST_F(GameFlows, CleanGameRunsTheNativeAndMainRoleResets) {
    std::vector<std::string> order;
    gameHooks().releaseNativeCaches = [&] { order.push_back("native"); };
    gameHooks().mainRoleInitVar = [&] { order.push_back("mainrole"); };
    game.cleanGame();
    EXPECT_EQ(order, (std::vector<std::string>{"native", "mainrole"}));
}

// With neither a level hook nor an avatar the answer is false even for level 1. The comparison
// includes equality despite the method's name: level 30 passes 30 and fails 31.
TEST_F(GameFlows, LevelTestWithoutAvatarSaysNo) {
    EXPECT_FALSE(game.MainRoleLevelHigherThen(1));
    gameHooks().mainRoleLevel = [] { return 30; };
    EXPECT_TRUE(game.MainRoleLevelHigherThen(30));
    EXPECT_FALSE(game.MainRoleLevelHigherThen(31));
}

// Without a main-role module the level is read from the shown avatar itself.
TEST_F(GameFlows, LevelTestReadsTheShownAvatar) {
    plat::NetGhost avatar(7);
    avatar.setNetValue(net_level, plat::Value(40));
    nativeWorldHooks().getMainAvatar = [&avatar]() -> const plat::NetGhost* { return &avatar; };
    EXPECT_EQ(game.GetMainRole(), &avatar);
    EXPECT_TRUE(game.MainRoleLevelHigherThen(40));
    EXPECT_FALSE(game.MainRoleLevelHigherThen(41));
    // The hook holds a reference to the local avatar, so it must be cleared before the test ends.
    // The two checks after it then cover the case of no avatar.
    nativeWorldHooks() = {};
    EXPECT_EQ(game.GetMainRole(), nullptr);
    EXPECT_FALSE(game.MainRoleLevelHigherThen(1));
}

// Leaving the world must drop the native sprite sheets even when no one installed a
// release hook.
TEST_F(GameFlows, CleanGameDropsLoadedSheets) {
    plat::testing::writePng(writablePath() + "uipic/world.png", 8, 8);
    plat::testing::writeFile(writablePath() + "uipic/world.atlas", R"({"frames":{"f":{"x":0,"y":0,"w":8,"h":8}}})");
    plat::FileUtils::instance().addSearchPath(writablePath());
    plat::TextureCache::instance().addSearchRoot(writablePath());
    // Asserted first, because the last check would also pass if the sheet had never been loaded.
    ASSERT_TRUE(plat::SpriteManager::instance().loadFrames("uipic/world"));
    ASSERT_TRUE(plat::SpriteManager::instance().isLoaded("uipic/world"));
    game.cleanGame();
    EXPECT_FALSE(plat::SpriteManager::instance().isLoaded("uipic/world"));
}

// Optional fields start unset rather than empty or zero. The unset `initTime` is what makes
// getSkipTime() return 0 before a connection.
TEST(GameInitialValues, FreshTableHoldsTheStartValues) {
    Game g;
    EXPECT_EQ(g.sku, "vekt");
    EXPECT_FALSE(g.loginKey);
    EXPECT_TRUE(g.lastSvr.isNil());
    EXPECT_EQ(g.serverPort, 0);
    EXPECT_EQ(g.isGetLoadAwarded, 0);
    EXPECT_FALSE(g.initTime);
}

// Complete tags are removed and counted, then leftover brackets are dropped without counting. In
// "<<b>>" the tag "<b>" counts as 1 and the remaining "<>" is just stray brackets, so the text is
// empty and the count stays 1. The last case, a '<' that is never closed before 100000 letters,
// checks that long input is handled too.
TEST(ClearHtmlText, StripsTagsAndStrayBrackets) {
    struct Case { std::string in, out; int count; };
    const Case cases[] = {
        {"<font color='#ff0000'>A</font>B", "AB", 2},
        {"a<b", "ab", 0},
        {"<<b>>", "", 1},
        {"plain", "plain", 0},
        {"<a<b>c", "ac", 1},      // a tag opens at the last '<' before its '>'
        {"<a>>b<c", "bc", 1},     // stray brackets after a tag and at the end
        {"x<\n>y", "xy", 1},      // a tag may span lines
        {"<" + std::string(100000, 'a'), std::string(100000, 'a'), 0},
    };
    for (const auto& c : cases) {
        auto [text, n] = Game::clearHtmlText(c.in);
        EXPECT_EQ(text, c.out) << c.in;
        EXPECT_EQ(n, c.count) << c.in;
    }
}

// The integer holds red, green and blue from high to low byte: 0xff0a00 gives 255, 10, 0. The
// four-channel forms add full opacity, and the float form scales 255 to 1.
TEST(Colours, IntegersBecomeEngineColours) {
    EXPECT_EQ(Game::getColor(0xff0a00), plat::Color3B(255, 10, 0));
    EXPECT_EQ(Game::getColor(0x36de00), plat::Color3B(54, 222, 0));
    EXPECT_EQ(Game::getColor(0x7f123456), plat::Color3B(0x12, 0x34, 0x56));  // high bits ignored
    EXPECT_EQ(Game::getColor4(0x010203), plat::Color4B(1, 2, 3, 255));
    EXPECT_EQ(Game::getColor4f(0xffffff), (Color4F{1, 1, 1, 1}));
    EXPECT_EQ(Game::getColor4f(0), (Color4F{0, 0, 0, 1}));
    plat::Color3B c(10, 20, 30);
    EXPECT_EQ(Game::c3b_to_c4b(c, 150), plat::Color4B(10, 20, 30, 150));
    EXPECT_EQ(Game::c3b_to_c4b(c), plat::Color4B(10, 20, 30, 255));
    // An opacity given as text is not converted; it counts as missing and gives 255.
    EXPECT_EQ(Game::c3b_to_c4b(c, "150"), plat::Color4B(10, 20, 30, 255));
}

// Map rows grow downwards and pixels upwards, so the two functions mirror each other vertically.
// From (10,10) to (12,11) the angle is atan(1/2), about 26.6 degrees, which is already diagonal;
// to (13,11) it is atan(1/3), about 18.4, still plain right. The same cell has a direction here,
// although getAngle() has none for it.
TEST(Directions, SectorsOnMapAndPixels) {
    struct Case { plat::Vec2 to; int logic; int pixel; };
    const plat::Vec2 from(10, 10);
    const Case cases[] = {
        {{10, 10}, DIR_UP, DIR_DOWN},             // same cell
        {{10, 12}, DIR_DOWN, DIR_UP},             // straight below on the map
        {{12, 11}, DIR_DOWN_RIGHT, DIR_UP_RIGHT}, // about 26.6 degrees
        {{13, 11}, DIR_RIGHT, DIR_RIGHT},         // about 18.4
        {{13, 9}, DIR_RIGHT, DIR_RIGHT},          // about 341.6
        {{8, 10}, DIR_LEFT, DIR_LEFT},
        {{10, 7}, DIR_UP, DIR_DOWN},
        {{7, 7}, DIR_UP_LEFT, DIR_DOWN_LEFT},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Game::getLogicDirection(from, c.to), c.logic) << c.to.x << "," << c.to.y;
        EXPECT_EQ(Game::getPixesDirection(from, c.to), c.pixel) << c.to.x << "," << c.to.y;
    }
    EXPECT_EQ(*Game::getAngle({0, 0}, {0, 5}), 90.0);
    EXPECT_EQ(*Game::getAngle({0, 0}, {0, -5}), 270.0);
    EXPECT_EQ(*Game::getAngle({0, 0}, {5, 0}), 0.0);
    // Two equal points have no angle, so the result is empty and a caller must test it before
    // dereferencing.
    EXPECT_FALSE(Game::getAngle({1, 1}, {1, 1}));
}

// A diagonal step moves the full distance on both axes: 3 up-left from (10,10) is (7,7).
// Directions 8 and -1 give no cell.
TEST(Directions, StepsFromACell) {
    EXPECT_EQ(Game::getDirectionPoint(DIR_UP_LEFT, 3, 10, 10), (CellPos{7, 7}));
    EXPECT_EQ(Game::getDirectionPoint(DIR_DOWN_RIGHT, 2, 10, 10), (CellPos{12, 12}));
    EXPECT_EQ(Game::getDirectionPoint(DIR_UP, 2, 10, 10), (CellPos{10, 8}));
    EXPECT_FALSE(Game::getDirectionPoint(8, 1, 0, 0));
    EXPECT_FALSE(Game::getDirectionPoint(-1, 1, 0, 0));
}

class GameClock : public plat::test::HeadlessApp {};

// advance() takes seconds while the game clock counts milliseconds. `initTime` is taken at 1000,
// so two seconds later the skip time is 2000 and the clock itself reads 3000.
TEST_F(GameClock, SkipTimeCountsFromTheLastConnection) {
    Game g;
    advance(1.0);
    EXPECT_EQ(g.getSkipTime(), 0);
    g.initTime = Game::getTime();
    advance(2.0);
    EXPECT_NEAR(g.getSkipTime(), 2000, 1);
    EXPECT_NEAR(Game::getTime(), 3000, 1);
}

}  // namespace
}  // namespace app
