/*
 * Runs SceneLoading frame by frame under the Director and watches its step, its percentage and
 * where it leaves for. The fixture swaps the global scene hooks for counters, so a return to login
 * is counted instead of building a scene. Image loading goes through a replaceable table of
 * loaders, which one test overrides to hold a stage open. The last test feeds small data files
 * through the real stages and looks the records up in BinManager.
 */
#include "src/app/scenes/scene_loading.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/file_utils.h"
#include "platform/native/bin_manager.h"

#include "platform/core/director.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"

using namespace app;

namespace {

class LoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::Director::instance().reset();
        // The loaders are global, so the table is copied before a test replaces one and put back
        // in TearDown. Otherwise a stub that captured a test's locals would outlive them.
        saved = loadingResources();
        createNetClient();
        game.chrName = "战神";
        game.seedName = "seed1";
        // The hooks capture the fixture and must be cleared in TearDown, before it is destroyed.
        gameHooks().showSelectRoleScene = [this] { ++reselects; };
        gameHooks().showLoginScene = [this] { ++relogins; };
    }
    void TearDown() override {
        loadingResources() = saved;
        gameHooks().showSelectRoleScene = nullptr;
        gameHooks().showLoginScene = nullptr;
        plat::Director::instance().reset();
        destroyNetClient();
    }
    LoadingResources saved;
    int reselects = 0, relogins = 0;
};

TEST_F(LoadingTest, MissingFilesCountAsDoneAndAPollWithoutConnectionReturnsToLogin) {
    // Every image and sheet is missing: the default loaders report them done at once.
    auto scene = SceneLoading::create();
    plat::Director::instance().runWithScene(scene);
    double last = 0;
    // The bound of 200 frames turns a preload that hangs into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 200 && !scene->_loaded; ++i) {
        plat::Director::instance().step();
        // The bar may stand still but must not move backwards.
        EXPECT_GE(scene->_percent, last);
        last = scene->_percent;
    }
    ASSERT_TRUE(scene->_loaded);
    EXPECT_EQ(scene->_curStep, 22);
    EXPECT_EQ(reselects, 0);
    // NetClient is not connected: the first poll after the preload returns to login.
    plat::Director::instance().step(2);
    EXPECT_EQ(relogins, 1);
}

TEST_F(LoadingTest, AStageThatNeverReportsHoldsThePreloadButTheBarStillFills) {
    std::function<void()> pending;
    loadingResources().loadImage = [&](const std::string&, std::function<void()> done, const plat::NodeRef&) {
        // Keeps the completion callback without calling it, so the first stage stays open. The bar
        // reaches 100 all the same, which shows that it does not follow the finished stages alone.
        pending = done;
    };
    auto scene = SceneLoading::create();
    plat::Director::instance().runWithScene(scene);
    plat::Director::instance().step(150);
    EXPECT_EQ(scene->_curStep, 0);
    EXPECT_EQ(scene->_percent, 100);
    ASSERT_TRUE(pending);
    pending();
    EXPECT_EQ(scene->_curStep, 1);
}

TEST_F(LoadingTest, AMissingRoleLeavesForLogin) {
    // Cleared before the scene is created, so it starts without a chosen role.
    game.seedName.clear();
    auto scene = SceneLoading::create();
    plat::Director::instance().runWithScene(scene);
    plat::Director::instance().step(3);
    EXPECT_EQ(relogins, 1);
}

// The avatar-data stages must reach the native layer: without them no avatar draws.
TEST_F(LoadingTest, AvatarDataStagesFillTheNativeGroups) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("loading_biz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "biz");
    // The stream is a temporary that closes at the end of the statement, so each file is complete
    // before the loader reads it.
    auto write = [&](const char* name, const char* text) { std::ofstream(dir / "biz" / name) << text; };
    // Each file holds one record with an id of its own, 1 to 8, so a record found later tells
    // which file it came from.
    write("cloth.biz", "BIZ 1\n1 8 8 0 0\n");
    write("npc.biz", "BIZ 1\n2 8 8 0 0\n");
    write("weapon.biz", "BIZ 1\n3 8 8 0 0\n");
    write("wing.biz", "BIZ 1\n4 8 8 0 0\n");
    write("monster.biz", "BIZ 1\n5 8 8 0 0\n");
    write("mondiff.diz", "DIZ 1\n6 8 8 0 0\n");
    write("effect.biz", "BIZ 1\n7 8 8 0 0\n");
    write("effdiff.diz", "DIZ 1\n8 8 8 0 0\n");
    plat::FileUtils::instance().addSearchPath(dir.string() + "/", true);
    // Drops records loaded earlier in the process, which could satisfy the lookups below.
    plat::BinManager::instance().reset();

    auto scene = SceneLoading::create();
    plat::Director::instance().runWithScene(scene);
    for (int i = 0; i < 200 && !scene->_loaded; ++i) plat::Director::instance().step();
    ASSERT_TRUE(scene->_loaded);

    // A later base file of a group replaces the group's records, so only the last base
    // file of each group (and the difference after it) is checked.
    struct Case { int group, id; } cases[] = {{0, 5}, {0, 6}, {1, 3}, {3, 4}, {4, 7}};
    for (auto c : cases)
        EXPECT_TRUE(plat::BinManager::instance().getRecord(c.group, c.id)) << "group " << c.group << " id " << c.id;
    // Both singletons outlive the test, so the search path and records are dropped before the
    // folder is deleted.
    plat::FileUtils::instance().reset();
    plat::BinManager::instance().reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
