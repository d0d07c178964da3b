// The local test server's in-game features as a client meets them: the enter-game data,
// skill cooldowns and charges, shortcuts kept between logins, collecting and search.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "protocol/message_table.h"
#include "tools/devserver/skills_feature.h"
#include "tools/devserver/world.h"
#include "tools/devserver/world_feature.h"

namespace {

using devserver::Answers;
using devserver::Session;
using devserver::World;
using plat::ByteArray;
namespace msg = plat::msg;

// Checks the in-game features mostly through a Player, which logs in to a World and returns the
// answers rewound, so that `kinds` and `first` can start at the message id. The cooldown test
// instead calls the skill feature's handler itself, with a clock it sets by hand. What should
// survive a login is tested by letting two Players use one World in turn.
ByteArray request(uint16_t id) {
    ByteArray b;
    b.writeShort(id);
    return b;
}

// One connection that logs in and enters a role of `job`.
struct Player {
    // Held by reference, so several Players can share one World while each has its own session.
    World& world;
    Session session{};

    std::vector<ByteArray> send(ByteArray req) {
        req.rewind();
        auto out = world.handle(session, req);
        for (auto& a : out) a.rewind();
        return out;
    }
    // Registers the role, authenticates and enters the game, returning only the answers to the
    // last request. The result of addRole is not looked at, which lets a second Player come back
    // with a name that is already registered.
    std::vector<ByteArray> enter(const std::string& account, const std::string& role, int job) {
        devserver::Role r;
        r.name = role;
        r.job = job;
        world.addRole(account, r);
        ByteArray auth = request(msg::cReqAuthenticate);
        auth.writeInt(101);
        auth.writeString("ticket-" + account);
        auth.writeInt(0);
        auth.writeInt(1);
        auth.writeString("");
        send(std::move(auth));
        std::string seed;
        // The seed is looked up by name because the account may hold the role from an earlier
        // login, and the enter request needs the stored one.
        for (const auto& known : *world.roles(account))
            if (known.name == role) seed = known.seed;
        ByteArray b = request(msg::cReqEnterGame);
        b.writeString(role);
        b.writeString(seed);
        return send(std::move(b));
    }
};

// Counts the answers by message id. Each is rewound after its id is read, so the list can be
// searched again afterwards.
std::map<uint16_t, int> kinds(std::vector<ByteArray>& out) {
    std::map<uint16_t, int> n;
    for (auto& a : out) {
        ++n[uint16_t(a.readUShort())];
        a.rewind();
    }
    return n;
}

// Returns the match with its position just behind the id, ready for its fields, or nullptr. Finish
// reading a match before the next call: a later scan that passes over it reads on from there and
// then rewinds it. The pointer is valid as long as `out` is unchanged.
ByteArray* first(std::vector<ByteArray>& out, uint16_t id) {
    for (auto& a : out) {
        if (a.readUShort() == id) return &a;
        a.rewind();
    }
    return nullptr;
}

// The map data comes from the world, which reads its maps from the source tree.
class DevserverPlayWorld : public ::testing::Test {
protected:
    // The root is a shared setting, so it is set before a test makes its World and put back
    // afterwards.
    void SetUp() override { devserver::WorldFeature::resourceRoot() = std::string(SOURCE_ROOT) + "/res"; }
    void TearDown() override { devserver::WorldFeature::resourceRoot() = "res"; }
};

TEST_F(DevserverPlayWorld, EnterGameSendsTheRolesNumbersSkillsAndMapData) {
    World world;
    Player p{world};
    auto out = p.enter("amy", "法师甲", 101);
    auto n = kinds(out);
    for (uint16_t id : {msg::cNotifyAttributeChange, msg::cNotifyLevelChange, msg::cNotifyGameMoneyChange,
                        msg::cNotifyHPMPChange, msg::cNotifyMapOption, msg::cNotifyMapMonGen,
                        msg::cNotifyStatusDef, msg::cNotifyListBuff, msg::cNotifyLoadShortcut})
        EXPECT_GE(n[id], 1) << plat::messageName(id);
    EXPECT_EQ(n[msg::cNotifySkillDesp], 4);
    EXPECT_EQ(n[msg::cNotifySkillChange], 4);
}

TEST(DevserverPlay, CooldownsAreEnforcedAndChargesArmed) {
    double now = 0;
    // The clock captures `now` by reference; setting the variable moves the feature's time without
    // any waiting.
    auto feature = devserver::makeSkillsFeatureWithClock([&] { return now; });
    std::map<uint16_t, devserver::RequestFn> handlers;
    feature->addRequests(handlers);
    Session s;
    s.account = "bob";
    s.role = "战士乙";
    s.job = 100;
    // The handler gets the body without a message id. Of the six numbers only the skill varies,
    // and the result is the first int of the first answer.
    auto use = [&](int skill) {
        ByteArray b;
        for (int v : {skill, 1, 1, 0, 1, 0}) b.writeInt(v);
        b.rewind();
        Answers out = handlers.at(msg::cReqUseSkill)(s, b);
        out.at(0).rewind();
        EXPECT_EQ(out[0].readUShort(), msg::cResUseSkill);
        return out[0].readInt();
    };
    // The steps share one session and run in order of time. Skill 106, used at 0, is refused at
    // 5000 and accepted at exactly 10000, so the end of a cooldown already counts as ready. Skill
    // 100, used at 10000, is refused at 10500 and accepted at 10800: the refused try did not
    // restart its 800 ms.
    struct Step {
        double at;
        int skill, result;
    } steps[] = {
        {0, 106, 9},      // charge armed
        {5000, 106, 1},   // 10 s cooldown
        {10000, 106, 9},
        {10000, 100, 0},
        {10500, 100, 1},  // 800 ms cooldown
        {10800, 100, 0},
        {10800, 104, 0},  // switch skills have none
        {10800, 104, 0},
        {10800, 401, 2},  // not a warrior's skill
    };
    for (const auto& st : steps) {
        now = st.at;
        EXPECT_EQ(use(st.skill), st.result) << st.skill << " at " << st.at;
    }
}

TEST(DevserverPlay, ShortcutsAndAttackModeOutliveALogin) {
    World world;
    {
        Player p{world};
        p.enter("cat", "道士丙", 102);
        ByteArray save = request(msg::cReqSaveShortcut);
        // Reads as the count 2, then the triples (1,2,501), (17,1,5) and (9,1,20001001). Only the
        // first of them comes back after the next login.
        for (int v : {2, 1, 2, 501, 17, 1, 5, 9, 1, 20001001}) save.writeInt(v);
        p.send(std::move(save));
        ByteArray mode = request(msg::cReqChangeAttackMode);
        // This 102 is an attack mode and has nothing to do with the equal number passed as the
        // job.
        mode.writeInt(102);
        auto answer = p.send(std::move(mode));
        ASSERT_EQ(answer.size(), 1u);
    }
    Player again{world};
    auto out = again.enter("cat", "道士丙", 102);
    ByteArray* cuts = first(out, msg::cNotifyLoadShortcut);
    ASSERT_TRUE(cuts);
    // The count names two triples: slot 17 is no slot and is dropped; the triple after
    // the counted ones is not read.
    EXPECT_EQ(cuts->readInt(), 1);
    for (int want : {1, 2, 501}) EXPECT_EQ(cuts->readInt(), want);
    ByteArray* mode = first(out, msg::cResChangeAttackMode);
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->readInt(), 102);
}

// The town has no ore to collect and no monsters; the search finds the field's.
TEST_F(DevserverPlayWorld, CollectNeedsTheOreNearAndSearchFindsTheFieldsMonsters) {
    World world;
    Player p{world};
    auto entered = p.enter("dan", "战士丁", 100);
    ByteArray collect = request(msg::cReqCollectStart);
    collect.writeInt(200001);
    EXPECT_TRUE(p.send(std::move(collect)).empty());
    ByteArray search = request(msg::cReqFindMapGhost);
    search.writeString("v002");
    search.writeShort(3);
    search.writeString("");
    search.writeShort(0);
    auto found = p.send(std::move(search));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].readUShort(), msg::cResFindMapGhost);
    EXPECT_EQ(found[0].readString(), "v002");
    // The second string is not checked, but it must be read to reach the number behind it.
    found[0].readString();
    EXPECT_EQ(found[0].readShort(), 3);
}

}  // namespace
