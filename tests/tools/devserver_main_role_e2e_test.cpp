// The main role against the local test server's world, end to end and frame by frame on
// the virtual clock: the shipped hang-up scenario's walk order takes the role from the
// town into the field, where hang-up kills a monster, picks up its drop into the bag and
// drinks a potion once the monsters' blows bring HP low. The server runs in this process
// and is pumped between frames, so the world never runs ahead of the client.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/file_utils.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "src/app/net/net_client.h"
#include "src/app/scene_registry.h"
#include "src/app/startup/my_app.h"
#include "src/app/platform_tool.h"
#include "src/app/world/main_role.h"
#include "src/config.h"
#include "tests/support/app_fixture.h"
#include "tools/devserver/game_server.h"
#include "tools/devserver/items_feature.h"
#include "tools/devserver/scenario.h"
#include "tools/devserver/world.h"
#include "tools/devserver/world_feature.h"

using namespace app;
namespace w = plat::world;
using testsupport::FakeLoginBackend;

namespace {

constexpr int kHpPotion = 20001001, kOre = 40001001;

class MainRoleOnTheDevserver : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        devserver::WorldFeature::resourceRoot() = std::string(SOURCE_ROOT) + "/res";
        world = std::make_unique<devserver::World>();
        worldFeature = static_cast<devserver::WorldFeature*>(world->feature("world"));
        items = static_cast<devserver::ItemsFeature*>(world->feature("items"));
        ASSERT_TRUE(worldFeature && worldFeature->ready() && items);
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
    }
    void TearDown() override {
        server.reset();
        world.reset();
        devserver::WorldFeature::resourceRoot() = "res";
        clearSceneRegistry();
        resetRequireCache();
        AppFixture::TearDown();
    }

    // One frame at a time, the server first, on the client's clock.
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

    void enterTheWorld(const std::string& account) {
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
    long long ownHp() {
        const plat::NetGhost* own = plat::NetCC::instance().getMainGhost();
        return own ? own->NetAttr(w::net_hp).asInt64() : -1;
    }
    // The server's count of a type in the role's bag.
    int inBag(const std::string& role, int type) {
        devserver::ItemsFeature::RoleItems* r = items->roleItems(role);
        int n = 0;
        if (r)
            for (const auto& [pos, item] : r->items)
                if (pos >= 0 && pos < devserver::ItemsFeature::kBagCells && item.mTypeID == type) n += item.mNumber;
        return n;
    }

    std::unique_ptr<devserver::World> world;
    devserver::WorldFeature* worldFeature = nullptr;
    devserver::ItemsFeature* items = nullptr;
    std::unique_ptr<devserver::GameServer> server;
};

TEST_F(MainRoleOnTheDevserver, TheWalkOrderLeadsToHangUpThatKillsPicksUpAndDrinks) {
    std::string why;
    auto scenario = devserver::loadScenario(SOURCE_ROOT "/tools/devserver/scenarios", "auto_fight", &why);
    ASSERT_TRUE(scenario) << why;
    // Above the potion mark (60 %), so the monsters' blows bring it there during the fight.
    scenario->hp = 130;
    ASSERT_TRUE(worldFeature->addScenario(*scenario));
    const std::string role = scenario->role.name;
    ASSERT_EQ(world->addRole("hunter_e2e", scenario->role), 100);
    enterTheWorld("hunter_e2e");
    ASSERT_TRUE(MainRole);

    // The order arrives with the town: the role walks over the link tile into the field
    // and starts hang-up on arriving at the hunting ground.
    ASSERT_TRUE(pumpWorld([&] { return mapId() == "v002"; }, 2400)) << "still on " << mapId();
    ASSERT_TRUE(pumpWorld([&] { return MainRole->_autoFight; }, 800)) << "hang-up did not start";

    const int potionsBefore = inBag(role, kHpPotion), oreBefore = inBag(role, kOre);
    const int livingBefore = worldFeature->livingMonsters("v002");
    ASSERT_TRUE(pumpWorld([&] { return worldFeature->livingMonsters("v002") < livingBefore; }, 1600))
        << "no monster died";
    // The kill's drop is the role's own: hang-up walks over and picks it into the bag.
    ASSERT_TRUE(pumpWorld([&] { return inBag(role, kHpPotion) > potionsBefore || inBag(role, kOre) > oreBefore; }, 800))
        << "the drop was not picked up";
    EXPECT_TRUE(MainRole->_autoFight) << "hang-up goes on after the pick";

    // Blows bring HP to the mark; a potion from the bag heals the role on the server.
    long long lowest = ownHp();
    bool healed = pumpWorld([&] {
        long long hp = ownHp();
        if (hp < lowest) lowest = hp;
        return lowest <= 120 && hp > lowest;
    }, 2400);
    ASSERT_TRUE(healed) << "hp " << ownHp() << ", lowest " << lowest;
    EXPECT_GT(items->roleItems(role)->hp, 300) << "the server counted a potion";
}

}  // namespace
