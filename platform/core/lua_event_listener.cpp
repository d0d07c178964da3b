/*
 * Keeps a fixed table of handlers indexed by event code, in one shared instance. raise() looks a
 * code up, calls its handler and returns the result, while raiseTakenOver() reduces that result to
 * yes or no. Raising an out-of-range code acts like raising one without a handler.
 */
#include "platform/core/lua_event_listener.h"

#include <exception>

#include "platform/core/log.h"

namespace plat {

namespace {
bool inRange(int code) { return code >= 0 && code < kLuaEventCodeCount; }
}  // namespace

LuaEventListener& LuaEventListener::instance() {
    // Never destroyed: nodes and hooks may still reach it while the process exits.
    static LuaEventListener& l = *new LuaEventListener;
    return l;
}

bool LuaEventListener::addLuaEventListener(int code, const std::string& name, Handler handler) {
    // A refused call leaves an earlier registration in place; an empty handler does not remove
    // one.
    if (!inRange(code) || !handler) {
        log::error("native event registry: cannot register " + name + " for code " + std::to_string(code));
        return false;
    }
    mEntries[code] = {name, std::move(handler)};
    return true;
}

void LuaEventListener::removeLuaEventListener(int code) {
    if (inRange(code)) mEntries[code] = {};
}

void LuaEventListener::clear() {
    for (auto& e : mEntries) e = {};
}

bool LuaEventListener::hasListener(int code) const { return inRange(code) && mEntries[code].handler != nullptr; }

std::string LuaEventListener::listenerName(int code) const { return hasListener(code) ? mEntries[code].name : ""; }

Value LuaEventListener::raise(int code, const ValueList& args) {
    if (!hasListener(code)) return {};
    // A copy: the handler may replace or remove its own registration.
    Entry entry = mEntries[code];
    try {
        return entry.handler(args);
    } catch (const std::exception& e) {
        // The name comes from the copy, so it is right even if the handler removed itself before
        // throwing.
        log::reportError(e.what(), "native event handler " + entry.name);
    } catch (...) {
        log::reportError("unknown exception", "native event handler " + entry.name);
    }
    return {};
}

bool LuaEventListener::raiseTakenOver(int code, const ValueList& args) {
    Value result = raise(code, args);
    // Only the number 1 counts; nil, from a missing or throwing handler, means not taken over.
    return result.isNumber() && result.asNumber() == 1;
}

}  // namespace plat
