// The client in the local test server's world, end to end: the road in through the
// real widgets, the town with its NPC, a walk of more than twenty tiles onto the link
// tile into the field, its monsters, a fight until one dies (the experience arrives) and
// its drop on the ground. The server runs in this process and is pumped between frames
// on the same virtual clock, so the world never runs ahead of the client.
#include <gtest/gtest.h>

#include "platform/native/ghost_manager.h"
#include "platform/native/native_game_scene.h"
#include "protocol/message_table.h"
#include "src/app/net/net_client.h"
#include "tests/tools/devserver_client_fixture.h"

using namespace app;
namespace msg = plat::msg;
namespace w = plat::world;

namespace {

int expMessages = 0;
void countExp(NetClientImpl&, plat::ByteArray&) { ++expMessages; }

class WorldOnTheDevserver : public devserver_test::DevserverClientTest {
protected:
    void SetUp() override {
        DevserverClientTest::SetUp();
        devserver::Role role;
        role.name = "行者";
        ASSERT_EQ(world->addRole("walker", role), 100);
        expMessages = 0;
    }

    plat::PixesMainAvatar* me() { return plat::CCGhostManager::instance().getMainAvatar(); }

    void useSkillOn(int target) {
        auto b = NetClientImpl::BuildBA(msg::cReqUseSkill);
        b.writeInt(100);  // the plain attack: every job has it
        b.writeInt(0);
        b.writeInt(0);
        b.writeUInt(uint32_t(target));
        b.writeInt(1);
        b.writeInt(0);
        NetClient->sendMsg(b);
    }
};

TEST_F(WorldOnTheDevserver, WalkIntoTheFieldFightAMonsterAndSeeItsDrop) {
    enterTheWorld("walker");
    // The experience message is counted here while no message group of the client reads it.
    bool counting = !NetClient->NetFunc.handles(msg::cNotifyExpChange) &&
                    NetClient->NetFunc.add(msg::cNotifyExpChange, countExp, "test");
    auto& cc = plat::NetCC::instance();
    ASSERT_TRUE(pumpWorld([&] { return me() != nullptr; }));
    EXPECT_EQ(mapId(), "v001");
    EXPECT_FALSE(cc.getNearGhost(w::GHOST_NPC).empty()) << "the town's NPC";
    EXPECT_TRUE(cc.getNearGhost(w::GHOST_MONSTER).empty());

    // South through the town's gate: the link tile (30, 57) leads into the field.
    ASSERT_TRUE(me()->startAutoMoveToPos(30, 57));
    EXPECT_GE(me()->getAstarPath().getStepList().size(), 20u);
    ASSERT_TRUE(pumpWorld([&] { return mapId() == "v002"; }, 1200)) << "at " << me()->tileX() << "," << me()->tileY();
    ASSERT_TRUE(pumpWorld([&] { return me() && !cc.getNearGhost(w::GHOST_MONSTER).empty(); }));
    EXPECT_EQ(std::make_pair(me()->tileX(), me()->tileY()), std::make_pair(5, 5));

    // The nearest monster, hit until it dies; the role stands in the safe square.
    plat::NetGhost* prey = cc.getNearestGhost(w::GHOST_MONSTER);
    ASSERT_TRUE(prey);
    int preyId = prey->id();
    auto dead = [&] {
        plat::NetGhost* g = cc.getGhostByID(preyId);
        return !g || g->NetAttr(w::net_dead).truthy();
    };
    for (int hit = 0; hit < 10 && !dead(); ++hit) {
        useSkillOn(preyId);
        pumpWorld(dead, 40);  // past the attack's cooldown
    }
    ASSERT_TRUE(dead()) << "hp " << cc.getGhostByID(preyId)->NetAttr(w::net_hp).toString();
    EXPECT_TRUE(pumpWorld([&] { return !cc.getNearGhost(w::GHOST_ITEM).empty(); }, 40)) << "its drop lies on the ground";
    if (counting) { EXPECT_TRUE(pumpWorld([] { return expMessages > 0; }, 40)) << "the experience arrives"; }
    // The drawn world shows them: the drop and the own avatar on the living layer.
    auto* drop = plat::CCGhostManager::instance().getPixesGhostByID(cc.getNearGhost(w::GHOST_ITEM).front());
    ASSERT_TRUE(drop);
    EXPECT_TRUE(drop->getParent());
}

}  // namespace
