// The fuzz targets pick push types from the routers that opening every screen builds: a
// screen whose router the sweep never reaches would have its replies never fuzzed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "src/app/net/script.h"
#include "src/app/panels/kit/reply_router.h"
#include "tests/support/fuzz_game.h"
#include "tests/support/platform/headless_app.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The sources that build a router (the kit's own files aside).
std::set<std::string> filesDeclaringARouter() {
    std::set<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(SOURCE_ROOT) / "src")) {
        if (e.path().extension() != ".cpp" || e.path().parent_path().filename() == "kit") continue;
        std::ifstream in(e.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.find("ReplyRouter(") != std::string::npos || text.find("ReplyRouter router(") != std::string::npos)
            files.insert(fs::weakly_canonical(e.path()).string());
    }
    return files;
}

class PushTypeTable : public plat::test::HeadlessApp {};

TEST_F(PushTypeTable, OpeningEveryScreenReachesEveryRouterAndItsTypesAreInTheTable) {
    test::FuzzGame game(env());
    std::set<std::string> reached;
    for (const auto& f : ReplyRouter::declaringFiles()) reached.insert(fs::weakly_canonical(f).string());
    const auto declaring = filesDeclaringARouter();
    ASSERT_GT(declaring.size(), 40u);
    for (const auto& f : declaring) EXPECT_TRUE(reached.count(f)) << "no screen opening builds the router of " << f;

    const std::set<std::string> table(game.pushTypes().begin(), game.pushTypes().end());
    for (const auto& [type, cmds] : ReplyRouter::subscriptions()) EXPECT_TRUE(table.count(type)) << type;
    for (const auto& t : consumedPushTypes()) EXPECT_TRUE(table.count(t)) << t;
    for (const auto& t : test::listenedPushTypes()) EXPECT_TRUE(table.count(t)) << t;
    EXPECT_LE(game.pushTypes().size(), 255u) << "the type byte's 0xff names a type";
}

}  // namespace
}  // namespace app
