#include "platform/ui/touch_dispatcher.h"

#include <algorithm>
#include <functional>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/ui/widget.h"

namespace plat {

TouchDispatcher& TouchDispatcher::instance() {
    // Never destroyed: nodes and hooks may still reach it while the process exits.
    static TouchDispatcher& d = *new TouchDispatcher;
    return d;
}

namespace {

bool sameNode(const NodeRef& ref, const Node* node) { return ref.lock().get() == node; }

}  // namespace

TouchDispatcher::NodeListeners* TouchDispatcher::listenersOf(const Node& node) {
    return node.mTouchListenerSlot ? &mSlots[node.mTouchListenerSlot - 1] : nullptr;
}

TouchDispatcher::NodeListeners& TouchDispatcher::claimSlot(Node& node) {
    if (auto* own = listenersOf(node)) return *own;
    uint32_t index;
    if (!mFreeSlots.empty()) {
        index = mFreeSlots.back();
        mFreeSlots.pop_back();
    } else {
        index = uint32_t(mSlots.size());
        mSlots.emplace_back();
    }
    mSlots[index].node = node.ref();
    node.mTouchListenerSlot = index + 1;
    return mSlots[index];
}

void TouchDispatcher::releaseSlot(Node& node) {
    uint32_t index = node.mTouchListenerSlot - 1;
    mSlots[index] = {};
    mFreeSlots.push_back(index);
    node.mTouchListenerSlot = 0;
}

void TouchDispatcher::addListener(const TouchListenerPtr& listener, Node* node) {
    if (!listener || !node) return;
    claimSlot(*node).listeners.push_back(listener);
    auto& reg = mRegistry[listener.get()];
    if (reg.listener.lock() != listener) reg = {listener, {}};  // a freed listener's address
    reg.nodes.push_back(node->ref());
    ++listener->mRegistrations;
    ++mListenerCount;
    sweepIfGrown();
}

void TouchDispatcher::removeListener(const TouchListenerPtr& listener) {
    auto it = mRegistry.find(listener.get());
    if (it == mRegistry.end()) return;
    auto nodes = std::move(it->second.nodes);
    mRegistry.erase(it);
    listener->mRegistrations = 0;
    mListenerCount -= nodes.size();
    for (const auto& ref : nodes) {
        auto node = ref.lock();
        auto* own = node ? listenersOf(*node) : nullptr;
        if (!own) continue;
        std::erase(own->listeners, listener);
        if (own->listeners.empty()) releaseSlot(*node);
    }
}

void TouchDispatcher::removeListenersForNode(Node* node) {
    auto* own = node ? listenersOf(*node) : nullptr;
    if (!own) return;
    auto list = std::move(own->listeners);
    releaseSlot(*node);
    for (const auto& listener : list) {
        --listener->mRegistrations;
        --mListenerCount;
        auto it = mRegistry.find(listener.get());
        if (it == mRegistry.end()) continue;
        auto& nodes = it->second.nodes;
        auto at = std::find_if(nodes.begin(), nodes.end(), [&](const NodeRef& r) { return sameNode(r, node); });
        if (at != nodes.end()) nodes.erase(at);
        if (nodes.empty()) mRegistry.erase(it);
    }
}

void TouchDispatcher::addListener(const MultiTouchListenerPtr& listener, Node* node) {
    if (!listener || !node) return;
    std::erase_if(mMulti, [](const MultiListener& m) { return m.node.expired(); });
    mMulti.push_back({listener, node->ref()});
}

void TouchDispatcher::removeListener(const MultiTouchListenerPtr& listener) {
    std::erase_if(mMulti, [&](const MultiListener& m) { return m.listener == listener; });
}

void TouchDispatcher::reportAll(TouchPhase phase, const Touch& touch) {
    if (mMulti.empty()) return;
    std::vector<Touch> touches;
    if (phase == TouchPhase::Moved) {
        for (const auto& [id, a] : mActive) touches.push_back(a.touch);
    } else {
        touches.push_back(touch);
    }
    // A copy: a handler may add or remove listeners.
    auto listeners = mMulti;
    for (const auto& m : listeners) {
        auto node = m.node.lock();
        if (!node || !node->isRunning() || !m.listener->isEnabled()) continue;
        if (std::none_of(mMulti.begin(), mMulti.end(), [&](const MultiListener& l) { return l.listener == m.listener; }))
            continue;
        auto& fn = phase == TouchPhase::Began   ? m.listener->onTouchesBegan
                   : phase == TouchPhase::Moved ? m.listener->onTouchesMoved
                   : phase == TouchPhase::Ended ? m.listener->onTouchesEnded
                                                : m.listener->onTouchesCancelled;
        if (fn) log::guarded("touch handler", [&] { fn(touches); });
    }
}

void TouchDispatcher::sweepIfGrown() {
    if (mListenerCount < 2 * mCountAtSweep + 64) return;
    for (auto it = mRegistry.begin(); it != mRegistry.end();) {
        auto& reg = it->second;
        auto listener = reg.listener.lock();
        size_t gone = std::erase_if(reg.nodes, [](const NodeRef& r) { return r.expired(); });
        mListenerCount -= gone;
        if (listener) listener->mRegistrations -= unsigned(gone);
        if (!listener) mListenerCount -= reg.nodes.size();
        it = !listener || reg.nodes.empty() ? mRegistry.erase(it) : std::next(it);
    }
    for (uint32_t i = 0; i < mSlots.size(); ++i) {
        if (!mSlots[i].node.expired() || mSlots[i].listeners.empty()) continue;
        mSlots[i] = {};
        mFreeSlots.push_back(i);
    }
    mCountAtSweep = mListenerCount;
}

void TouchDispatcher::setEnabled(bool on) {
    mEnabled = on;
    if (!on) {
        // Touches in flight end as cancelled so no widget stays pressed.
        auto active = std::move(mActive);
        mActive.clear();
        ++mEnds;
        for (auto& [id, a] : active) {
            reportAll(TouchPhase::Cancelled, a.touch);
            deliver(a, TouchPhase::Cancelled, false);
        }
    }
}

void TouchDispatcher::reset() {
    ++mResets;
    for (auto& [key, reg] : mRegistry)
        if (auto listener = reg.listener.lock()) listener->mRegistrations = 0;
    for (auto& slot : mSlots)
        if (auto node = slot.node.lock()) node->mTouchListenerSlot = 0;
    mRegistry.clear();
    mSlots.clear();
    mFreeSlots.clear();
    mMulti.clear();
    mListenerCount = mCountAtSweep = 0;
    mActive.clear();
    ++mEnds;
    mQueue.clear();
    mEnabled = true;
    mHookPending = false;
}

namespace {

// A large screen does not fit the caches, and each node a walk reaches would stall on a
// miss; asking for nodes ahead lets those misses overlap. The walk spends little on
// each node, so it asks further ahead than the offers do.
constexpr size_t kCollectAhead = 32;
constexpr size_t kOfferAhead = 16;

inline void prefetch(const void* p) { __builtin_prefetch(p); }

}  // namespace

// The lines the walk reads of a child: visibility and z order, then its own children.
void TouchDispatcher::prefetchForCollect(const Node* n) {
    prefetch(&n->mVisible);
    prefetch(&n->mChildren);
}

// The lines an offer reads: the counts just before the node (a weak handle is taken
// while handlers run) and its type, its transform and listener slot, and the first
// fields of a derived kind (a widget's touch flags).
void TouchDispatcher::prefetchForOffer(const Node* n) {
    auto* p = reinterpret_cast<const char*>(n);
    prefetch(p - 16);
    prefetch(&n->mPosition);
    prefetch(&n->mTouchListenerSlot);
    prefetch(p + sizeof(Node));
}

// Front first is the reverse of draw order: children at z >= 0 above the node, the
// node, then children below 0. Invisible subtrees take nothing.
void TouchDispatcher::collectFrontFirst(Node* node, std::vector<Node*>& out) const {
    if (!node->isVisible()) return;
    // Most nodes are leaves: nothing to sort, and the sort flag's line stays unread.
    if (node->mChildren.empty()) {
        out.push_back(node);
        return;
    }
    const auto& kids = node->getChildren();
    size_t i = kids.size();
    auto visit = [&](size_t at) {
        if (at >= kCollectAhead) prefetchForCollect(kids[at - kCollectAhead].get());
        collectFrontFirst(kids[at].get(), out);
    };
    for (; i > 0 && kids[i - 1]->getLocalZOrder() >= 0; --i) visit(i - 1);
    out.push_back(node);
    for (; i > 0; --i) visit(i - 1);
}

std::vector<Widget*> TouchDispatcher::takersAt(Vec2 at) {
    std::vector<Widget*> takers;
    auto scene = Director::instance().getRunningScene();
    if (!scene) return takers;
    std::vector<Node*> order;
    collectFrontFirst(scene.get(), order);
    for (Node* n : order) {
        auto* w = detail::castByKnownType<Widget>(n);
        if (!w || !n->isRunning() || !w->takesTouchAt(at)) continue;
        takers.push_back(w);
        if (w->isSwallowTouches()) break;
    }
    return takers;
}

void TouchDispatcher::began(Offer& o) {
    auto scene = Director::instance().getRunningScene();
    if (!scene) return;
    // The order of the outermost touch reuses one buffer: a screen of thousands of
    // nodes would otherwise grow a fresh vector on every touch. A touch dispatched
    // from inside a handler collects into its own.
    std::vector<Node*> nested;
    bool outermost = !mOffering;
    std::vector<Node*>& order = outermost ? mOrder : nested;
    order.clear();
    collectFrontFirst(scene.get(), order);
    struct Offering {
        bool& flag;
        bool was;
        ~Offering() { flag = was; }
    } offering{mOffering, mOffering};
    mOffering = true;
    offerFrontFirst(o, order);
}

namespace {

// Stands in the order where a node was destroyed: a plain node that takes nothing, so
// the walk and its look-ahead read it as any other.
Node* tombstone() {
    static Node* const stone = new Node;
    return stone;
}

// Puts the stand-in where the order, past `from`, holds nodes destroyed meanwhile. An
// address of the list is never read again: a new node may live there now, and it was
// not in the order.
void dropDestroyed(std::vector<Node*>& order, size_t from, std::vector<const Node*> destroyed) {
    std::sort(destroyed.begin(), destroyed.end(), std::less<>());
    for (size_t j = from; j < order.size(); ++j)
        if (std::binary_search(destroyed.begin(), destroyed.end(), order[j], std::less<>())) order[j] = tombstone();
}

}  // namespace

inline bool TouchDispatcher::widgetTakes(Widget& w, Offer& o, const NodeRef& alive) {
    bool swallowed = w.isSwallowTouches(), took = false;
    if (!log::guarded("touch handler", [&] { took = w.onTouchBegan(o.touch); })) {
        if (!alive.expired()) log::guarded("touch handler", [&] { w.onTouchCancelled(o.touch); });
        return false;
    }
    if (!took) return false;
    claim(o, {alive, nullptr});
    return alive.expired() ? swallowed : w.isSwallowTouches();
}

void TouchDispatcher::offerFrontFirst(Offer& o, std::vector<Node*>& order) {
    // The order holds plain pointers (a strong handle per node would cost a locked
    // update each); a handler that frees nodes ahead is seen through the watch.
    NodeDeathWatch watch;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i + kOfferAhead < order.size()) prefetchForOffer(order[i + kOfferAhead]);
        // The listeners of nodes nearer ahead, one link further each step, whose
        // earlier links have arrived by now.
        if (i + kOfferAhead / 2 < order.size())
            if (uint32_t slot = order[i + kOfferAhead / 2]->mTouchListenerSlot; slot && slot <= mSlots.size())
                prefetch(&mSlots[slot - 1]);
        if (i + kOfferAhead / 4 < order.size())
            if (uint32_t slot = order[i + kOfferAhead / 4]->mTouchListenerSlot; slot && slot <= mSlots.size()) {
                const auto& own = mSlots[slot - 1].listeners;
                if (!own.empty()) prefetch(own.front().get());
            }
        Node* n = order[i];
        auto* w = detail::castByKnownType<Widget>(n);
        // A node a handler took off the scene but someone keeps takes nothing more.
        bool widgetOffered = w && w->isTouchEnabled() && n->isRunning();
        if (!widgetOffered && !n->mTouchListenerSlot) continue;
        // A handler may free the node. A weak handle says so without the locked
        // update of a strong one, which would hold back the reads of the nodes ahead.
        NodeRef alive = n->ref();
        bool stop = widgetOffered && widgetTakes(*w, o, alive);
        if (!stop && !alive.expired() && n->mTouchListenerSlot) stop = offerToListeners(o, *n, alive);
        if (stop || !entryOf(o)) return;
        if (watch.anyDestroyed()) dropDestroyed(order, i + 1, watch.take());
    }
}

bool TouchDispatcher::offerToListeners(Offer& o, Node& node, const NodeRef& alive) {
    // A copy of this node's few: a listener may add or remove listeners.
    auto listeners = mSlots[node.mTouchListenerSlot - 1].listeners;
    for (auto& l : listeners) {
        if (alive.expired()) return false;
        if (!isRegistered(*l) || !l->isEnabled() || !node.isRunning() || !l->onTouchBegan) continue;
        bool took = false;
        log::guarded("touch handler", [&] { took = l->onTouchBegan(o.touch); });
        if (took) {
            claim(o, {alive, l});
            if (l->isSwallowTouches()) return true;
        }
        if (!entryOf(o)) return true;
    }
    return false;
}

TouchDispatcher::Active* TouchDispatcher::entryOf(int id, unsigned begun) {
    auto it = mActive.find(id);
    return it != mActive.end() && it->second.begun == begun ? &it->second : nullptr;
}

void TouchDispatcher::claim(Offer& o, Claim c) {
    if (Active* entry = entryOf(o)) {
        entry->claims.push_back(std::move(c));
        return;
    }
    if (mResets != o.resets) return;
    Active ended{o.touch, {std::move(c)}, o.begun};
    deliver(ended, TouchPhase::Cancelled, false);
}

void TouchDispatcher::deliver(Active& a, TouchPhase phase, bool inFlight) {
    unsigned resets = mResets;
    for (auto& c : a.claims) {
        if (mResets != resets || (inFlight && !entryOf(a.touch.id, a.begun))) return;
        auto node = c.node.lock();
        if (!node) continue;
        if (!c.listener) {
            auto* w = static_cast<Widget*>(node.get());
            log::guarded("touch handler", [&] {
                if (phase == TouchPhase::Moved) w->onTouchMoved(a.touch);
                else if (phase == TouchPhase::Ended) w->onTouchEnded(a.touch);
                else if (phase == TouchPhase::Cancelled) w->onTouchCancelled(a.touch);
            });
            continue;
        }
        if (!isRegistered(*c.listener)) continue;
        auto& fn = phase == TouchPhase::Moved ? c.listener->onTouchMoved
                   : phase == TouchPhase::Ended ? c.listener->onTouchEnded
                                                : c.listener->onTouchCancelled;
        if (fn) log::guarded("touch handler", [&] { fn(a.touch); });
    }
}

void TouchDispatcher::dispatch(TouchPhase phase, int id, Vec2 location) {
    if (!mEnabled) return;
    ++mSerial;
    if (phase == TouchPhase::Began) {
        Active a;
        a.touch.id = id;
        a.touch.location = a.touch.previous = a.touch.startLocation = location;
        a.touch.serial = a.begun = mSerial;
        auto [at, added] = mActive.insert_or_assign(id, a);
        if (!added) ++mEnds;
        Offer o{a.touch, a.begun, mResets, &at->second, mEnds};
        reportAll(phase, a.touch);
        if (entryOf(o)) began(o);
        return;
    }
    auto it = mActive.find(id);
    if (it == mActive.end()) return;  // a move or end without a began is stray input
    it->second.touch.previous = it->second.touch.location;
    it->second.touch.location = location;
    it->second.touch.serial = mSerial;
    if (phase == TouchPhase::Moved) {
        Active copy = it->second;
        reportAll(phase, copy.touch);
        deliver(copy, phase, true);
        return;
    }
    Active done = std::move(it->second);
    mActive.erase(it);
    ++mEnds;
    reportAll(phase, done.touch);
    deliver(done, phase, false);
}

void TouchDispatcher::queueTouch(TouchPhase phase, int id, Vec2 location) {
    mQueue.push_back({phase, id, location});
    auto& dir = Director::instance();
    // The hook is one-shot; a director reset drops it, which shows as a frame counter
    // that moved on (or back) without the hook running.
    if (mHookPending && dir.getTotalFrames() == mHookFrame) return;
    if (mHookPending) dir.removeFrameHook(mHookId);
    mHookPending = true;
    mHookFrame = dir.getTotalFrames();
    mHookId = dir.addFrameHook(FramePhase::Input, [this](float) { processQueue(); });
}

void TouchDispatcher::processQueue() {
    Director::instance().removeFrameHook(mHookId);
    mHookPending = false;
    auto events = std::move(mQueue);
    mQueue.clear();
    unsigned resets = mResets;
    for (auto& e : events) {
        if (mResets != resets) return;
        dispatch(e.phase, e.id, e.location);
    }
}

}  // namespace plat
