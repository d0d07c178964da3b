// The local test server's answers to the character screen: each page's replies, and the
// upgrades that change its state; other paths still reach the script feature.
#include <gtest/gtest.h>

#include "protocol/message_table.h"
#include "tools/devserver/world.h"

namespace {

using plat::ByteArray;
using plat::Value;
namespace msg = plat::msg;

// Calls World::handle directly, without a network. GoogleTest builds a new fixture for each test,
// so `world` starts afresh every time, but within one test the requests share its state and their
// order matters.
class DevserverAvatar : public ::testing::Test {
protected:
    void SetUp() override {
        devserver::Role r;
        r.name = "hero";
        // A fatal failure here keeps the test body from running, so no case goes on without its
        // role.
        ASSERT_EQ(world.addRole("acc", r), 100);
        session.account = "acc";
        session.role = "hero";
    }
    // The pushes answering one script request, as type and decoded body.
    std::vector<std::pair<std::string, Value>> ask(const std::string& path, const std::string& text) {
        ByteArray r;
        r.writeShort(msg::cReqPushLuaTable);
        r.writeString(path);
        r.writeString(text);
        // Writing leaves the position at the end, so the request is rewound for the world to read
        // it from the start, as is each answer below.
        r.rewind();
        std::vector<std::pair<std::string, Value>> out;
        for (ByteArray& a : world.handle(session, r)) {
            a.rewind();
            // Answers of other message types are left out, so the sizes the tests check count
            // script pushes only.
            if (a.readUShort() != msg::cNotifyPushLuaTable) continue;
            std::string type = a.readString();
            const int flag = a.readInt();
            // The flag read just before tells readStringByZip how to read the body, so the two
            // reads must keep this order. A body that is not JSON becomes an empty Value, which
            // then fails the comparison in the test.
            out.emplace_back(type, Value::fromJson(a.readStringByZip(flag)).value_or(Value()));
        }
        return out;
    }

    devserver::World world;
    devserver::Session session;
};

TEST_F(DevserverAvatar, EachPageGetsItsReply) {
    struct Case {
        const char* path;
        const char* text;
        const char* type;
        const char* key;
        const char* value;
    };
    // The gem screen names its reply under "actionid" and the other pages under "cmd", hence the
    // key column. The handler part of the path varies too, even within one panel.
    const Case cases[] = {
        {"gui.PanelAvatar.handlePanelData", R"({"actionid":"reqChengData"})", "PanelAvatar", "cmd", "updateCheng"},
        {"gui.PanelAvatar.handlePanelData", R"({"actionid":"reqBuyData","params":{}})", "PanelAvatar", "cmd", "senderData"},
        {"item.chufa.getfashionlook", R"({"actionid":"reqfashionData","params":{}})", "PanelFashion", "cmd", "getFashionPreview"},
        {"gui.PanelZhuanSheng.handlePanelData", R"({"actionid":"reqDanData","params":{}})", "PanelZhuanSheng", "cmd", "senderShopData"},
        {"gui.PanelZhuanSheng.handlePanelData", R"({"actionid":"reqZsData","params":{}})", "PanelZhuanSheng", "cmd", "updateZhuanSheng"},
        {"gui.PanelInnerPower.onOpenPanel", R"({"actionid":"fresh"})", "PanelInnerPower", "cmd", "update"},
        {"gui.PanelGem.onPanelData", R"({"actionid":"reqGemShop"})", "PanelGem", "actionid", "updateGemShop"},
        {"gui.PanelGem.handlePanelData", R"({"actionid":"reqGemOpenState"})", "PanelGem", "actionid", "updateGemOpenState"},
    };
    for (const auto& c : cases) {
        auto got = ask(c.path, c.text);
        // Fatal on purpose, since the next lines index got[0].
        ASSERT_EQ(got.size(), 1u) << c.text;
        EXPECT_EQ(got[0].first, c.type);
        EXPECT_EQ(got[0].second[c.key].toString(), c.value) << c.text;
    }
}

TEST_F(DevserverAvatar, UpgradesSpendWhatTheyNeedAndStopWhenItRunsOut) {
    int stars = -1;
    for (int i = 0; i < 3; ++i) {
        auto got = ask("gui.PanelAvatar.handlePanelData", R"({"actionid":"reqChengShenJi"})");
        ASSERT_EQ(got.size(), 1u);
        // The first request alone can pay: 45 - 30 leaves 15. The later ones are still answered
        // with one push, and the last of them must report the same 4 stars.
        if (i == 0) { EXPECT_EQ(got[0].second["starNum"].asInt(), 4); }
        stars = got[0].second["starNum"].asInt();
    }
    EXPECT_EQ(stars, 4);  // 45 chips pay for one star of 30
    int ups = 0;
    for (int i = 0; i < 6; ++i) {
        auto got = ask("gui.PanelInnerPower.onOpenPanel", R"({"actionid":"upgrade"})");
        // Adds 1 for each reply that reports an upgrade. The pool goes from 900 to 600 to 200, and
        // the remaining four of the six requests must report none.
        ups += got[0].second["up"].truthy();
    }
    EXPECT_EQ(ups, 2);  // a pool of 900 pays 300 and then 400
}

TEST_F(DevserverAvatar, OtherScriptPathsStillReachTheScriptFeature) {
    auto got = ask("gui.PanelBag.handlePanelData", R"({"actionid":"x"})");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].second["cmd"].toString(), "echo");
}

}  // namespace

namespace {

// The account name alone selects this behaviour: the 3 at the end of "shot_tab3" comes back as the
// tab to open. The push that opens the screen must be the last one, after whatever else the check
// brings.
TEST_F(DevserverAvatar, AnAccountNamedForATabGetsTheScreenOnceTheGameSceneStands) {
    session.account = "shot_tab3";
    auto got = ask("gui.PanelOffline.onPanelData", R"({"actionid":"check"})");
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().first, "open");
    EXPECT_EQ(got.back().second["name"].toString(), "main_avatar");
    EXPECT_EQ(got.back().second["tab"].asInt(), 3);
    session.account = "acc";
    // The same request under the ordinary account may bring other pushes, but none of type "open".
    for (const auto& [type, body] : ask("gui.PanelOffline.onPanelData", R"({"actionid":"check"})")) EXPECT_NE(type, "open");
}

}  // namespace

// This stands outside the unnamed namespace but can still use the fixture, because names from such
// a namespace are visible in the rest of the file.
TEST_F(DevserverAvatar, TheSecondSetPagesLookFlagFlipsAndBothPagesHearIt) {
    // The steps share one world, so the order counts: the first leaves the flag at 1, and the same
    // "pbwj" request then turns it to 0 and back to 1.
    for (const auto& [action, wj] : std::vector<std::pair<const char*, int>>{{"wanjie", 1}, {"pbwj", 0}, {"pbwj", 1}}) {
        // The raw string ends with the opening quote of the value, so the pieces join to
        // {"actionid":"pbwj"}.
        auto got = ask("gui.PanelFashion.onOpenPanel", std::string(R"({"actionid":")") + action + "\"}");
        ASSERT_EQ(got.size(), 2u) << action;
        EXPECT_EQ(got[0].first, "PanelWjie");
        EXPECT_EQ(got[1].first, "Panelshenzhuang");
        for (const auto& [type, body] : got) {
            EXPECT_EQ(body["cmd"].toString(), "getWjieonPreview");
            EXPECT_EQ(body["wj"].asInt(), wj) << action;
        }
    }
}

TEST_F(DevserverAvatar, TheGemScreenSetsAndTakesOutGemsOfTheRightGroove) {
    const std::string path = "gui.PanelGem.handlePanelData";
    // Returns the body of the last "insertsucceed" push as JSON, or "null" when none came.
    auto grooves = [&](const std::string& text) {
        Value gems;
        for (const auto& [type, body] : ask(path, text))
            if (type == "insertsucceed") gems = body;
        return gems.toJson();
    };
    // The default bag holds two attack gems in cell 4; the weapon's grooves start empty.
    struct Case {
        const char* text;
        const char* gems;
    } cases[] = {
        {R"({"actionid":"itemPos","params":{"pos":-2,"index":1}})", "[0,0,0,0,0,0]"},
        {R"({"actionid":"insertGem","params":{"pos":4,"index":1,"typeId":25010001,"kongIndex":3}})", "[0,0,0,0,0,0]"},
        {R"({"actionid":"insertGem","params":{"pos":4,"index":1,"typeId":25040001,"kongIndex":2}})", "[0,0,0,0,0,0]"},
        {R"({"actionid":"insertGem","params":{"pos":4,"index":1,"typeId":25010001,"kongIndex":2}})", "[0,25010001,0,0,0,0]"},
        {R"({"actionid":"insertGem","params":{"pos":4,"index":1,"typeId":25010001,"kongIndex":2}})", "[0,25010001,0,0,0,0]"},
        {R"({"actionid":"itemPos","params":{"pos":-4,"index":6}})", "[0,0,0,0,0,0]"},
        {R"({"actionid":"gemRemove","params":{"index":1,"kongIndex":2}})", "[0,0,0,0,0,0]"},
        {R"({"actionid":"gemRemove","params":{"index":1,"kongIndex":9}})", "[0,0,0,0,0,0]"},
    };
    // Run in order on one world. Groove 3 refuses gem 25010001, and 25040001 is not accepted from
    // cell 4 for groove 2. Then 25010001 goes into groove 2, the second entry since kongIndex
    // counts from 1, and repeating it changes nothing. Another piece still shows empty grooves.
    // Removing groove 2 clears it, and groove 9 lies beyond the six. The refused requests are
    // answered too, with the list as it stands.
    for (const Case& c : cases) EXPECT_EQ(grooves(c.text), c.gems) << c.text;
    // Index 1 was found under pos -2 above. Under -3 there is no match, so no list is pushed and
    // `gems` keeps its initial nil.
    EXPECT_EQ(grooves(R"({"actionid":"itemPos","params":{"pos":-3,"index":1}})"), "null") << "no such piece";
}
