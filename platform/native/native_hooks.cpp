/*
 * Keeps a process-wide table of functions by name and runs them on request, so that a missing,
 * empty or throwing hook gives the caller nil instead of an exception.
 */
#include "platform/native/native_hooks.h"

#include <exception>

#include "platform/core/log.h"

namespace plat {

NativeHooks& NativeHooks::instance() {
    static NativeHooks& hooks = *new NativeHooks;
    return hooks;
}

// A second hook under the same name replaces the first; nothing is chained.
void NativeHooks::set(const std::string& name, Hook hook) { mHooks[name] = std::move(hook); }
void NativeHooks::remove(const std::string& name) { mHooks.erase(name); }

Value NativeHooks::call(const std::string& name, const ValueList& args) const {
    auto it = mHooks.find(name);
    if (it == mHooks.end() || !it->second) return {};
    // A copy: the hook may replace or remove itself while it runs.
    Hook hook = it->second;
    try {
        return hook(args);
    } catch (const std::exception& e) {
        log::reportError(e.what(), "native hook " + name);
    } catch (...) {
        log::reportError("unknown exception", "native hook " + name);
    }
    return {};
}

}  // namespace plat
