// A burst of 200 server pushes, half consumed by the client and half forwarded to the
// screens, with bodies of 0.2 to 4 KB and 100 screens listening for forwarded pushes of
// which one matches. The budget is a fifth of a 25 ms frame: 5 ms for the burst.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "protocol/message_table.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"

namespace {

// A JSON object of about `bytes` bytes.
std::string bodyOf(size_t bytes, const char* cmd) {
    std::string body = std::string(R"({"cmd":")") + cmd + R"(","visible":true,"lv":3,"index":2,"pad":")";
    if (body.size() + 2 < bytes) body += std::string(bytes - body.size() - 2, 'x');
    return body + "\"}";
}

std::vector<std::vector<uint8_t>> burst() {
    const char* consumed[] = {"redPoint", "showTaskTips", "open", "extendVisible", "effect_one", "showFly",
                              "closeTips", "talk_npc", "add_status", "guide"};
    std::vector<std::vector<uint8_t>> out;
    for (int i = 0; i < 200; ++i) {
        size_t size = 200 + static_cast<size_t>(i) * 3900 / 199;  // 0.2 to 4 KB
        bool forwarded = i % 2 == 1;
        std::string type = forwarded ? "Panel" + std::to_string(i % 100) : consumed[(i / 2) % 10];
        std::string body = bodyOf(size, "list");
        int flag = forwarded && i % 4 == 1 ? 5 : 0;  // a quarter packed
        plat::ByteArray b;
        b.writeShort(plat::msg::cNotifyPushLuaTable);
        b.writeString(type);
        b.writeInt(flag);
        if (flag > 0) b.writeStringByZip(body);
        else b.writeString(body);
        out.push_back(b.bytes());
    }
    return out;
}

// range(0) 1: the matching screen decodes the body as a real one does; 0: it only
// counts, which leaves the client's own share.
void BM_PushBurst(benchmark::State& state) {
    const bool screenDecodes = state.range(0) == 1;
    plat::log::setDebugLevel(0);
    app::game = app::Game();
    app::createNetClient();
    int matched = 0;
    // A hundred screens: each returns at once unless the type is its own name.
    for (int i = 0; i < 100; ++i) {
        std::string own = "Panel" + std::to_string(i);
        app::NetClient->addEventListener(app::EVENT_PUSH_PANEL_DATA, [own, &matched, screenDecodes](const plat::Value& ev) {
            if (ev["type"].asString() != own) return;
            if (!screenDecodes) ++matched;
            else if (auto body = plat::Value::fromJson(ev["data"].asString())) matched += body->get("cmd").isString();
        });
    }
    auto msgs = burst();
    for (auto _ : state) {
        for (const auto& bytes : msgs) {
            plat::ByteArray b(bytes);
            app::NetClient->ParseMsg(b);
        }
    }
    benchmark::DoNotOptimize(matched);
    state.SetItemsProcessed(state.iterations() * msgs.size());
    app::destroyNetClient();
}
BENCHMARK(BM_PushBurst)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
