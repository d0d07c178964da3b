#include "src/app/scenes/scene_loading.h"

#include <gtest/gtest.h>

#include "platform/core/director.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"

using namespace app;

namespace {

class LoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::Director::instance().reset();
        saved = loadingResources();
        createNetClient();
        game.chrName = "战神";
        game.seedName = "seed1";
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
    for (int i = 0; i < 200 && !scene->_loaded; ++i) {
        plat::Director::instance().step();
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
    game.seedName.clear();
    auto scene = SceneLoading::create();
    plat::Director::instance().runWithScene(scene);
    plat::Director::instance().step(3);
    EXPECT_EQ(relogins, 1);
}

}  // namespace
