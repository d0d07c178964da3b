// The chat side of the local test server: the bots' lines on every channel, with their
// own details, and the summons of the friends script between two roles.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "protocol/message_table.h"
#include "tests/tools/devserver_session.h"
#include "tools/devserver/bots_feature.h"
#include "tools/devserver/scenario.h"
#include "tools/devserver/social_feature.h"

namespace {

using devserver::Session;
using plat::ByteArray;
namespace msg = plat::msg;

class DevserverChat : public devserver_test::DevserverWorldTest {
protected:
    Session enter(const std::string& account, const std::string& name, const std::string& guild = "") {
        devserver::Scenario s;
        s.role.name = name;
        s.guild = guild;
        s.title = guild.empty() ? 0 : 102;
        EXPECT_TRUE(world->addScenario(account, s));
        Session session;
        session.id = ++lastSession;
        devserver_test::enterRole(*world, session, account, name);
        devserver::postbox().take(name);
        return session;
    }
    std::vector<ByteArray> script(Session& s, const std::string& json) {
        ByteArray b;
        b.writeShort(msg::cReqPushLuaTable);
        b.writeString("gui.PanelFriend.onPanelData");
        b.writeString(json);
        b.rewind();
        auto out = world->handle(s, b);
        for (auto& m : out) m.rewind();
        return out;
    }
    static std::vector<ByteArray> taken(const std::string& role) {
        auto out = devserver::postbox().take(role);
        for (auto& m : out) m.rewind();
        return out;
    }
    // The type and text of each script push among `all`.
    static std::vector<std::pair<std::string, std::string>> pushes(std::vector<ByteArray> all) {
        std::vector<std::pair<std::string, std::string>> out;
        for (ByteArray& m : all) {
            if (m.readUShort() != msg::cNotifyPushLuaTable) continue;
            std::string type = m.readString();
            m.readInt();
            out.emplace_back(type, m.readString());
        }
        return out;
    }
    static size_t countOf(std::vector<ByteArray> all, uint16_t id) {
        size_t n = 0;
        for (ByteArray& m : all) n += m.readUShort() == id;
        return n;
    }
    int lastSession = 0;
};

TEST_F(DevserverChat, TheBotsSpeakOnEveryChannelWithTheirOwnDetails) {
    Session me = enter("acc", "听众", devserver::kGuildLongteng);
    std::set<uint16_t> kinds;
    std::vector<std::string> worldTexts;
    double now = 1;
    for (int i = 0; i < 12; ++i, now += devserver::kBotLineEveryMs) {
        world->tick(now);
        for (ByteArray& m : taken(me.role)) {
            const uint16_t id = m.readUShort();
            kinds.insert(id);
            m.readInt();
            const std::string from = m.readString();
            const int level = m.readInt();
            for (int k = 0; k < 3; ++k) m.readInt();
            m.readString();
            const std::string text = m.readString();
            ASSERT_FALSE(m.isShort());
            const devserver::Bot* bot = devserver::findBot(from);
            ASSERT_TRUE(bot) << from;
            EXPECT_EQ(level, bot->level);
            if (id == msg::cNotifyWorldChat) worldTexts.push_back(text);
        }
    }
    for (uint16_t id : {msg::cNotifyWorldChat, msg::cNotifyGuildChat, msg::cNotifyNoramlChat, msg::cNotifyHornChat,
                        msg::cNotifyPrivateChat})
        EXPECT_TRUE(kinds.count(id)) << id;
    auto has = [&](const std::string& piece) {
        for (const auto& t : worldTexts)
            if (t.find(piece) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("<voice>|"));
    EXPECT_TRUE(has("|3200"));
    EXPECT_TRUE(has("<item src="));
    EXPECT_TRUE(has("event:local_goto_v001_35_26"));
    EXPECT_TRUE(has("event:guild_"));
}

TEST_F(DevserverChat, ASummonReachesTheFriendAndItsAnswerComesBack) {
    Session caller = enter("a1", "召唤者");
    Session called = enter("a2", "应召者");
    auto out = script(caller, R"({"actionid":"callFriend","param":["应召者"]})");
    ASSERT_EQ(pushes(out).size(), 1u);
    EXPECT_EQ(pushes(out)[0].first, "callFriendIntime");
    auto got = pushes(taken(called.role));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first, "callFriend");
    EXPECT_EQ(plat::Value::fromJson(got[0].second)->get("friendName").toString(), "召唤者");

    // A refusal and a lapse tell the caller; an agreement moves the called role.
    for (const char* decision : {"refuse", "noOperate"}) {
        script(called, std::string(R"({"actionid":"gotoFriend","param":["召唤者",")") + decision + "\"]}");
        EXPECT_EQ(countOf(taken(caller.role), msg::cNotifyAlert), 1u) << decision;
    }
    auto moved = script(called, R"({"actionid":"gotoFriend","param":["召唤者","agree"]})");
    EXPECT_FALSE(moved.empty());
    EXPECT_EQ(countOf(moved, msg::cNotifyAlert), 0u);

    // A friend not in the game: the caller hears so, and nothing goes out.
    auto away = script(caller, R"({"actionid":"callFriend","param":["无人"]})");
    EXPECT_EQ(countOf(away, msg::cNotifyAlert), 1u);
    EXPECT_TRUE(pushes(away).empty());
}

}  // namespace
