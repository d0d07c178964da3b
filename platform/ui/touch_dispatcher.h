// One-by-one touch dispatch over the running scene. A touch begins at the front-most
// taker (highest z first, later siblings first, children above parents); a swallowing
// taker hides it from everything below. Moves, ends and cancels go to the takers.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/node.h"
#include "platform/ui/touch.h"

namespace plat {

// Raw touches for a node that is not a widget (a layer taking the whole screen).
// The listener ends with its node.
class EventListenerTouchOneByOne {
public:
    static std::shared_ptr<EventListenerTouchOneByOne> create() {
        return std::make_shared<EventListenerTouchOneByOne>();
    }
    std::function<bool(Touch&)> onTouchBegan;
    std::function<void(Touch&)> onTouchMoved;
    std::function<void(Touch&)> onTouchEnded;
    std::function<void(Touch&)> onTouchCancelled;
    void setSwallowTouches(bool on) { mSwallow = on; }
    bool isSwallowTouches() const { return mSwallow; }
    void setEnabled(bool on) { mEnabled = on; }
    bool isEnabled() const { return mEnabled; }

private:
    bool mSwallow = false;
    bool mEnabled = true;
};
using TouchListenerPtr = std::shared_ptr<EventListenerTouchOneByOne>;

class TouchDispatcher {
public:
    static TouchDispatcher& instance();

    // Listeners follow the draw order of their node; a node may have several.
    void addListener(const TouchListenerPtr& listener, Node* node);
    void removeListener(const TouchListenerPtr& listener);
    void removeListenersForNode(const Node* node);

    // Dispatches at once (the desktop backend calls it from its input phase).
    void dispatch(TouchPhase phase, int id, Vec2 location);
    // Queues for the input phase of the next frame (tests and replay).
    void queueTouch(TouchPhase phase, int id, Vec2 location);
    size_t queued() const { return mQueue.size(); }

    void setEnabled(bool on);
    bool isEnabled() const { return mEnabled; }
    // Forgets listeners, claims and queued events.
    void reset();

private:
    struct Listener {
        TouchListenerPtr listener;
        NodeRef node;
        const Node* key;
    };
    struct Claim {
        NodeRef node;
        TouchListenerPtr listener;  // null: the node is a widget
    };
    struct Active {
        Touch touch;
        std::vector<Claim> claims;
    };
    struct Event {
        TouchPhase phase;
        int id;
        Vec2 location;
    };
    void began(Active& a);
    void deliver(Active& a, TouchPhase phase);
    void collectFrontFirst(Node* node, std::vector<Node*>& out) const;
    void processQueue();

    std::vector<Listener> mListeners;
    std::map<int, Active> mActive;
    std::vector<Event> mQueue;
    bool mEnabled = true;
    unsigned mSerial = 0;
    int mHookId = 0;
    unsigned long long mHookFrame = 0;
    bool mHookPending = false;
};

}  // namespace plat
