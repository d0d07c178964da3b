/*
 * Prefixes each line and passes it to the one output, emit(), which uses the sink when set and
 * stderr otherwise. The level, sink and handler are globals shared by all callers.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <string>

namespace plat::log {

namespace detail {
int gDebugLevel = 1;
}

namespace {
std::function<void(std::string_view)> gSink;
std::function<void(std::string_view, std::string_view)> gErrorHandler;

void emit(std::string_view prefix, std::string_view line) {
    std::string text(prefix);
    text.append(line);
    if (gSink) {
        gSink(text);
        return;
    }
    std::fprintf(stderr, "%s\n", text.c_str());
}
}  // namespace

void setDebugLevel(int level) { detail::gDebugLevel = level; }
void setSink(std::function<void(std::string_view)> sink) { gSink = std::move(sink); }
void info(std::string_view line) { emit("", line); }
void error(std::string_view line) { emit("[error] ", line); }
void debug(std::string_view line, int level) {
    // At level 1 a plain debug line prints and one of level 2 does not.
    if (detail::gDebugLevel >= level) emit("[debug] ", line);
}

void setErrorHandler(std::function<void(std::string_view, std::string_view)> handler) {
    gErrorHandler = std::move(handler);
}

void reportError(std::string_view what, std::string_view where) {
    std::string line = "error while running ";
    line.append(where).append(": ").append(what);
    emit("[error] ", line);
    // Called after the line is out, so the log has the error even if the handler throws.
    if (gErrorHandler) gErrorHandler(what, where);
}

}  // namespace plat::log
