// The native event registry: one named handler per native event code. The native
// layer raises a code with its arguments; the handler's result is handed back (the
// action-start event reads it: 1 means the application took the action over).
#pragma once

#include <functional>
#include <string>

#include "platform/core/value.h"

namespace plat {

// Native event codes run from 0 to 39; the application names them.
constexpr int kLuaEventCodeCount = 40;

class LuaEventListener {
public:
    using Handler = std::function<Value(const ValueList& args)>;

    static LuaEventListener& instance();

    // Registers (or replaces) the handler of a code; false for a code out of range.
    bool addLuaEventListener(int code, const std::string& name, Handler handler);
    void removeLuaEventListener(int code);
    void clear();
    bool hasListener(int code) const;
    // Name the handler was registered under, "" when none.
    std::string listenerName(int code) const;

    // Calls the handler of `code`; nil when there is none. A handler that throws is
    // reported through the error hook and answers nil.
    Value raise(int code, const ValueList& args = {});
    // Raises `code` and tells whether the handler answered 1 (took the action over).
    bool raiseTakenOver(int code, const ValueList& args = {});

private:
    LuaEventListener() = default;
    struct Entry {
        std::string name;
        Handler handler;
    };
    Entry mEntries[kLuaEventCodeCount];
};

}  // namespace plat
