/*
 * Drives the main role controller through network messages and NetClient calls, then repeats some
 * of them after the controller is destroyed. The hooks go in after the controller is created, and
 * the controller is destroyed before the base fixture is torn down.
 */
#include <gtest/gtest.h>

#include "src/app/world/game_skills.h"
#include "src/app/world/main_role_link.h"
#include "src/app/world/main_role_services.h"
#include "tests/app/net/in_game_fixture.h"

using app::MainRole;
using app::NetClient;
using plat::ByteArray;

class MainRoleLinkTest : public InGameTest {
protected:
    void SetUp() override {
        InGameTest::SetUp();
        app::createMainRole();
        app::installMainRoleNetHooks();
    }
    void TearDown() override {
        app::destroyMainRole();
        app::gameHooks().clearJoystickFlag = nullptr;
        InGameTest::TearDown();
    }
};

TEST_F(MainRoleLinkTest, HandlersReachTheControllerItsGoneLeavesThemHarmless) {
    enterWorld();
    MainRole->updateAttr();
    EXPECT_EQ(app::own::id(), kSelf);
    deliver(msg::cNotifyGotoEndNotify, [](ByteArray& b) { b.writeString("比奇老兵"); });
    EXPECT_EQ(MainRole->_targetNPCName, "比奇老兵");
    NetClient->Turn(3);
    EXPECT_EQ(MainRole->mDir, 3);
    MainRole->_moveToNearAttack = true;
    app::stopAutoFight();
    EXPECT_FALSE(MainRole->_moveToNearAttack);
    // From here MainRole must not be dereferenced; the message and the turn below only have to
    // pass without it.
    app::destroyMainRole();
    deliver(msg::cNotifyGotoEndNotify, [](ByteArray& b) { b.writeString("x"); });
    NetClient->Turn(2);
    EXPECT_EQ(app::own::id(), kSelf) << "the native layer answers without a controller";
}
