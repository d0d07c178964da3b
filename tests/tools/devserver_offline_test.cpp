// The test server's offline idling and refining: the record comes from the server's own
// time whatever the stop carries, the claim empties it, a stop without idling earns
// nothing, and the refinings of a day run out with a notice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/value.h"
#include "protocol/message_table.h"
#include "tools/devserver/offline_feature.h"
#include "tools/devserver/world.h"
#include "tests/tools/devserver_session.h"

namespace {

using devserver::Session;
using devserver::World;
using plat::ByteArray;
using plat::Value;
namespace msg = plat::msg;

// Sends script requests for idling and refining to a World and checks the pushes and notices that
// come back. `ask` sorts the answers of one request into an Out, and `pushOf` picks a single push
// from it. The idle test is one sequence on one session, in which map choice, start, stop and
// claim each rely on the state left by the step before.
constexpr const char* kIdle = "gui.PanelOffline.onPanelData";
constexpr const char* kRefine = "gui.PanelMakeExp.handlePanelData";

struct Out {
    std::vector<std::pair<std::string, Value>> pushes;  // type, decoded body
    std::vector<std::string> notices;
};

// Only two kinds of answer are kept. A push is read as type, a skipped int and a JSON body; an
// alert as two skipped ints and its text. Each field must be read in this order, since skipping is
// done by reading.
Out ask(World& world, Session& s, const std::string& path, const std::string& text) {
    Out out;
    for (auto& a : devserver_test::scriptRequest(world, s, path, text)) {
        a.rewind();
        const uint16_t id = a.readUShort();
        if (id == msg::cNotifyPushLuaTable) {
            std::string type = a.readString();
            a.readInt();
            // A body that does not parse is kept as a nil Value, so the push can still be found by
            // its type.
            out.pushes.emplace_back(type, Value::fromJson(a.readString()).value_or(Value()));
        } else if (id == msg::cNotifyAlert) {
            a.readInt();
            a.readInt();
            out.notices.push_back(a.readString());
        }
    }
    return out;
}

// Gives the first push of the type, or nullptr when there is none; an empty `cmd` accepts any
// command. The pointer leads into `o`, so the Out must outlive it. A temporary from ask() serves
// only within the same expression.
const Value* pushOf(const Out& o, const std::string& type, const std::string& cmd = "") {
    for (const auto& [t, body] : o.pushes)
        if (t == type && (cmd.empty() || body["cmd"].toString() == cmd)) return &body;
    return nullptr;
}

TEST(DevserverOffline, TheRecordIsTheServersAndTheClaimEmptiesIt) {
    World world;
    Session s;
    devserver_test::enterWithNewRole(world, s, "idler", "挂机甲");
    const Out first = ask(world, s, kIdle, R"({"actionid":"fresh","params":[]})");
    const Value* fresh = pushOf(first, "PanelOffline", "fresh");
    ASSERT_TRUE(fresh);
    EXPECT_EQ((*fresh)["mapData"].size(), 3u);
    EXPECT_TRUE((*fresh)["record"].isNil());

    // A stop while not idling earns nothing; any params are taken.
    for (const char* stop : {R"({"actionid":"stop","params":[]})", R"({"actionid":"stop","params":"x"})"})
        EXPECT_TRUE((*pushOf(ask(world, s, kIdle, stop), "PanelOffline", "fresh"))["record"].isNil()) << stop;

    // The map has to be chosen before the start, because the award checked below is that of the
    // second map.
    ASSERT_TRUE(pushOf(ask(world, s, kIdle, R"({"actionid":"changeMap","params":[2]})"), "PanelOffline", "changeMap"));
    ASSERT_TRUE(pushOf(ask(world, s, kIdle, R"({"actionid":"start","params":[]})"), "PanelOffline", "start"));
    // The client's tally is made up: a huge one changes nothing of the record.
    auto stopped = ask(world, s, kIdle, R"({"actionid":"stop","params":[{"exp":1e18,"coinbind":1e18},999999]})");
    ASSERT_TRUE(pushOf(stopped, "PanelOffline", "stop"));
    const Value& record = (*pushOf(stopped, "PanelOffline", "fresh"))["record"];
    // Start and stop follow each other at once, yet six kills are credited.
    EXPECT_EQ(record["monNum"].asInt(), 6);
    // 6 * 120 * 2 = 1440, which shows that the 1e18 sent with the stop had no part in it. at1
    // counts from 1, so this is the first award.
    EXPECT_EQ(record["award"].at1(1)["num"].asInt(), 6 * 120 * 2) << "a minute's kills on the second map";

    auto got = ask(world, s, kIdle, R"({"actionid":"get","params":[]})");
    EXPECT_EQ(got.notices, std::vector<std::string>{"挂机奖励已领取"});
    EXPECT_TRUE((*pushOf(got, "PanelOffline", "fresh"))["record"].isNil());
    // The first claim used up the record, so a repeated one gets a different notice and pays
    // nothing more.
    EXPECT_EQ(ask(world, s, kIdle, R"({"actionid":"get","params":[]})").notices,
              std::vector<std::string>{"没有可领取的挂机奖励"});
}

TEST(DevserverOffline, TheCheckOpensTheScreenForTheScenarioAccountOnly) {
    World world;
    // The first entry spells out its type and the braced second one takes it over. Both accounts
    // live in the same World, but each gets its own Session.
    for (const auto& [account, type] : {std::pair<std::string, std::string>{"someone", "PanelOffline"},
                                        {devserver::offline::kScenarioAccount, "open"}}) {
        Session s;
        devserver_test::enterWithNewRole(world, s, account, account + "角色");
        auto out = ask(world, s, kIdle, R"({"actionid":"check"})");
        ASSERT_TRUE(pushOf(out, type)) << account;
        if (type == "open") { EXPECT_EQ((*pushOf(out, "open"))["name"].toString(), "extend_offline"); }
    }
}

TEST(DevserverOffline, RefiningRunsOutAfterThreeADay) {
    World world;
    Session s;
    devserver_test::enterWithNewRole(world, s, "refiner", "炼制者");
    const Out asked = ask(world, s, kRefine, "getPanelData");
    const Value* data = pushOf(asked, "panelNeedData");
    ASSERT_TRUE(data);
    EXPECT_EQ((*data)["times"].asInt(), 3);
    // The bound is 93,240,000, which is 25.9 hours in milliseconds.
    EXPECT_GT((*data)["time"].asNumber(), 25.9 * 3600 * 1000);
    // Asking for the panel data above did not use up a refining: all three still succeed, and the
    // fourth brings a notice and no data push.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(pushOf(ask(world, s, kRefine, "getMakeExp"), "panelNeedData"));
    auto none = ask(world, s, kRefine, "getMakeExp");
    EXPECT_FALSE(pushOf(none, "panelNeedData"));
    EXPECT_EQ(none.notices, std::vector<std::string>{"今日炼制次数已用完"});
}

}  // namespace
