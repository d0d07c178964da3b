// One-by-one touch dispatch over the running scene. A touch begins at the front-most
// taker (highest z first, later siblings first, children above parents); a swallowing
// taker hides it from everything below. Moves, ends and cancels go to the takers.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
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
    friend class TouchDispatcher;
    bool mSwallow = false;
    bool mEnabled = true;
    unsigned mRegistrations = 0;  // nodes it was added to, so "still added?" is a read
};
using TouchListenerPtr = std::shared_ptr<EventListenerTouchOneByOne>;

// Every finger of a phase at once, for gestures: it takes nothing and never swallows.
// Began, ended and cancelled reports hold the one finger of that event; a moved report
// holds every finger down, so a listener sees the spacing of two fingers on each move.
// The listener ends with its node and hears nothing while the node is off the scene.
class EventListenerTouchAllAtOnce {
public:
    static std::shared_ptr<EventListenerTouchAllAtOnce> create() {
        return std::make_shared<EventListenerTouchAllAtOnce>();
    }
    using Handler = std::function<void(const std::vector<Touch>&)>;
    Handler onTouchesBegan, onTouchesMoved, onTouchesEnded, onTouchesCancelled;
    void setEnabled(bool on) { mEnabled = on; }
    bool isEnabled() const { return mEnabled; }

private:
    bool mEnabled = true;
};
using MultiTouchListenerPtr = std::shared_ptr<EventListenerTouchAllAtOnce>;

class Widget;

// Handlers run one at a time; one that throws is reported through the error hook and
// counts as not taking the touch (a widget that threw is told it was cancelled), so a
// touch always reaches the end of its dispatch.
class TouchDispatcher {
public:
    static TouchDispatcher& instance();

    // Listeners follow the draw order of their node; a node may have several.
    void addListener(const TouchListenerPtr& listener, Node* node);
    void removeListener(const TouchListenerPtr& listener);
    void removeListenersForNode(Node* node);
    void addListener(const MultiTouchListenerPtr& listener, Node* node);
    void removeListener(const MultiTouchListenerPtr& listener);

    // Dispatches at once (the desktop backend calls it from its input phase).
    void dispatch(TouchPhase phase, int id, Vec2 location);
    // The widgets a touch beginning at `at` would be offered to, front first, up to the
    // first that would swallow it, for checks that every button can be tapped. No
    // handler runs: widgets take by their own rules, and the listeners of plain nodes,
    // which decide in their handlers, are passed over.
    std::vector<Widget*> takersAt(Vec2 at);
    // Queues for the input phase of the next frame (tests and replay).
    void queueTouch(TouchPhase phase, int id, Vec2 location);
    size_t queued() const { return mQueue.size(); }

    // Turned off, touches in flight end as cancelled. Handlers may call it and reset()
    // while a touch is offered: the touch goes no further.
    void setEnabled(bool on);
    bool isEnabled() const { return mEnabled; }
    // Forgets listeners, claims and queued events (also the rest of the queue being
    // dispatched); takers are not told.
    void reset();

private:
    struct Claim {
        NodeRef node;
        TouchListenerPtr listener;  // null: the node is a widget
    };
    struct Active {
        Touch touch;
        std::vector<Claim> claims;
        unsigned begun = 0;  // the serial of its began: a touch of the same id that follows differs
    };
    // A beginning touch while it is offered. Its claims go to its entry in the active
    // touches, which a handler may end (dispatch turned off, a reset, the touch's own
    // end dispatched from inside), so the offer keeps its own copy of the touch.
    struct Offer {
        Touch touch;
        unsigned begun;
        unsigned resets;   // the dispatcher's resets when it began
        Active* entry;     // its entry as of `ends`: no entry has ended since, so it stands
        unsigned ends;
    };
    struct Event {
        TouchPhase phase;
        int id;
        Vec2 location;
    };
    struct MultiListener {
        MultiTouchListenerPtr listener;
        NodeRef node;
    };
    // One node's listeners in the order added, found through the node's slot number.
    struct NodeListeners {
        NodeRef node;
        std::vector<TouchListenerPtr> listeners;
    };
    // The nodes a listener was added to, so that removing it is direct. The listener is
    // weak: once its nodes are gone it may end, and a new one may take its address.
    struct Registration {
        std::weak_ptr<EventListenerTouchOneByOne> listener;
        std::vector<NodeRef> nodes;
    };
    void began(Offer& o);
    // Offers a beginning touch to each node of the order in turn until one swallows it
    // or the touch is let go. Handlers may free nodes further on: their entries are
    // cleared from the order before it goes on.
    void offerFrontFirst(Offer& o, std::vector<Node*>& order);
    // True when the offer stops here: a listener of the node swallowed the touch, or
    // a handler let the touch go; stops at the node if a handler frees it.
    bool offerToListeners(Offer& o, Node& node, const NodeRef& alive);
    // A widget's began; a widget whose handler throws is told the touch is cancelled.
    // Inline: it runs for every touchable widget of the order.
    [[gnu::always_inline]] inline bool widgetTakes(Widget& w, Offer& o, const NodeRef& alive);
    // The touch's entry while it is still in flight, else null.
    Active* entryOf(int id, unsigned begun);
    Active* entryOf(Offer& o) {
        if (o.ends != mEnds) {
            if (o.entry) o.entry = entryOf(o.touch.id, o.begun);
            o.ends = mEnds;
        }
        return o.entry;
    }
    // Files a claim with its touch. A touch that ended meanwhile cancels the claim at
    // once, so that no widget stays pressed; one forgotten by a reset drops it.
    void claim(Offer& o, Claim c);
    // Reports one phase to the all-at-once listeners.
    void reportAll(TouchPhase phase, const Touch& touch);
    // Tells the claims the phase; stops after a reset, and for a touch still in flight
    // (`inFlight`) once a handler ended it.
    void deliver(Active& a, TouchPhase phase, bool inFlight);
    void collectFrontFirst(Node* node, std::vector<Node*>& out) const;
    static void prefetchForCollect(const Node* n);
    static void prefetchForOffer(const Node* n);
    void processQueue();
    static bool isRegistered(const EventListenerTouchOneByOne& listener) { return listener.mRegistrations > 0; }
    // Forgets nodes that are gone and frees their slots, once the registrations have
    // doubled, so that the cost stays proportional to the listeners added.
    void sweepIfGrown();

    NodeListeners* listenersOf(const Node& node);
    NodeListeners& claimSlot(Node& node);
    void releaseSlot(Node& node);

    // By slot: a node's listeners sit where its slot number says, slots of freed nodes
    // are reused once a sweep finds them.
    std::vector<NodeListeners> mSlots;
    std::vector<uint32_t> mFreeSlots;
    std::unordered_map<const EventListenerTouchOneByOne*, Registration> mRegistry;
    size_t mListenerCount = 0, mCountAtSweep = 0;
    std::vector<MultiListener> mMulti;  // few (gesture layers): a list is enough
    std::map<int, Active> mActive;
    std::vector<Event> mQueue;
    bool mEnabled = true;
    unsigned mSerial = 0;
    unsigned mResets = 0;
    unsigned mEnds = 0;  // entries of active touches ended or replaced, for offers to check theirs
    std::vector<Node*> mOrder;  // the outermost touch's front-first order
    bool mOffering = false;
    int mHookId = 0;
    unsigned long long mHookFrame = 0;
    bool mHookPending = false;
};

}  // namespace plat
