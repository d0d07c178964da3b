#include "platform/net/host_resolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <thread>

namespace plat {

bool parseDottedAddress(const std::string& host, sockaddr_in& out) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    if (inet_pton(AF_INET, host.c_str(), &a.sin_addr) != 1) return false;
    out = a;
    return true;
}

namespace {

void lookUp(const std::string& host, Resolution& r) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &res) != 0 || !res) {
        r.failed();
        return;
    }
    sockaddr_in a{};
    a = *reinterpret_cast<const sockaddr_in*>(res->ai_addr);
    freeaddrinfo(res);
    r.resolve(a);
}

}  // namespace

std::shared_ptr<Resolution> resolveOnThread(const std::string& host) {
    auto r = std::make_shared<Resolution>();
    sockaddr_in a{};
    if (parseDottedAddress(host, a)) {
        r->resolve(a);
        return r;
    }
    // Names from the server list and the cross-server ticket are outside input: an empty
    // or absurd one fails here instead of occupying a thread.
    if (host.empty() || host.size() > 253) {
        r->failed();
        return r;
    }
    // The thread holds its own reference, so a look-up abandoned by a time-out or a new
    // connect finishes harmlessly.
    std::thread([host, r] { lookUp(host, *r); }).detach();
    return r;
}

}  // namespace plat
