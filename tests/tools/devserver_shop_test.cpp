// The shop feature of the test server: the recharge prompt and its confirm that opens the
// recharge screen, purchases that debit the balance (or are refused), and the answers of
// the gift, plan, sponsor, recycling and schedule scripts.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/value.h"
#include "tests/tools/devserver_session.h"

namespace {

using devserver::Session;
using plat::ByteArray;
using plat::Value;
namespace msg = plat::msg;

// Sends script requests to the shop's paths and reads the answers back as a flat list of Push
// records, in the order the server gave them. enter() makes an account with one role and returns
// its session; ask() sends a request on that session and translates script pushes, notices and
// balance changes into records, dropping other messages. The tests mostly look at the first or
// last record, so the order of answers is part of what they check. Balances live in the world
// between requests, so purchases within a test add up.
struct Push {
    std::string type;
    Value body;
};

class DevserverShop : public ::testing::Test {
protected:
    Session& enter(const std::string& account) {
        // Sessions are held by pointer because enter() returns a reference that must stay valid
        // when another session is added. Ids follow the position in the vector, starting at 1.
        sessions.push_back(std::make_unique<Session>());
        Session& s = *sessions.back();
        s.id = int(sessions.size());
        devserver_test::enterWithNewRole(world, s, account, account + "角色");
        return s;
    }
    // The script pushes and notices of one request, in order ("alert TEXT" for a notice).
    std::vector<Push> ask(Session& s, const std::string& path, const std::string& text) {
        std::vector<Push> out;
        for (auto& a : devserver_test::scriptRequest(world, s, path, text)) {
            a.rewind();
            const uint16_t id = a.readUShort();
            if (id == msg::cNotifyPushLuaTable) {
                std::string type = a.readString();
                a.readInt();
                // Text that is not valid JSON becomes an empty value, so a bad body fails the
                // test's comparison and does not stop the reading.
                out.push_back({type, Value::fromJson(a.readString()).value_or(Value())});
            } else if (id == msg::cNotifyAlert) {
                a.readInt();
                a.readInt();
                out.push_back({"alert", Value(a.readString())});
            } else if (id == msg::cNotifyGameMoneyChange) {
                // Takes the first balance of the message, the gold, and leaves the others unread.
                out.push_back({"money", Value(a.readDouble())});
            }
        }
        return out;
    }
    std::vector<std::unique_ptr<Session>> sessions;
    // Declared after the sessions and so destroyed before them: a session outlives the world that
    // was handed a reference to it.
    devserver::World world;
};

TEST_F(DevserverShop, TheRechargePromptsConfirmOpensTheRechargeScreen) {
    Session& s = enter("amy");
    // Both texts must bring up the prompt. What opens the recharge screen is the prompt's own
    // "book" text.
    for (const char* text : {"check", ""}) {
        auto out = ask(s, "server.showChongzhi", text);
        ASSERT_EQ(out.size(), 1u) << text;
        EXPECT_EQ(out[0].type, "showConfirm");
        EXPECT_EQ(out[0].body["callFunc"], Value("server.showChongzhi"));
        // Plays the client's part on confirming: the path and text of the second request are taken
        // from the prompt, so the two steps are checked to fit together.
        auto confirm = ask(s, out[0].body["callFunc"].toString(), out[0].body["book"].toString());
        ASSERT_EQ(confirm.size(), 1u);
        EXPECT_EQ(confirm[0].type, "open");
        EXPECT_EQ(confirm[0].body["name"], Value("panel_charge"));
    }
}

TEST_F(DevserverShop, APurchaseDebitsItsKindOrIsRefused) {
    Session& s = enter("bob");  // 10000 gold, 500 bound gold, 100 diamonds, 20 bound diamonds
    auto fresh = ask(s, "gui.PanelStore.onPanelData", R"({"actionid":"fresh","tab":3})");
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_GE(fresh[0].body["storeData"].size(), 9u);
    struct Case {
        const char* id;
        int tab;
        // An accepted purchase is told from a refused one by its first answer, a new balance or a
        // notice.
        std::string first;  // what comes back first
    } cases[] = {
        {"301", 3, "money"},          // 500 gold
        {"307", 3, "alert"},          // 20000 gold: too dear
        {"110", 1, "alert"},          // money kind 104: not sold
        {"999", 1, "alert"},          // no such goods
    };
    // The cases run on one session. After 301 the gold is 10000 - 500 = 9500, and 307 at 20000 is
    // out of reach before and after that, so its result does not depend on the order.
    for (const auto& c : cases) {
        auto out = ask(s, "gui.PanelStore.onPanelData",
                       std::string(R"({"actionid":"buy","id":)") + c.id + R"(,"tab":)" + std::to_string(c.tab) + "}");
        ASSERT_FALSE(out.empty()) << c.id;
        EXPECT_EQ(out[0].type, c.first) << c.id;
    }
    // Asks for 307 again to check the wording of the notice; the loop has already shown that this
    // request gets an answer.
    auto refused = ask(s, "gui.PanelStore.onPanelData", R"({"actionid":"buy","id":307,"tab":3})");
    EXPECT_EQ(refused[0].body, Value("金币不足"));
}

TEST_F(DevserverShop, EveryScreenScriptAnswersItsOwnReply) {
    Session& s = enter("cid");
    struct Case {
        const char* path;
        const char* text;
        const char* type;
    } cases[] = {
        {"gui.PanelCharge.onPanelData", R"({"actionid":"fresh","sys":"windows","platformId":0})", "PanelCharge"},
        {"gui.PanelFirstRecharge.onPanelData", R"({"actionid":"init"})", "PanelFirstRecharge"},
        {"gui.PanelDailyRecharge.onPanelData", R"({"actionid":"reqUpdateData"})", "PanelDailyRecharge"},
        {"gui.PanelInvest.handlePanelData", R"({"actionid":"initMy"})", "PanelInvest"},
        {"gui.PanelVip.onPanelData", R"({"actionid":"fresh"})", "PanelVip"},
        {"gui.PanelVip.onPanelData", R"({"actionid":"vipinfo","vip":2})", "PanelVip"},
        {"gui.PanelSuperVip.handlePanelData", R"({"actionid":"fresh","tag":0})", "PanelSuperVip"},
        {"gui.PanelActivityGuide.onPanelData", R"({"actionid":"reqActsData","params":{}})", "PanelActivityGuide"},
        {"gui.PanelActivityGuide.onPanelData", R"({"actionid":"reqActsAllInfo","params":{}})", "PanelActivityGuide"},
    };
    for (const auto& c : cases) {
        auto out = ask(s, c.path, c.text);
        ASSERT_FALSE(out.empty()) << c.path << " " << c.text;
        // Looks at the last answer, so other messages may come before the screen's own reply.
        EXPECT_EQ(out.back().type, c.type) << c.path << " " << c.text;
    }
    // The schedule holds a row in each state, one of them the double experience.
    auto rows = ask(s, "gui.PanelActivityGuide.onPanelData", R"({"actionid":"reqActsData","params":{}})")[0].body["actsTable"];
    std::set<int> states;
    bool doubleExp = false;
    for (const auto& r : rows.asList()) {
        states.insert(r["openState"].asInt());
        doubleExp = doubleExp || r["name"] == Value("双倍经验");
    }
    // The set merges rows that share a state, and the exact comparison fails on a missing state as
    // well as on one outside 1 to 5.
    EXPECT_EQ(states, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(doubleExp);
}

}  // namespace
