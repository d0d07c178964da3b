// The wire's longest strings (65 535 bytes) in the shapes that cost text readers most,
// through the notice path (a centre notice, its frame, and a gain notice naming the
// text) and the chat path (a world line read off the wire onto the HUD strip, and its
// chat-screen widget). Budget: a longest string within half a 25 ms frame (40 fps),
// 12.5 ms; `frame_share` is the share of that frame one string takes.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/log.h"
#include "platform/net/byte_array.h"
#include "protocol/message_table.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/social/chat/chat_line.h"
#include "tests/support/fuzz_game.h"
#include "tests/support/long_server_texts.h"
#include "tests/support/platform/headless_app.h"

namespace {

constexpr double kFrameSeconds = 0.025;

const char* const kShapes[] = {
    "an unclosed '<' then text", "20 000 '<'", "nested links", "nested fonts", "bare font pairs",
    "a run without blanks",      "deep JSON nesting", "emoticon codes", "pictures",
};

test::FuzzGame& game() {
    static plat::test::HeadlessEnv* env = [] {
        plat::log::setDebugLevel(0);
        return new plat::test::HeadlessEnv();
    }();
    static test::FuzzGame* g = new test::FuzzGame(*env);
    return *g;
}

void frameShare(benchmark::State& state) {
    state.counters["frame_share"] = benchmark::Counter(
        kFrameSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LongestNotice(benchmark::State& state) {
    const char* shape = kShapes[state.range(0)];
    const std::string& text = test::longServerText(shape);
    test::FuzzGame& g = game();
    const plat::Value gain(plat::ValueList{plat::Value(plat::ValueList{plat::Value(text), plat::Value("30FF00")})});
    for (auto _ : state) {
        app::NetClient->alertLocalMsg(text, "alert");
        app::NetClient->alertLocalLine(gain, "right");
        g.step(1);
        state.PauseTiming();
        g.step(240);  // the notices run out before the next string
        state.ResumeTiming();
    }
    state.SetLabel(shape);
    frameShare(state);
}
BENCHMARK(BM_LongestNotice)->DenseRange(0, 8)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LongestChatLine(benchmark::State& state) {
    const char* shape = kShapes[state.range(0)];
    const std::string& text = test::longServerText(shape);
    test::FuzzGame& g = game();
    plat::ByteArray written;
    written.writeShort(plat::msg::cNotifyWorldChat);
    written.writeInt(7);
    written.writeString("路人");
    for (int i = 0; i < 4; ++i) written.writeInt(1);
    written.writeString("");
    written.writeString(text);
    app::NetChat line;
    line.m_strName = "路人";
    line.m_strType = "[世界]";
    line.m_strMsg = text;
    for (auto _ : state) {
        plat::ByteArray in(written.bytes());
        app::NetClient->ParseMsg(in);
        g.step(1);
        benchmark::DoNotOptimize(app::chat::newModelBox(line, "自己", 600, nullptr, nullptr));
    }
    state.SetLabel(shape);
    frameShare(state);
}
BENCHMARK(BM_LongestChatLine)->DenseRange(0, 8)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
