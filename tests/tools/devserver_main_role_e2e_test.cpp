// The main role against the local test server's world, end to end and frame by frame on
// the virtual clock: the shipped hang-up scenario's walk order takes the role from the
// town into the field, where hang-up kills a monster, picks up its drop into the bag and
// drinks a potion once the monsters' blows bring HP low. The server runs in this process
// and is pumped between frames, so the world never runs ahead of the client.
#include <gtest/gtest.h>

#include "platform/native/ghost_manager.h"
#include "src/app/net/net_client.h"
#include "src/app/world/main_role.h"
#include "tests/tools/devserver_client_fixture.h"
#include "tools/devserver/items_feature.h"
#include "tools/devserver/scenario.h"

using namespace app;
namespace w = plat::world;

namespace {

constexpr int kHpPotion = 20001001, kOre = 40001001;

class MainRoleOnTheDevserver : public devserver_test::DevserverClientTest {
protected:
    void SetUp() override {
        DevserverClientTest::SetUp();
        items = static_cast<devserver::ItemsFeature*>(world->feature("items"));
        ASSERT_TRUE(items);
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

    // Gives an account the shipped hang-up scenario's role and enters the world with it;
    // answers the role's name.
    std::string enterAsTheHunter(const std::string& account) {
        std::string why;
        auto roles = devserver::loadScenario(SOURCE_ROOT "/tools/devserver/scenarios", "auto_fight", &why);
        EXPECT_TRUE(roles) << why;
        if (!roles) return "";
        auto scenario = &roles->front();
        // Above the potion mark (60 %), so the monsters' blows bring it there during the fight.
        scenario->hp = 130;
        EXPECT_TRUE(worldFeature->addScenario(*scenario));
        EXPECT_EQ(world->addRole(account, scenario->role), 100);
        enterTheWorld(account);
        return scenario->role.name;
    }

    devserver::ItemsFeature* items = nullptr;
};

TEST_F(MainRoleOnTheDevserver, TheWalkOrderLeadsToHangUpThatKillsPicksUpAndDrinks) {
    const std::string role = enterAsTheHunter("hunter_e2e");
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

// Every byte late each way, as on a phone's network: hang-up still walks to its monsters,
// kills them one after another and picks their drops up.
struct Network {
    const char* name;
    double delayMs, jitterMs;
};

class HangUpOverAPhonesNetwork : public MainRoleOnTheDevserver, public ::testing::WithParamInterface<Network> {};

TEST_P(HangUpOverAPhonesNetwork, KillsOneMonsterAfterAnotherAndPicksUpTheDrops) {
    playThroughDelay(GetParam().delayMs, GetParam().jitterMs);
    const std::string role = enterAsTheHunter("hunter_late");
    ASSERT_TRUE(MainRole);
    ASSERT_TRUE(pumpWorld([&] { return mapId() == "v002"; }, 2400)) << "still on " << mapId();
    ASSERT_TRUE(pumpWorld([&] { return MainRole->_autoFight; }, 800)) << "hang-up did not start";

    const int potionsBefore = inBag(role, kHpPotion), oreBefore = inBag(role, kOre);
    int kills = 0, living = worldFeature->livingMonsters("v002");
    auto countKills = [&] {
        int now = worldFeature->livingMonsters("v002");
        if (now < living) kills += living - now;
        living = now;
    };
    // A minute of the clock: without a delay hang-up kills several in it.
    ASSERT_TRUE(pumpWorld([&] {
        countKills();
        return kills >= 2;
    }, 2400)) << kills << " kills";
    EXPECT_TRUE(pumpWorld([&] { return inBag(role, kHpPotion) > potionsBefore || inBag(role, kOre) > oreBefore; }, 1200))
        << "no drop was picked up";
}

INSTANTIATE_TEST_SUITE_P(Delays, HangUpOverAPhonesNetwork,
                         ::testing::Values(Network{"Each300ms", 300, 0}, Network{"Each600msGiveOrTake200", 600, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
