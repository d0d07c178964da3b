#include "src/app/bus/event_bus.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/unaligned.h"

namespace app {

EventBus* AppBus = nullptr;

namespace {

char folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Hash and equality that ignore ASCII case, so a name in any case finds its id without
// first being copied into an upper-case string.
struct FoldedHash {
    using is_transparent = void;
    // Names share long prefixes ("EVENT_"), so the length and the last bytes tell
    // them apart; hashing only those keeps a lookup short.
    size_t operator()(std::string_view s) const {
        uint64_t h = 14695981039346656037ull ^ s.size();
        for (size_t i = s.size() > 12 ? s.size() - 12 : 0; i < s.size(); ++i)
            h = (h ^ static_cast<unsigned char>(folded(s[i]))) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};
struct FoldedEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        if (a.size() != b.size()) return false;
        if (a == b) return true;  // callers mostly pass the catalogue's upper-case names
        for (size_t i = 0; i < a.size(); ++i)
            if (folded(a[i]) != folded(b[i])) return false;
        return true;
    }
};

struct NameTable {
    std::unordered_map<std::string, EventId, FoldedHash, FoldedEqual> ids;
    std::deque<std::string> names;  // by id; a deque keeps eventName's references valid
    std::vector<const std::string*> byId;  // the same, one index away
};

// Never destroyed: buses are destroyed at exit and still look names up.
NameTable& nameTable() {
    static NameTable* table = new NameTable;
    return *table;
}

// Looks a name up without interning it: a name nobody listens to may come from data,
// and must not grow the table.
std::optional<EventId> findEventName(std::string_view name) {
    auto& t = nameTable();
    auto it = t.ids.find(name);
    if (it == t.ids.end()) return std::nullopt;
    return it->second;
}

}  // namespace

EventId internEventName(std::string_view name) {
    if (auto id = findEventName(name)) return *id;
    auto& t = nameTable();
    std::string upper(name);
    for (char& c : upper) c = folded(c);
    auto id = static_cast<EventId>(t.names.size());
    t.names.push_back(upper);
    t.byId.push_back(&t.names.back());
    t.ids.emplace(std::move(upper), id);
    return id;
}

const std::string& eventName(EventId id) { return *nameTable().byId.at(static_cast<size_t>(id)); }

// A running dispatch, innermost first. The bus tells each one when it is destroyed by a
// listener (module reload), and hands its listeners to the outermost, which keeps them
// until it unwinds: the listener that destroyed the bus is still running.
struct EventBus::Dispatch {
    EventBus* bus;
    size_t index;
    Dispatch* outer;
    bool busGone = false;
    // What a destroyed bus left: made only then, so a dispatch costs no empty lists.
    struct Orphans {
        std::vector<Slot> slots;
        std::vector<std::unique_ptr<Spare>> records;  // a listener may be reading one
    };
    Orphans* orphans = nullptr;  // owned; freed out of line, so the frame's end stays small
    Spare* spare;  // the record delivered in place, if it is one

    static void freeOrphans(Orphans* orphans);
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;

    Dispatch(EventBus* b, size_t i, Spare* s) : bus(b), index(i), outer(b->mDispatching), spare(s) {
        bus->mDispatching = this;
        ++bus->mSlots[i].dispatching;
        if (spare) spare->inUse = true;
    }
    // Also when a listener throws: the record is free for the next event again. Every
    // dispatch ends here, so the rare work is out of line and this stays small enough to
    // inline.
    ~Dispatch() {
        if (busGone) [[unlikely]] {
            freeOrphans(orphans);
            return;
        }
        if (spare) spare->inUse = false;
        bus->mDispatching = outer;
        Slot& slot = bus->mSlots[index];
        if (--slot.dispatching == 0 && slot.removed) [[unlikely]]
            compact(slot);
    }
};

[[gnu::noinline]] void EventBus::Dispatch::freeOrphans(Orphans* orphans) { delete orphans; }

EventBus::EventBus() : mAlive(std::make_shared<EventBus*>(this)) {}

// A dispatch that replaced the bus from inside a listener learns it and stops; the
// listeners live on in the outermost dispatch until it returns.
EventBus::~EventBus() {
    *mAlive = nullptr;
    for (Dispatch* d = mDispatching; d; d = d->outer) {
        d->busGone = true;
        if (!d->outer) {
            d->orphans = new Dispatch::Orphans{std::move(mSlots), std::move(mSpareRecords)};
        }
    }
}

ListenerHandle EventBus::addEventListener(const std::string& name, EventListener listener, plat::Value tag) {
    if (name.empty() || !listener) return 0;
    return addEventListener(internEventName(name), std::move(listener), std::move(tag));
}

ListenerHandle EventBus::addEventListener(EventId id, EventListener listener, plat::Value tag) {
    if (!listener) return 0;
    auto e = std::make_unique<Entry>();
    e->fn = std::move(listener);
    e->tag = std::move(tag);
    return addEntry(id, std::move(e));
}

ListenerHandle EventBus::addEventListener(const std::string& name, EventSignal signal, plat::Value tag) {
    if (name.empty() || !signal) return 0;
    return addEventListener(internEventName(name), std::move(signal), std::move(tag));
}

ListenerHandle EventBus::addEventListener(EventId id, EventSignal signal, plat::Value tag) {
    if (!signal) return 0;
    auto e = std::make_unique<Entry>();
    e->signal = std::move(signal);
    e->tag = std::move(tag);
    return addEntry(id, std::move(e));
}

ListenerHandle EventBus::addTypedEntry(EventId id, const void* type, TypedCall call, plat::Value tag) {
    if (!call || !type) return 0;
    auto e = std::make_unique<Entry>();
    e->typed = std::move(call);
    e->type = type;
    e->tag = std::move(tag);
    return addEntry(id, std::move(e));
}

ListenerHandle EventBus::addEntry(EventId id, std::unique_ptr<Entry> e) {
    auto index = static_cast<size_t>(id);
    if (index >= mSlots.size()) mSlots.resize(std::max(index + 1, nameTable().names.size()));
    ListenerHandle handle = e->handle = mNextHandle++;
    Slot& slot = mSlots[index];
    if (e->readsTable()) ++slot.readers;
    slot.entries.push_back(std::move(e));
    mHandleEvent.emplace(handle, id);
    return handle;
}

const EventBus::Slot* EventBus::slotOf(std::string_view name) const {
    auto id = findEventName(name);
    return id ? const_cast<EventBus*>(this)->slotOf(*id) : nullptr;
}

void EventBus::dispatchEvent(plat::Value event) {
    if (!event.isMap()) return;
    auto id = findEventName(event["name"].asString());
    if (!id || !slotOf(*id)) return;
    if (!hasRecordListener(*id)) return deliverSignals(*id);
    event.set("name", eventName(*id));
    event.set("target", "NetClient");
    deliver(*id, event);
}

// An event some listener reads the record of.
void EventBus::dispatchRecord(EventId id, EventFields fields) {
    Spare& spare = spareOf(id);
    // An event of the name raised by one of its own listeners gets a record of its own.
    if (spare.inUse) {
        plat::Value* tagSlot = nullptr;
        plat::Value event = fillRecord(plat::Value(), eventName(id), fields, tagSlot);
        deliver(id, event, tagSlot);
        return;
    }
    if (!spare.record.isNil() && refillInPlace(spare, fields)) {
        deliverSpare(id, spare);
        return;
    }
    plat::Value* tagSlot = nullptr;
    plat::Value event = fillRecord(std::exchange(spare.record, plat::Value()), eventName(id), fields, tagSlot);
    remember(spare, fields, event);
    // Nobody kept the record: the next event of this name reuses its table and strings.
    if (deliver(id, event, tagSlot) && event.isSoleHandle() && !spare.inUse) spare.record = std::move(event);
}

EventBus::Spare& EventBus::makeSpare(EventId id) {
    auto index = static_cast<size_t>(id);
    if (index >= mSpareRecords.size()) mSpareRecords.resize(mSlots.size());
    auto& spare = mSpareRecords[index];
    if (!spare) spare = std::make_unique<Spare>();
    return *spare;
}

// The refilled record is delivered where it lies. A bus destroyed meanwhile left the spare
// with the outermost dispatch, which frees it once the listeners have returned.
void EventBus::deliverSpare(EventId id, Spare& spare) {
    if (!deliver(id, spare.record, &spare.tag->second, &spare)) return;
    if (!spare.record.isSoleHandle()) {
        spare.record = plat::Value();
        spare.forget();
    }
}

namespace {
const std::string kNameKey = "name";
const std::string kTargetKey = "target";
const std::string kTagKey = "tag";
const std::string kTargetValue = "NetClient";

inline bool sameKey(std::string_view a, std::string_view b) { return plat::unaligned::sameBytes(a, b); }

// Sets a string value unless it already holds that text: the reused record keeps the
// name and target of the previous event, and copying them again costs an allocation.
void setText(plat::Value& slot, const std::string& text) {
    if (!slot.isString() || !sameKey(slot.asString(), text)) slot = text;
}
}  // namespace

// `event` (the record left by the previous event of the name, or nil) filled in one walk:
// keys this event writes take their new values in place, keys it does not write are
// dropped (a listener may have added some), name and target are checked where they
// stand, and only keys the old record lacks are inserted. `tagSlot` is where the tag goes
// for the first listener.
plat::Value EventBus::fillRecord(plat::Value event, const std::string& name, EventFields fields,
                                 plat::Value*& tagSlot) {
    plat::ValueMap& record = event.asMap();  // a new map when there was no spare
    // Fields are a handful; a bit per field tells which found their key.
    uint64_t placed = 0;
    bool hasName = false, hasTarget = false;
    tagSlot = nullptr;
    for (auto it = record.begin(); it != record.end();) {
        const std::string& key = it->first;
        bool keep = false;
        size_t j = 0;
        for (const auto& f : fields) {
            if (j < 64 && sameKey(f.key, key)) {
                it->second = std::move(f.value);
                placed |= uint64_t(1) << j;
                keep = true;
                break;
            }
            ++j;
        }
        if (sameKey(key, kNameKey)) {
            setText(it->second, name);
            keep = hasName = true;
        } else if (sameKey(key, kTargetKey)) {
            setText(it->second, kTargetValue);
            keep = hasTarget = true;
        } else if (sameKey(key, kTagKey)) {
            tagSlot = &it->second;
            keep = true;
        }
        it = keep ? std::next(it) : record.erase(it);
    }
    size_t j = 0;
    for (const auto& f : fields) {
        if (j >= 64 || !(placed & (uint64_t(1) << j))) {
            auto [it, added] = record.insert_or_assign(std::string(f.key), std::move(f.value));
            if (sameKey(it->first, kNameKey)) {
                it->second = name;
                hasName = true;
            } else if (sameKey(it->first, kTargetKey)) {
                it->second = kTargetValue;
                hasTarget = true;
            } else if (sameKey(it->first, kTagKey)) {
                tagSlot = &it->second;
            }
        }
        ++j;
    }
    if (!hasName) record.emplace(kNameKey, name);
    if (!hasTarget) record.emplace(kTargetKey, kTargetValue);
    return event;
}

// Notes where each key of a freshly filled record stands, when its keys are exactly the
// call's fields (none repeated) besides name, target and tag.
void EventBus::remember(Spare& spare, EventFields fields, plat::Value& event) {
    spare.forget();
    const plat::ValueMap& record = std::as_const(event).asMap();
    if (record.size() != fields.size() + 3) return;
    spare.fieldNodes.clear();
    plat::ValueMap& places = event.mapKeepingKeys();
    for (const auto& f : fields) {
        auto it = places.find(std::string(f.key));
        if (it == places.end()) return;
        spare.fieldNodes.push_back(&*it);
    }
    // A field may have been named like one of the record's own keys.
    auto tag = places.find(kTagKey);
    if (tag == places.end() || !record.count(kNameKey) || !record.count(kTargetKey)) return;
    spare.tag = &*tag;
    spare.map = &record;
    spare.writes = event.mapWrites();
}

// Name and target were set when the record was remembered; no listener opened it for
// writing since, so they still stand, and so do the places of the fields.
bool EventBus::refillInPlace(Spare& spare, EventFields fields) {
    if (!spare.map || fields.size() != spare.fieldNodes.size()) return false;
    if (&std::as_const(spare.record).asMap() != spare.map || spare.record.mapWrites() != spare.writes) return false;
    // Another call of the same name may write other keys.
    size_t j = 0;
    for (const auto& f : fields)
        if (!sameKey(spare.fieldNodes[j++]->first, f.key)) return false;
    j = 0;
    for (const auto& f : fields) spare.fieldNodes[j++]->second = std::move(f.value);
    return true;
}

// A table nobody else holds is checked and written in one walk: a key out of place hands
// the values written so far back to their fields, and the table is replaced anyway.
static bool refillSoleTable(plat::Value& table, EventFields fields) {
    plat::ValueMap& map = table.asMap();
    auto f = fields.begin();
    auto it = map.begin();
    for (; it != map.end() && sameKey(it->first, f->key); ++it, ++f) it->second = std::move(f->value);
    if (it == map.end()) return true;
    auto back = fields.begin();
    for (auto done = map.begin(); done != it; ++done, ++back) back->value = std::move(done->second);
    return false;
}

void fillTable(plat::Value& table, EventFields fields) {
    bool same = table.isMap() && table.asMap().size() == fields.size();
    if (same && table.isSoleHandle()) {
        if (refillSoleTable(table, fields)) return;
        same = false;
    }
    if (same) {
        auto f = fields.begin();
        for (const auto& entry : table.asMap())
            if (!sameKey(entry.first, (f++)->key)) same = false;
    }
    if (!same) {
        plat::ValueMap fresh;
        for (const auto& f : fields) fresh.insert_or_assign(std::string(f.key), std::move(f.value));
        table = plat::Value(std::move(fresh));
        return;
    }
    auto f = fields.begin();
    for (auto& entry : table.asMap()) entry.second = std::move((f++)->value);
}

// Field `key` of the last record of `id`, when nobody else holds the record.
plat::Value* EventBus::spareField(EventId id, std::string_view key) {
    auto index = static_cast<size_t>(id);
    // The record under delivery is not given away: its listeners are reading it.
    if (index >= mSpareRecords.size() || !mSpareRecords[index] || mSpareRecords[index]->inUse ||
        !mSpareRecords[index]->record.isSoleHandle())
        return nullptr;
    Spare& spare = *mSpareRecords[index];
    // Where the record still stands as remembered, its fields are at hand without a walk.
    if (&std::as_const(spare.record).asMap() == spare.map && spare.record.mapWrites() == spare.writes) {
        for (auto* node : spare.fieldNodes)
            if (sameKey(node->first, key)) return &node->second;
    }
    for (auto& [k, v] : spare.record.mapKeepingKeys())
        if (sameKey(k, key)) return &v;
    return nullptr;
}

plat::Value EventBus::takeSpareMap(EventId id, std::string_view key) {
    plat::Value* v = spareField(id, key);
    return v && v->isMap() && v->isSoleHandle() ? std::exchange(*v, plat::Value()) : plat::Value::map();
}

// The record of a dispatch by a whole map: the fields with the event's name and target.
plat::Value EventBus::tableRecord(EventId id, plat::ValueMap fields) {
    fields.insert_or_assign("name", eventName(id));
    fields.insert_or_assign("target", "NetClient");
    return plat::Value(std::move(fields));
}

void EventBus::dispatchEvent(EventId id, plat::ValueMap fields) {
    if (!slotOf(id)) return;
    if (!hasRecordListener(id)) return deliverSignals(id);
    plat::Value event = tableRecord(id, std::move(fields));
    deliver(id, event);
}

void EventBus::dispatchNamed(std::string_view name, EventFields fields) {
    if (auto id = findEventName(name)) dispatchEvent(*id, fields);
}

void EventBus::dispatchNamed(std::string_view name, plat::ValueMap fields) {
    if (auto id = findEventName(name)) dispatchEvent(*id, std::move(fields));
}

// The key is looked up each time, since a listener may have erased it meanwhile.
// Writing the tag where it stands adds no key, so it leaves the record's write count.
void EventBus::setTag(plat::Value& event, const plat::Value& tag) {
    plat::ValueMap& record = event.mapKeepingKeys();
    auto it = record.find(kTagKey);
    if (it == record.end()) event.asMap().emplace(kTagKey, tag);
    else if (!(tag.isNil() && it->second.isNil())) it->second = tag;
}

// Walks the list in place, by index: a listener added meanwhile lands past `count` and
// waits for the next event; one removed meanwhile is only marked, and skipped. The slot
// is reached through mSlots each time, since a listener of a new name may grow it; the
// entry itself stays where it is until no dispatch of the name runs.
// False when the bus was destroyed meanwhile.
bool EventBus::deliver(EventId id, plat::Value& event, plat::Value* tagSlot, Spare* spare) {
    const auto index = static_cast<size_t>(id);
    Dispatch frame(this, index, spare);
    const size_t count = mSlots[index].entries.size();
    // The slot found while filling the record stays valid while no listener opens the
    // record for writing.
    const uint64_t writes = event.mapWrites();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *mSlots[index].entries[i];
        if (e.removed) continue;
        if (e.signal) {
            e.signal();
            if (frame.busGone) return false;
            continue;
        }
        if (e.typed) {
            e.typed(nullptr, event);
            if (frame.busGone) return false;
            continue;
        }
        if (tagSlot && event.mapWrites() != writes) tagSlot = nullptr;
        if (!tagSlot) setTag(event, e.tag);
        else if (!(e.tag.isNil() && tagSlot->isNil())) *tagSlot = e.tag;
        e.fn(event);
        if (frame.busGone) return false;
    }
    return true;
}

// No listener of the event reads its record: none is built. Listeners are only appended,
// so every live one up to `count` is a signal; a reader added by one of them lands past
// `count` and waits for the next event. Otherwise as deliver.
void EventBus::deliverSignals(EventId id) {
    const auto index = static_cast<size_t>(id);
    Dispatch frame(this, index, nullptr);
    const size_t count = mSlots[index].entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *mSlots[index].entries[i];
        if (e.removed || !e.signal) continue;
        e.signal();
        if (frame.busGone) return;
    }
}

// Typed listeners of the record's own type take it as it stands; the table record is made
// once, for the first listener that reads the table (or a typed one of another type).
// Otherwise as deliver.
namespace {
const plat::Value kNoTable;
}  // namespace

// Whether `e` takes the record as it stands (a signal, or a typed listener of its type),
// having called it then.
[[gnu::always_inline]] inline bool EventBus::tookRecord(Entry& e, const void* record, const void* type) {
    if (e.signal) {
        e.signal();
        return true;
    }
    if (e.typed && e.type == type) {
        e.typed(record, kNoTable);
        return true;
    }
    return false;
}

void EventBus::deliverTyped(EventId id, const void* record, const void* type, TableMaker makeTable) {
    const auto index = static_cast<size_t>(id);
    Dispatch frame(this, index, nullptr);
    const size_t count = mSlots[index].entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *mSlots[index].entries[i];
        if (e.removed) continue;
        if (!tookRecord(e, record, type)) return deliverTableFrom(frame, i, count, record, type, makeTable);
        if (frame.busGone) return;
    }
}

// The rest of a typed dispatch from the first listener that reads the table: most events
// have none, and their dispatch then carries no table to make or undo.
[[gnu::noinline]] void EventBus::deliverTableFrom(const Dispatch& frame, size_t i, size_t count, const void* record,
                                                  const void* type, TableMaker makeTable) {
    const size_t index = frame.index;
    plat::Value table = tableRecord(static_cast<EventId>(index), makeTable(record));
    for (; i < count; ++i) {
        Entry& e = *mSlots[index].entries[i];
        if (e.removed) continue;
        if (!tookRecord(e, record, type)) {
            if (e.typed) {
                e.typed(nullptr, table);
            } else {
                setTag(table, e.tag);
                e.fn(table);
            }
        }
        if (frame.busGone) return;
    }
}

void EventBus::markRemoved(Slot& slot, size_t i) {
    auto& e = slot.entries[i];
    if (e->removed) return;
    e->removed = true;
    if (e->readsTable()) --slot.readers;
    mHandleEvent.erase(e->handle);
    if (slot.dispatching == 0) {
        slot.entries.erase(slot.entries.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
        ++slot.removed;
    }
}

[[gnu::noinline]] void EventBus::compact(Slot& slot) {
    std::erase_if(slot.entries, [](const auto& e) { return e->removed; });
    slot.removed = 0;
}

void EventBus::removeEventListener(ListenerHandle handle) {
    auto where = mHandleEvent.find(handle);
    if (where == mHandleEvent.end()) return;
    Slot& slot = mSlots[static_cast<size_t>(where->second)];
    for (size_t i = 0; i < slot.entries.size(); ++i) {
        if (slot.entries[i]->handle == handle && !slot.entries[i]->removed) {
            markRemoved(slot, i);
            return;
        }
    }
}

void EventBus::removeEventListenersByTag(const plat::Value& tag) {
    for (Slot& slot : mSlots) {
        for (size_t i = slot.entries.size(); i-- > 0;)
            if (!slot.entries[i]->removed && slot.entries[i]->tag == tag) markRemoved(slot, i);
    }
}

void EventBus::removeEventListenersByEvent(const std::string& name) {
    auto id = findEventName(name);
    if (!id || static_cast<size_t>(*id) >= mSlots.size()) return;
    Slot& slot = mSlots[static_cast<size_t>(*id)];
    for (size_t i = slot.entries.size(); i-- > 0;) markRemoved(slot, i);
}

void EventBus::removeAllEventListeners() {
    for (Slot& slot : mSlots)
        for (size_t i = slot.entries.size(); i-- > 0;) markRemoved(slot, i);
}

bool EventBus::hasEventListener(const std::string& name) const { return slotOf(name) != nullptr; }

size_t EventBus::listenerCount() const {
    size_t n = 0;
    for (const Slot& slot : mSlots) n += slot.entries.size() - slot.removed;
    return n;
}

void EventBus::dumpAllEventListeners() const {
    plat::log::info("---- event listeners ----");
    for (size_t i = 0; i < mSlots.size(); ++i)
        for (const auto& e : mSlots[i].entries)
            if (!e->removed)
                plat::log::info(eventName(static_cast<EventId>(i)) + " handle=" + std::to_string(e->handle) +
                                " tag=" + e->tag.toString());
}

// ---- EventProxy ----

// A widget that leaves the scene is only suspended: it may be moved to another parent
// or added again, and then hears its events once more. Destroying the widget ends them.
struct EventProxy::State {
    struct Entry {
        std::string name;
        EventListener listener;  // one of the three
        EventSignal signal;
        TypedCall typed;
        const void* type = nullptr;  // of the typed record
        ListenerHandle handle = 0;  // 0 while suspended
        ListenerHandle addTo(EventBus& b) const {
            if (typed) return b.addTypedEntry(internEventName(name), type, typed);
            return listener ? b.addEventListener(name, listener) : b.addEventListener(name, signal);
        }
    };
    std::weak_ptr<EventBus*> bus;
    std::vector<Entry> entries;
    bool suspended = false;

    EventBus* liveBus() const {
        auto alive = bus.lock();
        return alive ? *alive : nullptr;
    }
    void suspend() {
        suspended = true;
        EventBus* b = liveBus();
        for (auto& e : entries) {
            if (b && e.handle) b->removeEventListener(e.handle);
            e.handle = 0;
        }
    }
    void resume() {
        if (!suspended) return;
        suspended = false;
        EventBus* b = liveBus();
        if (!b) return;
        for (auto& e : entries) e.handle = e.addTo(*b);
    }
    void removeAll() {
        suspend();
        entries.clear();
        suspended = false;
    }
    ~State() { removeAll(); }
};

EventProxy::EventProxy(EventBus* bus, const plat::NodePtr& widget) {
    if (!bus || !widget) return;
    auto state = std::make_shared<State>();
    state->bus = bus->aliveToken();
    mState = state;
    // The widget owns the state through its handler: destroying the widget destroys
    // the handler and with it the subscriptions.
    widget->addEventHandler([state](plat::NodeEvent e) {
        if (e == plat::NodeEvent::Exit || e == plat::NodeEvent::Cleanup) state->suspend();
        else if (e == plat::NodeEvent::Enter) state->resume();
    });
}

EventProxy& EventProxy::addEventListener(const std::string& name, EventListener listener) {
    return add(name, std::move(listener), {});
}

EventProxy& EventProxy::addEventListener(const std::string& name, EventSignal signal) {
    return add(name, {}, std::move(signal));
}

EventProxy& EventProxy::add(const std::string& name, EventListener listener, EventSignal signal, TypedCall typed,
                            const void* type) {
    auto state = mState.lock();
    if (!state) return *this;
    auto alive = state->bus.lock();
    if (!alive || !*alive) return *this;
    State::Entry entry{name, std::move(listener), std::move(signal), std::move(typed), type};
    if (!state->suspended) {
        entry.handle = entry.addTo(**alive);
        if (!entry.handle) return *this;
    }
    state->entries.push_back(std::move(entry));
    return *this;
}

void EventProxy::removeAllEventListeners() {
    if (auto state = mState.lock()) state->removeAll();
}

bool EventProxy::isBound() const {
    auto state = mState.lock();
    return state && state->liveBus();
}

size_t EventProxy::count() const {
    auto state = mState.lock();
    return state ? state->entries.size() : 0;
}

}  // namespace app
