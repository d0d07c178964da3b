// The script channel's replies as the screens take them: a reply of about 1 KB raised on
// the bus, decoded once and routed to its cmd's handler by the screen's router, within
// 5 µs. Two shapes: range(0) 0 is a shop list (eleven goods records of eight small
// fields: a hundred values, the densest a reply gets), 1 a help or record page (a few
// fields and eleven lines of rich text). Beside it, what closed screens cost a reply:
// nothing once closed (their routers went with their roots), and for kept screens
// hidden with other reply types, one type comparison each.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/ui/widget.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/kit/reply_router.h"
#include "tests/support/platform/headless_app.h"

namespace {

// A "fresh" reply of the shop: records of goods, about 1 KB of JSON.
std::string shopReply() {
    std::string out = R"({"cmd":"fresh","storeData":[)";
    for (int i = 0; out.size() < 960; ++i) {
        if (i) out += ',';
        out += R"({"id":)" + std::to_string(9000 + i) + R"(,"position":)" + std::to_string(i % 5) +
               R"(,"name":"强化石)" + std::to_string(i) + R"(","money":)" + std::to_string(100 + 20 * i) +
               R"(,"MoneyKind":102,"itemBaseId":)" + std::to_string(24000001 + i) + R"(,"itemNum":1,"bind":1})";
    }
    return out + "]}";
}

// A record page: a few fields and lines of rich text, about 1 KB of JSON.
std::string linesReply() {
    std::string out = R"({"cmd":"fresh","page":2,"total":5,"lines":[)";
    for (int i = 0; out.size() < 960; ++i) {
        if (i) out += ',';
        out += R"("<font color='#f1e8d0'>玩家)" + std::to_string(i) + R"(</font> 抽中了 <font color='#ff1fec'>神装</font>")";
    }
    return out + "]}";
}

struct Bench {
    Bench() {
        plat::log::setDebugLevel(0);
        app::createNetClient();
    }
    ~Bench() { app::destroyNetClient(); }
    plat::WidgetPtr screenRoot() {
        auto root = plat::Widget::create();
        env.scene->addChild(root);
        return root;
    }
    plat::test::HeadlessEnv env;
};

void raise(const std::string& type, const std::string& data) {
    app::NetClient->dispatchEvent(app::EVENT_PUSH_PANEL_DATA, {{"type", type}, {"data", data}});
}

void BM_ReplyDecodedAndRouted(benchmark::State& state) {
    Bench b;
    const std::string data = state.range(0) == 0 ? shopReply() : linesReply();
    auto root = b.screenRoot();
    size_t goods = 0;
    app::ReplyRouter(root, {"PanelStore"})
        .on("fresh", [&](const app::Reply& r) { goods += r.data.size(); })
        .on("buy", [&](const app::Reply&) { ++goods; });
    for (auto _ : state) raise("PanelStore", data);
    benchmark::DoNotOptimize(goods);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
    state.counters["reply_bytes"] = double(data.size());
}
BENCHMARK(BM_ReplyDecodedAndRouted)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// range(0) screens were opened with a router and closed again (their roots destroyed);
// the reply is for a screen that is not open. The time stays that of no screen at all.
void BM_ReplyPastClosedScreens(benchmark::State& state) {
    Bench b;
    const std::string data = shopReply();
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto root = b.screenRoot();
        app::ReplyRouter(root, {"Panel" + std::to_string(i)}).onAny([](const app::Reply&) {});
        root->removeFromParent();
    }
    for (auto _ : state) raise("PanelStore", data);
    state.counters["listeners"] = double(app::NetClient->listenerCount());
}
BENCHMARK(BM_ReplyPastClosedScreens)->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kNanosecond);

// range(0) kept screens hidden (cached, still subscribed: six at most) with other reply
// types: each compares the type and stops, the body is not decoded.
void BM_ReplyPastKeptScreens(benchmark::State& state) {
    Bench b;
    const std::string data = shopReply();
    std::vector<plat::WidgetPtr> kept;
    for (int64_t i = 0; i < state.range(0); ++i) {
        kept.push_back(b.screenRoot());
        kept.back()->setVisible(false);
        app::ReplyRouter(kept.back(), {"Panel" + std::to_string(i)}).onAny([](const app::Reply&) {});
    }
    for (auto _ : state) raise("PanelStore", data);
}
BENCHMARK(BM_ReplyPastKeptScreens)->Arg(0)->Arg(6)->Unit(benchmark::kNanosecond);

}  // namespace
