/*
 * Turns the command line into a DesktopOptions and checks it in two stages, each reporting a
 * problem as a sentence for the user. Parsing looks at the text alone, and splitHostPort decides
 * there what counts as an address. preparePaths then goes to the disk, so it needs the parsed
 * options and belongs before the first frame. fitWindowSize stands apart and only works out a
 * window size. No state is kept between calls.
 */
#include "platform/sdl/desktop_options.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/core/command_line.h"

namespace plat::sdl {

namespace {
// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "80x" leaves p short of the end and is refused. A number too large for an int comes back as an
// error code.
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
        // This is only the default: a port written in the text replaces it below.
        port = rest.compare(0, scheme, "https") == 0 ? 443 : 80;
        rest = rest.substr(scheme + 3);
    }
    // The path goes before the search for the last colon, so a colon in the path is not taken for
    // the port's. Without a slash, find gives npos and substr keeps the whole text.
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
    return "usage: client [FLAG]...; a flag's value goes after a space or after '='\n"
           "  --headless                                no window: draw nothing, or only the picture\n"
           "  --screenshot FILE, --screenshot=FILE      write the last frame as PNG, then exit\n"
           "  --frames N, --frames=N                    step N frames, then exit\n"
           "  --writable DIR, --writable=DIR            folder for settings and downloads\n"
           "  --server HOST:PORT, --server=HOST:PORT    game server address\n"
           "  --backend URL, --backend=URL              login backend address\n"
           "  --input SCRIPT, --input=SCRIPT            replay scripted taps and typing\n"
           "  --paced                                   stepped frames no faster than the frame rate\n"
           "  --outline-names                           missing images labelled with their file names\n"
           "  --frame-log FILE, --frame-log=FILE        write each frame's time\n"
           "  --download-url URL, --download-url=URL    resource pack address of a test run\n"
           "  --help, -h                                this text\n";
}

std::optional<DesktopOptions> parseDesktopOptions(const std::vector<std::string>& raw, std::string* error) {
    DesktopOptions o;
    auto fail = [&](std::string why) -> std::optional<DesktopOptions> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // The loop looks for a flag's value in the next element, so the '=' form has to be taken apart
    // first.
    const std::vector<std::string> args = splitFlagValues(raw);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The value of a flag, or why there is none.
        auto value = [&](std::string& out, const char* what) -> std::optional<std::string> {
            // The result is a reason for failure, so nullopt means success. An empty value counts
            // as a missing one. Advancing i keeps the loop from reading the value as a flag, while
            // a still refers to the flag, so later messages name the right one.
            if (i + 1 >= args.size() || args[i + 1].empty()) return a + " needs " + what;
            out = args[++i];
            return std::nullopt;
        };
        auto bad = [&](const std::string& v, const char* what) { return a + " needs " + what + ", not '" + v + "'"; };
        std::optional<std::string> why;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad flag further along still gives an error.
            o.help = true;
        } else if (a == "--screenshot") {
            why = value(o.screenshot, "a file name");
        } else if (a == "--frames") {
            std::string n;
            why = value(n, "a number of frames");
            auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), o.frames);
            // A missing value keeps its own message, as why is then already set. Otherwise "12x"
            // fails for its leftover character and "0" for being below 1.
            if (!why && (ec != std::errc() || p != n.data() + n.size() || o.frames < 1))
                why = bad(n, "a number of at least 1");
            o.framesGiven = true;
        } else if (a == "--writable") {
            why = value(o.writable, "a folder");
        } else if (a == "--paced") {
            o.paced = true;
        } else if (a == "--outline-names") {
            o.outlineNames = true;
        } else if (a == "--frame-log") {
            why = value(o.frameLog, "a file name");
        } else if (a == "--download-url") {
            why = value(o.downloadUrl, "a URL");
            if (!why && !splitHostPort(o.downloadUrl)) why = bad(o.downloadUrl, "a URL with a host and a port 1 to 65535");
        } else if (a == "--input") {
            why = value(o.input, "a script file");
        } else if (a == "--server") {
            why = value(o.server, "HOST:PORT");
            if (!why && !validHostPort(o.server)) why = bad(o.server, "HOST:PORT with a port 1 to 65535");
        } else if (a == "--backend") {
            why = value(o.backend, "a URL");
            if (!why && !splitHostPort(o.backend)) why = bad(o.backend, "a URL with a host and a port 1 to 65535");
        } else if (a.rfind("-", 0) != 0) {
            // A search from position 0 can match only at the start, so this branch takes the words
            // without a leading dash.
            why = "unexpected value '" + a + "'";
        } else {
            why = "unknown flag " + a;
        }
        // The first problem ends the parsing, and the options read so far are dropped.
        if (why) return fail(*why);
    }
    return o;
}

namespace {

bool writableFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    // With the error code overload a failed lookup counts as "not a folder" and does not throw.
    return std::filesystem::is_directory(dir, ec) && ::access(dir.c_str(), W_OK) == 0;
}

// A file the run writes at its end: a picture found missing only after every frame ran
// would waste the run.
bool writableFile(const std::string& file) {
    std::error_code ec;
    std::filesystem::path p(file);
    if (std::filesystem::is_directory(p, ec)) return false;
    // A bare "shot.png" has an empty parent path, which stands for the current folder.
    return writableFolder(p.has_parent_path() ? p.parent_path() : std::filesystem::path("."));
}

}  // namespace

std::optional<std::string> preparePaths(const DesktopOptions& o) {
    auto bad = [](const char* flag, const std::string& v, const char* what) {
        return std::string(flag) + " needs " + what + ", not '" + v + "'";
    };
    const std::string writable = o.writable.empty() ? std::string("writable") : o.writable;
    std::error_code ec;
    // The folder is made before the other checks, so a picture or frame log inside it passes on
    // the first run too. The error code is not read, because the check on the next line judges the
    // result, whether the folder was made now or was there before.
    std::filesystem::create_directories(writable, ec);
    if (!writableFolder(writable)) return bad("--writable", writable, "a folder it can make and write to");
    if (!o.screenshot.empty() && !writableFile(o.screenshot))
        return bad("--screenshot", o.screenshot, "a file in a folder that is there and can be written to");
    if (!o.frameLog.empty() && !writableFile(o.frameLog))
        return bad("--frame-log", o.frameLog, "a file in a folder that is there and can be written to");
    if (!o.input.empty() && (std::filesystem::is_directory(o.input, ec) || !std::ifstream(o.input)))
        return bad("--input", o.input, "a script file it can read");
    return std::nullopt;
}

// The tighter direction sets the scale for both. A design of 1000x800 on a usable 900x600 has the
// ratios 0.9 and 0.75, so the window is 750x600. An unknown usable area, given as zero, leaves the
// scale at 1.
Size fitWindowSize(Size design, Size usable) {
    if (design.width <= 0 || design.height <= 0) return design;
    float s = 1.0f;
    if (usable.width > 0 && usable.height > 0)
        s = std::min({1.0f, usable.width / design.width, usable.height / design.height});
    // Rounding down keeps the window inside the usable area, and the lower bound of 1 keeps a tiny
    // scale from giving an empty window.
    return {std::max(1.0f, std::floor(design.width * s)), std::max(1.0f, std::floor(design.height * s))};
}

}  // namespace plat::sdl
