// The main role's avatar handle: taken from the ghost manager on every refresh, so it
// follows the avatar coming and going instead of dangling.
#include "src/app/world/main_role_services.h"

#include "platform/native/ghost_manager.h"

#include "tests/app/net/item_fixture.h"

using namespace itemtest;
namespace C = app::Const;

namespace {

class MainRoleSeam : public ItemTest {};

TEST_F(MainRoleSeam, UpdateAttrCopiesTheAvatarsIdTileAndJob) {
    EXPECT_EQ(app::MainRole->updateAttr(), nullptr);
    avatar(C::JOB_DS);
    ASSERT_NE(app::MainRole->updateAttr(), nullptr);
    EXPECT_EQ(app::MainRole->mID, 7);
    EXPECT_EQ(app::MainRole->mX, 2);
    EXPECT_EQ(app::MainRole->mY, 2);
    EXPECT_EQ(app::MainRole->mJob, C::JOB_DS);
    plat::CCGhostManager::instance().remAllPixesGhost();  // the avatar is gone
    EXPECT_EQ(app::MainRole->updateAttr(), nullptr);
    EXPECT_EQ(app::MainRole->_mainAvatar, nullptr);
    // The relogin reset reaches the controller through the game hooks.
    app::MainRole->_targetNPCName = "老兵";
    app::gameHooks().mainRoleInitVar();
    EXPECT_EQ(app::MainRole->_targetNPCName, "");
}

}  // namespace
