// A server that floods the client over loopback as fast as it can: each benchmark
// iteration is one frame. The counters show the worst frame's network work and the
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

}  // namespace

// 64 KiB frames, small frames, and random bytes (closed at the first bad header).
BENCHMARK(Flood)->Arg(64 << 10)->Arg(64)->Arg(0)->Iterations(2000)->Unit(benchmark::kMicrosecond);
