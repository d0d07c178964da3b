// The fuzz targets pick push types from the routers that opening every screen builds: a
// screen whose router the sweep never reaches would have its replies never fuzzed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "platform/net/byte_array.h"
#include "protocol/message_table.h"
#include "src/app/layers/LayerPanel.h"
#include "src/app/net/net_client.h"
#include "src/app/net/script.h"
#include "src/app/panels/kit/reply_router.h"
#include "tests/support/fuzz_game.h"
#include "tests/support/platform/headless_app.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A source's path from "src/" on: the compiler names it relative to the build folder.
std::string fromSrc(const std::string& path) {
    const size_t at = path.find("src/app/");
    return at == std::string::npos ? path : path.substr(at);
}

// The sources that build a router (the kit's own files aside).
std::set<std::string> filesDeclaringARouter() {
    std::set<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(SOURCE_ROOT) / "src")) {
        if (e.path().extension() != ".cpp" || e.path().parent_path().filename() == "kit") continue;
        std::ifstream in(e.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.find("ReplyRouter(") != std::string::npos || text.find("ReplyRouter router(") != std::string::npos)
            files.insert(fromSrc(e.path().string()));
    }
    return files;
}

// Routers that only a server state or a tap builds, so no opening reaches them.
const std::map<std::string, const char*> kBuiltLater = {
    {"src/app/panels/social/guild/guild_page_info.cpp", "guild page: once the server says the player has a guild"},
    {"src/app/panels/social/guild/guild_page_member.cpp", "guild page: once the server says the player has a guild"},
    {"src/app/panels/social/guild/guild_page_depot.cpp", "guild page: once the server says the player has a guild"},
    {"src/app/panels/social/guild/guild_page_hongbao.cpp", "guild page: once the server says the player has a guild"},
    {"src/app/panels/growth/PanelAchieveAward.cpp", "built by a tap on the achievement screen"},
};

class PushTypeTable : public plat::test::HeadlessApp {};

TEST_F(PushTypeTable, OpeningEveryScreenReachesEveryRouterAndItsTypesAreInTheTable) {
    test::FuzzGame game(env());
    std::set<std::string> reached;
    for (const auto& [type, files] : ReplyRouter::declaringFiles())
        for (const auto& f : files) reached.insert(fromSrc(f));
    const auto declaring = filesDeclaringARouter();
    ASSERT_GT(declaring.size(), 40u);
    for (const auto& f : declaring)
        EXPECT_TRUE(reached.count(f) || kBuiltLater.count(f)) << "no screen opening builds the router of " << f;
    for (const auto& [f, why] : kBuiltLater) EXPECT_TRUE(declaring.count(f)) << f << " (" << why << ") has no router now";

    const std::set<std::string> table(game.pushTypes().begin(), game.pushTypes().end());
    for (const auto& [type, cmds] : ReplyRouter::subscriptions()) EXPECT_TRUE(table.count(type)) << type;
    for (const auto& t : consumedPushTypes()) EXPECT_TRUE(table.count(t)) << t;
    for (const auto& t : test::listenedPushTypes()) EXPECT_TRUE(table.count(t)) << t;
    EXPECT_LE(game.pushTypes().size(), 255u) << "the type byte's 0xff names a type";
}

// The seeds reach a page only a tab builds by tapping it between pushes: a tap that lands
// nowhere would leave those pages unfuzzed without a sign. (A tap finds shown widgets only,
// so tapping the page tells whether it is shown.)
TEST_F(PushTypeTable, ATapBuildsThePageOfItsTab) {
    test::FuzzGame game(env());
    game.reset();
    game.open("extend_awardHall", 0);
    EXPECT_FALSE(game.tap("PanelRewardHall_online", 0)) << "the online page is shown before its tab is tapped";
    ASSERT_TRUE(game.tap("btn_tab_online", 0));
    EXPECT_TRUE(game.tap("PanelRewardHall_online", 0));
    EXPECT_TRUE(game.tap("", 7)) << "a shown button by its place";
    EXPECT_FALSE(game.tap("no_such_widget", 0));
    game.reset();
    EXPECT_FALSE(game.tap("", 0)) << "no screen open, no button to tap";
}

// Every input starts with the screens closed, also after one that left a screen that
// refuses to close (the idling screen while it idles).
TEST_F(PushTypeTable, AResetClosesAScreenThatRefusesToClose) {
    test::FuzzGame game(env());
    game.reset();
    game.open("extend_offline", 0);
    plat::ByteArray msg;
    msg.writeShort(plat::msg::cNotifyPushLuaTable);
    msg.writeString("PanelOffline");
    msg.writeInt(0);
    msg.writeString(R"({"cmd":"start"})");
    msg.rewind();
    NetClient->ParseMsg(msg);
    game.step(1);
    game.reset();
    ASSERT_NE(LayerPanel::current(), nullptr);
    EXPECT_TRUE(LayerPanel::current()->stack().empty());
    game.open("extend_awardHall", 0);
    EXPECT_TRUE(game.tap("btn_tab_online", 0));
    EXPECT_TRUE(game.tap("PanelRewardHall_online", 0));
}

}  // namespace
}  // namespace app
