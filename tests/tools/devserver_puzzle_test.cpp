// The local test server's part of the boss picture collection and the official rank
// screen, on the puzzle scenario's role: the picture data with its held pieces, a tap on a
// held piece, activation, a recycle that re-checks the bag, level-up and the stones.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "protocol/message_table.h"
#include "tools/devserver/puzzle_feature.h"
#include "tools/devserver/scenario.h"
#include "tools/devserver/world.h"
#include "tests/tools/devserver_session.h"

namespace {

using devserver::PuzzleFeature;
using plat::ByteArray;
using plat::Value;
namespace msg = plat::msg;

// Plays the role of the puzzle scenario through script requests and checks what each one changes.
// `ask` sends a request and `read` condenses the raw answers into a Got: changed bag positions,
// decoded pushes and a count of notices. Set-up loads the scenario anew for every test, so tests
// are independent, while the steps inside one build on each other. A refusal shows up as a notice.
struct Got {
    std::vector<int> changed;  // positions of item changes
    std::vector<Value> pushes;  // the script pushes' bodies, with "type" added
    int notices = 0;
};

// Goes through the answers once and reads only as much of each as is needed: the first int of an
// item change, nothing more of an alert, and type, skipped int and body of a push.
Got read(std::vector<ByteArray>& out) {
    Got g;
    for (auto& a : out) {
        a.rewind();
        const uint16_t id = a.readUShort();
        if (id == msg::cNotifyItemChange) g.changed.push_back(a.readInt());
        if (id == msg::cNotifyAlert) ++g.notices;
        if (id != msg::cNotifyPushLuaTable) continue;
        const std::string type = a.readString();
        a.readInt();
        auto body = Value::fromJson(a.readString());
        // A push whose body does not parse is left out, so it shows as a missing entry in the size
        // checks.
        if (!body) continue;
        // Stores the push's own type in the body, replacing a "type" the body may already have.
        body->set("type", type);
        g.pushes.push_back(*body);
    }
    return g;
}

class DevserverPuzzle : public devserver_test::DevserverWorldTest {
protected:
    void SetUp() override {
        // The base set-up comes first because `world` is used right after it. A failed ASSERT here
        // ends the set-up, and the test body is then not run.
        DevserverWorldTest::SetUp();
        std::string why;
        auto roles = devserver::loadScenario(SOURCE_ROOT "/tools/devserver/scenarios", "puzzle", &why);
        ASSERT_TRUE(roles) << why;
        ASSERT_TRUE(world->addScenario("scenario_puzzle", roles->front(), &why)) << why;
        devserver_test::enterRole(*world, s, "scenario_puzzle", roles->front().role.name);
    }
    Got ask(const std::string& text, const char* path = PuzzleFeature::kPath) {
        auto got = devserver_test::scriptRequest(*world, s, path, text);
        return read(got);
    }
    devserver::Session s;
};

TEST_F(DevserverPuzzle, ThePictureShowsItsHeldPiecesAndATapOpensOne) {
    Got first = ask(R"({"actionid":"reqFristPinTuData","params":{"index":1}})");
    ASSERT_EQ(first.pushes.size(), 1u);
    const Value& p = first.pushes[0];
    EXPECT_EQ(p["cmd"].toString(), "updatePinTuData");
    // The first four of the ten entries are already open. Pieces 33000005 to 33000008 stand at
    // places five to eight of `haveState`, so they are held but not yet open.
    EXPECT_EQ(p["picInfo"].toJson(), "[1,1,1,1,0,0,0,0,0,0]");
    EXPECT_EQ(p["haveState"].toJson(), "[0,0,0,0,33000005,33000006,33000007,33000008,0]");
    EXPECT_EQ(p["redData"].toJson(), "[1,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]");
    Got open = ask(R"({"actionid":"repOpenPinTuMask","params":{"index":1,"maskid":33000005}})");
    EXPECT_EQ(open.changed.size(), 1u);
    ASSERT_EQ(open.pushes.size(), 1u);
    // Opening 33000005 turned the fifth entry to 1 and left the others alone; the single item
    // change above is the piece leaving the bag.
    EXPECT_EQ(open.pushes[0]["picInfo"].toJson(), "[1,1,1,1,1,0,0,0,0,0]");
    // The next piece answers only that it was used; a piece not held, a notice.
    EXPECT_EQ(ask(R"({"actionid":"repOpenPinTuMask","params":{"index":1,"maskid":33000006}})").pushes[0]["cmd"].toString(),
              "pinTuUseSuccessed");
    EXPECT_EQ(ask(R"({"actionid":"repOpenPinTuMask","params":{"index":1,"maskid":0}})").notices, 1);
    // Picture 2 is whole: it activates once, with the burst.
    Got act = ask(R"({"actionid":"reqJiHuoPictrue","params":{"index":2}})");
    ASSERT_EQ(act.pushes.size(), 1u);
    EXPECT_TRUE(act.pushes[0]["upSucceed"].truthy());
    // at1 counts from 1, so this is the last of the ten entries, the one that marks the
    // activation.
    EXPECT_EQ(act.pushes[0]["picInfo"].at1(10).asInt(), 1);
    EXPECT_EQ(ask(R"({"actionid":"reqJiHuoPictrue","params":{"index":2}})").notices, 1);
    EXPECT_TRUE(ask(R"({"actionid":"reqCheckRedPoint","params":{}})").pushes.empty());
}

TEST_F(DevserverPuzzle, ARecycleTakesOnlyPiecesAndTheSoulLevelsUp) {
    // Tried before the recycle to show that the starting soul is not enough; the same request
    // succeeds further down.
    Got none = ask(R"({"actionid":"shengJiLianHun","params":{}})");
    EXPECT_EQ(none.notices, 1);
    // Positions 0 to 3 hold the pieces, 4 the potions; 0 twice counts once.
    Got got = ask(R"({"actionid":"startHuiShow","params":{"posArr":[0,4,0,"x",200]}})");
    // Of the five entries only position 0 leads to a change. The potions, the repeated 0, the text
    // "x" and 200 are passed over without spoiling the rest of the request.
    EXPECT_EQ(got.changed, std::vector<int>{0});
    ASSERT_EQ(got.pushes.size(), 2u);
    EXPECT_EQ(got.pushes[0]["cmd"].toString(), "huiShouSuccessed");
    // The second push carries the new total: the starting soul plus the yield of exactly one
    // piece, so the repeated position did not pay twice.
    EXPECT_EQ(got.pushes[1]["ownExp"].asInt(), PuzzleFeature::kStartSoul + PuzzleFeature::kSoulPerPiece);
    Got up = ask(R"({"actionid":"shengJiLianHun","params":{}})");
    ASSERT_EQ(up.pushes.size(), 1u);
    EXPECT_TRUE(up.pushes[0]["upSucceed"].truthy());
    EXPECT_EQ(up.pushes[0]["curLevel"].asInt(), 4);
}

TEST_F(DevserverPuzzle, StonesAndOffers) {
    Got count = ask(R"({"actionid":"reqSwData","params":{}})", PuzzleFeature::kOfficialPath);
    ASSERT_EQ(count.pushes.size(), 1u);
    EXPECT_EQ(count.pushes[0]["dataSw"]["curSw"].asInt(), PuzzleFeature::kStartStones);
    Got spent = ask(R"({"actionid":"reqGyData1","params":{}})", PuzzleFeature::kOfficialPath);
    ASSERT_EQ(spent.pushes.size(), 1u);
    // One request spends kStoneCost once, and the push already holds the reduced count. The same
    // request sent again brings a notice.
    EXPECT_EQ(spent.pushes[0]["curSw"].asInt(), PuzzleFeature::kStartStones - PuzzleFeature::kStoneCost);
    EXPECT_EQ(ask(R"({"actionid":"reqGyData1","params":{}})", PuzzleFeature::kOfficialPath).notices, 1);
    Got offers = ask(R"({"actionid":"reqLinHunBuyData"})");
    ASSERT_EQ(offers.pushes.size(), 1u);
    ASSERT_EQ(offers.pushes[0]["data"].size(), 3u);
    // The id is taken from the server's first offer, so the purchase below keeps working when the
    // offers change.
    const int store = offers.pushes[0]["data"].at1(1)["storeId"].asInt();
    // The raw literal stops before the number, and the "}}" behind it closes both `params` and the
    // whole object: a store id of 7 ends in "index":7}}. Offers are asked for on the default path,
    // but buying goes through the official one.
    Got bought = ask(R"({"actionid":"reqBuyHonour","params":{"index":)" + std::to_string(store) + "}}",
                     PuzzleFeature::kOfficialPath);
    EXPECT_EQ(bought.changed.size(), 1u);
}

}  // namespace
