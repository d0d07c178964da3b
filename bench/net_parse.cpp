// Messages parsed and dispatched per second for a login-and-play mix, beside two anchors:
// building a ByteArray of the same bytes (which allocates) and a plain copy of them into a
// reused buffer. The mix of the ten most frequent in-game kinds also counts the
// allocations each kind makes per message (a counting allocator below).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "bench/paired_turns.h"
#include "platform/core/log.h"
#include "platform/native/net_cc.h"
#include "platform/native/world_messages.h"
#include "protocol/message_table.h"
#include "src/app/bus/event_records.h"
#include "src/app/net/main_role_hooks.h"
#include "src/app/net/net_client.h"
#include "tests/support/fake_game_server.h"

// Every allocation of the process goes through these while the benchmark runs.
namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// All kept out of line: where the compiler sees a new and its delete inlined together, it
// reads the free of malloc's memory as a mismatch.
[[gnu::noinline]] void* operator new(size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

std::vector<std::vector<uint8_t>> mix() {
    using test::FakeGameServer;
    namespace m = plat::msg;
    std::vector<std::vector<uint8_t>> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(FakeGameServer::message(m::cResAuthenticate, [](plat::ByteArray& b) { b.writeInt(101); }));
        out.push_back(FakeGameServer::message(m::cResCreateCharacter, [](plat::ByteArray& b) {
            b.writeInt(103);
            b.writeString("seed_name_0001");
        }));
        out.push_back(FakeGameServer::message(m::cResListCharacter, [](plat::ByteArray& b) {
            b.writeInt(0);
            b.writeInt(3);
            for (int c = 0; c < 3; ++c) {
                for (int v : {60, 100, 200, 1, 0}) b.writeInt(v);
                b.writeString("角色名字");
                b.writeString("seed_abcdef");
                for (int v = 0; v < 5; ++v) b.writeInt(v);
            }
        }));
        out.push_back(FakeGameServer::message(m::cNotifyKuafuEnterMainServer, [](plat::ByteArray& b) {
            b.writeString("ticket-0123456789");
            b.writeString("ok");
        }));
        out.push_back(FakeGameServer::message(60000, [](plat::ByteArray& b) { b.writeInt(1); }));  // unknown
    }
    return out;
}

// As the socket hands a frame on: read where it lies in the socket's input.
void handOn(plat::ByteArray& room, const std::vector<uint8_t>& bytes) { room.borrow(bytes.data(), bytes.size()); }

void BM_ParseAndDispatch(benchmark::State& state) {
    plat::log::setDebugLevel(0);
    app::createNetClient();
    int heard = 0;
    // As the login screens listen: to the typed records of these events.
    app::NetClient->addTypedListener<app::AuthenticateRecord>([&](const app::AuthenticateRecord&) { ++heard; });
    app::NetClient->addTypedListener<app::CreateCharacterRecord>([&](const app::CreateCharacterRecord&) { ++heard; });
    app::NetClient->addTypedListener<app::KuafuEnterMainServerRecord>(
        [&](const app::KuafuEnterMainServerRecord&) { ++heard; });
    auto msgs = mix();
    plat::ByteArray room;
    for (auto _ : state) {
        for (const auto& bytes : msgs) {
            handOn(room, bytes);
            app::NetClient->_reqChar = true;
            app::NetClient->ParseMsg(room);
        }
    }
    benchmark::DoNotOptimize(heard);
    state.SetItemsProcessed(state.iterations() * msgs.size());
}
BENCHMARK(BM_ParseAndDispatch);

// The first anchor: each message's bytes made into a ByteArray of their own (which
// allocates).
void byteArrayCopies(benchmark::State& state, const std::vector<std::vector<uint8_t>>& msgs) {
    size_t sum = 0;
    for (auto _ : state) {
        for (const auto& bytes : msgs) {
            plat::ByteArray b(bytes);
            sum += b.size();
            benchmark::DoNotOptimize(b);
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * msgs.size());
}
void BM_CopyOnly(benchmark::State& state) { byteArrayCopies(state, mix()); }
BENCHMARK(BM_CopyOnly);

// The plain copy of one round into one reused buffer: the cost of only touching the
// bytes. Aligned and apart, so that its loop lies the same way in every build and the
// anchor holds still.
[[gnu::noinline, gnu::aligned(64)]] size_t copyRound(std::vector<uint8_t>& room,
                                                     const std::vector<std::vector<uint8_t>>& msgs) {
    size_t sum = 0;
    for (const auto& bytes : msgs) {
        std::memcpy(room.data(), bytes.data(), bytes.size());
        benchmark::ClobberMemory();
        sum += room[bytes.size() / 2];
    }
    return sum;
}

// The second anchor: rounds of the plain copy.
void copyIntoReused(benchmark::State& state, const std::vector<std::vector<uint8_t>>& msgs) {
    std::vector<uint8_t> room(64 * 1024);
    size_t sum = 0;
    for (auto _ : state) sum += copyRound(room, msgs);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * msgs.size());
}
void BM_MemcpyOnly(benchmark::State& state) { copyIntoReused(state, mix()); }
BENCHMARK(BM_MemcpyOnly);

// The in-game mix: mostly HP/MP of the own and other ghosts, then attribute blocks,
// money and experience (with their notices) and inner power.
constexpr int kOwnGhost = 7001;

std::vector<std::vector<uint8_t>> inGameMix() {
    using test::FakeGameServer;
    namespace m = plat::msg;
    std::vector<std::vector<uint8_t>> out;
    for (int i = 0; i < 20; ++i) {
        for (int g = 0; g < 6; ++g)
            out.push_back(FakeGameServer::message(m::cNotifyHPMPChange, [&](plat::ByteArray& b) {
                b.writeUInt(uint32_t(g % 2 ? kOwnGhost : 9000 + g));
                for (int v : {700 - i, 300, 800, 300}) b.writeInt(v);
            }));
        out.push_back(FakeGameServer::message(m::cNotifyAttributeChange, [&](plat::ByteArray& b) {
            for (int k = 0; k < 31; ++k) b.writeInt(100 + k + i % 3);
        }));
        out.push_back(FakeGameServer::message(m::cNotifyGameMoneyChange, [&](plat::ByteArray& b) {
            b.writeDouble(10000 + i);
            b.writeDouble(500);
            b.writeInt(100);
            b.writeInt(20);
            b.writeDouble(i % 2 ? 15 : 0);
            b.writeInt(0);
            b.writeDouble(0);
            b.writeInt(0);
        }));
        out.push_back(FakeGameServer::message(m::cNotifyExpChange, [&](plat::ByteArray& b) {
            b.writeDouble(1000 + i);
            b.writeDouble(50000);
            b.writeInt(i % 4 ? 0 : 120);
        }));
        out.push_back(FakeGameServer::message(m::cNotifyPowerChange, [&](plat::ByteArray& b) {
            for (int v : {kOwnGhost, 50, 100}) b.writeInt(v);
        }));
    }
    return out;
}

// A client in play with the HUD listening; `heard` counts what its listeners hear.
void setUpInGameListeners(int& heard) {
    plat::log::setDebugLevel(0);
    app::createNetClient();
    app::mainRoleHooks().mID = [] { return kOwnGhost; };
    // As the HUD of a client in play listens (the listeners the game scene adds, counted
    // after entering it): its bars and figures read the character, not the record, of
    // these, as does the money figure of an open screen such as the bag. Nothing in play
    // listens to the fight-power event, which carries no fields.
    const std::pair<const app::EventName*, int> signals[] = {
        {&app::EVENT_SELF_HPMP_CHANGE, 3}, {&app::EVENT_ATTRIBUTE_CHANGE, 1}, {&app::EVENT_GAME_MONEY_CHANGE, 1},
        {&app::EVENT_EXP_CHANGE, 2}};
    for (const auto& [event, count] : signals)
        for (int i = 0; i < count; ++i) app::NetClient->addEventListener(*event, app::EventSignal([&heard] { ++heard; }));
    // The inner-power bar reads its typed record, and so do both notice layers.
    app::NetClient->addTypedListener<app::InnerPowerRecord>([&heard](const app::InnerPowerRecord&) { ++heard; });
    for (int i = 0; i < 2; ++i)
        app::NetClient->addTypedListener<app::AddAlertRecord>([&heard](const app::AddAlertRecord&) { ++heard; });
}

void parseInGameRound(plat::ByteArray& room, const std::vector<std::vector<uint8_t>>& msgs) {
    for (const auto& bytes : msgs) {
        handOn(room, bytes);
        app::NetClient->ParseMsg(room);
    }
    // The notice layer takes the texts off the queue as it shows them (its room stays).
    app::NetClient->m_alertListRight.asList().clear();
}

void BM_InGameParseAndDispatch(benchmark::State& state) {
    int heard = 0;
    setUpInGameListeners(heard);
    auto msgs = inGameMix();
    plat::ByteArray room;
    for (auto _ : state) parseInGameRound(room, msgs);
    app::mainRoleHooks() = app::MainRoleHooks{};
    benchmark::DoNotOptimize(heard);
    state.SetItemsProcessed(state.iterations() * msgs.size());
}
BENCHMARK(BM_InGameParseAndDispatch);

void BM_InGameCopyOnly(benchmark::State& state) { byteArrayCopies(state, inGameMix()); }
BENCHMARK(BM_InGameCopyOnly);

void BM_InGameMemcpyOnly(benchmark::State& state) { copyIntoReused(state, inGameMix()); }
BENCHMARK(BM_InGameMemcpyOnly);

// The in-game mix and its plain copy timed in turns within one run, in blocks of 50
// rounds: the host's speed swings within minutes, and two blocks side by side see the
// same speed. Reports the fastest block of each side, their ratio, and the median of the
// ratios of neighbouring blocks.
void BM_InGameRatioToCopy(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kRoundsPerBlock = 50;
    int heard = 0;
    setUpInGameListeners(heard);
    const auto msgs = inGameMix();
    plat::ByteArray room;
    std::vector<uint8_t> copyRoom(64 * 1024);
    size_t sum = 0;
    auto blockNs = [](Clock::time_point begin) {
        return std::chrono::duration<double, std::nano>(Clock::now() - begin).count() / kRoundsPerBlock;
    };
    bench::PairedTurns turns;  // parse, then copy
    for (auto _ : state) {
        auto begin = Clock::now();
        for (int r = 0; r < kRoundsPerBlock; ++r) sum += copyRound(copyRoom, msgs);
        const double copyNs = blockNs(begin);
        begin = Clock::now();
        for (int r = 0; r < kRoundsPerBlock; ++r) parseInGameRound(room, msgs);
        turns.add(blockNs(begin), copyNs);
    }
    app::mainRoleHooks() = app::MainRoleHooks{};
    benchmark::DoNotOptimize(heard);
    benchmark::DoNotOptimize(sum);
    state.counters["parse_ns_per_round"] = turns.cheapestFirst();
    state.counters["copy_ns_per_round"] = turns.cheapestSecond();
    state.counters["ratio_fastest"] = turns.cheapestRatio();
    state.counters["ratio_median_pair"] = turns.medianRatio();
}
BENCHMARK(BM_InGameRatioToCopy)->Iterations(600);

// The ten kinds that arrive most often in play, as often as they come: HP and MP of the
// ghosts in sight, their steps and moves, attribute blocks, item changes, buffs and chat.
struct Kind {
    const char* name;
    int perRound;
    std::vector<uint8_t> bytes;
};

void writeChat(plat::ByteArray& b, int src, const char* name, const char* text) {
    b.writeInt(src);
    b.writeString(name);
    for (int v : {30, 1, 2, 0}) b.writeInt(v);
    b.writeString("guild");
    b.writeString(text);
}

std::vector<Kind> tenKinds() {
    using test::FakeGameServer;
    namespace m = plat::msg;
    namespace wmsg = plat::wmsg;
    // An item as the wire has it: seven ints, thirteen shorts, the show flag (0: a plain
    // change), two shorts, the price, two shorts, four ints.
    auto item = [](plat::ByteArray& b, int position, int type) {
        for (int v : {position, type, 100, 90, 0, 1, 1}) b.writeInt(v);
        for (int k = 0; k < 13; ++k) b.writeShort(k % 3);
        b.writeInt(0);
        b.writeShort(0);
        b.writeShort(1);
        b.writeInt(50);
        b.writeShort(0);
        b.writeShort(0);
        for (int v : {1700000000, 0, 0, 0}) b.writeInt(v);
    };
    auto bytesOf = [](const plat::ByteArray& b) { return b.bytes(); };
    return {
        {"hpmp_own", 4, FakeGameServer::message(m::cNotifyHPMPChange, [](plat::ByteArray& b) {
             b.writeUInt(kOwnGhost);
             for (int v : {700, 300, 800, 300}) b.writeInt(v);
         })},
        {"hpmp_other", 12, FakeGameServer::message(m::cNotifyHPMPChange, [](plat::ByteArray& b) {
             b.writeUInt(9001);
             for (int v : {500, 100, 800, 300}) b.writeInt(v);
         })},
        {"ghost_step", 16, bytesOf(wmsg::write(wmsg::GhostStep{9001, 1, 10, 10, 11, 10}))},
        {"force_move", 1, FakeGameServer::message(m::cNotifyForceMove, [](plat::ByteArray& b) {
             b.writeUInt(9001);
             b.writeShort(11);
             b.writeShort(10);
             b.writeByte(2);
         })},
        {"attributes", 2, FakeGameServer::message(m::cNotifyAttributeChange, [](plat::ByteArray& b) {
             for (int k = 0; k < 31; ++k) b.writeInt(100 + k);
         })},
        {"item_change", 2, FakeGameServer::message(m::cNotifyItemChange, [&](plat::ByteArray& b) { item(b, 3, 2001); })},
        {"item_list", 1, FakeGameServer::message(m::cNotifyListItemChange, [&](plat::ByteArray& b) {
             b.writeInt(2);
             item(b, 4, 2002);
             item(b, 5, 2003);
         })},
        {"buff_change", 3, FakeGameServer::message(m::cNotifyBuffChange, [](plat::ByteArray& b) {
             for (int v : {kOwnGhost, 12, 2}) b.writeInt(v);
             b.writeDouble(30);
         })},
        {"buff_list", 1, FakeGameServer::message(m::cNotifyListBuff, [](plat::ByteArray& b) {
             for (int v : {9001, 2, 12}) b.writeInt(v);
             b.writeDouble(30);
             b.writeInt(13);
             b.writeDouble(60);
         })},
        {"chat_line", 3, FakeGameServer::message(m::cNotifyNoramlChat, [](plat::ByteArray& b) {
             writeChat(b, 9001, "路人甲", "今天打到一把好刀");
         })},
    };
}

// As the socket hands them on: the native net client reads first, then ParseMsg.
void deliver(const std::vector<uint8_t>& bytes) {
    static plat::ByteArray room;
    handOn(room, bytes);
    plat::NetCC::instance().onMessage(room);
    room.rewind();
    app::NetClient->ParseMsg(room);
}

void setUpInGame() {
    plat::log::setDebugLevel(0);
    app::createNetClient();
    app::mainRoleHooks().mID = [] { return kOwnGhost; };
    auto& cc = plat::NetCC::instance();
    cc.initClient();
    for (int id : {kOwnGhost, 9001}) {
        plat::ByteArray enter = plat::wmsg::write(plat::wmsg::GhostEnter{
            static_cast<uint32_t>(id), id == kOwnGhost ? plat::world::GHOST_THIS : plat::world::GHOST_MONSTER,
            "g", 10, 10, 4, {}});
        cc.onMessage(enter);
    }
    // The buffs of the mix are described, as the server does on entering.
    for (int id : {12, 13}) {
        plat::ByteArray def = plat::wmsg::write(plat::wmsg::BuffDef{id, "护体", "buff_icon", "防御提升", 1, 1, id, 60});
        cc.onMessage(def);
    }
    // As the HUD and the chat strip listen.
    for (const std::string& e : {app::EVENT_SELF_HPMP_CHANGE, app::EVENT_ATTRIBUTE_CHANGE, app::EVENT_BUFF_CHANGE,
                                 app::EVENT_CHAT_MSG})
        app::NetClient->addEventListener(e, app::EventSignal([] {}));
}

void BM_TenKindsParseAndDispatch(benchmark::State& state) {
    setUpInGame();
    auto kinds = tenKinds();
    // Each kind first as often as fills the chat history, so tables and rooms that live
    // on are made, as in a game played a while.
    for (size_t warm = 0; warm <= app::social_caps::kChatHistory; ++warm)
        for (const auto& k : kinds) deliver(k.bytes);
    // Allocations per message of each kind, as the socket hands it on.
    for (const auto& k : kinds) {
        constexpr int kRuns = 200;
        long before = gAllocations.load();
        for (int i = 0; i < kRuns; ++i) deliver(k.bytes);
        state.counters[std::string("allocs_") + k.name] = double(gAllocations.load() - before) / kRuns;
    }
    size_t count = 0;
    for (auto _ : state) {
        for (const auto& k : kinds)
            for (int i = 0; i < k.perRound; ++i) deliver(k.bytes), ++count;
    }
    app::mainRoleHooks() = app::MainRoleHooks{};
    state.SetItemsProcessed(static_cast<int64_t>(count));
}
BENCHMARK(BM_TenKindsParseAndDispatch);

std::vector<std::vector<uint8_t>> tenKindsMix() {
    std::vector<std::vector<uint8_t>> out;
    for (const auto& k : tenKinds())
        for (int i = 0; i < k.perRound; ++i) out.push_back(k.bytes);
    return out;
}
void BM_TenKindsCopyOnly(benchmark::State& state) { byteArrayCopies(state, tenKindsMix()); }
BENCHMARK(BM_TenKindsCopyOnly);
void BM_TenKindsMemcpyOnly(benchmark::State& state) { copyIntoReused(state, tenKindsMix()); }
BENCHMARK(BM_TenKindsMemcpyOnly);

}  // namespace
