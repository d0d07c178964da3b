// New chat lines into a full left-bottom strip: each line is composed, rendered as a rich
// label and the oldest line trimmed, as EVENT_CHAT_MSG does it in the game. 200 lines per
// iteration. Goal: each line under 0.3 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/director.h"
#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/list_view.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/hud/UILeftBottom.h"
#include "src/app/net/net_client.h"
#include "src/app/startup/module_reload.h"
#include "src/app/ui/UILuaLoader.h"

namespace {

app::NetChat lineOf(int i) {
    app::NetChat c;
    c.m_strType = i % 3 ? app::Const::str_chat_world : app::Const::str_chat_system;
    if (i % 3) c.m_strName = "player" + std::to_string(i % 50);
    c.m_strMsg = "收购屠龙刀，价格好商量 <font color=#FFFF00>私聊</font> " + std::to_string(i);
    return c;
}

void BM_ChatStrip200(benchmark::State& state) {
    plat::log::setDebugLevel(0);
    plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
    plat::Director::instance().runWithScene(plat::Scene::create());
    app::createNetClient();
    app::installLayoutLoader();
    auto lb = app::UILuaLoader::load("uilayout/LBPart.uif");
    plat::Director::instance().getRunningScene()->addChild(lb, 12);
    app::UILeftBottom::init_ui(lb);
    std::vector<plat::Value> events;
    for (int i = 0; i < 200; ++i) events.push_back(plat::Value(plat::ValueMap{{"msg", lineOf(i).toValue()}}));
    for (const auto& e : events) app::UILeftBottom::onChatMsg(e);  // a full strip before timing
    for (auto _ : state)
        for (const auto& e : events) app::UILeftBottom::onChatMsg(e);
    auto list = std::dynamic_pointer_cast<plat::ListView>(lb->findByName("list_chat"));
    state.counters["lines_kept"] = static_cast<double>(list ? list->getItems().size() : 0);
    state.counters["per_line_us"] =
        benchmark::Counter(200, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
    lb->removeFromParent();
    app::destroyNetClient();
}
BENCHMARK(BM_ChatStrip200)->Unit(benchmark::kMillisecond);

}  // namespace
