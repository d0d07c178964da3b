// A game server on loopback for end-to-end tests. It speaks the client's framing and
// message table and follows a script: accept a connection, expect a request kind (and
// check its fields), answer with messages, send raw bytes, drop the connection. The
// script runs on the server's own thread; tests step director frames while it works.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <netinet/in.h>

#include "platform/net/byte_array.h"

namespace test {

class FakeGameServer {
public:
    using Fill = std::function<void(plat::ByteArray& body)>;
    // Reads the request's fields (after the id); runs on the server thread.
    using Check = std::function<void(plat::ByteArray& body)>;

    struct Received {
        uint16_t id;
        std::vector<uint8_t> payload;  // id and fields
        plat::ByteArray body() const;  // positioned after the id
    };

    FakeGameServer();
    ~FakeGameServer();

    int port() const { return mPort; }

    // Script steps, run in order. accept() waits for the next connection (closing the
    // current one); the first expect or send waits for a connection by itself.
    FakeGameServer& accept();
    FakeGameServer& expect(uint16_t id, Check check = {});
    // Reads (and records) every request until one of kind `marker`, whatever came before.
    FakeGameServer& readUntil(uint16_t marker);
    FakeGameServer& send(uint16_t id, Fill fill = {});
    FakeGameServer& sendRaw(std::vector<uint8_t> bytes);
    // Closes the current connection.
    FakeGameServer& drop();

    // Steps director frames until `cond` holds, at most `maxFrames`. Before each frame it
    // waits briefly for the server thread and for what the server wrote to reach the
    // client's socket, so frames never outrun loopback delivery (bounded real time).
    bool pumpUntil(const std::function<bool()>& cond, int maxFrames = 400);
    // Steps until every scripted step has run and the client has read what was sent.
    bool pumpScript(int maxFrames = 400);

    // Every scripted step has run; its last bytes may still be unread by the client.
    bool scriptDone() const;
    // The first script failure ("" when none): a wrong request kind, a closed peer.
    std::string failure() const;
    // Every request read so far, in order.
    std::vector<Received> received() const;
    size_t receivedCount(uint16_t id) const;

    // A frame: 32-bit little-endian length, then the payload.
    static std::vector<uint8_t> frame(const std::vector<uint8_t>& payload);
    static std::vector<uint8_t> message(uint16_t id, const Fill& fill = {});

private:
    struct Step {
        enum Kind { Accept, Expect, Send, Drop, ReadUntil } kind;
        uint16_t id = 0;
        Check check;
        std::vector<uint8_t> bytes;
    };
    // Where the bytes written on the current connection are on the client's side. The
    // client's socket lives in this process and is found by its address.
    struct Delivery {
        bool arrived = true;   // all bytes (and a close) are in the client's socket
        bool consumed = true;  // ... and the client has read them
        bool readable = false; // the client's socket holds unread bytes
    };
    Delivery delivery() const;
    static void recordSent(const std::vector<uint8_t>& bytes);
    int clientFd(const sockaddr_in& clientAddr) const;
    void run();
    void acceptOne();
    void closeConn();
    bool readFrame(Received& out);
    void fail(const std::string& why);

    int mListenFd = -1;
    int mConnFd = -1;
    int mPort = 0;
    std::thread mThread;
    mutable std::mutex mMutex;
    std::condition_variable mCv;
    std::deque<Step> mSteps;
    std::vector<Received> mReceived;
    std::string mFailure;
    bool mBusy = false;
    // The current connection, as the pump sees it (guarded by mMutex).
    bool mConnKnown = false, mConnOpen = false;
    sockaddr_in mClientAddr{};
    uint64_t mSentBytes = 0;
    // The client's socket as last found; used on the pumping thread only.
    mutable int mClientFd = -1;
    mutable bool mSearched = false;
    mutable sockaddr_in mSearchedAddr{};
    std::atomic<bool> mStop{false};
    std::vector<uint8_t> mIn;
};

}  // namespace test
