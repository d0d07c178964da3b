// The main role through the network client: its requests as the game server reads them.
#include "src/app/world/main_role.h"
#include "src/app/world/main_role_link.h"
#include "tests/app/net/in_game_fixture.h"

namespace {

using plat::ByteArray;
namespace C = app::Const;

// Creates the role without a fake port, so its requests pass through the network client and are
// checked field by field as the server reads them. The role is destroyed before the base fixture
// takes down the client and world beneath it.
class MainRoleNet : public InGameTest {
protected:
    void SetUp() override {
        InGameTest::SetUp();
        app::createMainRole();
        app::installMainRoleNetHooks();
    }
    void TearDown() override {
        app::destroyMainRole();
        InGameTest::TearDown();
    }
    // Teaches the plain attack with two server messages, its description and then its change. The
    // description is read by position: the type, two strings, 21 integers, eight strings and a
    // last integer. A field left out would shift all those after it.
    void learnPlainAttack() {
        deliver(msg::cNotifySkillDesp, [](ByteArray& b) {
            b.writeInt(C::SKILL_TYPE_YiBanGongJi);
            b.writeString("普通攻击");
            b.writeString("近身攻击一次");
            int ints[21] = {};
            ints[11] = 1;  // reach
            for (int v : ints) b.writeInt(v);
            for (int i = 0; i < 8; ++i) b.writeString("");
            b.writeInt(0);
        });
        deliver(msg::cNotifySkillChange, [](ByteArray& b) {
            for (int v : {C::SKILL_TYPE_YiBanGongJi, 1, 0, 0}) b.writeInt(v);
        });
    }
    // Steps the director and then the role, in the same order as a frame of the game.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            plat::Director::instance().step(1);
            app::MainRole->update();
        }
    }
};

// The monster at (11, 10) is directly right of the player, hence DIR_RIGHT. The skill request then
// carries the skill, the target's tile and its id, which is read as unsigned.
TEST_F(MainRoleNet, HangUpHitsTheMonsterBesideThePlayer) {
    enterWorld("v001", 10, 10);
    connect();
    advanceMs(2000);
    learnPlainAttack();
    world->enterGhost(900, C::GHOST_MONSTER, "狼", 11, 10, {{C::net_hp, 30}});
    // The client turns the avatar toward the target before a plain hit.
    server.expect(msg::cReqTurn, [](ByteArray& b) { EXPECT_EQ(b.readInt(), C::DIR_RIGHT); })
        .expect(msg::cReqUseSkill, [](ByteArray& b) {
        EXPECT_EQ(b.readInt(), C::SKILL_TYPE_YiBanGongJi);
        EXPECT_EQ(b.readInt(), 11);
        EXPECT_EQ(b.readInt(), 10);
        EXPECT_EQ(int(b.readUInt()), 900);
    });
    frames(1);  // the first frame takes the avatar
    app::MainRole->startAutoFight();
    frames(10);
    EXPECT_EQ(app::MainRole->getAimGhostID(), 900);
    serverSawAll();
}

// No monster is in the world, so the request to the cart does not depend on having a target.
TEST_F(MainRoleNet, TheAttackButtonAsksTheEscortCartToStop) {
    enterWorld("v001", 10, 10);
    connect();
    server.expect(msg::cReqPushLuaTable, [](ByteArray& b) {
        EXPECT_EQ(b.readString(), "gui.PanelDart.handlePanelData");
        EXPECT_EQ(b.readString(), "{\"actionid\":\"reqStopAuto\"}");
    });
    app::MainRole->quickAttack();
    serverSawAll();
}

TEST_F(MainRoleNet, SearchModeOnAWanderMapAsksForTheMapsMonsters) {
    enterWorld("v001", 10, 10);
    connect();
    app::game.wanderFight = true;
    server.expect(msg::cReqFindMapGhost, [](ByteArray& b) {
        EXPECT_EQ(b.readString(), "v001");
        EXPECT_EQ(b.readInt(), 10);
    });
    // No frame runs in this test, so updateAttr() is called by hand before _mainAvatar is handed
    // to the callback.
    app::MainRole->updateAttr();
    app::MainRole->_moveAndFinding = true;
    app::MainRole->mainrole_action_start(2, app::MainRole->_mainAvatar);
    serverSawAll();
}

}  // namespace
