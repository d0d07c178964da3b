/*
 * Checks the skill helpers against shared state set by hand: the skill descriptions and cooldown
 * stamps held by NetClient, the log level and the flags of the global game object. A cooldown can
 * pass only for a described skill, apart from the switch skills 103 and 104. The log level and the
 * joystick hook outlive a test, so they are put back at its end.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "src/app/game.h"
#include "src/app/world/game_skills.h"
#include "tests/app/net/in_game_fixture.h"

using app::NetClient;
using plat::ByteArray;

class GameSkillsTest : public InGameTest {
protected:
    void TearDown() override {
        plat::log::setDebugLevel(1);
        InGameTest::TearDown();
    }
    // A cast way of 3 is what makes IsPassiveSkill answer true; the default 1 stands for an
    // ordinary skill.
    void describe(int id, int cd, int publicCD, int castWay = 1) {
        app::SkillDesp d;
        d.skill_id = id;
        d.mSKillCD = cd;
        d.mPublicCD = publicCD;
        d.mCastWay = castWay;
        NetClient->m_skillsDesp.push_back(d);
    }
};

TEST_F(GameSkillsTest, WithoutADescriptionOnlySwitchSkillsPass) {
    EXPECT_FALSE(app::getSkillDesp(401));
    EXPECT_FALSE(app::getSkillCDTime(401));
    EXPECT_FALSE(app::IsPassiveSkill(401));
    EXPECT_FALSE(app::checkMpEnough(401));
    EXPECT_FALSE(app::checkSkillCD(401));
    EXPECT_TRUE(app::checkSkillCD(103));
    EXPECT_TRUE(app::checkSkillCD(104));
}

// Refusals are told only at debug level 1, and only when asked to.
TEST_F(GameSkillsTest, CooldownNoticesAreForDebugLevelOne) {
    struct Case {
        int level;
        bool alert;
        size_t notices;
    } cases[] = {{1, true, 3}, {1, false, 0}, {0, true, 0}, {2, true, 0}};
    describe(401, 1000, 500);
    // Moves the clock on so that a stamp of 0, written below, lies in the past.
    advanceMs(2000);
    for (const auto& c : cases) {
        plat::log::setDebugLevel(c.level);
        NetClient->m_alertListAlert = plat::Value::list();
        NetClient->mPublicCDTime.clear();
        NetClient->mSkillCDTime.clear();
        app::checkSkillCD(999, c.alert);  // no description
        // Public stamps are keyed by the skill's mPublicCD value, here 500, while its own stamps
        // are keyed by the skill id 401.
        NetClient->mPublicCDTime[500] = app::game.getTime();
        app::checkSkillCD(401, c.alert);  // public cooldown
        // Ends the public cooldown, so that the third refusal can come only from the skill's own
        // stamp.
        NetClient->mPublicCDTime[500] = 0;
        NetClient->mSkillCDTime[401] = app::game.getTime();
        app::checkSkillCD(401, c.alert);  // own cooldown
        EXPECT_EQ(NetClient->m_alertListAlert.size(), c.notices) << c.level << c.alert;
    }
    plat::log::setDebugLevel(1);
    NetClient->m_alertListAlert = plat::Value::list();
    NetClient->mSkillCDTime[401] = app::game.getTime();
    app::checkSkillCD(401, true);
    EXPECT_EQ(NetClient->m_alertListAlert[size_t(0)].asString(), "技能401在CD中！");
}

TEST_F(GameSkillsTest, TablesAnswerTheirRows) {
    EXPECT_EQ(app::getGuildMemberMax(1), 100);
    EXPECT_EQ(app::getGuildMemberMax(7), 50);
    // Level 7 is the last row tried; 8 falls outside the table and gives 0.
    EXPECT_EQ(app::getGuildMemberMax(8), 0);
    EXPECT_EQ(app::isMainButton("btn_main_avatar"), 1);
    EXPECT_EQ(app::isMainButton("btn_main_consign"), 18);
    EXPECT_FALSE(app::isMainButton("btn_nothing"));
    EXPECT_TRUE(app::isWarriorSkill(109));
    EXPECT_FALSE(app::isWarriorSkill(100));
    EXPECT_FALSE(app::isWarriorSkill(app::Const::SKILL_TYPE_ZhaoHuanYueLing));
    describe(601, 0, 0, 3);
    EXPECT_TRUE(app::IsPassiveSkill(601));
    NetClient->NetAutoSkills = plat::Value(plat::ValueList{plat::Value(401)});
    EXPECT_TRUE(app::getSkillUseState(401));
    EXPECT_FALSE(app::getSkillUseState(402));
}

TEST_F(GameSkillsTest, JoystickFlagIsResetWithTheGameState) {
    app::installGameSkillHooks();
    app::setTouchingRocker(true);
    EXPECT_TRUE(app::isTouchingRocker());
    app::game.initVar();
    EXPECT_FALSE(app::isTouchingRocker());
    app::gameHooks().clearJoystickFlag = nullptr;
}

TEST_F(GameSkillsTest, MainTaskPausesWhileAnyAnnouncementShows) {
    EXPECT_FALSE(app::checkMainTaskPaused());
    for (bool app::Game::*flag : {&app::Game::guiding, &app::Game::isNewFunc, &app::Game::isNewSkill,
                                  &app::Game::equipsTipsOn, &app::Game::isStoryLine, &app::Game::isQiangHua,
                                  &app::Game::rechargeOn}) {
        // One flag is raised at a time and lowered again, which proves that each is enough to
        // pause the main task by itself.
        app::game.*flag = true;
        EXPECT_TRUE(app::checkMainTaskPaused());
        app::game.*flag = false;
    }
}
