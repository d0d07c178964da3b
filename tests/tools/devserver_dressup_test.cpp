// The local test server's dress-up window: the four tabs' red points, a track's data and
// an upgrade that spends chips (else a notice), the chips of "chsuipian", the medal with
// the list after an opening's first ask, activation behind "checkmoney", the overlay's
// tabs and rows, and requests of other actions passed on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "protocol/message_table.h"
#include "tests/tools/devserver_session.h"
#include "tools/devserver/world.h"

namespace {

using devserver::Session;
using plat::ByteArray;
using plat::Value;
namespace msg = plat::msg;

// Replays the dress-up window's script requests against a server world in the same process and
// checks the decoded replies. A test calls ask, which sends one request for the session entered in
// SetUp and passes the raw messages to shown. That function rewinds each message, reads its id and
// turns pushes and notices into readable lines, so an expectation compares a whole reply in order.
// Messages with other ids are dropped. The requests of a test share one role, so later
// expectations depend on the chips spent and achievements activated before them.
struct Shown {
    std::vector<std::string> lines;  // "TYPE cmd" per push, "notice TEXT" per notice
    std::vector<Value> bodies;       // each push's body
};

Shown shown(std::vector<ByteArray>& out) {
    Shown s;
    for (auto& a : out) {
        a.rewind();
        const uint16_t id = a.readUShort();
        if (id == msg::cNotifyPushLuaTable) {
            const std::string type = a.readString();
            // This integer sits between the type and the text and must be read to reach the body.
            // Its value is not used; the text is read as a plain string.
            a.readInt();
            // Text that does not parse becomes an empty Value instead of being skipped, so the
            // push still gets both a line and a body.
            const Value body = Value::fromJson(a.readString()).value_or(Value());
            s.lines.push_back(type + " " + body["cmd"].toString());
            s.bodies.push_back(body);
        } else if (id == msg::cNotifyAlert) {
            a.readInt();
            a.readInt();
            // A notice adds a line but no body, so once a reply contains notices an index into
            // lines no longer fits bodies.
            s.lines.push_back("notice " + a.readString());
        }
    }
    return s;
}

class DevserverDressUp : public devserver_test::DevserverWorldTest {
protected:
    void SetUp() override {
        DevserverWorldTest::SetUp();
        session.id = 1;
        devserver_test::enterWithNewRole(*world, session, "dresser", "装扮测试");
    }
    // The reply is kept in a named local because shown takes it by non-const reference: reading
    // moves each message's cursor.
    Shown ask(const std::string& path, const std::string& text) {
        auto got = devserver_test::scriptRequest(*world, session, path, text);
        return shown(got);
    }
    Session session;
};

TEST_F(DevserverDressUp, RedPointsTrackDataAndUpgrades) {
    auto red = ask("gui.PanelGuangHuan.handlePanelData", R"({"actionid":"checkRedPoint"})");
    EXPECT_EQ(red.lines, (std::vector<std::string>{"PanelGuangHuan reqFaBaoData", "PanelCheng reqChengData",
                                                   "PanelFaBao reqFaBaoData", "PanelShenQi reqFaBaoData"}));
    // Soul shield 30 of 20 chips: red; title 35 of 80: not; treasure 500 of 570: not; artifact at its top: not.
    std::vector<bool> reds;
    // Bodies keep the order of the pushes, so the first flag belongs to PanelGuangHuan and the
    // last to PanelShenQi.
    for (const auto& b : red.bodies) reds.push_back(b["red"].asBool());
    EXPECT_EQ(reds, (std::vector<bool>{true, false, false, false}));

    auto data = ask("gui.PanelCheng.handlePanelData", R"({"actionid":"reqChengData"})");
    ASSERT_EQ(data.lines, std::vector<std::string>{"PanelCheng updateCheng"});
    EXPECT_EQ(data.bodies[0]["level"].asInt(), 12);
    EXPECT_EQ(data.bodies[0]["starNum"].asInt(), 2);
    EXPECT_EQ(data.bodies[0]["curTable"].size(), 6u);

    EXPECT_EQ(ask("gui.PanelCheng.handlePanelData", R"({"actionid":"reqChengShenJi"})").lines,
              std::vector<std::string>{"notice 碎片不足，无法升级"});
    // The title holds 35 chips and needs 80, hence the refusal above. The 50 granted here make 85;
    // the next upgrade spends 80, leaving 5 and raising the level from 12 to 13.
    EXPECT_EQ(ask("gui.PanelCheng.handlePanelData", R"({"actionid":"chsuipian"})").lines,
              (std::vector<std::string>{"notice 获得称号碎片×50", "PanelCheng updateCheng"}));
    auto up = ask("gui.PanelCheng.handlePanelData", R"({"actionid":"reqChengShenJi"})");
    // The push is needed before bodies[0] is read, since indexing an empty vector is undefined.
    ASSERT_FALSE(up.bodies.empty());
    EXPECT_EQ(up.bodies[0]["level"].asInt(), 13);
    EXPECT_EQ(up.bodies[0]["ownChip"].asInt(), 5);
    EXPECT_EQ(ask("gui.PanelShenQi.handlePanelData", R"({"actionid":"reqFaBaoShenJi"})").lines,
              std::vector<std::string>{"notice 已达到最高等级"});
    // The same action sent under another panel's path is answered under that panel's name, so the
    // push type follows the request.
    EXPECT_EQ(ask("gui.Panelfudi.handlePanelData", R"({"actionid":"reqChengData"})").lines,
              std::vector<std::string>{"Panelfudi updateCheng"});
}

TEST_F(DevserverDressUp, TheMedalTheListAndActivation) {
    const std::string path = "gui.PanelAchieve.onPanelData";
    EXPECT_EQ(ask(path, R"({"actionid":"updateXunzhang"})").lines,
              (std::vector<std::string>{"PanelAchieve updateXunzhang", "PanelAchieve updateList"}));
    EXPECT_EQ(ask(path, R"({"actionid":"updateXunzhang"})").lines, std::vector<std::string>{"PanelAchieve updateXunzhang"});
    // at(0) throws when no push came back, so a missing answer fails the test instead of reading
    // past the end.
    EXPECT_EQ(ask("gui.PanelCheng.handlePanelData", R"({"actionid":"activate"})").bodies.at(0)["red"].asBool(), true);

    // The three checks cover each outcome: not achieved, too few points, and enough. Task 1002 is
    // the one that passes, and it is the one activated next.
    EXPECT_EQ(ask(path, R"({"actionid":"checkmoney","taskId":1004})").lines, std::vector<std::string>{"notice 成就尚未达成"});
    EXPECT_EQ(ask(path, R"({"actionid":"checkmoney","taskId":3002})").lines, std::vector<std::string>{"notice 城战积分不足"});
    EXPECT_EQ(ask(path, R"({"actionid":"checkmoney","taskId":1002})").lines, std::vector<std::string>{"PanelAchieve moneyenough"});
    auto done = ask(path, R"({"actionid":"activation","taskId":1002})");
    EXPECT_EQ(done.lines, (std::vector<std::string>{"notice 激活成就：小有名气", "PanelAchieve updateList",
                                                    "PanelAchieve updateXunzhang"}));
    // Activation works once per task: the same request that succeeded above now brings a lone
    // notice and no refreshed list.
    EXPECT_EQ(ask(path, R"({"actionid":"activation","taskId":1002})").lines, std::vector<std::string>{"notice 无法激活"});
    auto detail = ask(path, R"({"actionid":"updateAchieveWithId","taskId":1003})");
    ASSERT_EQ(detail.bodies.size(), 1u);
    EXPECT_EQ(detail.bodies[0]["data"]["btn"].toString(), "npc_elder");

    auto tabs = ask(path, R"({"actionid":"getTabList"})");
    ASSERT_EQ(tabs.lines, std::vector<std::string>{"PanelAchieveAward getTabList"});
    EXPECT_FALSE(tabs.bodies[0]["data"].at1(4).asBool());
    auto rows = ask(path, R"({"actionid":"achieveAward","tag":2})");
    ASSERT_EQ(rows.lines, std::vector<std::string>{"PanelAchieveAward updateAwardList"});
    EXPECT_EQ(rows.bodies[0]["data"].size(), 3u);
}

TEST_F(DevserverDressUp, OtherActionsArePassedOn) {
    // The script feature's echo answers what the dress-up feature does not know.
    auto other = devserver_test::scriptRequest(*world, session, "gui.PanelCheng.handlePanelData", R"({"actionid":"nosuch"})");
    // An unknown action on the achievement path reaches the echo as well, and the echo is again
    // named after the panel in the path.
    auto mine = devserver_test::scriptRequest(*world, session, "gui.PanelAchieve.onPanelData", R"({"actionid":"nosuch"})");
    EXPECT_EQ(shown(other).lines, std::vector<std::string>{"PanelCheng echo"});
    EXPECT_EQ(shown(mine).lines, std::vector<std::string>{"PanelAchieve echo"});
}

}  // namespace
