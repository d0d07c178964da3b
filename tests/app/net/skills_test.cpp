/*
 * Feeds the network client faked server messages and checks what it stores, sends, plays and
 * announces about skills. A casting test enters a world, has learn() deliver a description and
 * then a level, and calls UseSkill. The outcome is read from the client itself: mSkillSendTag
 * rises with each use that gets through, mLastLocalCast holds the cast played locally, and
 * recorded events show the announcements. The client, the hooks and the app flags are globals, so
 * each test sets what it depends on before it acts.
 */
#include <gtest/gtest.h>

#include "src/app/net/skills.h"
#include "tests/app/net/in_game_fixture.h"

using app::NetClient;
using plat::ByteArray;
namespace C = app::Const;

namespace {

// Tests fill this by position, so the field order is part of each call: {402, 1, 40200, 0, 100,
// 100} is kind 1, resource 40200, no MP cost and 100 ms for both cooldowns. Fields left out keep
// their defaults.
struct Desp {
    int id;
    int effectType = 1, effectRes = 0, mp = 10, cd = 1000, publicCD = 500, needExp = 0;
};

// Writes a whole description: id, two texts, 21 ints, 8 strings and a closing int. Fields without
// a test value still go out as zero or empty, because the client drops a description that ends
// early.
void writeDesp(ByteArray& b, const Desp& d) {
    b.writeInt(d.id);
    b.writeString("技能" + std::to_string(d.id));
    b.writeString("描述");
    // mIconID .. mNeedExp: the effect kind and resource at 5 and 6, MP at 9, cooldowns at
    // 17 and 18, the needed experience last.
    int ints[21] = {};
    // Positions in the comment above count from one, indexes from zero: position 5 is ints[4].
    ints[4] = d.effectType;
    ints[5] = d.effectRes;
    ints[8] = d.mp;
    ints[16] = d.cd;
    ints[17] = d.publicCD;
    ints[20] = d.needExp;
    for (int v : ints) b.writeInt(v);
    for (int i = 0; i < 8; ++i) b.writeString("");
    b.writeInt(0);
}

}  // namespace

class SkillsTest : public InGameTest {
protected:
    void describe(const Desp& d) { deliver(msg::cNotifySkillDesp, [&](ByteArray& b) { writeDesp(b, d); }); }
    void change(int id, int level, int exp = 0, int param = 0) {
        deliver(msg::cNotifySkillChange, [&](ByteArray& b) {
            for (int v : {id, level, exp, param}) b.writeInt(v);
        });
    }
    // The description goes first so that the level change finds a name and a needed experience;
    // without one the skill is announced nameless.
    void learn(const Desp& d, int level = 1) {
        describe(d);
        change(d.id, level);
    }
    // The use request's fields as the server reads them.
    static test::FakeGameServer::Check useOf(int skill, int x, int y, int target, int tag) {
        // Captures by value, since the check runs when the server reads the request, after useOf
        // has returned. The sixth int is read so that isShort() covers it, but its value is left
        // free.
        return [=](ByteArray& b) {
            EXPECT_EQ(b.readInt(), skill);
            EXPECT_EQ(b.readInt(), x);
            EXPECT_EQ(b.readInt(), y);
            EXPECT_EQ(int(b.readUInt()), target);
            EXPECT_EQ(b.readInt(), tag);
            b.readInt();
            EXPECT_FALSE(b.isShort());
        };
    }
    std::vector<int> cooldowns() const {
        std::vector<int> out;
        for (const auto& e : events)
            if (e["name"].asString() == app::EVENT_SKILL_COOLDOWN) out.push_back(e["type"].asInt());
        return out;
    }
};

// From (10, 10) the target at (5, 10) lies to the left, so a turn to DIR_LEFT has to reach the
// server ahead of the use request, which carries tag 1 as the first one sent.
TEST_F(SkillsTest, PlainAttackTurnsTowardTheTargetBeforeItIsSent) {
    enterWorld("v001", 10, 10);
    connect();
    advanceMs(2000);
    learn({C::SKILL_TYPE_YiBanGongJi, 10, 0, 0, 0, 0});
    server.expect(msg::cReqTurn, [](ByteArray& b) { EXPECT_EQ(b.readInt(), C::DIR_LEFT); })
        .expect(msg::cReqUseSkill, useOf(100, 5, 10, 900, 1));
    NetClient->UseSkill(100, 5, 10, 900);
    serverSawAll();
    ASSERT_TRUE(NetClient->mLastLocalCast);
    EXPECT_EQ(NetClient->mLastLocalCast->kind, 10);
    // The description gave resource 0, so 10000 is the client's own choice for a plain hit.
    EXPECT_EQ(NetClient->mLastLocalCast->resource, 10000);
}

// The charge is armed by the answer and carried by the next plain hit within reach: that
// hit plays the charge and announces the charge's cooldown in place of its own.
TEST_F(SkillsTest, ArmedChargeIsSpentByTheNextPlainHitInReach) {
    enterWorld("v001", 10, 10);
    advanceMs(2000);
    record(app::EVENT_SKILL_COOLDOWN);
    learn({C::SKILL_TYPE_YiBanGongJi, 10, 0, 0, 0, 0});
    learn({C::SKILL_TYPE_LieHuoJianFa, 10, 10600, 0, 0, 100});
    bool inReach = true;
    app::mainRoleHooks().canCastLieHuo = [&] { return inReach; };
    NetClient->UseSkill(C::SKILL_TYPE_LieHuoJianFa, 11, 10, 900);
    EXPECT_FALSE(NetClient->mLastLocalCast) << "a warrior plays no cast for the charge itself";
    // Result 9 arms the charge. The request before it took tag 1, so the plain hit below brings
    // mSkillSendTag to 2.
    deliver(msg::cResUseSkill, [](ByteArray& b) {
        b.writeInt(9);
        b.writeInt(C::SKILL_TYPE_LieHuoJianFa);
    });
    EXPECT_TRUE(NetClient->mLiehuoAction);
    advanceMs(200);
    NetClient->UseSkill(C::SKILL_TYPE_YiBanGongJi, 11, 10, 900);
    ASSERT_TRUE(NetClient->mLastLocalCast);
    EXPECT_EQ(NetClient->mLastLocalCast->resource, 10600);
    EXPECT_FALSE(NetClient->mLiehuoAction);
    EXPECT_EQ(NetClient->mLiehuoType, 0);
    EXPECT_EQ(cooldowns(), (std::vector<int>{106, 106, 106}));
    EXPECT_EQ(NetClient->mSkillSendTag, 2);
}

// Without a description an answer still arms or ends a charge, announces the change and
// shows the name; only the clocks, which need the description's group, stay untouched.
TEST_F(SkillsTest, UseAnswersForAnUndescribedSkillStillArmAnnounceAndShowTheName) {
    enterWorld();
    record(app::EVENT_SKILL_COOLDOWN);
    record(app::EVENT_SKILL_CHANGE);
    std::vector<int> named;
    app::mainRoleHooks().showSkillName = [&](int id) { named.push_back(id); };
    struct Case {
        int result, skill;
        bool armed;
        std::vector<int> cooldowns;
    };
    // The order matters: result 9 arms the charge, so the row with result 7 starts from an armed
    // client and shows that this answer ends it.
    const Case cases[] = {
        {9, C::SKILL_TYPE_LieHuoJianFa, true, {C::SKILL_TYPE_LieHuoJianFa}},
        {7, C::SKILL_TYPE_LieHuoJianFa, false, {}},
        {0, 300, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        events.clear();
        named.clear();
        deliver(msg::cResUseSkill, [&](ByteArray& b) {
            b.writeInt(c.result);
            b.writeInt(c.skill);
        });
        EXPECT_EQ(NetClient->mLiehuoAction, c.armed);
        EXPECT_EQ(NetClient->mLiehuoType, c.armed ? c.skill : 0);
        EXPECT_EQ(cooldowns(), c.cooldowns);
        EXPECT_EQ(events.size(), c.cooldowns.size() + 1) << "the skill change";
        EXPECT_EQ(named, std::vector<int>{c.skill});
        // count() is used because indexing the map would create the very entry being looked for.
        EXPECT_EQ(NetClient->mSkillCDTime.count(c.skill), 0u);
    }
}

// The plain attack borrows the resource of the skill getWarriorSkill names. For a male 10200
// becomes 10210 and 10310 becomes 10320, but 10400 stays; a female plays 10200 unchanged.
TEST_F(SkillsTest, MaleWarriorsPlayTheMaleHit) {
    struct Case {
        int gender, chosenRes, played;
    } cases[] = {
        {C::GENDER_MALE, 10200, 10210},
        {C::GENDER_FEMALE, 10200, 10200},
        {C::GENDER_MALE, 10310, 10320},
        {C::GENDER_MALE, 10400, 10400},
    };
    for (const auto& c : cases) {
        NetClient->init();
        enterWorld("v001", 10, 10, C::JOB_ZS, c.gender);
        advanceMs(2000);
        learn({C::SKILL_TYPE_YiBanGongJi, 10, 0, 0, 0, 0});
        learn({C::SKILL_TYPE_BanYueWanDao, 10, c.chosenRes, 0, 0, 0});
        app::mainRoleHooks().getWarriorSkill = [] { return C::SKILL_TYPE_BanYueWanDao; };
        NetClient->UseSkill(C::SKILL_TYPE_YiBanGongJi, 11, 10, 900);
        ASSERT_TRUE(NetClient->mLastLocalCast);
        EXPECT_EQ(NetClient->mLastLocalCast->resource, c.played) << c.gender << " " << c.chosenRes;
    }
}

// Both uses fall at the same moment while each cooldown is 60 seconds, so the second one passes
// only because a switch skill ignores its clocks. The clocks are started all the same.
TEST_F(SkillsTest, SwitchSkillsPassTheCooldownAndPlayNothing) {
    enterWorld();
    record(app::EVENT_SKILL_COOLDOWN);
    learn({C::SKILL_TYPE_BanYueWanDao, 10, 0, 0, 60000, 60000});
    for (int i = 0; i < 2; ++i) NetClient->UseSkill(C::SKILL_TYPE_BanYueWanDao, 10, 10, kSelf);
    EXPECT_EQ(NetClient->mSkillSendTag, 2);
    EXPECT_FALSE(NetClient->mLastLocalCast);
    EXPECT_TRUE(cooldowns().empty());
    EXPECT_GT(NetClient->mSkillCDTime[C::SKILL_TYPE_BanYueWanDao], 0);
    // Public clocks are keyed by the cooldown's length, so 60000 is a group here, not a skill id.
    EXPECT_GT(NetClient->mPublicCDTime[60000], 0);
}

TEST_F(SkillsTest, SkillsOfOnePublicCooldownBlockEachOther) {
    enterWorld("v001", 10, 10, C::JOB_FS);
    advanceMs(5000);
    learn({401, 1, 40100, 10, 100, 1000});
    learn({402, 1, 40200, 10, 100, 1000});
    learn({403, 1, 40300, 10, 100, 2000});
    // waitMs passes before the use. Skills 401 and 402 share the group 1000, 403 has 2000. In the
    // last step 401's own 100 ms are over, so the refusal comes from the shared clock.
    struct Step {
        int skill;
        double waitMs;
        int tagAfter;
    } steps[] = {
        {401, 0, 1},    // cast
        {402, 0, 1},    // same public group: refused
        {403, 0, 2},    // another group: cast
        {402, 1000, 3}, // the public cooldown has run out
        {401, 0, 3},    // and 402 started it again
    };
    for (const auto& s : steps) {
        advanceMs(s.waitMs);
        NetClient->UseSkill(s.skill, 12, 12, 900);
        EXPECT_EQ(NetClient->mSkillSendTag, s.tagAfter) << s.skill;
    }
}

// Each refused use fails a different check: 999 was never learned, 401 costs too much MP, and 402
// is an attack skill used while collecting.
TEST_F(SkillsTest, UsesFailingTheChecksSendNothing) {
    enterWorld("v001", 10, 10, C::JOB_FS, C::GENDER_MALE, 5);
    advanceMs(5000);
    learn({401, 1, 40100, 10, 100, 100});  // costs 10 MP, the avatar has 5
    learn({402, 1, 40200, 0, 100, 100});
    bool collecting = true;
    app::mainRoleHooks().isAttackSkill = [](int id) { return id == 402; };
    app::mainRoleHooks().checkCollect = [&] { return collecting; };
    for (int skill : {999, 401, 402}) NetClient->UseSkill(skill, 12, 12, 900);
    EXPECT_EQ(NetClient->mSkillSendTag, 0);
    // No time passes between the refused 402 and this one, so it goes through only if the refusal
    // started no cooldown.
    collecting = false;
    NetClient->UseSkill(402, 12, 12, 900);
    EXPECT_EQ(NetClient->mSkillSendTag, 1);
}

TEST_F(SkillsTest, LoginTimeSkillsOnlyStoreInGameOnesAnnounce) {
    enterWorld();
    record(app::EVENT_SHOW_TIPS);
    record(app::EVENT_SKILL_LEVEL_UP);
    record(app::EVENT_SHOW_REDPOINT);
    learn({401, 1, 0, 0, 0, 0, 50});
    EXPECT_TRUE(NetClient->m_netSkill.count(401));
    EXPECT_FALSE(app::game.isNewSkill);
    EXPECT_EQ(count(app::EVENT_SHOW_TIPS), 0u);
    app::MAIN_IS_IN_GAME = true;
    learn({402, 1, 0, 0, 0, 0, 50});
    EXPECT_TRUE(app::game.isNewSkill);
    EXPECT_EQ(last(app::EVENT_SHOW_TIPS)["skillName"].asString(), "技能402");
    // 60 experience covers the 50 that the description asks for, which sets the red point of 402;
    // 401 still has 0.
    change(402, 2, 60);
    EXPECT_EQ(count(app::EVENT_SKILL_LEVEL_UP), 1u);
    EXPECT_TRUE(NetClient->skillRed[402]);
    EXPECT_FALSE(NetClient->skillRed[401]);
    EXPECT_EQ(last(app::EVENT_SHOW_REDPOINT)["lv"].asInt(), 2022);
    // Level 0 removes the description but keeps the m_netSkill entry, so being in that table does
    // not mean being learned.
    change(402, 0);
    EXPECT_FALSE(app::findSkillDesp(*NetClient, 402));
    EXPECT_EQ(NetClient->m_netSkill[402].mLevel, 0);
    EXPECT_EQ(count(app::EVENT_SHOW_TIPS), 1u);
    change(777, 1);  // not described yet: learned, announced without a name
    EXPECT_EQ(NetClient->m_netSkill.at(777).mLevel, 1);
    EXPECT_EQ(count(app::EVENT_SHOW_TIPS), 2u);
    EXPECT_EQ(last(app::EVENT_SHOW_TIPS)["skillId"].asInt(), 777);
    EXPECT_EQ(last(app::EVENT_SHOW_TIPS)["skillName"].asString(), "");
    EXPECT_FALSE(NetClient->skillRed[777]);
}

TEST_F(SkillsTest, TheLearnedTableIsCappedKnownSkillsStillChange) {
    enterWorld();
    const int cap = int(app::SkillState::kMaxSkills);
    // Fills ids 1001 to 1000 + cap. The cap stops new ids, while 1001, already stored, can still
    // change its level.
    for (int id = 1; id <= cap; ++id) change(1000 + id, 1);
    ASSERT_EQ(NetClient->m_netSkill.size(), app::SkillState::kMaxSkills);
    change(1000 + cap + 1, 1);
    EXPECT_FALSE(NetClient->m_netSkill.count(1000 + cap + 1));
    change(1001, 4);
    EXPECT_EQ(NetClient->m_netSkill.at(1001).mLevel, 4);
}

TEST_F(SkillsTest, DescriptionsReplaceInPlaceAndKeepTheirClocks) {
    enterWorld();
    describe({401, 1, 1});
    describe({402, 1, 2});
    NetClient->mSkillCDTime[401] = 1234;
    // The same id overwrites index 0 instead of adding a third entry, and its running cooldown
    // must survive the replacement.
    describe({401, 1, 3});
    ASSERT_EQ(NetClient->m_skillsDesp.size(), 2u);
    EXPECT_EQ(NetClient->m_skillsDesp[0].mEffectResID, 3);
    EXPECT_EQ(NetClient->mSkillCDTime[401], 1234);
    deliver(msg::cNotifySkillDesp, [](ByteArray& b) { b.writeInt(500); b.writeString("x"); });
    EXPECT_EQ(NetClient->m_skillsDesp.size(), 2u);
}

// The lists a server sends after enter-game, through the socket as the client meets them:
// the world layer reads its kinds first, then every table fills.
TEST_F(SkillsTest, LoginListsFillTheTablesThroughTheSocket) {
    // The buff's definition goes out before the list that names it by id. The shortcut message is
    // a count of 2 and three ints per slot: (1, 2, 401) and (9, 1, 20001001).
    server.accept()
        .sendRaw(test::FakeGameServer::frame(plat::wmsg::writeMapEnter("v001", "v001", "比奇城").bytes()))
        .sendRaw(test::FakeGameServer::frame(plat::wmsg::write(plat::wmsg::GhostEnter{
            uint32_t(kSelf), plat::world::GHOST_THIS, "me", 10, 10, 4, {{C::net_level, 30}, {C::net_job, C::JOB_FS}}}).bytes()))
        .sendRaw(test::FakeGameServer::frame(plat::wmsg::write(plat::wmsg::BuffDef{30001, "盾", "i", "d", 1, 1, 1, 60}).bytes()))
        .send(msg::cNotifySkillDesp, [](ByteArray& b) { writeDesp(b, {401, 1, 40100}); })
        .send(msg::cNotifySkillDesp, [](ByteArray& b) { writeDesp(b, {402, 1, 40200}); })
        .send(msg::cNotifySkillChange, [](ByteArray& b) { for (int v : {401, 2, 10, 0}) b.writeInt(v); })
        .send(msg::cNotifySkillChange, [](ByteArray& b) { for (int v : {402, 1, 0, 0}) b.writeInt(v); })
        .send(msg::cNotifyLoadShortcut, [](ByteArray& b) { for (int v : {2, 1, 2, 401, 9, 1, 20001001}) b.writeInt(v); })
        .send(msg::cNotifyListBuff, [](ByteArray& b) {
            b.writeInt(kSelf);
            b.writeInt(1);
            b.writeInt(30001);
            b.writeDouble(50);
        })
        .send(msg::cNotifyAttributeChange, [](ByteArray& b) { for (int i = 0; i < 31; ++i) b.writeInt(i); })
        .send(msg::cNotifyLevelChange, [](ByteArray& b) { b.writeInt(30); });
    ASSERT_TRUE(connectTo(0));
    ASSERT_TRUE(server.pumpScript());
    EXPECT_EQ(NetClient->mNetMap.mMapID.toString(), "v001");
    EXPECT_EQ(NetClient->m_skillsDesp.size(), 2u);
    EXPECT_EQ(NetClient->m_netSkill.at(401).mLevel, 2);
    EXPECT_EQ(NetClient->mShortCut.size(), 2u);
    ASSERT_TRUE(NetClient->buffsOf(kSelf));
    EXPECT_EQ(NetClient->buffsOf(kSelf)->at(30001).buffdef["name"].asString(), "盾");
    // The attribute message holds the ints 0 to 30, so holyDam must come from the last of them.
    EXPECT_EQ(NetClient->mCharacter.holyDam, 30);
    EXPECT_EQ(NetClient->mCharacter.mLevel, 30);
    EXPECT_FALSE(app::game.isNewSkill) << "skills before the world is entered only store";
}
