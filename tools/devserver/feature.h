// A game feature of the local test server (items, skills, chat...): the requests it
// answers and what it sends when a role enters the game. Each feature keeps its own
// per-role state in memory, capped, so a long-running server never grows without bound.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/byte_array.h"

namespace devserver {

// One connection: the account it authenticated as and the role it entered ("" until then).
struct Session {
    std::string account;
    std::string role;
    int job = 100;  // the entered role's job
};

using Answers = std::vector<plat::ByteArray>;
// Gets the request after its id; returns the answers in the order they go out.
using RequestFn = std::function<Answers(Session& session, plat::ByteArray& request)>;

class Feature {
public:
    virtual ~Feature() = default;
    virtual const char* name() const = 0;
    // Adds the feature's request handlers by request id.
    virtual void addRequests(std::map<uint16_t, RequestFn>& out) = 0;
    // Appends what the client gets right after the map enter of a successful enter-game.
    virtual void onEnterGame(Session& session, Answers& out) {}
};

// Every feature of the server, in the order their enter-game answers go out. A new
// feature adds its line in features.cpp.
std::vector<std::unique_ptr<Feature>> makeFeatures();

}  // namespace devserver
