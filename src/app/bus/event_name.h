// Interned event names, and the name constants that carry their id: a dispatch or a
// subscription by a constant is an index into the bus, never a hash of the text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace app {

// An event name interned once, case-folded: dispatching by id is an index, not a string
// comparison. Ids are process-wide and stable across buses (module reload keeps them).
enum class EventId : uint32_t {};
// Interns `name` (any case); the same name in any case gives the same id.
EventId internEventName(std::string_view name);
// The upper-case name of an interned id.
const std::string& eventName(EventId id);

// A name constant of the catalogue (events.h). It is constant-initialised, so it is
// usable before main whatever the order of static initialisation; its id is interned on
// first use and kept. It reads as the interned name wherever a string is wanted.
class EventName {
public:
    explicit constexpr EventName(const char* text) : mText(text) {}
    EventId id() const {
        if (mIdPlusOne == 0) mIdPlusOne = static_cast<uint32_t>(internEventName(mText)) + 1;
        return static_cast<EventId>(mIdPlusOne - 1);
    }
    const std::string& str() const { return eventName(id()); }
    const char* c_str() const { return mText; }
    operator const std::string&() const { return str(); }

    friend bool operator==(const EventName& a, std::string_view b) { return b == a.mText; }
    friend bool operator==(const EventName& a, const EventName& b) { return std::string_view(a.mText) == b.mText; }

private:
    const char* mText;
    mutable uint32_t mIdPlusOne = 0;  // 0 until interned
};

inline EventId internEventName(const EventName& name) { return name.id(); }

}  // namespace app
