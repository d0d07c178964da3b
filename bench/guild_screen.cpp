// The guild screen with a guild of 100 members and a list of 100 guilds: the member rows
// sorted, the member page reloaded with every row in view, and one frame of the guild
// list with every row in view and 10 war countdowns running. Targets: the sort and the
// reload under 1 ms; a list frame under 0.1 ms (0.4 % of a 25 ms frame).
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/director.h"
#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/native/world_constants.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/social/guild/PanelGuild.h"
#include "src/app/panels/social/guild/guild_page_list.h"
#include "src/app/panels/social/guild/guild_page_member.h"
#include "src/app/startup/screen_list.h"
#include "src/app/ui/UITableView.h"
#include "src/app/world/main_role.h"
#include "tests/support/platform/fake_world.h"
#include "tests/support/platform/headless_app.h"

namespace {

constexpr int64_t kNow = 1700003600;

struct BigGuild {
    plat::test::HeadlessEnv env;
    std::unique_ptr<plat::test::FakeWorld> world;
    app::PanelGuild shell;

    BigGuild() {
        plat::log::setDebugLevel(0);  // the missing art of a run without pictures is no news
        app::createNetClient();
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        app::registerAllScreens();
        world = std::make_unique<plat::test::FakeWorld>();
        app::createMainRole();
        namespace w = plat::world;
        world->enterMap("v001", plat::test::FakeWorld::openGrid(8, 8));
        world->enterSelf(7, 2, 2, {{w::net_name, plat::Value("我")}, {w::net_guild_name, plat::Value("帮0")},
                                   {w::net_guild_title, 1000}, {w::net_level, 80}});
        plat::Director::instance().getClock().pinWallSeconds(kNow);
        for (int i = 0; i < 100; ++i) {
            app::NetGuild g;
            g.mName = "帮" + std::to_string(i);
            g.mGuildSeedId = "g" + std::to_string(i);
            g.mMemberNumber = i % 90;
            g.mLevelGuild = 1 + i % 7;
            g.mLeader = "主" + std::to_string(i);
            g.mWarStartTime = i % 10 == 0 ? int(kNow - 60) : 0;  // 10 windows running
            app::NetClient->mGuildList.push_back(g);
        }
        auto& own = app::NetClient->mGuildList.front();
        for (int i = 0; i < 100; ++i) {
            app::GuildMember m;
            m.nick_name = "成员" + std::to_string(i);
            m.title = i == 0 ? 1000 : i < 3 ? 300 : i < 10 ? 200 : 102;
            m.online = i % 3 == 0;
            m.level = 20 + i % 60;
            m.job = 100 + i % 3;
            m.fight = 1000 + i;
            own.mRealMembers[m.nick_name] = m;
        }
        auto root = std::dynamic_pointer_cast<plat::Widget>(shell.initView({}));
        env.scene->addChild(root);
        for (const char* key : {"member", "list"}) {
            shell.showPanelPage(key);
            auto list = std::dynamic_pointer_cast<app::UITableView>(
                shell.page(key)->findByName(std::string(key) == "list" ? "list_guild" : "list_member"));
            list->setViewSize({list->getViewSize().width, 100 * 56.0f});  // every row in view
        }
        app::guild_list::redraw(shell);
        env.step(2);
    }
    ~BigGuild() {
        plat::Director::instance().getClock().unpinWall();
        app::destroyMainRole();
        world.reset();
        app::destroyNetClient();
    }
};

void BM_GuildSortedMembers(benchmark::State& state) {
    BigGuild g;
    for (auto _ : state) benchmark::DoNotOptimize(app::guild::getSortedMemebrs(app::guild::REALMEMBER, false));
}
BENCHMARK(BM_GuildSortedMembers)->Unit(benchmark::kMicrosecond);

void BM_GuildMemberReload(benchmark::State& state) {
    BigGuild g;
    const plat::Value answer(plat::ValueMap{{"memberType", 101}});
    for (auto _ : state) {
        app::guild_member::updateMembers(g.shell, answer);
        g.env.step(1);  // the cells fill on the frame after they are placed
    }
}
BENCHMARK(BM_GuildMemberReload)->Unit(benchmark::kMicrosecond);

// One frame with the list shown: the 10 countdowns redraw, the other 90 rows do nothing.
void BM_GuildListFrame(benchmark::State& state) {
    BigGuild g;
    for (auto _ : state) g.env.step(1);
}
BENCHMARK(BM_GuildListFrame)->Unit(benchmark::kMicrosecond);

// The same frame with no window running: what the list costs beside the countdowns.
void BM_GuildListFrameAtPeace(benchmark::State& state) {
    BigGuild g;
    for (auto& guild : app::NetClient->mGuildList) guild.mWarStartTime = 0;
    app::guild_list::redraw(g.shell);
    g.env.step(2);
    for (auto _ : state) g.env.step(1);
}
BENCHMARK(BM_GuildListFrameAtPeace)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
