// The chat screen's list: tab 1 filled from a full history of marked-up lines (target
// under 5 ms for 200), one live line built, placed and the oldest trimmed at 200 (under
// 0.25 ms), and an idle run of the 1/60 s poll (under 0.025 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/social/chat/PanelChat.h"
#include "src/app/startup/screen_list.h"
#include "tests/support/platform/headless_app.h"

namespace {

// A line of the kinds players send: emoticons, an item link, a position link, colours.
app::NetChat markedUp(int i) {
    app::NetChat c;
    c.m_strType = i % 2 ? app::Const::str_chat_world : app::Const::str_chat_guild;
    c.m_strName = "玩家" + std::to_string(i % 17);
    c.m_uSrcId = 1000 + i;
    c.m_job = 100 + i % 3;
    c.m_lv = 40;
    c.m_strMsg = "第" + std::to_string(i) + "条 /01 看 <item src=\"屠龙,5,2\"/> 在 "
                 "<a underline=00ff00 color=#00ff00 href='event:local_goto_v001_35_26'>比奇城 35,26</a> "
                 "<font color=#ff0000>快来</font>/12";
    return c;
}

struct Screen {
    plat::test::HeadlessEnv env;
    app::PanelChat module;
    plat::NodePtr root;

    explicit Screen(int lines) {
        plat::log::setDebugLevel(0);  // the missing art of a run without resources is no news
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        app::createNetClient();
        app::registerAllScreens();
        app::game.chrName = "我";
        for (int i = 0; i < lines; ++i) app::NetClient->mChatHistroy.push_back(markedUp(i));
        root = module.initView({});
        env.scene->addChild(root);
        app::game.isChatOpen = true;
    }
    ~Screen() {
        app::game.isChatOpen = false;
        root->removeFromParent();
        app::destroyNetClient();
    }
};

void BM_FillTabOne(benchmark::State& state) {
    Screen screen(int(state.range(0)));
    for (auto _ : state) screen.module.pushTabsButton(1);
}
BENCHMARK(BM_FillTabOne)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_OneLiveLineAtTheCap(benchmark::State& state) {
    Screen screen(200);
    screen.module.pushTabsButton(1);
    const plat::Value event(plat::ValueMap{{"msg", markedUp(7).toValue()}});
    for (auto _ : state) screen.module.handleNewChatMsg(event);
    state.counters["lines"] = screen.module.list().listlen();
}
BENCHMARK(BM_OneLiveLineAtTheCap)->Unit(benchmark::kMicrosecond);

void BM_IdlePoll(benchmark::State& state) {
    Screen screen(200);
    screen.module.pushTabsButton(1);
    for (int i = 0; i < 20; ++i) screen.module.list().poll();  // settled: nothing to add or take out
    for (auto _ : state) screen.module.list().poll();
}
BENCHMARK(BM_IdlePoll)->Unit(benchmark::kMicrosecond);

}  // namespace
