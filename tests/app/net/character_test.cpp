/*
 * Feeds hand-written server messages to the client and checks what its character state, notice
 * queue and events make of them. The bodies are written field by field in the order the handlers
 * read them, so a changed write order changes the meaning of the numbers. Results are read from
 * the shared NetClient, mainly mCharacter, the per-ghost stores and the right-side notice list,
 * and from events that must be recorded before the delivery. Tests about the player's own level or
 * HP enter the world first, because those messages need the own ghost.
 */
#include <gtest/gtest.h>

#include "src/app/host_bridge.h"
#include "src/app/net/character.h"
#include "tests/app/net/in_game_fixture.h"

using app::NetClient;
using plat::ByteArray;

namespace {

// A block is 31 ints, and each value is the base plus its position, so a stored number shows which
// slot it came from: with base 300, 308 is slot 8 and 330 is the last slot.
void writeAttrs(ByteArray& b, int base) {
    for (int i = 0; i < 31; ++i) b.writeInt(base + i);
}

// The texts of the right-side notices queued so far.
std::vector<std::string> rightNotices() {
    // The entries are JSON texts already, which is why the tests compare them with raw strings
    // holding both the text and its colour.
    std::vector<std::string> out;
    for (const auto& e : NetClient->m_alertListRight.asList()) out.push_back(e.toString());
    return out;
}

}  // namespace

class CharacterTest : public InGameTest {};

TEST_F(CharacterTest, AttributeBlocksStoreInWireOrderAndFloatersStartWithTheThirdBlock) {
    std::vector<plat::Value> handed;
    app::handleAttrChangeEntry() = [&](const plat::Value& rows) { handed.push_back(rows); };
    record(app::EVENT_ATTRIBUTE_CHANGE);
    record(app::EVENT_POWER_CHANGE);
    for (int base : {100, 200, 300}) deliver(msg::cNotifyAttributeChange, [&](ByteArray& b) { writeAttrs(b, base); });
    // The hook captures the local list by reference. It is cleared before the first ASSERT, which
    // could leave the test early with the hook still set.
    app::handleAttrChangeEntry() = nullptr;
    const auto& ch = NetClient->mCharacter;
    EXPECT_EQ(ch.mMaxHp, 300);
    EXPECT_EQ(ch.mMaxAC, 308);
    EXPECT_EQ(ch.mAC, 309);
    EXPECT_EQ(ch.holyDam, 330);
    // First block stores, the second creates the queue and drops its rows.
    ASSERT_EQ(handed.size(), 1u);
    const plat::Value& rows = handed.at(0);
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows[size_t(0)]["char"].asString(), "mHp:");
    EXPECT_EQ(rows[1]["char"].asString(), "mAC:");
    // The row holds the difference between two blocks, not the new value: mAC went from 209 to
    // 309, so 100 is shown. Rows such as mAC also carry a value2, while the HP row has a single
    // number.
    EXPECT_EQ(rows[1]["value"].asInt(), 100);
    EXPECT_TRUE(rows[1].has("value2"));
    EXPECT_FALSE(rows[size_t(0)].has("value2"));
    EXPECT_EQ(rows[12]["char"].asString(), "holyDam:");
    EXPECT_EQ(count(app::EVENT_ATTRIBUTE_CHANGE), 3u);
    EXPECT_EQ(count(app::EVENT_POWER_CHANGE), 3u);
    EXPECT_TRUE(NetClient->msgMid.isList());
}

TEST_F(CharacterTest, MoneyChangesGiveNoticesInKindOrderAndTheEvent) {
    struct Case {
        const char* what;
        double gold, goldBind;
        int vcoin, vcoinBind;
        std::vector<std::string> notices;
    } cases[] = {
        {"a gold loss", -500, 0, 0, 0, {R"([["失去金币:500","30FF00"]])"}},
        {"nothing changed", 0, 0, 0, 0, {}},
        {"loss then gain", -5, 0, 0, 20, {R"([["失去金币:5","30FF00"]])", R"([["获得元宝:20","30FF00"]])"}},
        {"every kind", 1, -2, 3, -4,
         {R"([["获得金币:1","30FF00"]])", R"([["失去城战积分:2","30FF00"]])", R"([["获得钻石:3","30FF00"]])",
          R"([["失去元宝:4","30FF00"]])"}},
    };
    // Each case starts with an empty notice queue and no events. record() adds a listener per
    // round, so the listeners are removed at the end of the loop body; otherwise the second case
    // would count its event twice.
    for (const auto& c : cases) {
        NetClient->m_alertListRight = plat::Value::list();
        events.clear();
        record(app::EVENT_GAME_MONEY_CHANGE);
        deliver(msg::cNotifyGameMoneyChange, [&](ByteArray& b) {
            b.writeDouble(1000);
            b.writeDouble(2000);
            b.writeInt(30);
            b.writeInt(40);
            // The changes do not travel in the order of the notices: vcoin comes before goldBind
            // here, yet the "every kind" case expects the goldBind notice second and the vcoin
            // notice third.
            b.writeDouble(c.gold);
            b.writeInt(c.vcoin);
            b.writeDouble(c.goldBind);
            b.writeInt(c.vcoinBind);
        });
        EXPECT_EQ(rightNotices(), c.notices) << c.what;
        EXPECT_EQ(count(app::EVENT_GAME_MONEY_CHANGE), 1u) << c.what;
        NetClient->removeAllEventListeners();
    }
    EXPECT_EQ(NetClient->mCharacter.mGameMoney, 1000);
    EXPECT_EQ(NetClient->mCharacter.mVCoinBind, 40);
}

TEST_F(CharacterTest, ExperienceGainsAreAnnouncedLossesAreNot) {
    // The loss of 10 comes first and must leave the queue empty, so the single notice found
    // afterwards can only be the gain of 25.
    for (int change : {-10, 25}) deliver(msg::cNotifyExpChange, [&](ByteArray& b) {
        b.writeDouble(50);
        b.writeDouble(900);
        b.writeInt(change);
    });
    EXPECT_EQ(rightNotices(), std::vector<std::string>{R"([["获得经验:25","00BFFF"]])"});
    EXPECT_EQ(NetClient->mCharacter.mCurrentLevelMaxExp, 900);
}

// The level is the main ghost's: without one the message is dropped whole. With it the
// first level counts as a change; a repeated level only raises the event.
TEST_F(CharacterTest, LevelNeedsTheMainGhost) {
    connect();
    NetClient->init();
    // The level text is global state, so it is emptied first; the later comparison with "" then
    // proves that the dropped message did not write it.
    app::game.level.clear();
    record(app::EVENT_LEVEL_CHANGE);
    deliver(msg::cNotifyLevelChange, [&](ByteArray& b) { b.writeInt(31); });
    EXPECT_EQ(app::game.level, "");
    EXPECT_FALSE(NetClient->mCharacter.mLevel.has_value());
    EXPECT_EQ(count(app::EVENT_LEVEL_CHANGE), 0u);

    enterWorld();
    // The expected request is registered before the level arrives. Two deliveries of 31 must give
    // one such request but two events, since mLevel is still unset at the first and already equal
    // at the second.
    server.expect(msg::cReqPushLuaTable, [](ByteArray& b) {
        EXPECT_EQ(b.readString(), "gui.PanelAvatar.handlePanelData");
        EXPECT_EQ(b.readString(), R"({"actionid":"shuaxin"})");
    });
    for (int level : {31, 31}) deliver(msg::cNotifyLevelChange, [&](ByteArray& b) { b.writeInt(level); });
    serverSawAll();
    EXPECT_EQ(server.receivedCount(msg::cReqPushLuaTable), 1u);
    EXPECT_EQ(app::game.level, "31");
    EXPECT_EQ(NetClient->mCharacter.mLevel, 31);
    EXPECT_EQ(count(app::EVENT_LEVEL_CHANGE), 2u);
    EXPECT_EQ(plat::NetCC::instance().getMainGhost()->NetAttr(app::Const::net_level).asInt(), 31);
}

TEST_F(CharacterTest, HpOfTheOwnGhostIsRaisedClampedOthersAreNot) {
    enterWorld();
    record(app::EVENT_SELF_HPMP_CHANGE);
    // The other ghost's message goes first. One event after two deliveries, with the own id as
    // srcid, shows that the foreign one was ignored, and the sent HP of -30 arrives as 0.
    for (int id : {kSelf + 1, kSelf}) deliver(msg::cNotifyHPMPChange, [&](ByteArray& b) {
        b.writeUInt(uint32_t(id));
        b.writeInt(-30);
        b.writeInt(5);
        b.writeInt(100);
        b.writeInt(50);
    });
    ASSERT_EQ(count(app::EVENT_SELF_HPMP_CHANGE), 1u);
    EXPECT_EQ(last(app::EVENT_SELF_HPMP_CHANGE)["param"]["hp"].asInt(), 0);
    EXPECT_EQ(last(app::EVENT_SELF_HPMP_CHANGE)["param"]["srcid"].asInt(), kSelf);
}

// The HP table of an event is refilled for the next one only when nobody kept it: a kept
// table keeps its numbers, and keys a listener added do not reach the next event.
TEST_F(CharacterTest, HpTablesKeptOrChangedByListenersStayTheirs) {
    enterWorld();
    std::vector<plat::Value> kept;
    std::vector<size_t> sizes;
    NetClient->addEventListener(app::EVENT_SELF_HPMP_CHANGE, [&](const plat::Value& ev) {
        plat::Value param = ev["param"];
        // The size is taken before a key is added. If the table changed at HP 2 were refilled as
        // it is, the event for HP 3 would show six keys instead of five.
        sizes.push_back(param.size());
        if (param["hp"].asInt() == 1) kept.push_back(param);
        if (param["hp"].asInt() == 2) param.set("added", true);
    });
    for (int hp : {1, 2, 3, 4}) deliver(msg::cNotifyHPMPChange, [&](ByteArray& b) {
        b.writeUInt(uint32_t(kSelf));
        for (int v : {hp, 5, 100, 50}) b.writeInt(v);
    });
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]["hp"].asInt(), 1);
    EXPECT_EQ(kept[0]["maxhp"].asInt(), 100);
    EXPECT_EQ(sizes, (std::vector<size_t>{5, 5, 5, 5}));
}

TEST_F(CharacterTest, PerGhostStoresAnswerQueriesAndStayCapped) {
    deliver(msg::cNotifySetModel, [](ByteArray& b) {
        b.writeUInt(42);
        b.writeInt(5);
        b.writeInt(3);
    });
    // A ghost that is known but lacks the asked key and a ghost that is not known at all both
    // answer 0, so callers cannot tell the two apart.
    EXPECT_EQ(NetClient->getPlayerModel(42, 5), 3);
    EXPECT_EQ(NetClient->getPlayerModel(42, 7), 0);
    EXPECT_EQ(NetClient->getPlayerModel(43, 5), 0);
    deliver(msg::cNotifyParamDataLsit, [](ByteArray& b) {
        b.writeInt(42);
        b.writeInt(0);
    });
    // A list announcing zero parameters still creates the ghost's entry, unlike the malformed
    // lists in the test below.
    EXPECT_TRUE(NetClient->mParam.count(42));
    deliver(msg::cNotifyMonExpHiterChange, [](ByteArray& b) {
        b.writeInt(9);
        b.writeInt(42);
        b.writeString("甲");
    });
    ASSERT_TRUE(NetClient->getMonsterOwner(9));
    EXPECT_EQ(NetClient->getMonsterOwner(9)->name, "甲");
    EXPECT_FALSE(NetClient->getMonsterOwner(10));
    // Ever new ghosts out of view: the store keeps its cap.
    for (int id = 1000; id < 1000 + int(app::CharacterState::kMaxGhostEntries) + 50; ++id)
        deliver(msg::cNotifySetModel, [&](ByteArray& b) {
            b.writeUInt(uint32_t(id));
            b.writeInt(1);
            b.writeInt(1);
        });
    // The loop brings 50 more ids than the cap holds. The check is an upper bound because the
    // store may drop several entries when it makes room.
    EXPECT_LE(NetClient->mModels.size(), app::CharacterState::kMaxGhostEntries);
}

TEST_F(CharacterTest, HostileCountsAreDroppedWithoutAnEntry) {
    struct Case {
        const char* what;
        uint16_t id;
        test::FakeGameServer::Fill fill;
    } cases[] = {
        {"parameter list beyond its bytes", msg::cNotifyParamDataLsit, [](ByteArray& b) { b.writeInt(5); b.writeInt(1 << 30); }},
        {"negative parameter count", msg::cNotifyParamDataLsit, [](ByteArray& b) { b.writeInt(5); b.writeInt(-1); }},
        {"total attributes beyond their bytes", msg::cNotifyTotalAttrParam, [](ByteArray& b) { b.writeInt(1000000); b.writeInt(1); }},
        {"cut attribute block", msg::cNotifyAttributeChange, [](ByteArray& b) { for (int i = 0; i < 30; ++i) b.writeInt(i); }},
    };
    record(app::EVENT_ATTRIBUTE_CHANGE);
    // The counts promise more data than follows or are negative, and the last block has 30 ints
    // where 31 are needed. An entry made before the count is checked, or an event raised from a
    // half-read block, would show up below.
    for (const auto& c : cases) deliver(c.id, c.fill);
    EXPECT_TRUE(NetClient->mParam.empty());
    EXPECT_TRUE(NetClient->mCharacter.mTotalAttrs.empty());
    EXPECT_EQ(count(app::EVENT_ATTRIBUTE_CHANGE), 0u);
}
