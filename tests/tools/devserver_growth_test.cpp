// The local test server's growth screens: wing attempts against the bag's material, the
// guide's tabs and routes (a screen opened or a notice), and the paths of the character
// screen's feature still answered.
#include <gtest/gtest.h>

#include <functional>

#include "protocol/message_table.h"
#include "tools/devserver/world.h"

namespace {

using plat::ByteArray;
using plat::Value;
namespace msg = plat::msg;

// Plays one prepared role through the wing, guide and character screens and checks the decoded
// answers. SetUp stores the role in the world and fills in the session by hand, without an entry
// request. A test then calls ask, which frames the request through send and returns the script
// pushes as type and body pairs, and lastOf picks the newest body of one type. World and session
// are members, so each request of a test sees what the earlier ones changed.
class DevserverGrowth : public ::testing::Test {
protected:
    void SetUp() override {
        devserver::Role r;
        r.name = "hero";
        ASSERT_EQ(world.addRole("acc_wboss", r), 100);
        session.account = "acc_wboss";
        session.role = "hero";
    }
    // The id goes first, fill adds the fields in the order the server reads them, and the rewind
    // lets the world read from the start.
    std::vector<ByteArray> send(uint16_t id, const std::function<void(ByteArray&)>& fill) {
        ByteArray r;
        r.writeShort(id);
        fill(r);
        r.rewind();
        return world.handle(session, r);
    }
    // The script pushes answering one request, as type and decoded body.
    std::vector<std::pair<std::string, Value>> ask(const std::string& path, const std::string& text) {
        std::vector<std::pair<std::string, Value>> out;
        for (ByteArray& a : send(msg::cReqPushLuaTable, [&](ByteArray& b) {
                 b.writeString(path);
                 b.writeString(text);
             })) {
            a.rewind();
            if (a.readUShort() != msg::cNotifyPushLuaTable) continue;
            std::string type = a.readString();
            const int flag = a.readInt();
            // The flag read just before the text tells readStringByZip how to read it, so the two
            // reads must stay in this order.
            out.emplace_back(type, Value::fromJson(a.readStringByZip(flag)).value_or(Value()));
        }
        return out;
    }
    // Searches from the back, so the latest push of a type wins. A type that was not pushed gives
    // an empty Value rather than a failure of its own.
    Value lastOf(const std::vector<std::pair<std::string, Value>>& got, const std::string& type) {
        for (auto it = got.rbegin(); it != got.rend(); ++it)
            if (it->first == type) return it->second;
        return Value();
    }

    devserver::World world;
    devserver::Session session;
};

TEST_F(DevserverGrowth, WingAttemptsFailIntoBlessUntilItIsFullAndLackOfMaterialIsTold) {
    auto panel = lastOf(ask("gui.PanelWing.onPanelData", R"({"actionid":"panel"})"), "PanelWing");
    EXPECT_EQ(panel["wingLv"].asInt(), 4);
    EXPECT_EQ(panel["blessvalue"].asInt(), 30);
    // No material in the bag: nothing changes and the reply says so.
    auto none = lastOf(ask("gui.PanelWing.onPanelData", R"({"actionid":"upgrade","param":false})"), "PanelWing");
    EXPECT_EQ(none["blessvalue"].asInt(), 30);
    EXPECT_EQ(none["nostuff"].asInt(), 1);
    // Diamonds stand in: 30 → 50 → 70 → 90 → a rise.
    int bless = 0, look = 0;
    for (int i = 0; i < 4; ++i) {
        auto got = lastOf(ask("gui.PanelWing.onPanelData", R"({"actionid":"upgrade","param":true})"), "PanelWing");
        bless = got["blessvalue"].asInt();
        look = got["wingLv"].asInt();
        // The formula gives 50, 70 and 90 for the first three attempts. The fourth is left out
        // because it raises the wing from 4 to 5 and empties the bless value, which is checked
        // after the loop.
        if (i < 3) { EXPECT_EQ(bless, 50 + 20 * i); }
    }
    EXPECT_EQ(look, 5);
    EXPECT_EQ(bless, 0);
}

TEST_F(DevserverGrowth, TheGuideAnswersEachTabAndItsRoutes) {
    for (int tab = 1; tab <= 4; ++tab) {
        // The raw string stops after the tab key and the number and closing brace are appended:
        // tab 2 gives {"actionid":"fresh","tab":2}.
        auto got = lastOf(ask("gui.PanelStrengthen.onPanelData", R"({"actionid":"fresh","tab":)" + std::to_string(tab) + "}"),
                          "PanelStrengthen");
        EXPECT_EQ(got["cmd"].toString(), "fresh") << tab;
        EXPECT_TRUE(got["item"].isList()) << tab;
        EXPECT_GE(got["panelData"].size(), 2u) << tab;
    }
    auto open = ask("gui.PanelStrengthen.onPanelData", R"({"actionid":"operate","tab":3,"index":1})");
    EXPECT_EQ(lastOf(open, "open")["name"].toString(), "btn_main_wing");
    // Uses send because ask drops everything but script pushes, and this route must answer with a
    // single message of another kind.
    auto notice = send(msg::cReqPushLuaTable, [](ByteArray& b) {
        b.writeString("gui.PanelStrengthen.onPanelData");
        b.writeString(R"({"actionid":"operate","tab":1,"index":1})");
    });
    ASSERT_EQ(notice.size(), 1u);
    notice[0].rewind();
    EXPECT_NE(notice[0].readUShort(), msg::cNotifyPushLuaTable);
}

TEST_F(DevserverGrowth, OtherPathsStillReachTheHandlersBefore) {
    auto got = ask("gui.PanelInnerPower.onOpenPanel", R"({"actionid":"fresh"})");
    EXPECT_EQ(lastOf(got, "PanelInnerPower")["cmd"].toString(), "update");
    auto preview = ask("gui.PanelFashion.onOpenPanel", R"({"actionid":"pbwg"})");
    EXPECT_EQ(lastOf(preview, "PanelFashion")["wg"].asInt(), 1);
    // The same request flips the preview: the first turned it to 1, this one turns it back to 0,
    // so the state is kept between requests.
    preview = ask("gui.PanelFashion.onOpenPanel", R"({"actionid":"pbwg"})");
    EXPECT_EQ(lastOf(preview, "PanelFashion")["wg"].asInt(), 0);
}

}  // namespace
