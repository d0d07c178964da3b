/*
 * Drives the client's combat handling from both ends: encoded server messages are injected with
 * deliver(), and client requests are checked by a scripted server. The results are read from
 * public NetClient fields and from recorded events. Recording of an event is switched on before
 * the message that should, or should not, raise it. The tests cover buffs, shortcut slots, the
 * attack mode, injuries and status definitions, including lists whose announced count is not
 * backed by data.
 */
#include <gtest/gtest.h>

#include "src/app/net/combat.h"
#include "tests/app/net/in_game_fixture.h"

using app::NetClient;
using plat::ByteArray;

class CombatTest : public InGameTest {
protected:
    void defineBuff(int id) {
        deliver(plat::wmsg::write(plat::wmsg::BuffDef{id, "盾", "icon", "desp", 1, 1, 1, 60}));
    }
    void buffChange(int ghost, int buff, int op) {
        deliver(msg::cNotifyBuffChange, [=](ByteArray& b) {
            for (int v : {ghost, buff, op}) b.writeInt(v);
            b.writeDouble(30);
        });
    }
};

TEST_F(CombatTest, BuffsNeedANativeDefinitionAndOnlyTheOwnRaiseEvents) {
    enterWorld();
    defineBuff(30001);
    defineBuff(30002);
    record(app::EVENT_BUFF_CHANGE);
    // Three entries are listed but only 30001 and 30002 have definitions, so two are stored. Ghost
    // 55 is not the own role, hence no event.
    deliver(msg::cNotifyListBuff, [](ByteArray& b) {
        b.writeInt(55);
        b.writeInt(3);
        for (int id : {30001, 30002, 39999}) {
            b.writeInt(id);
            b.writeDouble(10);
        }
    });
    ASSERT_TRUE(NetClient->buffsOf(55));
    EXPECT_EQ(NetClient->buffsOf(55)->size(), 2u);
    EXPECT_EQ(count(app::EVENT_BUFF_CHANGE), 0u);
    // Op 1 stores the buff, 3 keeps it but disables it, 4 enables it again, and 0 at the end of
    // the test removes it.
    buffChange(kSelf, 30001, 1);
    buffChange(kSelf, 30001, 3);
    EXPECT_FALSE(NetClient->buffsOf(kSelf)->at(30001).enable);
    buffChange(kSelf, 30001, 4);
    buffChange(kSelf, 39999, 1);  // undescribed: not stored, the event still comes
    EXPECT_TRUE(NetClient->buffsOf(kSelf)->at(30001).enable);
    EXPECT_FALSE(NetClient->buffsOf(kSelf)->count(39999));
    std::vector<int> ops;
    for (const auto& e : events) ops.push_back(e["opCode"].asInt());
    EXPECT_EQ(ops, (std::vector<int>{1, 3, 4, 1}));
    buffChange(kSelf, 30001, 0);
    EXPECT_TRUE(NetClient->buffsOf(kSelf)->empty());
}

TEST_F(CombatTest, SaveShortcutWritesTheFilledSlotsInOrder) {
    connect();
    // Slots are filled out of order and slot 3 holds 0 as its third value. The request must skip
    // that slot and sort the rest, giving a count of 3, then 1, 2 and 9 with three ints each; the
    // fourth member is not sent.
    NetClient->mShortCut[9] = {9, 1, 32010001, 1};
    NetClient->mShortCut[1] = {1, 2, 401, 1};
    NetClient->mShortCut[3] = {3, 2, 0, 1};
    NetClient->mShortCut[2] = {2, 2, 402, 1};
    server.expect(msg::cReqSaveShortcut, [](ByteArray& b) {
        EXPECT_EQ(b.readInt(), 3);
        for (int want : {1, 2, 401, 2, 2, 402, 9, 1, 32010001}) EXPECT_EQ(b.readInt(), want);
        EXPECT_EQ(b.remaining(), 0u);
    });
    record(app::EVENT_SET_SHORTCUT);
    NetClient->SaveShortcut(true);
    serverSawAll();
    EXPECT_EQ(count(app::EVENT_SET_SHORTCUT), 0u);
}

TEST_F(CombatTest, LoadShortcutKeepsSlotsOneToSixteen) {
    deliver(msg::cNotifyLoadShortcut, [](ByteArray& b) {
        // Slots 0 and 17 lie just outside the accepted range and 1 and 16 on its edges, so two of
        // the four entries survive.
        b.writeInt(4);
        for (int slot : {0, 1, 16, 17}) {
            b.writeInt(slot);
            b.writeInt(2);
            b.writeInt(401);
        }
    });
    EXPECT_EQ(NetClient->mShortCut.size(), 2u);
    EXPECT_TRUE(NetClient->mShortCut.count(1) && NetClient->mShortCut.count(16));
    // A count of 1000 with no entries behind it must leave the loaded slots as they were.
    deliver(msg::cNotifyLoadShortcut, [](ByteArray& b) { b.writeInt(1000); });
    EXPECT_EQ(NetClient->mShortCut.size(), 2u);
}

TEST_F(CombatTest, AttackModeIsRefusedOnTheBattleMapAndAnswersSayWhetherItChanged) {
    connect();
    deliver(plat::wmsg::writeMapEnter("chiwooBattle", "chiwooBattle", "战场"));
    // Refused locally with an alert. The request count of 1 checked further down covers both
    // calls, which proves that this one sent nothing.
    NetClient->ChangeAttackMode(103);
    EXPECT_EQ(NetClient->m_alertListAlert.size(), 1u);
    EXPECT_EQ(NetClient->m_alertListAlert[size_t(0)].asString(), "PK战场不可以切换攻击模式");
    deliver(plat::wmsg::writeMapEnter("v001", "v001", "城"));
    server.expect(msg::cReqChangeAttackMode, [](ByteArray& b) { EXPECT_EQ(b.readInt(), 103); });
    NetClient->ChangeAttackMode(103);
    serverSawAll();
    EXPECT_EQ(server.receivedCount(msg::cReqChangeAttackMode), 1u);
    record(app::EVENT_ATTACKMODE_CHANGE);
    // The first 103 differs from the mode held before, the second does not. Both raise the event,
    // and only modeChange tells them apart.
    for (int mode : {103, 103}) deliver(msg::cResChangeAttackMode, [=](ByteArray& b) { b.writeInt(mode); });
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0]["modeChange"].asBool());
    EXPECT_FALSE(events[1]["modeChange"].asBool());
    EXPECT_EQ(NetClient->mAttackMode, 103);
}

TEST_F(CombatTest, HitsMarkTheGhostAndTheOwnOneIsRaised) {
    enterWorld();
    world->enterGhost(60, app::Const::GHOST_MONSTER, "鸡", 11, 11);
    app::game.initTime = 0;
    int attacked = 0;
    app::mainRoleHooks().handleAttacked = [&](int attacker) { attacked = attacker; };
    record(app::EVENT_SELF_HPMP_CHANGE);
    auto hit = [&](int ghost, int delay) {
        deliver(msg::cNotifyInjury, [=](ByteArray& b) {
            b.writeUInt(uint32_t(ghost));
            for (int v : {80, 5, -20, delay}) b.writeInt(v);
            b.writeUInt(60);
            b.writeInt(0);
            b.writeInt(0);
        });
    };
    double now = app::game.getSkipTime();
    hit(60, 300000);
    // The delay is in milliseconds and the attribute in seconds: 300000 becomes now + 300. The
    // comparison is exact, so getSkipTime() must give the same value here and while the message is
    // handled.
    EXPECT_EQ(plat::NetCC::instance().getGhostByID(60)->NetAttr(app::Const::net_attacked_time).asNumber(), now + 300);
    EXPECT_EQ(count(app::EVENT_SELF_HPMP_CHANGE), 0u);
    // Only a hit on the own role raises the HP event and calls handleAttacked, which receives 60,
    // the id written after the delay.
    hit(kSelf, 0);
    EXPECT_EQ(count(app::EVENT_SELF_HPMP_CHANGE), 1u);
    EXPECT_EQ(last(app::EVENT_SELF_HPMP_CHANGE)["param"]["hp"].asInt(), 80);
    EXPECT_EQ(attacked, 60);
}

TEST_F(CombatTest, StatusLevelsAreKeyedByStatusAndLevel) {
    deliver(msg::cNotifyStatusDef, [](ByteArray& b) {
        b.writeInt(12);
        b.writeInt(2);
        for (int lv : {1, 2}) {
            b.writeInt(lv);
            for (int i = 0; i < 17; ++i) b.writeInt(i);
            b.writeString("状态");
        }
    });
    EXPECT_EQ(NetClient->mStatusDesp.size(), 2u);
    // The key is status id times 100 plus level, so status 12 at level 2 is found under 1202.
    EXPECT_EQ(NetClient->mStatusDesp.at(1202).mStatusID, 12);
    deliver(msg::cNotifyStatusDef, [](ByteArray& b) {
        // A huge id and count with no rows after them must add nothing; 2000000000 times 100 would
        // not even fit a 32-bit int.
        b.writeInt(2000000000);
        b.writeInt(1 << 30);
    });
    EXPECT_EQ(NetClient->mStatusDesp.size(), 2u);
}
