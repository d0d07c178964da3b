/*
 * Feeds malformed, out-of-range and truncated messages to the world layer and checks that its
 * state stays as it was. Each test starts from one small scene, passes encoded messages through
 * FakeWorld::deliver, then reads the outcome back from the NetCC singleton and, where logging
 * matters, from the captured log lines. Since the scene lives in singletons and the log sink
 * points into the fixture, set-up and tear-down have to stay paired.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "protocol/message_table.h"
#include "tests/support/platform/fake_world.h"
#include "tests/support/platform/headless_app.h"

using plat::ByteArray;
using plat::NetCC;
using plat::test::FakeWorld;
namespace w = plat::world;
namespace wmsg = plat::wmsg;
namespace msg = plat::msg;

namespace {

// The scene holds exactly two entities, the own character with id 1 at (20, 20) and the monster
// with id 10 at (21, 20). The tests rely on those ids, tiles and the count of 2, so a change here
// has to be carried into their expectations.
class HostileWorld : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        world = std::make_unique<FakeWorld>();
        // A 64 by 64 grid has tiles 0 to 63, which makes 64 the first coordinate off the map in
        // the cases below.
        world->enterMap("v001", FakeWorld::openGrid(64, 64));
        world->enterSelf(1, 20, 20);
        world->enterGhost(10, w::GHOST_MONSTER, "deer", 21, 20);
        // Drops are reported as debug lines, so without this level the sink would see none of
        // them. The sink is set after the scene is built, which keeps lines free of output from
        // entering the map and the entities.
        plat::log::setDebugLevel(1);
        plat::log::setSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        // The sink's lambda holds this, so it has to be replaced before the fixture and its lines
        // vector are destroyed.
        plat::log::setSink({});
        plat::log::setDebugLevel(0);
        world.reset();
        HeadlessApp::TearDown();
    }
    // Builds a message by hand, id first and then whatever fill writes. It is used where the body
    // must promise more than it carries or end early, which a filled-in message struct cannot
    // express.
    static ByteArray raw(uint16_t id, std::function<void(ByteArray&)> fill) {
        ByteArray b;
        b.writeShort(id);
        fill(b);
        return b;
    }
    std::unique_ptr<FakeWorld> world;
    std::vector<std::string> lines;
};

// All cases run against one world without a reset in between. Id 30 can be reused only because
// each earlier enter with it was refused; one that slipped through would raise the count to 3 and
// fail at its own case.
TEST_F(HostileWorld, EveryBadMessageIsDroppedWithADebugLine) {
    std::string longName(10000, 'a');
    const struct { const char* what; ByteArray msg; } cases[] = {
        {"duplicate id", wmsg::write(wmsg::GhostEnter{10, w::GHOST_NPC, "other", 5, 5, 0, {}})},
        {"id zero", wmsg::write(wmsg::GhostEnter{0, w::GHOST_NPC, "x", 5, 5, 0, {}})},
        {"id above the signed range", wmsg::write(wmsg::GhostEnter{0x80000000u, w::GHOST_NPC, "x", 5, 5, 0, {}})},
        {"a second own character", wmsg::write(wmsg::GhostEnter{2, w::GHOST_THIS, "me2", 5, 5, 0, {}})},
        {"tile outside the map", wmsg::write(wmsg::GhostEnter{30, w::GHOST_NPC, "x", 64, 0, 0, {}})},
        {"negative tile", wmsg::write(wmsg::GhostEnter{30, w::GHOST_NPC, "x", -1, 0, 0, {}})},
        {"kind out of range", wmsg::write(wmsg::GhostEnter{30, 777, "x", 5, 5, 0, {}})},
        {"direction out of range", wmsg::write(wmsg::GhostEnter{30, w::GHOST_NPC, "x", 5, 5, 8, {}})},
        {"attribute index out of range", wmsg::write(wmsg::GhostEnter{30, w::GHOST_NPC, "x", 5, 5, 0, {{60, 1}}})},
        {"attribute count above the bytes left", raw(msg::cNotifyGhostEnter, [](ByteArray& b) {
             // The last byte announces 50 attributes and the message ends right there, so the
             // reader must not trust the count.
             b.writeUInt(30); b.writeShort(w::GHOST_NPC); b.writeString("x"); b.writeShort(5); b.writeShort(5);
             b.writeByte(0); b.writeByte(50); })},
        {"attribute count above the attributes", raw(msg::cNotifyGhostEnter, [](ByteArray& b) {
             b.writeUInt(30); b.writeShort(w::GHOST_NPC); b.writeString("x"); b.writeShort(5); b.writeShort(5);
             b.writeByte(0); b.writeByte(200); })},
        {"unknown attribute tag", raw(msg::cNotifyGhostAttr, [](ByteArray& b) {
             // Entity 10 exists and net_hp is a real attribute, which leaves the tag 7 as the
             // reason for the drop.
             b.writeUInt(10); b.writeByte(1); b.writeByte(w::net_hp); b.writeByte(7); b.writeInt(1); })},
        {"leave of an entity never seen", wmsg::write(wmsg::GhostLeave{99})},
        {"the own character leaving", wmsg::write(wmsg::GhostLeave{1})},
        {"step of an unknown entity", wmsg::write(wmsg::GhostStep{99, 1, 1, 1, 2, 2})},
        {"step off the map", wmsg::write(wmsg::GhostStep{10, 1, 21, 20, 64, 20})},
        {"step too long", wmsg::write(wmsg::GhostStep{10, 1, 21, 20, 30, 20})},
        {"step mode out of range", wmsg::write(wmsg::GhostStep{10, 3, 21, 20, 22, 20})},
        {"truncated step", raw(msg::cNotifyGhostStep, [](ByteArray& b) { b.writeUInt(10); b.writeByte(1); })},
        {"force move off the map", wmsg::write(wmsg::ForceMove{10, 100, 100, 0})},
        {"force move of an unknown entity", wmsg::write(wmsg::ForceMove{99, 1, 1, 0})},
        {"turn out of range", wmsg::write(wmsg::GhostTurn{10, 9})},
        {"action out of range", wmsg::write(wmsg::GhostAction{10, 5, 100, 0, 1})},
        {"death of an unknown entity", wmsg::write(wmsg::GhostDie{99, 0})},
        {"hp of an unknown entity", wmsg::write(wmsg::HPMPChange{99, 1, 1, 1, 1})},
        {"truncated injury", raw(msg::cNotifyInjury, [](ByteArray& b) { b.writeUInt(10); b.writeInt(5); })},
        {"refused step off the map", wmsg::write(wmsg::WalkStepResult{1, -4, 0, 0})},
        {"duplicate ground item", wmsg::write(wmsg::GroundItem{10, 1, "gold", 5, 5, 0})},
    };
    auto& cc = NetCC::instance();
    for (const auto& c : cases) {
        // Cleared for each case, so that a size of 1 below means one line for this message alone.
        lines.clear();
        // True does not mean the message was applied: these are all dropped and still return true.
        // The unknown id after the loop is what gives false.
        EXPECT_TRUE(world->deliver(c.msg)) << c.what;
        // A fatal check, because lines[0] is read next and an empty vector would make that
        // undefined.
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_NE(lines[0].find("dropped"), std::string::npos) << c.what << ": " << lines[0];
        EXPECT_EQ(cc.ghostCount(), 2u) << c.what;
        const plat::NetGhost* deer = cc.getGhostByID(10);
        ASSERT_NE(deer, nullptr) << c.what;
        // The step cases start from the monster's real tile (21, 20), so a step wrongly applied
        // would show as another x, such as 30 for the one that is too long.
        EXPECT_EQ(deer->x(), 21) << c.what;
        EXPECT_EQ(deer->NetAttr(w::net_name), plat::Value("deer")) << c.what;
        EXPECT_EQ(cc.getMainGhost()->x(), 20) << c.what;
    }
    // 0xFFFF belongs to no reader, so deliver reports it as not handled.
    EXPECT_FALSE(world->deliver(raw(0xFFFF, [](ByteArray&) {})));
}

// The character used is three bytes long in UTF-8, so the name grows to 10002 bytes, and a kept
// length that divides by 3 shows that no character was split.
TEST_F(HostileWorld, NamesOfAnyLengthAreCutAtACharacterBoundary) {
    std::string name;
    while (name.size() < 10000) name += "战";
    ASSERT_TRUE(world->deliver(wmsg::write(wmsg::GhostEnter{30, w::GHOST_NPC, name, 5, 5, 0, {}})));
    std::string kept = NetCC::instance().getGhostByID(30)->NetAttr(w::net_name).asString();
    // An upper bound and not an equality, since cutting back to a whole character may leave the
    // name a byte or two under the limit.
    EXPECT_LE(kept.size(), wmsg::kMaxName);
    EXPECT_EQ(kept.size() % 3, 0u);
    // Looking the entity up by the shortened name shows that the search works on the name as kept,
    // not as sent.
    EXPECT_EQ(NetCC::instance().findGhostByName(kept)->id(), 30);
}

TEST_F(HostileWorld, AFloodOfEntitiesStopsAtTheCap) {
    auto& cc = NetCC::instance();
    // The ids are new and id % 64 keeps x on the map, so the cap is the only ground for refusal.
    // The two entities of the scene count towards it, so of the kMaxGhosts + 50 enters, 52 must be
    // refused.
    for (uint32_t id = 100; id < 100 + NetCC::kMaxGhosts + 50; ++id)
        world->deliver(wmsg::write(wmsg::GhostEnter{id, w::GHOST_MONSTER, "m", static_cast<int>(id % 64), 3, 0, {}}));
    EXPECT_EQ(cc.ghostCount(), NetCC::kMaxGhosts);
    // The ghost manager keeps a count of its own, which has to stop at the same number as the one
    // in NetCC.
    EXPECT_EQ(plat::CCGhostManager::instance().pixesGhostCount(), NetCC::kMaxGhosts);
    // Room again after a leave.
    world->leave(100);
    // Id 50 lies below the flood's range, which starts at 100, so it cannot be refused as a
    // duplicate.
    EXPECT_TRUE(world->deliver(wmsg::write(wmsg::GhostEnter{50, w::GHOST_NPC, "n", 1, 1, 0, {}})));
    EXPECT_NE(cc.getGhostByID(50), nullptr);
}

}  // namespace

namespace {

// The messages name the current map, the existing entity 10 or unused ids, so the cut is what
// should stop them from taking effect.
TEST_F(HostileWorld, EveryReaderDropsAMessageCutAtAnyByte) {
    // A full message of each kind the layer reads, cut short at every length.
    const ByteArray full[] = {
        wmsg::write(wmsg::GhostEnter{30, w::GHOST_NPC, "npc", 5, 5, 1, {{w::net_level, 3}, {w::net_name_pre, "a|b"}}}),
        wmsg::write(wmsg::GhostStep{10, 1, 21, 20, 22, 20}),
        wmsg::write(wmsg::GhostAttr{10, {{w::net_hp, 1.5}}}),
        wmsg::write(wmsg::GroundItem{31, 1, "gold", 5, 5, 0}),
        wmsg::write(wmsg::BuffDef{1, "b", "i", "d", 1, 1, 1, 1}),
        wmsg::write(wmsg::AvatarChange{10, 1, 2, 3, "n", "p", 4, 5, 6, 7, 0, 1}),
        wmsg::write(wmsg::Injury{10, 5, 5, 5, 5, 1, 0, 0}),
        wmsg::write(wmsg::MapConn{"v001", "v002", "f", 1, 1, 1, 1, 1}),
        wmsg::writeMapEnter("v009", "v009", "nine"),
    };
    auto& cc = NetCC::instance();
    for (const auto& msg : full) {
        const auto& bytes = msg.bytes();
        // Starts at 2 to keep the message id whole, so the right reader is reached, and stops one
        // byte short of the full message.
        for (size_t len = 2; len < bytes.size(); ++len) {
            world->deliver(ByteArray(bytes.data(), len));
            // The id is stored low byte first, so it is put together again from the first two
            // bytes to name the failing kind.
            EXPECT_EQ(cc.ghostCount(), 2u) << plat::messageName(static_cast<uint16_t>(bytes[0] | bytes[1] << 8)) << " cut at " << len;
            // Guards against a cut map enter that switches maps before its remaining fields have
            // been read.
            EXPECT_EQ(cc.getMap()->mapId, "v001");
            EXPECT_EQ(cc.getGhostByID(10)->x(), 21);
        }
    }
    // A reader registered for an id that the message table lacks would show up here.
    for (uint16_t id : cc.readKinds()) EXPECT_NE(plat::findMessage(id), nullptr) << id;
}

}  // namespace
