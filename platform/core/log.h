// Plain console logging. Debug lines depend on the debug level (0 off, 1 less, 2 verbose).
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace plat::log {

void setDebugLevel(int level);
namespace detail {
extern int gDebugLevel;
}
// Inline: the network client asks it for every message it reads.
inline int debugLevel() { return detail::gDebugLevel; }
// Lines go to stderr unless a sink is set (tests capture them this way).
void setSink(std::function<void(std::string_view)> sink);

void info(std::string_view line);
void error(std::string_view line);
// Printed when the debug level is at least `level` (1 or 2).
void debug(std::string_view line, int level = 1);

// The error hook: what failed, while running what. Logs with the context and hands
// both to the handler when one is installed (the crash reporter seam).
void setErrorHandler(std::function<void(std::string_view what, std::string_view where)> handler);
void reportError(std::string_view what, std::string_view where);

// Runs `f` and answers true; whatever it throws, a standard exception or anything else,
// goes to the error hook with `where`, and false is answered. For the steps of a frame
// (hooks, scheduler entries, touch handlers) that must not end the ones after them.
template <class F>
[[gnu::always_inline]] inline bool guarded(std::string_view where, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        reportError(e.what(), where);
    } catch (...) {
        reportError("unknown exception", where);
    }
    return false;
}

}  // namespace plat::log
