// The by-name hook table: functions the system registers under the names the world
// layer calls them by (the name-plate hooks, the hooks of foreachGhosts). A name
// without a function is not an error: the layer skips the call.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "platform/core/value.h"

namespace plat {

class NativeHooks {
public:
    using Hook = std::function<Value(const ValueList& args)>;

    static NativeHooks& instance();

    void set(const std::string& name, Hook hook);
    void remove(const std::string& name);
    void clear() { mHooks.clear(); }
    bool has(const std::string& name) const { return mHooks.count(name) != 0; }
    // Calls the hook; nil when there is none or it throws (reported through the error hook).
    Value call(const std::string& name, const ValueList& args) const;

private:
    NativeHooks() = default;
    std::unordered_map<std::string, Hook> mHooks;
};

}  // namespace plat
