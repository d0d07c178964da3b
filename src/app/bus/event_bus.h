// The application event bus and the widget-owned proxy through which modules subscribe.
// Events are plat::Value maps whose "name" is an event name (app/net/events.h).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/value.h"
#include "src/app/bus/event_name.h"

namespace app {

// A listener receives the event record. Maps are shared by reference, so a listener that
// sets a field on the record changes it for the listeners after it.
using EventListener = std::function<void(const plat::Value& event)>;
// A listener that only needs to know that the event happened. An event whose listeners
// are all signals is delivered without building its record.
using EventSignal = std::function<void()>;
using ListenerHandle = int64_t;

// A listener of an event that has a record type of its own (event_records.h): a sender
// through `dispatchTyped` hands over its record as it stands, and the table record is
// built only for listeners that read the table. `record` is that record when it is of
// the listener's type; otherwise it is null and `table` is the event's table record.
using TypedCall = std::function<void(const void* record, const plat::Value& table)>;

// The key that tells record types apart.
template <class Record>
inline constexpr char kRecordTypeKey = 0;
template <class Record>
constexpr const void* recordType() { return &kRecordTypeKey<Record>; }

template <class T>
struct IsStdFunction : std::false_type {};
template <class Signature>
struct IsStdFunction<std::function<Signature>> : std::true_type {};

// Wraps a listener of `Record` (held as it is, not in a second std::function): a table
// record reaches it through `Record::fromTable`. Empty for an empty std::function.
template <class Record, class Listener>
TypedCall typedCall(Listener listener) {
    if constexpr (IsStdFunction<Listener>::value || std::is_pointer_v<Listener>) {
        if (!listener) return {};
    }
    return [listener = std::move(listener)](const void* record, const plat::Value& table) mutable {
        if (record) listener(*static_cast<const Record*>(record));
        else listener(Record::fromTable(table));
    };
}

// One field of a record given in place; the record is only built when someone listens.
struct EventField {
    EventField(std::string_view k, plat::Value v) : key(k), value(std::move(v)) {}
    std::string_view key;
    mutable plat::Value value;  // moved out of the (const) initializer list
};
using EventFields = std::initializer_list<EventField>;

// Makes `table` hold exactly `fields`: a table from takeSpareMap that holds exactly their
// keys is written over in one walk (give the fields in key order for that), any other
// is replaced by a new one.
void fillTable(plat::Value& table, EventFields fields);

// Names match without regard to case (stored upper case); dispatch is synchronous and
// re-entrant, and listeners may add or remove listeners (their own too) while it runs.
class EventBus {
public:
    EventBus();
    ~EventBus();
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    // Returns a handle that never repeats on this bus; 0 for an empty name or listener.
    ListenerHandle addEventListener(const std::string& name, EventListener listener,
                                    plat::Value tag = {});
    ListenerHandle addEventListener(EventId id, EventListener listener, plat::Value tag = {});
    ListenerHandle addEventListener(const EventName& name, EventListener listener, plat::Value tag = {}) {
        return addEventListener(name.id(), std::move(listener), std::move(tag));
    }
    ListenerHandle addEventListener(const std::string& name, EventSignal signal, plat::Value tag = {});
    ListenerHandle addEventListener(EventId id, EventSignal signal, plat::Value tag = {});
    ListenerHandle addEventListener(const EventName& name, EventSignal signal, plat::Value tag = {}) {
        return addEventListener(name.id(), std::move(signal), std::move(tag));
    }
    // A listener of the typed record of `Record::event`, in adding order with the others.
    // Its tag serves removal by tag; like a signal's, it is not handed to the listener.
    template <class Record, class Listener>
    ListenerHandle addTypedListener(Listener listener, plat::Value tag = {}) {
        return addTypedEntry(Record::event.id(), recordType<Record>(), typedCall<Record>(std::move(listener)),
                             std::move(tag));
    }
    ListenerHandle addTypedEntry(EventId id, const void* type, TypedCall call, plat::Value tag = {});

    // The record gets its upper-case "name", "target" ("NetClient") and, before each
    // call, the listener's "tag". A record without a non-empty name is dropped.
    void dispatchEvent(plat::Value event);
    // Delivers `record` of `Record::event`: typed listeners get it as it stands, readers
    // of the table get `record.table()` with name, target and tag.
    template <class Record>
    void dispatchTyped(const Record& record) {
        EventId id = Record::event.id();
        if (!slotOf(id)) return;
        deliverTyped(id, &record, recordType<Record>(),
                     [](const void* r) { return static_cast<const Record*>(r)->table(); });
    }
    // Shorthand: a new record of `name` and `fields`, built only when someone listens.
    // Most events are heard by signals only, or by nobody: both are settled here.
    void dispatchEvent(EventId id, EventFields fields = {}) {
        const Slot* slot = slotOf(id);
        if (!slot) return;
        if (slot->readers == 0) return deliverSignals(id);
        dispatchRecord(id, fields);
    }
    // Delivers the event unless a listener reads its record: true then (heard by signals
    // only, or by nobody). False when a reader listens, for the sender to build the record:
    // one lookup of the listeners where asking first and dispatching after takes two.
    bool dispatchToSignalsOnly(EventId id) {
        const Slot* slot = slotOf(id);
        if (!slot) return true;
        if (slot->readers > 0) return false;
        deliverSignals(id);
        return true;
    }
    void dispatchEvent(EventId id, plat::ValueMap fields);
    void dispatchEvent(const EventName& name, EventFields fields = {}) { dispatchEvent(name.id(), fields); }
    void dispatchEvent(const EventName& name, plat::ValueMap fields) { dispatchEvent(name.id(), std::move(fields)); }
    void dispatchEvent(const std::string& name, EventFields fields = {}) { dispatchNamed(name, fields); }
    void dispatchEvent(const char* name, EventFields fields = {}) { dispatchNamed(name, fields); }
    void dispatchEvent(const std::string& name, plat::ValueMap fields) { dispatchNamed(name, std::move(fields)); }
    void dispatchEvent(const char* name, plat::ValueMap fields) { dispatchNamed(name, std::move(fields)); }

    // The table left in field `key` of the last record of `id`, when nobody else holds
    // the record or the table, so that a sender can refill it instead of building a new
    // one; a new empty map otherwise.
    plat::Value takeSpareMap(EventId id, std::string_view key);

    void removeEventListener(ListenerHandle handle);
    void removeEventListenersByTag(const plat::Value& tag);
    void removeEventListenersByEvent(const std::string& name);
    void removeAllEventListeners();
    bool hasEventListener(const std::string& name) const;
    bool hasEventListener(EventId id) const { return const_cast<EventBus*>(this)->slotOf(id) != nullptr; }
    bool hasEventListener(const EventName& name) const { return hasEventListener(name.id()); }
    // Whether a listener of the event reads its record (is not a signal): a sender whose
    // fields cost something to build can skip them otherwise.
    bool hasRecordListener(EventId id) const {
        const Slot* slot = const_cast<EventBus*>(this)->slotOf(id);
        return slot && slot->readers > 0;
    }
    bool hasRecordListener(const EventName& name) const { return hasRecordListener(name.id()); }
    size_t listenerCount() const;
    void dumpAllEventListeners() const;

    // Lets proxies outlive the bus (module reload replaces it) without dangling.
    std::weak_ptr<EventBus*> aliveToken() const { return mAlive; }

private:
    // One of fn, signal and typed is set. What a dispatch reads of a signal, the mark and
    // the call, lies together at the entry's start, so that it takes one cache line.
    struct Entry {
        bool removed = false;
        const void* type = nullptr;  // the type of a typed listener's record
        EventSignal signal;
        TypedCall typed;   // a listener of a typed record
        EventListener fn;  // a reader of the table record
        ListenerHandle handle;
        plat::Value tag;
        bool readsTable() const { return fn || typed; }  // a plain dispatch builds the table for it
    };
    // The listeners of one name in the order they were added. Removal during a dispatch
    // of the name only marks the entry; the list is compacted when no dispatch runs it.
    // Entries are held by pointer, so one keeps its place while listeners are added.
    struct Slot {
        std::vector<std::unique_ptr<Entry>> entries;
        int dispatching = 0;
        size_t removed = 0;
        size_t readers = 0;  // live entries that read the table record (typed ones too)
    };
    // The last record of a name, kept for the next event of it when nobody else holds it,
    // with where its fields were when it was filled and its write count then: while the
    // count stands, no key came or went, and a call writing the same keys refills it in place.
    struct Spare {
        plat::Value record;
        const plat::ValueMap* map = nullptr;                  // the record remembered below
        uint64_t writes = 0;                                  // its write count then
        std::vector<plat::ValueMap::value_type*> fieldNodes;  // by field of the call
        plat::ValueMap::value_type* tag = nullptr;
        bool inUse = false;  // its record is being delivered
        void forget() { map = nullptr; }
    };
    struct Dispatch;

    // The slot of a name with at least one live listener, or null.
    Slot* slotOf(EventId id) {
        // Compared in bytes: the count of slots would take a division by their size.
        const auto index = static_cast<size_t>(id);
        const auto bytes = reinterpret_cast<const char*>(mSlots.data() + mSlots.size()) -
                           reinterpret_cast<const char*>(mSlots.data());
        if (index * sizeof(Slot) >= static_cast<size_t>(bytes)) return nullptr;
        Slot* slot = mSlots.data() + index;
        return slot->entries.size() > slot->removed ? slot : nullptr;
    }
    void dispatchRecord(EventId id, EventFields fields);
    const Slot* slotOf(std::string_view name) const;
    void dispatchNamed(std::string_view name, EventFields fields);
    void dispatchNamed(std::string_view name, plat::ValueMap fields);
    // `spare`: the kept record being delivered in place, marked in use meanwhile.
    bool deliver(EventId id, plat::Value& event, plat::Value* tagSlot = nullptr, Spare* spare = nullptr);
    Spare& spareOf(EventId id) {
        auto index = static_cast<size_t>(id);
        return index < mSpareRecords.size() && mSpareRecords[index] ? *mSpareRecords[index] : makeSpare(id);
    }
    Spare& makeSpare(EventId id);
    void deliverSpare(EventId id, Spare& spare);
    static plat::Value tableRecord(EventId id, plat::ValueMap fields);
    static plat::Value fillRecord(plat::Value event, const std::string& name, EventFields fields, plat::Value*& tagSlot);
    static bool refillInPlace(Spare& spare, EventFields fields);
    static void remember(Spare& spare, EventFields fields, plat::Value& event);
    static void setTag(plat::Value& event, const plat::Value& tag);
    ListenerHandle addEntry(EventId id, std::unique_ptr<Entry> entry);
    void deliverSignals(EventId id);
    using TableMaker = plat::ValueMap (*)(const void* record);
    void deliverTyped(EventId id, const void* record, const void* type, TableMaker makeTable);
    static bool tookRecord(Entry& e, const void* record, const void* type);
    void deliverTableFrom(const Dispatch& frame, size_t i, size_t count, const void* record, const void* type,
                          TableMaker makeTable);
    plat::Value* spareField(EventId id, std::string_view key);
    void markRemoved(Slot& slot, size_t index);
    static void compact(Slot& slot);

    std::vector<Slot> mSlots;                                  // by EventId
    std::unordered_map<ListenerHandle, EventId> mHandleEvent;  // where each listener is
    std::vector<std::unique_ptr<Spare>> mSpareRecords;         // by EventId; kept in place while delivered
    Dispatch* mDispatching = nullptr;                          // the innermost one running
    ListenerHandle mNextHandle = 1;
    std::shared_ptr<EventBus*> mAlive;
};

// A typed record kept between events of one kind, so that the next one is written into
// the last one's texts and lists instead of new ones. A record asked for while the kept
// one is being delivered (a listener raising the event again) is the caller's fresh one.
// Hold it apart from the bus (a static), so that a listener replacing the bus leaves it.
template <class Record>
class RecordRoom {
public:
    Record& take(Record& fresh) { return mDelivering ? fresh : mKept; }
    // The kept record, or null while it is being delivered.
    Record* kept() { return mDelivering ? nullptr : &mKept; }
    // Delivers a record from take(); the kept one is busy meanwhile, also when a listener
    // throws.
    void deliver(EventBus& bus, const Record& record) {
        if (&record != &mKept) return bus.dispatchTyped(record);
        struct Busy {
            bool& flag;
            explicit Busy(bool& f) : flag(f) { flag = true; }
            ~Busy() { flag = false; }
        } busy(mDelivering);
        bus.dispatchTyped(record);
    }

private:
    Record mKept;
    bool mDelivering = false;
};

// The application's bus: the network client while one exists (module reload replaces
// it), null before. Layers below the network client dispatch and subscribe through it.
extern EventBus* AppBus;

// Subscriptions owned by one widget: while the widget is off the scene (after Exit) the
// listeners added through this proxy are suspended, and they resume when it enters
// again (moved to another parent, or added again); destroying the widget ends them. The proxy
// object itself is a light handle; copies share the same subscriptions, and letting the
// handle go does not end them (the widget owns them).
class EventProxy {
public:
    EventProxy() = default;
    EventProxy(EventBus* bus, const plat::NodePtr& widget);
    EventProxy(EventBus& bus, const plat::NodePtr& widget) : EventProxy(&bus, widget) {}

    // Adds to the bus and remembers the handle; does nothing once the widget is gone.
    EventProxy& addEventListener(const std::string& name, EventListener listener);
    EventProxy& addEventListener(const std::string& name, EventSignal signal);
    template <class Record, class Listener>
    EventProxy& addTypedListener(Listener listener) {
        TypedCall call = typedCall<Record>(std::move(listener));
        if (!call) return *this;
        return add(Record::event, {}, {}, std::move(call), recordType<Record>());
    }
    // Removes every listener added through this proxy so far.
    void removeAllEventListeners();
    size_t count() const;
    // False once the widget or the bus is gone (a module reload replaces the bus).
    bool isBound() const;

    struct State;

private:
    EventProxy& add(const std::string& name, EventListener listener, EventSignal signal, TypedCall typed = {},
                    const void* type = nullptr);

    std::weak_ptr<State> mState;
};

}  // namespace app
