// The client in the local test server's world, end to end: the road in through the
// real widgets, the town with its NPC, a walk of more than twenty tiles onto the link
// tile into the field, its monsters, a fight until one dies (the experience arrives) and
// its drop on the ground. The server runs in this process and is pumped between frames
// on the same virtual clock, so the world never runs ahead of the client.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/file_utils.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/native_game_scene.h"
#include "platform/native/net_cc.h"
#include "protocol/message_table.h"
#include "src/app/net/net_client.h"
#include "src/app/scene_registry.h"
#include "src/app/startup/my_app.h"
#include "src/app/platform_tool.h"
#include "src/config.h"
#include "tests/support/app_fixture.h"
#include "tools/devserver/game_server.h"
#include "tools/devserver/world.h"
#include "tools/devserver/world_feature.h"

using namespace app;
namespace msg = plat::msg;
namespace w = plat::world;
using testsupport::FakeLoginBackend;

namespace {

int expMessages = 0;
void countExp(NetClientImpl&, plat::ByteArray&) { ++expMessages; }

class WorldOnTheDevserver : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        devserver::WorldFeature::resourceRoot() = std::string(SOURCE_ROOT) + "/res";
        world = std::make_unique<devserver::World>();
        devserver::Role role;
        role.name = "行者";
        ASSERT_EQ(world->addRole("walker", role), 100);
        server = std::make_unique<devserver::GameServer>(*world, 0);
        ASSERT_GT(server->port(), 0);
        backend().setAnnc("开服公告|||欢迎###");
        plat::Value servers = plat::Value::list();
        servers.push(backend().serverRecord(1, "一区", "127.0.0.1", server->port()));
        backend().setServers(servers);
        config::TestServerSettings s;
        s.serverPort = server->port();
        s.backendPort = backend().port();
        config::loadConfig(true, s);
        expMessages = 0;
    }
    void TearDown() override {
        server.reset();
        world.reset();
        devserver::WorldFeature::resourceRoot() = "res";
        clearSceneRegistry();
        resetRequireCache();
        AppFixture::TearDown();
    }

    // One frame at a time, the server first: it reads what the client sent last frame,
    // lets its world's time pass and writes; the client reads it in the frame.
    bool pumpWorld(const std::function<bool()>& cond, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            server->pump(director().getClock().millis(), 0);
            if (pumpUntil(cond, 1)) return true;
        }
        return cond();
    }
    bool reach(const std::string& kind) {
        return pumpWorld([&] { return runningKind() == kind; });
    }

    void startAgainstTheDevserver() {
        StartOptions o;
        for (const std::string& flag : {"--server-port=" + std::to_string(server->port()),
                                        "--backend-port=" + std::to_string(backend().port()),
                                        std::string("--test-login-key=key e2e"), std::string("--test-device-id=dev-7")})
            EXPECT_TRUE(o.parseFlag(flag)) << flag;
        o.writablePath = writablePath();
        o.resourceRoot = std::string(SOURCE_ROOT) + "/";
        o.platformTool = PlatformTool;
        o.seed = 1;
        startApplication(o);
    }

    void enterTheWorld(const std::string& account) {
        startAgainstTheDevserver();
        ASSERT_TRUE(reach("SceneLogin"));
        bridge().platform_listener("onLoginZk|{\"user\":\"" + account + "\"}|" +
                                   backend().url(FakeLoginBackend::kLoginPath));
        auto& files = plat::FileUtils::instance();
        ASSERT_TRUE(pumpWorld([&] { return files.isFileExist(writablePath() + "serverList.json"); }));
        ASSERT_TRUE(typeInto("edit_account", account));
        ASSERT_TRUE(typeInto("edit_password", "secret"));
        ASSERT_TRUE(tap("btnTestLogin"));
        ASSERT_TRUE(reach("SceneNotice"));
        ASSERT_TRUE(tap("btn_enter"));
        ASSERT_TRUE(reach("SceneSelectServer"));
        ASSERT_TRUE(tap("btnEnterGame"));
        ASSERT_TRUE(reach("SceneSelectRole")) << runningKind();
        pumpWorld([] { return false; }, 2);
        ASSERT_TRUE(tap("btn_entergame"));
        ASSERT_TRUE(reach("NativeGameScene")) << runningKind();
    }

    std::string mapId() {
        const plat::NetCCMap* m = plat::NetCC::instance().getMap();
        return m ? m->mapId : "";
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

    std::unique_ptr<devserver::World> world;
    std::unique_ptr<devserver::GameServer> server;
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
