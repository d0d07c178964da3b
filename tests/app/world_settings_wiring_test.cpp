/*
 * Checks that a setting written through UserConfigStore reaches the ghosts of a small fake world,
 * and that the native hook finds the own avatar. SetUp wires the global targets first, then makes
 * the store and fills the map with a player, a pet, a monster and a boss. A test changes a setting
 * with setConf and looks straight away at ghost visibility or at the manager's display switches.
 */
#include "src/app/world_settings_wiring.h"

#include <gtest/gtest.h>

#include "platform/native/ghost_manager.h"
#include "src/app/const.h"
#include "src/app/native_events.h"
#include "src/app/platform_tool.h"
#include "src/app/user_config.h"
#include "tests/support/desktop_platform_bridge.h"
#include "tests/support/platform/fake_world.h"
#include "tests/support/platform/headless_app.h"

namespace app {
namespace {

class WorldSettings : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        world = std::make_unique<plat::test::FakeWorld>();
        // Globals left by an earlier test are emptied before wireWorldSettings(); emptying
        // settingsTargets() later would throw the new wiring away.
        G_.clear();
        settingsTargets() = SettingsTargets();
        PlatformTool = std::make_shared<test::DesktopPlatformBridge>();
        wireWorldSettings();
        store = std::make_unique<UserConfigStore>();
        world->enterMap("v001", plat::test::FakeWorld::openGrid(30, 30));
        world->enterSelf(1, 5, 5, {{Const::net_hp, 20000}});
        world->enterGhost(2, Const::GHOST_PLAYER, "bob", 6, 5);
        world->enterGhost(3, Const::GHOST_SLAVE, "pet", 7, 5);
        world->enterGhost(4, Const::GHOST_MONSTER, "deer", 8, 5, {{Const::net_isboss, 0}});
        world->enterGhost(5, Const::GHOST_MONSTER, "king", 9, 5, {{Const::net_isboss, 1}});
    }
    void TearDown() override {
        // The store goes first, while the targets and the world that its settings act on still
        // exist; the world goes before the app beneath it.
        store.reset();
        PlatformTool.reset();
        settingsTargets() = SettingsTargets();
        nativeWorldHooks() = NativeWorldHooks();
        G_.clear();
        world.reset();
        HeadlessApp::TearDown();
    }
    // The result is used without a null check, so the id must be one that SetUp entered.
    static bool shown(int id) { return plat::CCGhostManager::instance().getPixesGhostByID(id)->isVisible(); }
    std::unique_ptr<plat::test::FakeWorld> world;
    std::unique_ptr<UserConfigStore> store;
};

TEST_F(WorldSettings, TheDisplaySwitchesReachTheGhosts) {
    auto& gm = plat::CCGhostManager::instance();
    store->setConf("ShieldAllPlayer", true);
    store->setConf("ShieldPet", true);
    EXPECT_FALSE(shown(2));
    EXPECT_FALSE(shown(3));
    // Switching back must restore a ghost that is already on the map, not just affect those that
    // enter later.
    store->setConf("ShieldAllPlayer", false);
    EXPECT_TRUE(shown(2));
    store->setConf("ShieldWing", true);
    // The one switch set to false among those set to true would expose two settings wired to each
    // other's target.
    store->setConf("ShieldShadow", false);
    store->setConf("ShieldEffect", true);
    store->setConf("ShieldTitle", true);
    store->setConf("ShieldGuild", true);
    const auto& s = gm.displaySwitches();
    EXPECT_TRUE(s.hideWing && !s.hideShadow && s.hideEffect && s.hidePlayerTitle && s.hideGuildPlayer);
}

// Ghosts 4 and 5 differ in net_isboss, 0 against 1, and that attribute decides which one is
// hidden.
TEST_F(WorldSettings, HidingMonstersRunsTheMonsterRuleOverEveryMonster) {
    store->setConf("ShieldMonster", true);
    EXPECT_FALSE(shown(4));
    EXPECT_TRUE(shown(5));  // a boss stays
    store->setConf("ShieldMonster", false);
    EXPECT_TRUE(shown(4));
}

TEST_F(WorldSettings, TheHurtSoundReadsTheOwnAvatar) {
    ASSERT_NE(nativeWorldHooks().getMainAvatar(), nullptr);
    EXPECT_EQ(nativeWorldHooks().getMainAvatar()->id(), 1);
    // The hook has to look the avatar up at each call: a pointer kept from the first call would
    // now refer to a removed ghost instead of giving null.
    plat::CCGhostManager::instance().remAllPixesGhost();
    EXPECT_EQ(nativeWorldHooks().getMainAvatar(), nullptr);
}

}  // namespace
}  // namespace app
