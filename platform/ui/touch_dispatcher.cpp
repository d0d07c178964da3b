#include "platform/ui/touch_dispatcher.h"

#include <algorithm>

#include "platform/core/director.h"
#include "platform/ui/widget.h"

namespace plat {

TouchDispatcher& TouchDispatcher::instance() {
    // Never destroyed: nodes and hooks may still reach it while the process exits.
    static TouchDispatcher& d = *new TouchDispatcher;
    return d;
}

void TouchDispatcher::addListener(const TouchListenerPtr& listener, Node* node) {
    if (!listener || !node) return;
    mListeners[node].push_back({listener, node->ref()});
    mNodesOf[listener.get()].push_back(node);
    ++mListenerCount;
    sweepIfGrown();
}

void TouchDispatcher::unregister(const EventListenerTouchOneByOne* listener, const Node* node) {
    auto it = mNodesOf.find(listener);
    if (it == mNodesOf.end()) return;
    auto& nodes = it->second;
    if (auto n = std::find(nodes.begin(), nodes.end(), node); n != nodes.end()) nodes.erase(n);
    if (nodes.empty()) mNodesOf.erase(it);
    --mListenerCount;
}

void TouchDispatcher::removeListener(const TouchListenerPtr& listener) {
    auto it = mNodesOf.find(listener.get());
    if (it == mNodesOf.end()) return;
    auto nodes = std::move(it->second);
    mNodesOf.erase(it);
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    for (const Node* n : nodes) {
        auto found = mListeners.find(n);
        if (found == mListeners.end()) continue;
        mListenerCount -= std::erase_if(found->second, [&](const Listener& l) { return l.listener == listener; });
        if (found->second.empty()) mListeners.erase(found);
    }
}

void TouchDispatcher::removeListenersForNode(const Node* node) {
    auto it = mListeners.find(node);
    if (it == mListeners.end()) return;
    auto list = std::move(it->second);
    mListeners.erase(it);
    for (auto& l : list) unregister(l.listener.get(), node);
}

std::vector<TouchDispatcher::Listener>* TouchDispatcher::listenersOf(const Node* node) {
    auto it = mListeners.find(node);
    if (it == mListeners.end()) return nullptr;
    auto& list = it->second;
    for (auto& l : list)
        if (l.node.expired()) unregister(l.listener.get(), node);
    std::erase_if(list, [](const Listener& l) { return l.node.expired(); });
    if (list.empty()) {
        mListeners.erase(it);
        return nullptr;
    }
    return &list;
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
        if (fn) fn(touches);
    }
}

bool TouchDispatcher::isRegistered(const EventListenerTouchOneByOne* listener) const {
    return mNodesOf.count(listener) > 0;
}

void TouchDispatcher::sweepIfGrown() {
    if (mListenerCount < 2 * mCountAtSweep + 64) return;
    std::vector<const Node*> nodes;
    nodes.reserve(mListeners.size());
    for (auto& [node, list] : mListeners) nodes.push_back(node);
    for (const Node* n : nodes) listenersOf(n);
    mCountAtSweep = mListenerCount;
}

void TouchDispatcher::setEnabled(bool on) {
    mEnabled = on;
    if (!on) {
        // Touches in flight end as cancelled so no widget stays pressed.
        auto active = std::move(mActive);
        mActive.clear();
        for (auto& [id, a] : active) {
            reportAll(TouchPhase::Cancelled, a.touch);
            deliver(a, TouchPhase::Cancelled);
        }
    }
}

void TouchDispatcher::reset() {
    mListeners.clear();
    mNodesOf.clear();
    mMulti.clear();
    mListenerCount = mCountAtSweep = 0;
    mActive.clear();
    mQueue.clear();
    mEnabled = true;
    mHookPending = false;
}

// Front first is the reverse of draw order: children at z >= 0 above the node, the
// node, then children below 0. Invisible subtrees take nothing.
void TouchDispatcher::collectFrontFirst(Node* node, std::vector<Node*>& out) const {
    if (!node->isVisible()) return;
    const auto& kids = node->getChildren();
    auto it = kids.rbegin();
    for (; it != kids.rend() && (*it)->getLocalZOrder() >= 0; ++it) collectFrontFirst(it->get(), out);
    out.push_back(node);
    for (; it != kids.rend(); ++it) collectFrontFirst(it->get(), out);
}

void TouchDispatcher::began(Active& a) {
    auto scene = Director::instance().getRunningScene();
    if (!scene) return;
    std::vector<Node*> order;
    collectFrontFirst(scene.get(), order);
    for (Node* n : order) {
        NodePtr keep = n->self();
        if (auto* w = dynamic_cast<Widget*>(n); w && w->isTouchEnabled()) {
            if (w->onTouchBegan(a.touch)) {
                a.claims.push_back({w->ref(), nullptr});
                if (w->isSwallowTouches()) return;
            }
        }
        auto* own = listenersOf(n);
        if (!own) continue;
        // A copy of this node's few: a listener may add or remove listeners.
        auto listeners = *own;
        for (auto& l : listeners) {
            if (!isRegistered(l.listener.get()) || !l.listener->isEnabled() || !n->isRunning()) continue;
            if (l.listener->onTouchBegan && l.listener->onTouchBegan(a.touch)) {
                a.claims.push_back({l.node, l.listener});
                if (l.listener->isSwallowTouches()) return;
            }
        }
    }
}

void TouchDispatcher::deliver(Active& a, TouchPhase phase) {
    for (auto& c : a.claims) {
        auto node = c.node.lock();
        if (!node) continue;
        if (!c.listener) {
            auto* w = static_cast<Widget*>(node.get());
            if (phase == TouchPhase::Moved) w->onTouchMoved(a.touch);
            else if (phase == TouchPhase::Ended) w->onTouchEnded(a.touch);
            else if (phase == TouchPhase::Cancelled) w->onTouchCancelled(a.touch);
            continue;
        }
        if (!isRegistered(c.listener.get())) continue;
        auto& fn = phase == TouchPhase::Moved ? c.listener->onTouchMoved
                   : phase == TouchPhase::Ended ? c.listener->onTouchEnded
                                                : c.listener->onTouchCancelled;
        if (fn) fn(a.touch);
    }
}

void TouchDispatcher::dispatch(TouchPhase phase, int id, Vec2 location) {
    if (!mEnabled) return;
    ++mSerial;
    if (phase == TouchPhase::Began) {
        Active a;
        a.touch.id = id;
        a.touch.location = a.touch.previous = a.touch.startLocation = location;
        a.touch.serial = mSerial;
        mActive[id] = a;
        reportAll(phase, a.touch);
        if (auto found = mActive.find(id); found != mActive.end()) began(found->second);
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
        deliver(copy, phase);
        return;
    }
    Active done = std::move(it->second);
    mActive.erase(it);
    reportAll(phase, done.touch);
    deliver(done, phase);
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
    for (auto& e : events) dispatch(e.phase, e.id, e.location);
}

}  // namespace plat
