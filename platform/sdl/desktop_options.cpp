#include "platform/sdl/desktop_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace plat::sdl {

namespace {
std::optional<int> parsePort(const std::string& s) {
    int port = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), port);
    if (ec != std::errc() || p != s.data() + s.size() || port <= 0 || port > 65535) return std::nullopt;
    return port;
}

bool validHostPort(const std::string& s) {
    auto colon = s.rfind(':');
    return colon != std::string::npos && splitHostPort(s).has_value();
}
}  // namespace

std::optional<std::pair<std::string, int>> splitHostPort(const std::string& text) {
    std::string rest = text;
    int port = 0;
    auto scheme = rest.find("://");
    if (scheme != std::string::npos) {
        port = rest.compare(0, scheme, "https") == 0 ? 443 : 80;
        rest = rest.substr(scheme + 3);
    }
    rest = rest.substr(0, rest.find('/'));
    auto colon = rest.rfind(':');
    std::string host = rest.substr(0, colon);
    if (colon != std::string::npos) {
        auto p = parsePort(rest.substr(colon + 1));
        if (!p) return std::nullopt;
        port = *p;
    }
    if (host.empty() || port == 0) return std::nullopt;
    return std::make_pair(host, port);
}

const char* desktopUsage() {
    return "usage: client [--headless] [--screenshot FILE.png] [--frames N] [--writable DIR]\n"
           "              [--server HOST:PORT] [--backend URL] [--input SCRIPT] [--paced]\n"
           "              [--outline-names] [--frame-log FILE] [--download-url URL]\n";
}

std::optional<DesktopOptions> parseDesktopOptions(const std::vector<std::string>& args, std::string* error) {
    DesktopOptions o;
    auto fail = [&](std::string why) -> std::optional<DesktopOptions> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            out = args[++i];
            return true;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return fail("--screenshot needs a file name");
        } else if (a == "--frames") {
            std::string n;
            if (!value(n)) return fail("--frames needs a number");
            auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), o.frames);
            if (ec != std::errc() || p != n.data() + n.size() || o.frames < 1)
                return fail("--frames needs a number of at least 1, not " + n);
            o.framesGiven = true;
        } else if (a == "--writable") {
            if (!value(o.writable)) return fail("--writable needs a folder");
        } else if (a == "--paced") {
            o.paced = true;
        } else if (a == "--outline-names") {
            o.outlineNames = true;
        } else if (a == "--frame-log") {
            if (!value(o.frameLog)) return fail("--frame-log needs a file name");
        } else if (a == "--download-url") {
            if (!value(o.downloadUrl) || !splitHostPort(o.downloadUrl)) return fail("--download-url needs a URL with a host");
        } else if (a == "--input") {
            if (!value(o.input)) return fail("--input needs a script file");
        } else if (a == "--server") {
            if (!value(o.server) || !validHostPort(o.server)) return fail("--server needs HOST:PORT");
        } else if (a == "--backend") {
            if (!value(o.backend) || !splitHostPort(o.backend)) return fail("--backend needs a URL with a host");
        } else {
            return fail("unknown flag " + a);
        }
    }
    return o;
}

Size fitWindowSize(Size design, Size usable) {
    if (design.width <= 0 || design.height <= 0) return design;
    float s = 1.0f;
    if (usable.width > 0 && usable.height > 0)
        s = std::min({1.0f, usable.width / design.width, usable.height / design.height});
    return {std::max(1.0f, std::floor(design.width * s)), std::max(1.0f, std::floor(design.height * s))};
}

}  // namespace plat::sdl
