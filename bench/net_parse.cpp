// Messages parsed and dispatched per second for a login-and-play mix, beside the cost of
// only copying the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/core/log.h"
#include "protocol/message_table.h"
#include "src/app/bus/event_records.h"
#include "src/app/net/main_role_hooks.h"
#include "src/app/net/net_client.h"
#include "tests/support/fake_game_server.h"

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
    for (auto _ : state) {
        for (const auto& bytes : msgs) {
            plat::ByteArray b(bytes);
            app::NetClient->_reqChar = true;
            app::NetClient->ParseMsg(b);
        }
    }
    benchmark::DoNotOptimize(heard);
    state.SetItemsProcessed(state.iterations() * msgs.size());
}
BENCHMARK(BM_ParseAndDispatch);

void BM_CopyOnly(benchmark::State& state) {
    auto msgs = mix();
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
BENCHMARK(BM_CopyOnly);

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

void BM_InGameParseAndDispatch(benchmark::State& state) {
    plat::log::setDebugLevel(0);
    app::createNetClient();
    app::mainRoleHooks().mID = [] { return kOwnGhost; };
    int heard = 0;
    // As the HUD listens: its bars and figures read the character, not the record, of
    // these; the inner-power bar and the notice layers read typed records.
    for (const std::string& e : {app::EVENT_SELF_HPMP_CHANGE, app::EVENT_ATTRIBUTE_CHANGE, app::EVENT_GAME_MONEY_CHANGE,
                                 app::EVENT_EXP_CHANGE})
        app::NetClient->addEventListener(e, app::EventSignal([&] { ++heard; }));
    app::NetClient->addEventListener(app::EVENT_POWER_CHANGE, [&](const plat::Value&) { ++heard; });
    app::NetClient->addTypedListener<app::InnerPowerRecord>([&](const app::InnerPowerRecord&) { ++heard; });
    app::NetClient->addTypedListener<app::AddAlertRecord>([&](const app::AddAlertRecord&) { ++heard; });
    auto msgs = inGameMix();
    for (auto _ : state) {
        for (const auto& bytes : msgs) {
            plat::ByteArray b(bytes);
            app::NetClient->ParseMsg(b);
        }
        // The notice layer drains the queue as it shows the texts.
        app::NetClient->m_alertListRight = plat::Value::list();
    }
    app::mainRoleHooks() = app::MainRoleHooks{};
    benchmark::DoNotOptimize(heard);
    state.SetItemsProcessed(state.iterations() * msgs.size());
}
BENCHMARK(BM_InGameParseAndDispatch);

void BM_InGameCopyOnly(benchmark::State& state) {
    auto msgs = inGameMix();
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
BENCHMARK(BM_InGameCopyOnly);

}  // namespace
