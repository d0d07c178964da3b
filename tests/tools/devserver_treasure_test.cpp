// The treasure feature of the test server: draws that need keys and fill the depot, a
// milestone box claimed once, the depot filled by a scenario and recycled through the
// recycle script (its own actions still answered), purchases with their balances and
// records, and the wheels' draws (a refused one without a spin), exchanges and records.
#include <gtest/gtest.h>

#include "platform/core/value.h"
#include "tools/devserver/scenario.h"
#include "tests/tools/devserver_session.h"

namespace {

using devserver::Session;
using plat::ByteArray;
using plat::Value;
namespace msg = plat::msg;

// An "item" entry carries an empty Value, because read() does not look into that message; the
// tests count such entries and leave their body alone.
struct Out {
    std::string kind;  // a push type, "alert" or "item"
    Value body;        // the push, the notice text, or the changed position
};

class DevserverTreasure : public devserver_test::DevserverWorldTest {
protected:
    // Registers a scenario for the account, then enters with it, so the scenario must be added
    // before enterRole() runs. The role's name comes from the account: "buyer" plays as "buyer角色",
    // which the purchase record shows again. A depot of 0 is the default for tests that fill the
    // depot by drawing.
    Session& enter(const std::string& account, int depot = 0) {
        devserver::Scenario s;
        s.role.name = account + "角色";
        s.lotteryDepot = depot;
        EXPECT_TRUE(world->addScenario(account, s));
        sessions.push_back(std::make_unique<Session>());
        // The reference points at the heap object and not into the vector, so it stays valid when
        // a later enter() makes the vector grow.
        Session& session = *sessions.back();
        session.id = int(sessions.size());
        devserver_test::enterRole(*world, session, account, s.role.name);
        return session;
    }
    // Sends one panel request the way a client does, with the id, the script path and the JSON
    // text in that order, and returns the decoded answers. The buffer is rewound because the
    // writes leave its position at the end.
    std::vector<Out> ask(Session& s, const std::string& path, const std::string& json) {
        ByteArray b;
        b.writeShort(msg::cReqPushLuaTable);
        b.writeString(path);
        b.writeString(json);
        b.rewind();
        return read(world->handle(s, b));
    }
    // Keeps three message kinds and drops the rest without a trace. A check such as size() == 1
    // therefore counts pushes, notices and item changes, not the raw messages.
    static std::vector<Out> read(std::vector<ByteArray> all) {
        std::vector<Out> out;
        for (ByteArray& m : all) {
            m.rewind();
            const uint16_t id = m.readUShort();
            if (id == msg::cNotifyPushLuaTable) {
                std::string type = m.readString();
                m.readInt();
                // Text that does not parse still yields an entry, with an empty Value, so a broken
                // push shows up in counts but is not found by cmd().
                out.push_back({type, Value::fromJson(m.readString()).value_or(Value())});
            } else if (id == msg::cNotifyAlert) {
                m.readInt();
                m.readInt();
                out.push_back({"alert", Value(m.readString())});
            } else if (id == msg::cNotifyItemChange) {
                out.push_back({"item", Value()});
            }
        }
        return out;
    }
    static std::vector<Out> of(const std::vector<Out>& all, const std::string& kind) {
        std::vector<Out> out;
        for (const auto& o : all)
            if (o.kind == kind) out.push_back(o);
        return out;
    }
    // Finds the first push with this command, or null. The pointer leads into the list passed in:
    // with a temporary list it must be used within the same expression, otherwise the list has to
    // be kept in a variable. The isMap() test skips notices, whose body is plain text.
    static const Out* cmd(const std::vector<Out>& all, const std::string& c) {
        for (const auto& o : all)
            if (o.body.isMap() && o.body["cmd"].toString() == c) return &o;
        return nullptr;
    }
    std::vector<std::unique_ptr<Session>> sessions;
};

constexpr const char* kHunt = "gui.PanelLottery.handlePanelData";

TEST_F(DevserverTreasure, DrawsTakeKeysFillTheDepotAndCountTowardsTheBoxes) {
    Session& s = enter("hunter");
    auto shown = ask(s, kHunt, R"({"actionid":"reqShowItems","params":{}})");
    ASSERT_TRUE(cmd(shown, "updateShowItems"));
    EXPECT_EQ(cmd(shown, "updateShowItems")->body["dataTable"].size(), 14u);
    const Out* rec = cmd(shown, "updateLotteryRecord");
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->body["keyNum"].asInt(), 30);
    EXPECT_GE(rec->body["curWorldRecord"].size(), 8u) << "other roles' lines";

    auto drawn = ask(s, kHunt, R"({"actionid":"startLottery","params":{"times":10}})");
    EXPECT_EQ(of(drawn, "item").size(), 10u) << "ten prizes into the depot";
    int personal = 0;
    // Each prize brings its own line for the drawing role, so ten draws must add up to ten pushes
    // with a curRecord string.
    for (const auto& o : drawn) personal += o.body.isMap() && o.body["curRecord"].isString();
    EXPECT_EQ(personal, 10);
    EXPECT_EQ(cmd(drawn, "updateBoxsState")->body["lotteryNum"].asInt(), 10);

    // The first box is due once; the second not yet.
    auto box = ask(s, kHunt, R"({"actionid":"reqBoxAward","params":{"index":1}})");
    ASSERT_TRUE(cmd(box, "showBoxTips"));
    ASSERT_TRUE(cmd(box, "updateBoxsState"));
    EXPECT_EQ(cmd(box, "updateBoxsState")->body["dataTable"].at1(1)["ling"].asInt(), 1);
    // A refused claim is recognised by the missing updateBoxsState. Box 1 was claimed just above,
    // and ten draws do not reach box 2.
    EXPECT_FALSE(cmd(ask(s, kHunt, R"({"actionid":"reqBoxAward","params":{"index":1}})"), "updateBoxsState"));
    EXPECT_FALSE(cmd(ask(s, kHunt, R"({"actionid":"reqBoxAward","params":{"index":2}})"), "updateBoxsState"));

    // Keys run out: 30 and the box's one, 10 + 10 + 5 + 5 drawn, then five are refused.
    for (const char* times : {"10", "5", "5"}) ask(s, kHunt, std::string(R"({"actionid":"startLottery","params":{"times":)") + times + "}}");
    auto refused = ask(s, kHunt, R"({"actionid":"startLottery","params":{"times":5}})");
    // One key is left at this point (31 minus 30), too few for five draws. The single notice also
    // shows that no part of the draw went through: there is neither an item change nor a record.
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].kind, "alert");
}

TEST_F(DevserverTreasure, AScenarioDepotIsSentAndItsEquipmentRecycled) {
    Session& s = enter("depot", 160);
    // The 72 below depends on the order of the prize kinds. Eleven rounds of fourteen fill 154 of
    // the 160 cells and hold 66 pieces; the six cells left over must all be equipment to make 72.
    auto recycled = ask(s, "gui.PanelUpgrade.onPanelData", R"({"actionid":"lotteryhuishou","param":[]})");
    // Six of the fourteen prize kinds are equipment: 160 cells hold 72 of them.
    EXPECT_EQ(of(recycled, "item").size(), 72u);
    ASSERT_FALSE(of(recycled, "alert").empty());
    EXPECT_EQ(of(recycled, "alert")[0].body.toString(), "回收了72件装备");
    // The recycle screen's own request still reaches its feature.
    auto own = ask(s, "gui.PanelUpgrade.onPanelData", R"({"actionid":"huishou","param":[]})");
    EXPECT_TRUE(cmd(own, "recycleExp"));
}

TEST_F(DevserverTreasure, ShopsSellForTheirBalancesAndRecordThePurchase) {
    Session& s = enter("buyer");
    const std::string points = "gui.PanelLotteryExchange.handlePanelData";
    auto fresh = ask(s, points, R"({"actionid":"fresh","tabIdx":1})");
    ASSERT_TRUE(cmd(fresh, "fresh"));
    EXPECT_EQ(cmd(fresh, "fresh")->body["curJiFen"].asInt(), 200);
    EXPECT_EQ(cmd(fresh, "updateLotteryRecord")->body["curWorldRecord"].size(), 12u);
    bool markup = false;
    for (const auto& e : cmd(fresh, "updateLotteryRecord")->body["curWorldRecord"].asList())
        markup |= e.at1(1).toString().find("<a ") != std::string::npos;
    EXPECT_TRUE(markup) << "one recorded name carries markup";

    auto bought = ask(s, points, R"({"actionid":"buy","id":1})");
    const Out* rec = cmd(bought, "updateLotteryRecord");
    ASSERT_TRUE(rec);
    // The balance started at 200, so the first article costs 100 and leaves 100, which does not
    // pay for article 6 further down.
    EXPECT_EQ(rec->body["curJiFen"].asInt(), 100);
    EXPECT_EQ(rec->body["myRecord"].at1(1).toString(), "buyer角色");
    auto poor = ask(s, points, R"({"actionid":"buy","id":6})");
    // The notice comes alone: a refused purchase sends no new record.
    ASSERT_EQ(poor.size(), 1u);
    EXPECT_EQ(poor[0].body.toString(), "抽奖积分不足");

    // Crystals: the shop's button and the castle screen's request.
    const std::string gear = "gui.PanelLotteryExchange1.handlePanelData";
    for (const char* action : {"suipian", "suipian2"}) {
        auto got = ask(s, gear, std::string(R"({"actionid":")") + action + R"(","params":{}})");
        ASSERT_TRUE(cmd(got, "updateLotteryRecord")) << action;
    }
    // The balance is read back once after both requests, so 1100 holds whatever the two of them
    // gave together.
    EXPECT_EQ(cmd(ask(s, gear, R"({"actionid":"fresh","tabIdx":1})"), "fresh")->body["curJiFen"].asInt(), 1100);
}

TEST_F(DevserverTreasure, WheelsSpinOnlyForADrawTheyGrantAndExchangeForDraws) {
    Session& s = enter("spinner");
    const std::string free = "gui.PanelBpZhuanPan.handlePanelData";
    auto data = ask(s, free, R"({"actionid":"getPanelData"})");
    ASSERT_TRUE(cmd(data, "updateShowItems"));
    EXPECT_EQ(cmd(data, "updateShowItems")->body["dataTable"].size(), 10u);
    EXPECT_EQ(cmd(data, "updateRecord")->body["yuTimes"].asInt(), 2);
    for (int draw = 0; draw < 2; ++draw) {
        auto spun = ask(s, free, R"({"actionid":"choujiang","param":false})");
        const Out* rotate = cmd(spun, "startRotate");
        ASSERT_TRUE(rotate) << draw;
        // The index counts from 1 and must stay within the ten prizes shown, since it names the
        // slot where the wheel stops.
        const int index = rotate->body["index"].asInt();
        EXPECT_GE(index, 1);
        EXPECT_LE(index, 10);
        // The draw's record follows the client's report that the wheel has stopped, not the draw
        // itself, so each round needs both requests in this order.
        auto stop = ask(s, free, R"({"actionid":"rotateStop"})");
        ASSERT_TRUE(cmd(stop, "updateRecord"));
        EXPECT_EQ(cmd(stop, "updateRecord")->body["curWorldRecord"].size(), 1u) << "the new line only";
    }
    auto refused = ask(s, free, R"({"actionid":"choujiang","param":false})");
    EXPECT_FALSE(cmd(refused, "startRotate"));
    EXPECT_EQ(of(refused, "alert").size(), 1u);
    auto exchanged = ask(s, free, R"({"actionid":"duihuan","params":{}})");
    // The two draws from the start are used up, so the 1 comes from the exchange.
    EXPECT_EQ(cmd(exchanged, "updateYuTimes")->body["yuTimes"].asInt(), 1);
    // The doom wheel's ten-draw needs ten.
    auto ten = ask(s, "gui.PanelMrZhuanPan.handlePanelData", R"({"actionid":"choujiang","param":true})");
    EXPECT_FALSE(cmd(ten, "startRotate"));
}

}  // namespace
