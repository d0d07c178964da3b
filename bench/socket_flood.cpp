// A server that floods the client over loopback as fast as it can: each benchmark
// iteration is one frame. Beside it: how fast a waiting burst drains under the frame's
// delivery budget, and what an idle connection costs a frame. The counters show the worst frame's network work and the
// buffer memory at its peak and after the flood; both must stay bounded however fast
// the peer sends (the flood is bounded in bytes and stops by itself).
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/net/socket_manager.h"
#include "tests/support/platform/headless_app.h"

namespace {

constexpr size_t kFloodBytes = size_t{1} << 30;

int listenLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd, 1);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
}

// Valid frames of `payload` bytes, or random bytes when `payload` is 0.
std::vector<uint8_t> floodBlock(size_t payload) {
    std::vector<uint8_t> block;
    if (payload == 0) {
        std::mt19937 rng(7);
        block.resize(1u << 20);
        for (auto& b : block) b = static_cast<uint8_t>(rng());
        return block;
    }
    while (block.size() < (1u << 20)) {
        uint32_t len = static_cast<uint32_t>(payload);
        for (int i = 0; i < 4; ++i) block.push_back(static_cast<uint8_t>(len >> (8 * i)));
        block.push_back(0x39);
        block.push_back(0x0B);
        block.resize(block.size() + payload - 2, 0x55);
    }
    return block;
}

void Flood(benchmark::State& state) {
    plat::log::setDebugLevel(0);
    plat::test::HeadlessEnv env;
    auto& sock = plat::SocketManager::instance();
    sock.stopSocket();
    sock.attachToDirector();
    sock.setNativeReader({});
    size_t messages = 0;
    int errors = 0;
    sock.setMessageHandler([&messages](plat::ByteArray&) { ++messages; });
    sock.setErrorHandler([&errors](int) { ++errors; });

    int port = 0;
    int listenFd = listenLoopback(port);
    sock.startSocketAsync("127.0.0.1", port, {});
    pollfd p{listenFd, POLLIN, 0};
    ::poll(&p, 1, 5000);
    int conn = ::accept(listenFd, nullptr, nullptr);
    env.step();

    std::atomic<bool> stop{false};
    std::vector<uint8_t> block = floodBlock(static_cast<size_t>(state.range(0)));
    std::thread sender([&] {
        size_t sent = 0;
        while (sent < kFloodBytes && !stop) {
            size_t at = sent % block.size();
            ssize_t n = ::send(conn, block.data() + at, block.size() - at, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
    });

    std::vector<double> frameMs;
    frameMs.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        env.step();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        frameMs.push_back(ms);
        // A frame interval, in which the peer fills the socket as it would in a real run.
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        state.ResumeTiming();
    }
    int errorsInFlood = errors;
    size_t peak = sock.peakInputCapacity();
    stop = true;
    ::shutdown(conn, SHUT_RDWR);
    sender.join();
    // What is left is delivered, then the close is seen and the memory given back.
    for (int i = 0; i < 5000 && sock.isConnected(); ++i) env.step();
    std::sort(frameMs.begin(), frameMs.end());
    state.counters["p99_frame_ms"] = frameMs[frameMs.size() * 99 / 100];
    state.counters["worst_frame_ms"] = frameMs.back();
    state.counters["peak_input_MiB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["after_flood_KiB"] = static_cast<double>(sock.bufferedCapacity()) / 1024;
    state.counters["msgs_per_frame"] = static_cast<double>(messages) / static_cast<double>(state.iterations());
    state.counters["closed_in_flood"] = errorsInFlood;
    sock.stopSocket();
    sock.setMessageHandler({});
    sock.setErrorHandler({});
    ::close(conn);
    ::close(listenFd);
}


// A connected pair on loopback with the client's socket open in the manager.
struct OpenConnection {
    explicit OpenConnection(plat::test::HeadlessEnv& env) : sock(plat::SocketManager::instance()) {
        sock.stopSocket();
        sock.attachToDirector();
        sock.setNativeReader({});
        int port = 0;
        listenFd = listenLoopback(port);
        sock.startSocketAsync("127.0.0.1", port, {});
        pollfd p{listenFd, POLLIN, 0};
        ::poll(&p, 1, 5000);
        conn = ::accept(listenFd, nullptr, nullptr);
        for (int i = 0; i < 100 && !sock.isConnected(); ++i) env.step();
    }
    ~OpenConnection() {
        sock.stopSocket();
        sock.setMessageHandler({});
        ::close(conn);
        ::close(listenFd);
    }
    plat::SocketManager& sock;
    int listenFd = -1, conn = -1;
};

// Valid frames of random sizes (6 to 200 bytes) and contents, `total` bytes in all.
std::vector<uint8_t> parsingFrames(size_t total, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> out;
    while (out.size() < total) {
        uint32_t len = 2 + rng() % 195;
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(len >> (8 * i)));
        for (uint32_t i = 0; i < len; ++i) out.push_back(static_cast<uint8_t>(rng()));
    }
    return out;
}

// A burst sent at once, then frames of real work time until every
// message is handed over, paced at 40 frames a second. Handlers cost state.range(1)
// microseconds each (spun), as the client's do a few. Counters: frames and seconds to
// drain, the worst frame, and what the former rule (64 messages a frame) would take.
void Drain(benchmark::State& state) {
    plat::log::setDebugLevel(0);
    plat::test::HeadlessEnv env;
    env.director().getClock().useVirtualWorkTime(false);
    OpenConnection c(env);
    const auto handlerCost = std::chrono::microseconds(state.range(1));
    size_t messages = 0;
    c.sock.setMessageHandler([&](plat::ByteArray&) {
        ++messages;
        for (auto until = std::chrono::steady_clock::now() + handlerCost; std::chrono::steady_clock::now() < until;) {}
    });
    std::vector<uint8_t> burst;
    if (state.range(0) == 0) {
        for (int i = 0; i < 10000; ++i) burst.insert(burst.end(), {2, 0, 0, 0, 0x39, 0x0B});
    } else {
        burst = parsingFrames(static_cast<size_t>(state.range(0)), 11);
    }
    size_t sent = 0, frames = 0;
    double worst = 0;
    for (auto _ : state) {
        messages = 0;
        frames = 0;
        worst = 0;
        std::thread sender([&] {
            sent = 0;
            while (sent < burst.size()) {
                ssize_t n = ::send(c.conn, burst.data() + sent, burst.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
        });
        size_t expected = 0;
        for (size_t at = 0; at + 4 <= burst.size(); ++expected) at += 4 + (burst[at] | (burst[at + 1] << 8));
        // Frames paced at 40 a second, as the client runs them; the peer sends meanwhile.
        const auto start = std::chrono::steady_clock::now();
        while (messages < expected && frames < 4000) {
            auto t0 = std::chrono::steady_clock::now();
            env.step();
            worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            ++frames;
            std::this_thread::sleep_until(t0 + std::chrono::milliseconds(25));
        }
        const double drained = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        sender.join();
        state.counters["messages"] = static_cast<double>(expected);
        state.counters["frames_to_drain"] = static_cast<double>(frames);
        state.counters["drain_s"] = drained;
        state.counters["worst_frame_ms"] = worst;
        state.counters["former_rule_s_at_40fps"] = std::ceil(static_cast<double>(expected) / 64) / 40;
    }
    state.counters["budget_ms"] = c.sock.settings().deliverBudgetMs;
}

// What an idle connection costs a frame: the read call each frame made before (it hears
// EAGAIN), the zero-timeout readiness check that replaces it, and the whole socket step.
void IdleRecv(benchmark::State& state) {
    plat::test::HeadlessEnv env;
    OpenConnection c(env);
    // The peer's end of the idle connection: the same kind of socket, with nothing to read.
    const int fd = c.conn;
    uint8_t buf[64];
    for (auto _ : state) {
        if (state.range(0) == 0) benchmark::DoNotOptimize(::recv(fd, buf, sizeof buf, MSG_DONTWAIT));
        else {
            pollfd p{fd, POLLIN, 0};
            benchmark::DoNotOptimize(::poll(&p, 1, 0));
        }
    }
    state.SetLabel(state.range(0) == 0 ? "recv (before)" : "poll (after)");
}

void IdleSocketStep(benchmark::State& state) {
    plat::test::HeadlessEnv env;
    OpenConnection c(env);
    for (auto _ : state) c.sock.poll();
    state.counters["read_calls"] = static_cast<double>(c.sock.readCalls());
}

}  // namespace

// 64 KiB frames, small frames, and random bytes (closed at the first bad header).
BENCHMARK(Flood)->Arg(64 << 10)->Arg(64)->Arg(0)->Iterations(2000)->Unit(benchmark::kMicrosecond);
// 10 000 small frames, and 4 MB of random frames that parse; handlers of 0 and 10 us.
BENCHMARK(Drain)->Args({0, 0})->Args({0, 10})->Args({4 << 20, 0})->Args({4 << 20, 10})->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(IdleRecv)->Arg(0)->Arg(1);
BENCHMARK(IdleSocketStep);
