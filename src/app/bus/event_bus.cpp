#include "src/app/bus/event_bus.h"

#include <algorithm>
#include <cctype>

#include "platform/core/log.h"

namespace app {

EventBus* AppBus = nullptr;

namespace {
std::string upper(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

EventBus::EventBus() : mAlive(std::make_shared<EventBus*>(this)) {}
EventBus::~EventBus() = default;

ListenerHandle EventBus::addEventListener(const std::string& name, EventListener listener, plat::Value tag) {
    if (name.empty() || !listener) return 0;
    auto e = std::make_shared<Entry>();
    e->handle = mNextHandle++;
    e->fn = std::move(listener);
    e->tag = std::move(tag);
    mListeners[upper(name)].push_back(e);
    return e->handle;
}

void EventBus::dispatchEvent(plat::Value event) {
    if (!event.isMap()) return;
    std::string name = upper(event["name"].asString());
    if (name.empty()) return;
    auto it = mListeners.find(name);
    if (it == mListeners.end() || it->second.empty()) return;
    event.set("name", name);
    event.set("target", "NetClient");
    // A snapshot keeps the dispatch valid while listeners add or remove listeners;
    // one removed meanwhile is skipped, one added meanwhile waits for the next event.
    auto snapshot = it->second;
    for (const auto& e : snapshot) {
        if (e->removed) continue;
        event.set("tag", e->tag);
        auto fn = e->fn;  // the listener may remove itself while it runs
        fn(event);
    }
}

void EventBus::dispatchEvent(const std::string& name, plat::ValueMap fields) {
    fields["name"] = name;
    dispatchEvent(plat::Value(std::move(fields)));
}

void EventBus::removeEventListener(ListenerHandle handle) {
    for (auto it = mListeners.begin(); it != mListeners.end(); ++it) {
        auto& v = it->second;
        auto pos = std::find_if(v.begin(), v.end(), [&](const auto& e) { return e->handle == handle; });
        if (pos == v.end()) continue;
        (*pos)->removed = true;
        v.erase(pos);
        if (v.empty()) mListeners.erase(it);
        return;
    }
}

void EventBus::removeEventListenersByTag(const plat::Value& tag) {
    for (auto it = mListeners.begin(); it != mListeners.end();) {
        auto& v = it->second;
        std::erase_if(v, [&](const auto& e) {
            if (!(e->tag == tag)) return false;
            e->removed = true;
            return true;
        });
        it = v.empty() ? mListeners.erase(it) : std::next(it);
    }
}

void EventBus::removeEventListenersByEvent(const std::string& name) {
    auto it = mListeners.find(upper(name));
    if (it == mListeners.end()) return;
    for (auto& e : it->second) e->removed = true;
    mListeners.erase(it);
}

void EventBus::removeAllEventListeners() {
    for (auto& [name, v] : mListeners)
        for (auto& e : v) e->removed = true;
    mListeners.clear();
}

bool EventBus::hasEventListener(const std::string& name) const {
    auto it = mListeners.find(upper(name));
    return it != mListeners.end() && !it->second.empty();
}

size_t EventBus::listenerCount() const {
    size_t n = 0;
    for (const auto& [name, v] : mListeners) n += v.size();
    return n;
}

void EventBus::dumpAllEventListeners() const {
    plat::log::info("---- event listeners ----");
    for (const auto& [name, v] : mListeners)
        for (const auto& e : v) plat::log::info(name + " handle=" + std::to_string(e->handle) + " tag=" + e->tag.toString());
}

// ---- EventProxy ----

// A widget that leaves the scene is only suspended: it may be moved to another parent
// or added again, and then hears its events once more. Destroying the widget ends them.
struct EventProxy::State {
    struct Entry {
        std::string name;
        EventListener listener;
        ListenerHandle handle = 0;  // 0 while suspended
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
        for (auto& e : entries) e.handle = b->addEventListener(e.name, e.listener);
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
    auto state = mState.lock();
    if (!state) return *this;
    auto alive = state->bus.lock();
    if (!alive || !*alive) return *this;
    State::Entry entry{name, std::move(listener)};
    if (!state->suspended) {
        entry.handle = (*alive)->addEventListener(name, entry.listener);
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
