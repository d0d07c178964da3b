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
    mListeners.push_back({listener, node->ref(), node});
}

void TouchDispatcher::removeListener(const TouchListenerPtr& listener) {
    std::erase_if(mListeners, [&](const Listener& l) { return l.listener == listener; });
}

void TouchDispatcher::removeListenersForNode(const Node* node) {
    std::erase_if(mListeners, [&](const Listener& l) { return l.key == node; });
}

void TouchDispatcher::setEnabled(bool on) {
    mEnabled = on;
    if (!on) {
        // Touches in flight end as cancelled so no widget stays pressed.
        auto active = std::move(mActive);
        mActive.clear();
        for (auto& [id, a] : active) deliver(a, TouchPhase::Cancelled);
    }
}

void TouchDispatcher::reset() {
    mListeners.clear();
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
    std::erase_if(mListeners, [](const Listener& l) { return l.node.expired(); });
    std::vector<Node*> order;
    collectFrontFirst(scene.get(), order);
    auto listeners = mListeners;
    for (Node* n : order) {
        NodePtr keep = n->self();
        if (auto* w = dynamic_cast<Widget*>(n); w && w->isTouchEnabled()) {
            if (w->onTouchBegan(a.touch)) {
                a.claims.push_back({w->ref(), nullptr});
                if (w->isSwallowTouches()) return;
            }
        }
        for (auto& l : listeners) {
            if (l.key != n || !l.listener->isEnabled() || !n->isRunning()) continue;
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
        bool alive = std::any_of(mListeners.begin(), mListeners.end(),
                                 [&](const Listener& l) { return l.listener == c.listener; });
        if (!alive) continue;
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
        began(mActive[id]);
        return;
    }
    auto it = mActive.find(id);
    if (it == mActive.end()) return;  // a move or end without a began is stray input
    it->second.touch.previous = it->second.touch.location;
    it->second.touch.location = location;
    it->second.touch.serial = mSerial;
    if (phase == TouchPhase::Moved) {
        Active copy = it->second;
        deliver(copy, phase);
        return;
    }
    Active done = std::move(it->second);
    mActive.erase(it);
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
