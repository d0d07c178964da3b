// The game server's connections: a loopback listener and up to kMaxClients clients at
// once, read and written without blocking, each with its own session. One call of pump
// accepts, reads whole frames, hands them to the world, lets time pass and sends what
// is due. The server's main loop calls it with real time; a test calls it between frames
// with the virtual clock, so the world never runs ahead of the client.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tools/devserver/world.h"

namespace devserver {

class GameServer {
public:
    static constexpr size_t kMaxClients = 32;
    // A frame above this is a protocol error; so is a client that lets this much pile up
    // unread: both are dropped.
    static constexpr uint32_t kMaxFrame = 1u << 20;
    static constexpr size_t kMaxUnsent = 4u << 20;

    // Listens on 127.0.0.1:port (0: any free port); port() is -1 when that failed.
    GameServer(World& world, int port);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    int port() const { return mPort; }
    size_t clientCount() const { return mClients.size(); }
    // Waits at most timeoutMs for traffic, then serves it and ticks the world at nowMs.
    void pump(double nowMs, int timeoutMs);

private:
    struct Client {
        int fd = -1;
        Session session;
        std::vector<uint8_t> in, out;
        bool closing = false;
    };
    void acceptAll();
    void readFrom(Client& c);
    void queue(Client& c, const plat::ByteArray& payload);
    void flush(Client& c);
    void close(Client& c);

    World& mWorld;
    int mListenFd = -1;
    int mPort = -1;
    int mNextSession = 1;
    std::vector<std::unique_ptr<Client>> mClients;
};

}  // namespace devserver
