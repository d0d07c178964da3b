// Name look-up for the game connection, kept off the frame loop. A look-up answers a
// shared Resolution that the frame loop polls; whoever resolves fills it from any thread.
// Tests install their own resolver to script answers, failures and silence.
#pragma once

#include <netinet/in.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace plat {

struct Resolution {
    enum class Status { Pending, Resolved, Failed };
    // The address is written before the status turns Resolved (release), and read after
    // the frame loop sees it (acquire).
    std::atomic<Status> status{Status::Pending};
    sockaddr_in address{};

    void resolve(const sockaddr_in& a) {
        address = a;
        status.store(Status::Resolved, std::memory_order_release);
    }
    void failed() { status.store(Status::Failed, std::memory_order_release); }
    Status poll() const { return status.load(std::memory_order_acquire); }
};

// Starts a look-up of an IPv4 host name or dotted address; the port is filled in by the
// caller.
using HostResolver = std::function<std::shared_ptr<Resolution>(const std::string& host)>;

// Dotted addresses answer at once; names are looked up on a short-lived thread of their
// own, whose answer is dropped if nobody waits for it any more.
std::shared_ptr<Resolution> resolveOnThread(const std::string& host);

// A dotted IPv4 address, or nothing.
bool parseDottedAddress(const std::string& host, sockaddr_in& out);

}  // namespace plat
