// The guild depot page with a depot answer of 2000 entries: both filters on, the entries
// filtered, sorted and bound to the 375 depot cells, every cell in view filled on the next
// frame (target 5 ms); and the donation bag rebuilt from a full bag of 150 equipment
// pieces (target 1 ms).
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/native/world_constants.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/social/guild/PanelGuild.h"
#include "src/app/panels/social/guild/guild_page_depot.h"
#include "src/app/startup/screen_list.h"
#include "src/app/ui/UITableView.h"
#include "src/app/world/main_role.h"
#include "tests/support/platform/fake_world.h"
#include "tests/support/platform/headless_app.h"

namespace {

// Builds one populated guild screen in the constructor, and the two benchmarks below then time a
// single page function plus one frame against it. Each benchmark makes its own fixture before its
// loop, so the setup is not timed and neither run inherits the other's state. The net client must
// exist before the loops that write definitions and bag items into it, and the depot page is shown
// before its list is looked up.
struct BigDepot {
    plat::test::HeadlessEnv env;
    // Held by pointer so that the world can be created after the client and the screens, and
    // released partway through the destructor.
    std::unique_ptr<plat::test::FakeWorld> world;
    app::PanelGuild shell;
    plat::Value answer = plat::Value::list();

    BigDepot() {
        plat::log::setDebugLevel(0);  // the missing art of a run without pictures is no news
        app::createNetClient();
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        app::registerAllScreens();
        world = std::make_unique<plat::test::FakeWorld>();
        app::createMainRole();
        namespace w = plat::world;
        world->enterMap("v001", plat::test::FakeWorld::openGrid(8, 8));
        world->enterSelf(7, 2, 2, {{w::net_name, plat::Value("我")}, {w::net_guild_name, plat::Value("帮")},
                                   {w::net_guild_title, 300}, {w::net_level, 80}, {w::net_job, 100}});
        // The remainders mix the requirements around the player's level 80 and job 100: t = 3
        // gives 73, job 0 and gender 200, while t = 11 gives 81, job 0 and gender 0.
        for (int t = 0; t < 200; ++t) {
            app::ItemDef d;
            d.mTypeID = 16000 + t;
            d.mIconID = t;
            d.SubType = app::Const::ITEM_TYPE_EQUIP;
            d.mNeedParam = 70 + t % 20;
            d.mNeedZsLevel = t % 3;
            d.mJob = t % 4 == 3 ? 0 : 100 + t % 4;
            d.mGender = t % 3 == 2 ? 0 : 200 + t % 3;
            d.mEquipType = 1 + t % 10;
            d.mEquipContribute = 10;
            app::NetClient->mItemDesp[d.mTypeID] = d;
        }
        for (int pos = 0; pos < app::Const::ITEM_BAG_MAX; ++pos) {
            app::NetItem n;
            n.position = pos;
            n.mTypeID = 16000 + pos;
            n.mNumber = 1;
            n.mItemFlags = pos % 4 == 0 ? app::Const::ITEM_FLAG_BIND : 0;
            app::NetClient->mItems[pos] = n;
        }
        // Types repeat every 200 entries. As 200 is a multiple of 4, an entry's job agrees with
        // its definition: i = 203 is type 16003 with job 0 in both. Prices run from 0 to 699, so
        // 198 entries cost more than the 600 points set below.
        for (int i = 0; i < 2000; ++i)
            answer.push(plat::Value(plat::ValueMap{{"pos", i}, {"typeID", 16000 + i % 200}, {"level", i % 5},
                                                   {"zlevel", 0}, {"price", i % 700}, {"job", i % 4 == 3 ? 0 : 100 + i % 4}}));
        auto root = std::dynamic_pointer_cast<plat::Widget>(shell.initView({}));
        env.scene->addChild(root);
        shell.showPanelPage("depot");
        auto list = std::dynamic_pointer_cast<app::UITableView>(shell.page("depot")->findByName("list_depot"));
        list->setViewSize({list->getViewSize().width, 75 * 72.0f});  // every row in view
        shell.view().mDepotJob = shell.view().mDepotConvertible = true;
        shell.view().myGuildPoint = 600;
        env.step(2);
    }
    // Teardown reverses creation. The world is reset by hand because members are destroyed only
    // after this body, when the client would already be gone.
    ~BigDepot() {
        app::destroyMainRole();
        world.reset();
        app::destroyNetClient();
    }
};

void BM_GuildDepotAnswer2000(benchmark::State& state) {
    BigDepot big;
    for (auto _ : state) {
        app::guild_depot::updateGuildDepot(big.shell, big.answer);
        big.env.step(1);
    }
}
BENCHMARK(BM_GuildDepotAnswer2000)->Unit(benchmark::kMillisecond);

void BM_GuildDonationBagFromFullBag(benchmark::State& state) {
    BigDepot big;
    for (auto _ : state) {
        app::guild_depot::updateGuildBag(big.shell);
        // Stepped inside the loop, so the frame's cost counts towards each pass.
        big.env.step(1);
    }
}
BENCHMARK(BM_GuildDonationBagFromFullBag)->Unit(benchmark::kMillisecond);

}  // namespace
