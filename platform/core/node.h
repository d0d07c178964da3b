// The scene graph node: transform, visibility, colour, z-ordered children, lifecycle
// events and a property bag. Parents own children; everything else holds weak handles.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/node_allocator.h"
#include "platform/core/value.h"

namespace plat {

class Action;
class Node;
using NodePtr = std::shared_ptr<Node>;
using NodeRef = std::weak_ptr<Node>;
// A node's children. The list's block comes from the node pool, so a parent, its
// children and their list are carved side by side instead of apart on the general heap.
using ChildList = std::vector<NodePtr, NodeAllocator<NodePtr>>;

enum class NodeEvent { Enter, EnterTransitionFinish, Exit, Cleanup };

// True while the node a weak handle points to is still alive.
inline bool isObjectExist(const NodeRef& ref) { return !ref.expired(); }

class Node : public std::enable_shared_from_this<Node> {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static NodePtr create() { return makeNode<Node>(); }
    NodePtr self() { return shared_from_this(); }
    NodeRef ref() { return weak_from_this(); }
    // A short kind name for logs and the renderer ("Node", "Sprite", "Button"...).
    virtual const char* kindName() const { return "Node"; }

    // Identity.
    const std::string& getName() const { return mName; }
    void setName(std::string_view name) { mName.assign(name); }
    int getTag() const { return mTag; }
    void setTag(int tag) { mTag = tag; }

    // Transform. Position is where the anchor point sits in the parent's space.
    Vec2 getPosition() const { return mPosition; }
    void setPosition(Vec2 p) { mPosition = p; }
    void setPosition(float x, float y) { mPosition = {x, y}; }
    float getPositionX() const { return mPosition.x; }
    float getPositionY() const { return mPosition.y; }
    void setPositionX(float x) { mPosition.x = x; }
    void setPositionY(float y) { mPosition.y = y; }
    virtual Size getContentSize() const { return mContentSize; }
    virtual void setContentSize(Size s) { mContentSize = s; }
    Vec2 getAnchorPoint() const { return mAnchor; }
    virtual void setAnchorPoint(Vec2 a) { mAnchor = a; }
    float getScaleX() const { return mScaleX; }
    float getScaleY() const { return mScaleY; }
    float getScale() const { return mScaleX; }
    void setScale(float s) { mScaleX = mScaleY = s; }
    void setScaleX(float s) { mScaleX = s; }
    void setScaleY(float s) { mScaleY = s; }
    float getRotation() const { return mRotation; }
    void setRotation(float degrees) { mRotation = degrees; }

    // Appearance. Opacity and colour cascade to children when cascading is on.
    bool isVisible() const { return mVisible; }
    virtual void setVisible(bool v) { mVisible = v; }
    uint8_t getOpacity() const { return mOpacity; }
    void setOpacity(uint8_t o) { mOpacity = o; }
    uint8_t getDisplayedOpacity() const;
    bool isCascadeOpacityEnabled() const { return mCascadeOpacity; }
    void setCascadeOpacityEnabled(bool on) { mCascadeOpacity = on; }
    Color3B getColor() const { return mColor; }
    virtual void setColor(Color3B c) { mColor = c; }
    Color3B getDisplayedColor() const;
    bool isCascadeColorEnabled() const { return mCascadeColor; }
    void setCascadeColorEnabled(bool on) { mCascadeColor = on; }

    // Children, in draw order: z-order ascending, ties by order of arrival.
    void addChild(const NodePtr& child);
    // Virtual so that containers (scroll views) can route children to an inner node.
    virtual void addChild(const NodePtr& child, int zOrder);
    void addChild(const NodePtr& child, int zOrder, int tag);
    void addChild(const NodePtr& child, int zOrder, const std::string& name);
    // This node's own addChild for a child handed over whole: the list takes the caller's
    // hold, with no count update. Not routed as the virtual one is: only for a node known
    // to keep its children itself (a builder that made both).
    void adoptChild(NodePtr&& child, int zOrder);
    virtual void removeChild(const NodePtr& child, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeFromParentAndCleanup(bool cleanup) { removeFromParent(cleanup); }
    // Moves this node under another parent without cleaning it up.
    void reparent(const NodePtr& newParent, int zOrder = 0);
    Node* getParent() const { return mParent; }
    NodePtr getParentPtr() const { return mParent ? mParent->self() : nullptr; }
    const ChildList& getChildren() const;
    size_t getChildrenCount() const { return mChildren.size(); }
    int getLocalZOrder() const { return mZOrder; }
    void setLocalZOrder(int z);
    void setZOrder(int z) { setLocalZOrder(z); }
    // Direct child by name / tag; depth-first search below this node (first match).
    virtual NodePtr getChildByName(const std::string& name) const;
    NodePtr getChildByTag(int tag) const;
    NodePtr findByName(const std::string& name) const;

    // Space conversion.
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpaceAR(Vec2 local) const;
    Vec2 convertToNodeSpaceAR(Vec2 world) const;
    Rect getBoundingBox() const;  // in the parent's space

    // Lifecycle. Running means the node is in the running scene.
    bool isRunning() const { return mRunning; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void cleanup();
    using EventHandler = std::function<void(NodeEvent)>;
    // Handlers run after the node's own reaction to the event; the id removes one.
    int addEventHandler(EventHandler h);
    void removeEventHandler(int id);

    // Property bag for ad-hoc fields hung on a node by the application. Most nodes never
    // get one, so the bag is made by the first setProp; until then reads answer nil.
    const Value& getProp(const std::string& key) const;
    void setProp(const std::string& key, Value v) { bag().set(key, std::move(v)); }
    bool hasProp(const std::string& key) const { return mProps && mProps->has(key); }
    void eraseProp(const std::string& key) {
        if (mProps) mProps->erase(key);
    }
    // Always a map: the node's own bag, made empty when it had none.
    const Value& props() const;

    // Actions (run by the action manager of the director's scheduler).
    Action* runAction(std::shared_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag);
    size_t getNumberOfRunningActions() const;

    // Scheduler entries owned by this node end with it; see Scheduler.
    void unscheduleAll();
    void pause();
    void resume();

    // Stable sibling order counter (exposed for sorting helpers).
    unsigned getOrderOfArrival() const { return mOrderOfArrival; }

    // Whether this node is a widget: set by the widget constructor, so tree walks tell
    // widgets apart without a dynamic_cast per node.
    bool isWidget() const { return mIsWidget; }
    // False when no child is a widget or a plain node holding children (see mWidgetsBelow).
    bool mayHoldWidgetsBelow() const { return mWidgetsBelow; }
    // For a loop over a child list of a large tree, called before working on entry i:
    // asks for what the entries a little further on will need, in stages, so that
    // their misses overlap the work on this one instead of following it. Each stage
    // reads what the one before asked for two entries earlier: a child's node, then
    // its own list, then its first few children (the images and labels a widget is
    // drawn with, which it lets go first). Any list of node handles will do (a list
    // view's items). Forced inline: out of line, the compiler sees a call that only
    // reads memory and returns nothing, and drops it.
    template <class List>
    [[gnu::always_inline]] static void prefetchAhead(const List& list, size_t i) {
        constexpr size_t kNode = 5, kList = 3, kKids = 1, kKidsAsked = 4, kPerLine = 4, kEntries = 8;
        size_t n = list.size();
        if (i == 0)
            for (size_t k = 0; k <= kNode && k < n; ++k) nodemem::prefetchNode(list[k].get());
        else if (i + kNode < n)
            nodemem::prefetchNode(list[i + kNode].get());
        if (i + kList < n) {
            const ChildList& kids = list[i + kList]->mChildren;
            if (!kids.empty()) {
                __builtin_prefetch(kids.data());
                __builtin_prefetch(&kids.back());  // a short list may cross into the next line
            }
        }
        if (i + kKids < n) {
            const ChildList& kids = list[i + kKids]->mChildren;
            for (size_t k = 0; k < kKidsAsked && k < kids.size(); ++k) nodemem::prefetchNode(kids[k].get());
        }
        if (i % kPerLine == 0 && i + kEntries < n) __builtin_prefetch(&list[i + kEntries]);
    }

    // For a loop that works on whole subtrees of a long list (letting them go, cloning
    // them): the same down to the children's children, one stage per two entries, each
    // reading what the stage before asked for two entries earlier: with one, a busy
    // machine's fetches had not arrived when the next stage read them. The images and labels
    // of a row's widgets are then at hand when the row's turn comes.
    template <class List>
    [[gnu::always_inline]] static void prefetchSubtreeAhead(const List& list, size_t i) {
        constexpr size_t kNode = 10, kList = 8, kKids = 6, kKidLists = 4, kGrandKids = 2, kAsked = 4;
        constexpr size_t kPerLine = 4, kEntries = 16;
        size_t n = list.size();
        if (i == 0)
            for (size_t k = 0; k <= kNode && k < n; ++k) nodemem::prefetchNode(list[k].get());
        else if (i + kNode < n)
            nodemem::prefetchNode(list[i + kNode].get());
        if (i + kList < n) prefetchChildList(*list[i + kList]);
        if (i + kKids < n) {
            const ChildList& kids = list[i + kKids]->mChildren;
            for (size_t k = 0; k < kAsked && k < kids.size(); ++k) nodemem::prefetchNode(kids[k].get());
        }
        // Only below entries that hold widgets: the children of an image or a label
        // hold nothing, and reading them to find that out would wait for them.
        if (i + kKidLists < n && list[i + kKidLists]->mWidgetsBelow) {
            const ChildList& kids = list[i + kKidLists]->mChildren;
            for (size_t k = 0; k < kAsked && k < kids.size(); ++k) prefetchChildList(*kids[k]);
        }
        if (i + kGrandKids < n && list[i + kGrandKids]->mWidgetsBelow) {
            const ChildList& kids = list[i + kGrandKids]->mChildren;
            for (size_t k = 0; k < kAsked && k < kids.size(); ++k) {
                const ChildList& grandKids = kids[k]->mChildren;
                for (size_t g = 0; g < kAsked && g < grandKids.size(); ++g) nodemem::prefetchNode(grandKids[g].get());
            }
        }
        if (i % kPerLine == 0 && i + kEntries < n) __builtin_prefetch(&list[i + kEntries]);
    }
    [[gnu::always_inline]] static void prefetchChildList(const Node& n) {
        const ChildList& kids = n.mChildren;
        if (kids.empty()) return;
        __builtin_prefetch(kids.data());
        __builtin_prefetch(&kids.back());  // a short list may cross into the next line
    }

protected:
    // A node's teardown: every child unhooked and let go, in order, without leaving the
    // scene. A container that keeps its emptied list for reuse calls it first.
    void releaseChildren();
    // Copies the settings of this node (not its children) into another; clone() uses it.
    void copyNodeSettings(Node& to) const;
    void raise(NodeEvent e);
    void sortChildrenIfNeeded() const;
    // Takes a child out of the scene (exit, optional cleanup) and clears its parent;
    // the caller takes it out of the list.
    void detachChild(Node& child, bool cleanupChild);

    // The members are laid out by when they are read: a plain node's block starts on a
    // line (see nodemem), so the shared count, the table pointer and the first group
    // share one line, which is all that entering or leaving the scene reads of a node
    // with no children and no handlers. Moves, fades and turns write the second line.
    Node* mParent = nullptr;

private:
    // addChild and adoptChild: the same insertion, copying or taking the hold.
    template <class Ptr>
    void insertChild(Ptr&& child, int zOrder);

    // Where the director's scheduler and action manager keep this node's entries and
    // actions (slot + 1; 0: none), so that entering, leaving, cleanup and destruction
    // reach them without a lookup, and skip the work when there is none.
    friend class Scheduler;
    friend class ActionManager;
    uint32_t mScheduleHead = 0;
    uint32_t mActionSlot = 0;
    // Touch dispatch: where the dispatcher keeps this node's listeners, 0 for the many
    // nodes without, so a touch passes those at no lookup. Only the dispatcher reads or
    // writes it; a node reusing a freed one's address starts without.
    friend class TouchDispatcher;
    uint32_t mTouchListenerSlot = 0;
    // How many lifecycle walks over this node's children are under way: while any is,
    // a child taken out of the list is kept alive until the outermost one ends.
    uint8_t mWalks = 0;

protected:
    bool mRunning : 1 = false;
    mutable bool mChildrenDirty : 1 = false;
    bool mIsWidget : 1 = false;
    // Set once a widget, or a plain node with children of its own, joins the children,
    // and never cleared: walks for widgets (lookup by name, clone) skip a node without
    // it, so the images and labels inside a button or an image stay unread.
    bool mWidgetsBelow : 1 = false;
    // Set by the first child and the first handler and never cleared, so that a walk
    // reads the list or the handlers of a node only if it may have some.
    bool mHadChildren : 1 = false;
    bool mHasHandlers : 1 = false;

    int mTag = -1;
    Vec2 mPosition;
    Size mContentSize;
    Vec2 mAnchor;
    float mScaleX = 1, mScaleY = 1, mRotation = 0;
    bool mVisible = true;
    uint8_t mOpacity = 255;
    bool mCascadeOpacity = true;
    Color3B mColor;
    bool mCascadeColor = false;
    int mZOrder = 0;
    unsigned mOrderOfArrival = 0;
    // Lifecycle handlers, which few nodes get: made by the first addEventHandler, so
    // that the many images and labels of a screen are a pointer smaller to build and
    // to let go.
    struct Handlers {
        std::vector<std::pair<int, EventHandler>> list;
        int nextId = 1;
    };
    std::unique_ptr<Handlers> mHandlers;

    std::string mName;
    mutable ChildList mChildren;
    // Null until the first setProp (or props()): a pointer, not a value, keeps the many
    // nodes without a bag small.
    mutable std::unique_ptr<Value> mProps;
    Value& bag() const;

private:
    // Lifecycle walks over many children fetch the next few ahead of their visit.
    static void prefetchForVisit(const Node* n);
    template <class Visit>
    void visitChildren(Visit visit);
    template <class Visit>
    void visitChildrenHeld(Visit visit);
    // A child leaving the list while a walk is under way; see mWalks.
    void keepUntilWalksEnd(NodePtr child);
    class WalkScope;
};

// Notes the nodes destroyed while it is open, for a walk over plain node pointers whose
// callbacks may free nodes still ahead of it (a touch offered front to back). Watches
// nest: each notes every node destroyed in its time.
class NodeDeathWatch {
public:
    NodeDeathWatch() : mOuter(sInnermost) { sInnermost = this; }
    ~NodeDeathWatch() { sInnermost = mOuter; }
    NodeDeathWatch(const NodeDeathWatch&) = delete;
    NodeDeathWatch& operator=(const NodeDeathWatch&) = delete;

    bool anyDestroyed() const { return !mDestroyed.empty(); }
    // The nodes destroyed since the last take, by address: their memory may already
    // hold other nodes.
    std::vector<const Node*> take() { return std::exchange(mDestroyed, {}); }

private:
    friend class Node;
    static void noteDestroyed(const Node* node) {
        for (NodeDeathWatch* w = sInnermost; w; w = w->mOuter) w->mDestroyed.push_back(node);
    }
    static inline NodeDeathWatch* sInnermost = nullptr;
    NodeDeathWatch* mOuter;
    std::vector<const Node*> mDestroyed;
};

}  // namespace plat
