// The local test server's skill screen commands, with its answers handed to a real
// client: the levels each job enters with, level-up by the shown level and experience
// (the first one teaching a skill), the auto-cast answer, the preview list and the new
// skill of the newskill scenario's role.
#include <gtest/gtest.h>

#include <algorithm>

#include "protocol/message_table.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/skill/preview_kit.h"
#include "src/app/world/game_skills.h"
#include "tools/devserver/skill_screen_feature.h"
#include "tools/devserver/world.h"

namespace {

using plat::ByteArray;
using plat::Value;
namespace msg = plat::msg;

// Requests go straight into the World in this process, and each answer is rewound and given to the
// client's own parser, so no socket is involved. Tests then check either the client's state or the
// events it raised, which the listeners set up here collect in order.
class DevserverSkillScreen : public ::testing::Test {
protected:
    void SetUp() override {
        app::game = app::Game();
        app::createNetClient();
        for (const std::string& name : {app::EVENT_SHOW_TIPS, app::EVENT_SKILL_LEVEL_UP, app::EVENT_PUSH_PANEL_DATA,
                                 app::EVENT_SWITCH_AUTO_SKILL, app::EVENT_ADD_ALERT})
            app::NetClient->addEventListener(name, [this, name](const Value& ev) { events.push_back({name, ev}); });
    }
    void TearDown() override {
        app::MAIN_IS_IN_GAME = false;
        // The listeners hold a pointer to this fixture, so the client goes while the fixture's
        // members still exist.
        app::destroyNetClient();
    }
    void enter(const std::string& name, int job) {
        devserver::Role r;
        r.name = name;
        r.job = job;
        // A failed ASSERT returns from this helper alone; the calling test carries on.
        ASSERT_EQ(world.addRole("acc", r), 100);
        ByteArray a = req(msg::cReqAuthenticate);
        a.writeInt(101);
        a.writeString("ticket-acc");
        send(std::move(a));
        ByteArray e = req(msg::cReqEnterGame);
        e.writeString(name);
        // The seed is taken from the role just added, the last on the account. The preview test
        // puts three roles on this one account, so the first entry would be the wrong one from the
        // second round on.
        e.writeString(world.roles("acc")->back().seed);
        send(std::move(e));
        app::MAIN_IS_IN_GAME = true;
        // Drops whatever authentication and entry raised, so a test counts the events of its own
        // commands.
        events.clear();
    }
    static ByteArray req(uint16_t id) {
        ByteArray b;
        b.writeShort(id);
        return b;
    }
    // Takes the messages by value because rewinding and parsing move their read positions.
    void deliver(std::vector<ByteArray> answers) {
        for (ByteArray& answer : answers) {
            answer.rewind();
            app::NetClient->ParseMsg(answer);
        }
    }
    // The rewind puts the read position back on the message id before the world reads the request.
    void send(ByteArray r) {
        r.rewind();
        deliver(world.handle(session, r));
    }
    void command(const std::string& json) {
        ByteArray b = req(msg::cReqPushLuaTable);
        b.writeString(devserver::kSkillScreenScript);
        b.writeString(json);
        send(std::move(b));
    }
    // Builds a new list in order of arrival, so a result taken before events.clear() keeps its
    // entries.
    std::vector<Value> seen(const std::string& name) const {
        std::vector<Value> out;
        for (const auto& [n, v] : events)
            if (n == name) out.push_back(v);
        return out;
    }
    // Gives 0 for a skill the client doesn't have, which is what the level-up case for skill 999
    // expects.
    int level(int id) const {
        auto it = app::NetClient->m_netSkill.find(id);
        return it == app::NetClient->m_netSkill.end() ? 0 : it->second.mLevel;
    }

    devserver::World world;
    devserver::Session session;
    std::vector<std::pair<std::string, Value>> events;
};

TEST_F(DevserverSkillScreen, EachJobEntersWithItsLevelsAndTheWarriorOwnsItsBook) {
    enter("战士", 100);
    auto* c = app::NetClient;
    EXPECT_EQ(level(100), 1);
    EXPECT_EQ(level(101), 9);
    EXPECT_EQ(level(104), 11);
    EXPECT_TRUE(c->m_netSkill.count(103));
    EXPECT_TRUE(c->hasItem("怒之半月弯刀"));
    const app::SkillDesp* d = app::getSkillDesp(103);
    ASSERT_TRUE(d);
    // Skill 103 enters at level 3, as the next test's first case shows. The need is 300 at that
    // level and 400 once it reaches level 4.
    EXPECT_EQ(d->mNeedExp, 300);
    EXPECT_FALSE(d->mDamageDesp.empty());
    EXPECT_FALSE(d->mDamageDespNext.empty());
    EXPECT_TRUE(seen(app::EVENT_SHOW_TIPS).empty());
}

TEST_F(DevserverSkillScreen, LevelUpNeedsTheShownLevelTheExperienceAndRoomBelowTheCap) {
    enter("战士", 100);
    // The cases run in order on one role, so each starts from what the earlier ones left. The
    // first takes skill 103 from 3 to 4, and the second sends the same text again and is refused
    // because 3 is no longer the level.
    struct Case {
        const char* json;
        int skill, levelAfter;
        bool accepted;
    } cases[] = {
        {R"({"cmd":"levelUp","skillLevel":3,"skillType":103})", 103, 4, true},
        {R"({"cmd":"levelUp","skillLevel":3,"skillType":103})", 103, 4, false},  // a stale level
        {R"({"cmd":"levelUp","skillLevel":4,"skillType":103})", 103, 4, false},  // experience spent
        {R"({"cmd":"levelUp","skillLevel":9,"skillType":101})", 101, 9, false},  // at its cap
        {R"({"cmd":"levelUp","skillLevel":2,"skillType":106})", 106, 2, false},  // short of experience
        {R"({"cmd":"levelUp","skillLevel":"3","skillType":103})", 103, 4, false},
        {R"({"cmd":"levelUp","skillLevel":1,"skillType":999})", 999, 0, false},
    };
    for (const auto& c : cases) {
        // Without this the counts below would add up over the cases.
        events.clear();
        command(c.json);
        EXPECT_EQ(level(c.skill), c.levelAfter) << c.json;
        // An accepted command raises one level-up event and no alert; a refused one raises no
        // level-up event and one alert.
        EXPECT_EQ(seen(app::EVENT_SKILL_LEVEL_UP).size(), c.accepted ? 1u : 0u) << c.json;
        EXPECT_EQ(seen(app::EVENT_ADD_ALERT).size(), c.accepted ? 0u : 1u) << c.json;
    }
    // The single accepted level-up used up the experience, which is why the third case fails
    // although it names the right level.
    EXPECT_EQ(app::NetClient->m_netSkill.at(103).mExp, 0);
    EXPECT_EQ(app::getSkillDesp(103)->mNeedExp, 400) << "the new level's description came first";
}

TEST_F(DevserverSkillScreen, TheFirstLevelUpTeachesTheJobsLaterSkillOnce) {
    enter("法师", 101);
    command(R"({"cmd":"levelUp","skillLevel":3,"skillType":401})");
    auto tips = seen(app::EVENT_SHOW_TIPS);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0]["str"].asString(), "newSkill");
    EXPECT_EQ(tips[0]["skillId"].asInt(), 409);
    EXPECT_EQ(tips[0]["skillName"].asString(), "火墙");
    // Removes the tip for skill 409, so the last check sees what the second level-up raised. That
    // one succeeds, taking skill 412 from 2 to 3, and must teach nothing.
    events.clear();
    command(R"({"cmd":"levelUp","skillLevel":2,"skillType":412})");
    EXPECT_EQ(level(412), 3);
    EXPECT_TRUE(seen(app::EVENT_SHOW_TIPS).empty());
}

TEST_F(DevserverSkillScreen, AutoCastIsAnsweredWithTheSwitchPushAndBadRequestsWithANotice) {
    enter("战士", 100);
    command(R"({"cmd":"autoCast","skillType":106,"state":true})");
    // 101 is in the list without a command from this test; 106 is added behind it.
    EXPECT_EQ(app::NetClient->NetAutoSkills.toJson(), "[101,106]");
    // A switch skill's answer is the state its use, which follows, gives.
    command(R"({"cmd":"autoCast","skillType":104,"state":false})");
    // The request says false, yet 104 joins the list: for a switch skill the answer runs ahead of
    // the use request sent next.
    EXPECT_EQ(app::NetClient->NetAutoSkills.toJson(), "[101,106,104]");
    ByteArray use = req(msg::cReqUseSkill);
    // The first of the six numbers is the skill, 104.
    for (int v : {104, 1, 1, 0, 1, 0}) use.writeInt(v);
    send(std::move(use));
    EXPECT_TRUE(app::NetClient->m_bBanYueOn);
    EXPECT_EQ(level(104), 11) << "the toggle keeps the level";
    events.clear();
    // The four are an array instead of an object, text that isn't JSON, a missing state and an
    // unknown command. Each must cost exactly one alert, hence the 4 below.
    for (const char* bad : {"[1]", "not json", R"({"cmd":"autoCast","skillType":106})", R"({"cmd":"dance"})"})
        command(bad);
    EXPECT_EQ(seen(app::EVENT_ADD_ALERT).size(), 4u);
    EXPECT_TRUE(seen(app::EVENT_SWITCH_AUTO_SKILL).empty());
}

TEST_F(DevserverSkillScreen, ThePreviewListOffersOnlyEffectsWithARecipe) {
    for (int job : {100, 101, 102}) {
        // Each job enters on a fresh session, while the world and its earlier roles stay; the job
        // number in the name keeps the three roles apart.
        session = {};
        enter("预览" + std::to_string(job), job);
        command(R"({"cmd":"skillPreview"})");
        auto replies = seen(app::EVENT_PUSH_PANEL_DATA);
        ASSERT_EQ(replies.size(), 1u) << job;
        EXPECT_EQ(replies[0]["type"].asString(), "PanelSkill");
        // The panel data is JSON text inside the pushed value, so it is parsed a second time, and
        // the result is tested before it is dereferenced.
        auto data = Value::fromJson(replies[0]["data"].asString());
        ASSERT_TRUE(data && (*data)["skills"].isList()) << job;
        EXPECT_EQ((*data)["cmd"].asString(), "preview");
        EXPECT_EQ((*data)["skills"].size(), 3u);
        for (const Value& e : (*data)["skills"].asList())
            EXPECT_TRUE(app::skill_preview::localRecipe(e["mEffectResID"].asInt())) << e.toJson();
    }
}

TEST_F(DevserverSkillScreen, TheNewSkillRoleLearnsASkillAFewSecondsAfterEntering) {
    enter(devserver::kNewSkillRole, 100);
    // Time is passed in as a number, so nothing really waits. The delay counts from this first
    // tick: one millisecond short of 1000 plus the delay pushes nothing, and the exact value
    // pushes the skill.
    world.tick(1000);
    world.tick(1000 + devserver::kNewSkillDelayMs - 1);
    EXPECT_TRUE(session.pushed.empty());
    world.tick(1000 + devserver::kNewSkillDelayMs);
    // Messages the server sends unasked collect in session.pushed and reach the client when the
    // test delivers them.
    deliver(std::move(session.pushed));
    auto tips = seen(app::EVENT_SHOW_TIPS);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0]["skillId"].asInt(), 105);
    // Makes sure the queue is empty, so the last check sees only what the later tick adds.
    session.pushed.clear();
    world.tick(20000);
    EXPECT_TRUE(session.pushed.empty()) << "taught once";
}

}  // namespace
