// A loopback relay that makes a connection look like a phone's network on the virtual
// clock: every byte read from either side is passed on once the delay (plus or minus a
// seeded part of the jitter) has passed on the clock the test pumps it with, in the order
// it came, as on one TCP stream. One connection at a time; a new one replaces the old.
// A side that closes is closed on the other side once its last bytes are passed on.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace test {

class DelayRelay {
public:
    DelayRelay(int upstreamPort, double delayMs, double jitterMs = 0, unsigned seed = 1);
    ~DelayRelay();
    DelayRelay(const DelayRelay&) = delete;
    DelayRelay& operator=(const DelayRelay&) = delete;

    int port() const { return mPort; }
    // Takes a new connection, reads both sides and passes on what is due at `nowMs`.
    void pump(double nowMs);

private:
    struct Chunk {
        double dueMs;
        std::vector<uint8_t> bytes;  // empty: the sender closed
    };
    struct Way {
        int from = -1, to = -1;
        std::deque<Chunk> queue;
        double lastDueMs = 0;
        bool readClosed = false;
    };
    void acceptOne();
    void closeConnection();
    void read(Way& way, double nowMs);
    // False once the way has passed its close on.
    bool write(Way& way, double nowMs);
    double dueAt(Way& way, double nowMs);

    int mUpstreamPort;
    double mDelayMs, mJitterMs;
    std::mt19937 mRandom;
    int mListenFd = -1;
    int mPort = 0;
    int mClientFd = -1, mServerFd = -1;
    Way mUp, mDown;
};

}  // namespace test
