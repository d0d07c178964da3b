// The local test server's part of the item screens: the death scenario opens the revive
// dialog, the three choices revive, the recharge check and the online recycle answer
// with a notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "protocol/message_table.h"
#include "tools/devserver/item_screens_feature.h"
#include "tools/devserver/world.h"
#include "tests/tools/devserver_session.h"

namespace {

using devserver::ItemScreensFeature;
using devserver::Session;
using devserver::World;
using plat::ByteArray;
namespace msg = plat::msg;

// Each message is rewound before its id is read, so the same vector can go through this and
// pushes() in either order and any number of times. Reading moves the cursor, hence the non-const
// reference.
std::vector<uint16_t> ids(std::vector<ByteArray>& out) {
    std::vector<uint16_t> found;
    for (auto& a : out) {
        a.rewind();
        found.push_back(a.readUShort());
    }
    return found;
}

// Keeps only the Lua table pushes and joins the two strings of each with a space, so a push of
// type "open" reads as open {"name":"menu_bag"}. The integer between them has to be read, though
// its value is dropped, or the second string would start at the wrong byte.
std::vector<std::string> pushes(std::vector<ByteArray>& out) {
    std::vector<std::string> found;
    for (auto& a : out) {
        a.rewind();
        if (a.readUShort() != msg::cNotifyPushLuaTable) continue;
        std::string type = a.readString();
        a.readInt();
        found.push_back(type + " " + a.readString());
    }
    return found;
}

class DevserverItemScreens : public ::testing::Test {
protected:
    // Sessions stay where they are, as the server's connections do: features keep them.
    Session& enter(const std::string& account) {
        // Growing the vector moves the pointers and not the sessions, so a reference from an
        // earlier enter() stays valid after a later one.
        sessions.push_back(std::make_unique<Session>());
        Session& s = *sessions.back();
        s.id = int(sessions.size());
        devserver_test::enterWithNewRole(world, s, account, account + "角色");
        return s;
    }
    std::vector<ByteArray> script(Session& s, const std::string& path, const std::string& text) {
        return devserver_test::scriptRequest(world, s, path, text);
    }
    // Advances the shared clock in steps of 25 ms, so 200 ms is eight ticks, and now carries on
    // from the previous call. Each tick serves the whole world, but only the pushes of s are
    // handed back and cleared; those of other sessions pile up in their pushed lists.
    std::vector<ByteArray> tickFor(Session& s, double ms) {
        for (double end = now + ms; now < end; now += 25) world.tick(now);
        std::vector<ByteArray> got = s.pushed;
        s.pushed.clear();
        return got;
    }
    // Declared before world, so it is destroyed after it: features hold on to sessions, which must
    // outlive them.
    std::vector<std::unique_ptr<Session>> sessions;
    World world;
    double now = 0;
};

TEST_F(DevserverItemScreens, TheDeadScenarioDiesOnceAndOpensTheDialog) {
    Session& other = enter("amy");
    Session& s = enter(ItemScreensFeature::kDeadAccount);
    // The first stretch stops about 100 ms short of the death and the next 200 ms step over it,
    // which pins the moment down from both sides.
    auto early = tickFor(s, ItemScreensFeature::kDieAfterMs - 100);
    EXPECT_TRUE(pushes(early).empty());
    auto got = tickFor(s, 200);
    EXPECT_EQ(pushes(got), std::vector<std::string>{"open " + ItemScreensFeature::reliveExtend(1)});
    // The death notice has to come before the push that opens the dialog.
    EXPECT_EQ(ids(got).front(), msg::cNotifyGhostDie);
    got = tickFor(s, 10000);
    EXPECT_TRUE(pushes(got).empty()) << "once per entry";
    // Nothing drains this list while the clock runs, so it still holds what the ticks pushed to
    // the second account.
    EXPECT_TRUE(pushes(other.pushed).empty()) << "other accounts live on";

    auto out = script(s, "gui.PanelRelive.onPanelData", R"({"actionid":"relivelocal"})");
    ASSERT_EQ(ids(out).size(), 3u);
    EXPECT_EQ(ids(out)[0], msg::cResRelive);
    EXPECT_EQ(pushes(out), std::vector<std::string>{R"(close {"name":"panel_relive"})"});
    auto extend = plat::Value::fromJson(ItemScreensFeature::reliveExtend(0));
    ASSERT_TRUE(extend);
    EXPECT_EQ((*extend)["extend"]["freeTimes"].asInt(), 0);
}

TEST_F(DevserverItemScreens, ScreenshotAccountsGetTheirScreenOpened) {
    Session& bag = enter("shot_bag");
    Session& one = enter("shot_relive_one");
    auto got = tickFor(bag, ItemScreensFeature::kDieAfterMs + 100);
    EXPECT_EQ(pushes(got), std::vector<std::string>{R"(open {"name":"menu_bag"})"});
    auto kinds = ids(got);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), msg::cNotifyGhostDie), 0) << "nobody dies for the bag";
    // The ticks run for the bag account moved this session on as well, so its dialog is already
    // waiting here without a tickFor() of its own.
    auto dialog = one.pushed;
    EXPECT_EQ(pushes(dialog), std::vector<std::string>{"open " + ItemScreensFeature::reliveExtend(1, false)});
}

TEST_F(DevserverItemScreens, ChoicesAndChecksAnswer) {
    Session& s = enter("bob");
    for (const char* choice : {"reliveback", "relivelocal_nouse"}) {
        auto out = script(s, "gui.PanelRelive.onPanelData", std::string(R"({"actionid":")") + choice + "\"}");
        EXPECT_EQ(ids(out), (std::vector<uint16_t>{msg::cResRelive, msg::cNotifyPushLuaTable, msg::cNotifyAlert}))
            << choice;
    }
    // The recharge prompt is the shop feature's now (devserver_shop_test).
    auto out = script(s, "gui.PanelBag.handlePanelData", R"({"actionid":"flyHuiShou"})");
    EXPECT_EQ(ids(out), std::vector<uint16_t>{msg::cNotifyAlert});
    // Anything else goes on to the other script handlers, and revives nobody.
    for (const char* text : {R"({"actionid":"other"})", "not json"}) {
        out = script(s, "gui.PanelRelive.onPanelData", text);
        // Only the absence of a revive answer is checked, since other handlers may answer these
        // texts in their own way.
        auto got = ids(out);
        EXPECT_EQ(std::count(got.begin(), got.end(), msg::cResRelive), 0) << text;
    }
}

}  // namespace
