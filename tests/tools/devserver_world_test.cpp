/*
 * Drives the test server's world through raw request messages and checks the answers to login and
 * to creating, listing, deleting and entering roles. A Client holds one session on a shared World,
 * so two Clients act as two connections and show what one account may see of another. Its helpers
 * build a request, send it through World::handle and read back the answer's id, result code or
 * role list. Login has to succeed before the role requests are answered, so the tests log in first
 * unless they check that rule. Other cases fill the store to its limits and carry made roles from
 * one World into the next.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "protocol/message_table.h"
#include "tools/devserver/world.h"

namespace {

using devserver::Role;
using devserver::Session;
using devserver::World;
using plat::ByteArray;
namespace msg = plat::msg;

// Holds the message id alone; the caller appends the body fields in the order the world reads
// them.
ByteArray request(uint16_t id) {
    ByteArray b;
    b.writeShort(id);
    return b;
}

// A connection of the local test server, driving the world as the client would.
struct Client {
    explicit Client(World& w) : world(w) {}
    World& world;
    Session session;

    // Writing leaves the position at the end of the message, so the request is rewound before the
    // world reads it, and each answer before a test does. The request is taken by value, which
    // leaves the caller's copy alone.
    std::vector<ByteArray> send(ByteArray req) {
        req.rewind();
        auto out = world.handle(session, req);
        for (auto& a : out) a.rewind();
        return out;
    }
    // The first answer's id and result code (-1 without an answer).
    int code(ByteArray req, uint16_t* id = nullptr) {
        auto out = send(std::move(req));
        if (out.empty()) return -1;
        // These two reads must stay in this order, since the id stands before the result code.
        // Just the first answer is looked at: an entered role brings more messages, which code()
        // drops.
        unsigned got = out[0].readUShort();
        if (id) *id = uint16_t(got);
        return out[0].readInt();
    }
    int login(const std::string& account, int type = 101, const std::string& prefix = "ticket-") {
        ByteArray b = request(msg::cReqAuthenticate);
        b.writeInt(type);
        // The session string is prefix plus account, so login("alice") sends "ticket-alice", while
        // an empty prefix sends the bare account.
        b.writeString(prefix + account);
        b.writeInt(0);
        b.writeInt(1);
        b.writeString("");
        return code(std::move(b));
    }
    int create(const std::string& name) {
        ByteArray b = request(msg::cReqCreateCharacter);
        b.writeString(name);
        b.writeInt(100);
        b.writeInt(200);
        b.writeInt(1);
        b.writeString("");
        return code(std::move(b));
    }
    int remove(const std::string& name) {
        ByteArray b = request(msg::cReqDeleteCharacter);
        b.writeString(name);
        return code(std::move(b));
    }
    // Names and seeds of the listed roles; `answered` tells an unanswered request apart.
    std::vector<std::pair<std::string, std::string>> list(bool* answered = nullptr) {
        ByteArray b = request(msg::cReqListCharacter);
        b.writeInt(0);
        auto out = send(std::move(b));
        if (answered) *answered = !out.empty();
        std::vector<std::pair<std::string, std::string>> roles;
        if (out.empty()) return roles;
        ByteArray& a = out[0];
        EXPECT_EQ(a.readUShort(), msg::cResListCharacter);
        a.readInt();
        int n = a.readInt();
        for (int i = 0; i < n; ++i) {
            // A listed role is five ints, name, seed, then five more ints. The skipped ints still
            // have to be read, or the next role's name would be taken from the wrong place.
            for (int k = 0; k < 5; ++k) a.readInt();
            std::string name = a.readString();
            std::string seed = a.readString();
            for (int k = 0; k < 5; ++k) a.readInt();
            roles.emplace_back(name, seed);
        }
        // Still not short after the last role means the answer held every field that its count n
        // announced.
        EXPECT_FALSE(a.isShort());
        return roles;
    }
    std::vector<ByteArray> enter(const std::string& name, const std::string& seed) {
        ByteArray b = request(msg::cReqEnterGame);
        b.writeString(name);
        b.writeString(seed);
        return send(std::move(b));
    }
};

TEST(DevserverWorld, EachAccountSeesOnlyItsOwnRoles) {
    World world;
    Client a{world}, b{world};
    ASSERT_EQ(a.login("alice"), 100);
    ASSERT_EQ(a.create("战士甲"), 100);
    ASSERT_EQ(b.login("bob"), 100);
    EXPECT_TRUE(b.list().empty()) << "a new account goes to character creation";
    ASSERT_EQ(b.create("法师乙"), 100);

    auto aliceRoles = a.list();
    ASSERT_EQ(aliceRoles.size(), 1u);
    EXPECT_EQ(aliceRoles[0].first, "战士甲");
    // Deleting or entering another account's role fails.
    EXPECT_EQ(b.remove("战士甲"), 101);
    auto entered = b.enter(aliceRoles[0].first, aliceRoles[0].second);
    // A refusal is the enter answer alone; a successful enter is followed by at least a map enter.
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].readUShort(), msg::cResEnterGame);
    EXPECT_EQ(entered[0].readInt(), 101);
    EXPECT_EQ(a.list().size(), 1u);
}

TEST(DevserverWorld, ReturnHomeWithTheBareAccountSeesTheSameRoles) {
    World world;
    Client first{world}, back{world};
    ASSERT_EQ(first.login("carol"), 100);
    ASSERT_EQ(first.create("道士丙"), 100);
    // The second connection logs in with type 103 and no ticket prefix, and must land on the
    // account that "ticket-carol" opened.
    ASSERT_EQ(back.login("carol", 103, ""), 100);
    auto roles = back.list();
    ASSERT_EQ(roles.size(), 1u);
    auto entered = back.enter(roles[0].first, roles[0].second);
    ASSERT_GE(entered.size(), 2u);  // the game features add what they send on entering
    EXPECT_EQ(entered[0].readUShort(), msg::cResEnterGame);
    EXPECT_EQ(entered[0].readInt(), 100);
    EXPECT_EQ(entered[1].readUShort(), msg::cNotifyMapEnter);
}

TEST(DevserverWorld, RequestsBeforeOrAfterAFailedLoginGoUnanswered) {
    World world;
    Client c{world};
    bool answered = true;
    c.list(&answered);
    EXPECT_FALSE(answered);
    EXPECT_EQ(c.create("无名"), -1);
    // An empty account gives 102, and one byte over the limit gives 103. Neither may leave the
    // session logged in, which the unanswered list below shows.
    EXPECT_EQ(c.login("", 101, ""), 102);
    EXPECT_EQ(c.login(std::string(World::kMaxAccountBytes + 1, 'x')), 103);
    c.list(&answered);
    EXPECT_FALSE(answered);
    EXPECT_EQ(world.accountCount(), 0u);
}

TEST(DevserverWorld, CreationIsRefusedPastTheLimits) {
    World world;
    Client a{world}, b{world};
    ASSERT_EQ(a.login("dave"), 100);
    ASSERT_EQ(b.login("erin"), 100);
    ASSERT_EQ(a.create("同名"), 100);
    struct Case {
        const char* what;
        std::string name;
        int code;
    } cases[] = {
        {"empty name", "", 104},
        {"name too long", std::string(World::kMaxRoleNameBytes + 1, 'n'), 104},
        {"name of another account's role", "同名", 103},
    };
    // Account b has no role yet, so these refusals come from the name alone and not from the role
    // limit.
    for (const auto& c : cases) EXPECT_EQ(b.create(c.name), c.code) << c.what;
    // The refused names above must not have used up places: the full number of roles still fits,
    // and the next one gets 102.
    for (size_t i = 0; i < World::kMaxRolesPerAccount; ++i) ASSERT_EQ(b.create("r" + std::to_string(i)), 100);
    EXPECT_EQ(b.create("one more"), 102);
    EXPECT_EQ(b.list().size(), World::kMaxRolesPerAccount);
}

Role named(std::string name) {
    Role r;
    r.name = std::move(name);
    return r;
}

TEST(DevserverWorld, TheAccountStoreIsBoundedAndFreesEmptyAccounts) {
    World world;
    // addRole fills the store directly, one role to an account, without a login for each.
    for (size_t i = 0; i < World::kMaxAccounts; ++i)
        ASSERT_EQ(world.addRole("acc" + std::to_string(i), named("role" + std::to_string(i))), 100);
    Client late{world};
    // Logging in takes no place in the store, so it works even when the store is full; the first
    // role is what needs one, and that is refused with 101.
    ASSERT_EQ(late.login("latecomer"), 100);
    EXPECT_EQ(late.create("晚到"), 101);

    // A known account still creates; deleting an account's last role frees its place.
    Client known{world};
    ASSERT_EQ(known.login("acc0"), 100);
    EXPECT_EQ(known.create("第二个"), 100);
    EXPECT_EQ(known.remove("role0"), 100);
    EXPECT_EQ(known.remove("第二个"), 100);
    // The account is gone altogether, not kept with an empty list, and the latecomer's creation
    // below succeeds in its place.
    EXPECT_EQ(world.roles("acc0"), nullptr);
    EXPECT_EQ(late.create("晚到"), 100);
}

TEST(DevserverWorld, RolesPlayersMadeComeBackOnTheNextRun) {
    std::vector<devserver::KeptRole> kept;
    std::string aliceSeed;
    {
        World first;
        ASSERT_EQ(first.addRole("flags", named("旗手")), 100);
        int changes = 0;
        // Set after the flags' role was added, so the count covers just what the players do.
        first.setRolesChanged([&] { ++changes; });
        Client alice{first}, bob{first};
        ASSERT_EQ(alice.login("alice"), 100);
        ASSERT_EQ(alice.create("战士甲"), 100);
        EXPECT_EQ(alice.create("战士甲"), 103);
        ASSERT_EQ(bob.login("bob"), 100);
        ASSERT_EQ(bob.create("法师乙"), 100);
        ASSERT_EQ(bob.create("道士丙"), 100);
        EXPECT_EQ(bob.remove("法师乙"), 100);
        // The seed is needed to enter the role, and is compared after the restore below.
        aliceSeed = alice.list().at(0).second;
        ASSERT_GE(alice.enter("战士甲", aliceSeed).size(), 2u);
        alice.enter("战士甲", aliceSeed);
        // Three made, one deleted, one entered the first time; a refusal or a second entry
        // changes nothing.
        EXPECT_EQ(changes, 5);
        // Copied out before the first world ends, as the kept roles are all that passes to the
        // next one.
        kept = first.madeRoles();
    }
    ASSERT_EQ(kept.size(), 2u) << "the flags' roles come from the flags again";

    World next;
    // The flags' roles go in before the restore, the order in which a clash of names is settled
    // for the flags.
    ASSERT_EQ(next.addRole("flags", named("旗手")), 100);
    // restoreRoles returns how many roles it left out: 0 here, and 1 in the clash below.
    EXPECT_EQ(next.restoreRoles(kept), 0u);
    Client alice{next}, bob{next};
    ASSERT_EQ(alice.login("alice"), 100);
    auto roles = alice.list();
    ASSERT_EQ(roles.size(), 1u);
    EXPECT_EQ(roles[0].first, "战士甲");
    EXPECT_EQ(roles[0].second, aliceSeed) << "the client keeps a role's settings by its seed";
    ASSERT_EQ(bob.login("bob"), 100);
    ASSERT_EQ(bob.list().size(), 1u);
    // A role made now gets a seed of its own, and the names stay taken.
    EXPECT_EQ(bob.create("战士甲"), 103);
    ASSERT_EQ(bob.create("新人"), 100);
    std::set<std::string> seeds;
    // insert reports false for a seed already in the set, so a new role that reused a restored
    // seed would fail here.
    for (const auto& k : next.madeRoles()) EXPECT_TRUE(seeds.insert(k.role.seed).second) << k.role.seed;

    // A name the flags of a later run give to another role is theirs: that kept role is left out.
    World clash;
    ASSERT_EQ(clash.addRole("flags", named("战士甲")), 100);
    EXPECT_EQ(clash.restoreRoles(kept), 1u);
    // Alice's one kept role was left out, so no empty account may remain for her.
    EXPECT_EQ(clash.roles("alice"), nullptr);
}

TEST(DevserverWorld, ShortRequestsAreDropped) {
    World world;
    Client c{world};
    ByteArray noId;
    EXPECT_TRUE(c.send(noId).empty());
    ByteArray auth = request(msg::cReqAuthenticate);
    auth.writeInt(101);  // no session string
    EXPECT_TRUE(c.send(auth).empty());
    ASSERT_EQ(c.login("frank"), 100);
    ByteArray create = request(msg::cReqCreateCharacter);
    create.writeString("半截");
    // With the name but none of the fields after it, creation is answered with 104 and not dropped
    // like the short login above; the empty list then shows that no role was made.
    EXPECT_EQ(c.code(create), 104);
    EXPECT_TRUE(c.list().empty());
}

}  // namespace
