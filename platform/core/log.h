// Plain console logging. Debug lines depend on the debug level (0 off, 1 less, 2 verbose).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace plat::log {

void setDebugLevel(int level);
int debugLevel();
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

}  // namespace plat::log
