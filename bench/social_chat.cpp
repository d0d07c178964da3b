// World-chat notifications handled with 100 relations and a full history, a listener
// on the chat event as the chat strip has: 500 lines per iteration, sized 1x, 10x, 100x
// in relations to show the lookup does not grow with them. Goal: 500 lines in under 2 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "protocol/message_table.h"
#include "src/app/net/net_client.h"
#include "tests/support/fake_game_server.h"

namespace {

void BM_WorldChat500(benchmark::State& state) {
    plat::log::setDebugLevel(0);
    app::createNetClient();
    auto& c = *app::NetClient;
    int relations = static_cast<int>(state.range(0));
    for (int i = 0; i < relations; ++i) {
        auto f = std::make_shared<app::FriendInfo>();
        f->name = "friend" + std::to_string(i);
        f->title = i % 3 == 0 ? 102 : 100;
        c.mFriends[f->name] = f;
    }
    size_t heard = 0;
    c.addEventListener(app::EVENT_CHAT_MSG, [&](const plat::Value& ev) { heard += ev["msg"]["m_strMsg"].asString().size(); });
    std::vector<std::vector<uint8_t>> lines;
    for (int i = 0; i < 500; ++i)
        lines.push_back(test::FakeGameServer::message(plat::msg::cNotifyWorldChat, [i](plat::ByteArray& b) {
            b.writeInt(1000 + i);
            b.writeString("player" + std::to_string(i % 150));
            for (int v : {60, 200, 100, 3}) b.writeInt(v);
            b.writeString("沙城帮");
            b.writeString("收购屠龙刀，价格好商量 <font color=#FFFF00>私聊</font> " + std::to_string(i));
        }));
    for (const auto& bytes : lines) {  // a full history before timing
        plat::ByteArray b(bytes);
        c.ParseMsg(b);
    }
    for (auto _ : state) {
        for (const auto& bytes : lines) {
            plat::ByteArray b(bytes);
            c.ParseMsg(b);
        }
    }
    benchmark::DoNotOptimize(heard);
    state.SetItemsProcessed(state.iterations() * lines.size());
    app::destroyNetClient();
}
BENCHMARK(BM_WorldChat500)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
