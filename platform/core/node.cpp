#include "platform/core/node.h"

#include <algorithm>
#include <cmath>

#include "platform/core/action.h"
#include "platform/core/director.h"
#include "platform/core/scheduler.h"

namespace plat {

namespace {
unsigned gArrivalCounter = 0;
// How far ahead walks over children fetch, to cover a fetch from memory: a visit takes
// long enough for a short distance, taking or letting go of a count is quick.
constexpr size_t kVisitAhead = 16;
}

Node::Node() = default;

Node::~Node() {
    if (NodeDeathWatch::sInnermost) NodeDeathWatch::noteDestroyed(this);
    releaseChildren();
    if (mScheduleHead) Director::instance().getScheduler().targetGone(this);
    if (mActionSlot) Director::instance().getActionManager().targetGone(this);
}

void Node::releaseChildren() {
    // Each child is let go right after it is unhooked, while its memory is at hand,
    // instead of a second pass over them all; one someone else holds has no parent.
    for (size_t i = 0, n = mChildren.size(); i < n; ++i) {
        prefetchSubtreeAhead(mChildren, i);
        mChildren[i]->mParent = nullptr;
        mChildren[i].reset();
    }
    mChildren.clear();
}

Value& Node::bag() const {
    if (!mProps) mProps = std::make_unique<Value>();
    return *mProps;
}

const Value& Node::getProp(const std::string& key) const {
    static const Value& none = *new Value;
    return mProps ? mProps->get(key) : none;
}

const Value& Node::props() const {
    // A copy of the bag aliases the node's own map, as it always did; so it is made here.
    Value& b = bag();
    if (!b.isMap()) b = Value::map();
    return b;
}

uint8_t Node::getDisplayedOpacity() const {
    float o = mOpacity;
    for (const Node* p = mParent; p; p = p->mParent) {
        if (!p->mCascadeOpacity) break;
        o = o * p->mOpacity / 255.0f;
    }
    return static_cast<uint8_t>(std::lround(o));
}

Color3B Node::getDisplayedColor() const {
    float r = mColor.r, g = mColor.g, b = mColor.b;
    for (const Node* p = mParent; p && p->mCascadeColor; p = p->mParent) {
        r = r * p->mColor.r / 255.0f;
        g = g * p->mColor.g / 255.0f;
        b = b * p->mColor.b / 255.0f;
    }
    return Color3B(uint8_t(std::lround(r)), uint8_t(std::lround(g)), uint8_t(std::lround(b)));
}

void Node::addChild(const NodePtr& child) { addChild(child, child ? child->mZOrder : 0); }

template <class Ptr>
void Node::insertChild(Ptr&& child, int zOrder) {
    if (!child || child.get() == this) return;
    if (child->mParent) child->removeFromParent(false);
    Node& added = *child;
    added.mParent = this;
    if (added.mIsWidget || !added.mChildren.empty()) mWidgetsBelow = true;
    if (!mIsWidget && mParent) mParent->mWidgetsBelow = true;
    added.mZOrder = zOrder;
    added.mOrderOfArrival = ++gArrivalCounter;
    // The newest arrival sorts last among equals: appending in z order keeps the list
    // sorted, so a tree built front to back never sorts.
    if (!mChildren.empty() && mChildren.back()->mZOrder > zOrder) mChildrenDirty = true;
    // Room for a few at once: most parents get several children in a row, and growing
    // one by one would allocate for the first, second and third.
    if (mChildren.capacity() == 0) mChildren.reserve(4);
    mChildren.push_back(std::forward<Ptr>(child));
    mHadChildren = true;
    if (mRunning) added.onEnter();
}

void Node::addChild(const NodePtr& child, int zOrder) { insertChild(child, zOrder); }

void Node::adoptChild(NodePtr&& child, int zOrder) { insertChild(std::move(child), zOrder); }

void Node::addChild(const NodePtr& child, int zOrder, int tag) {
    if (child) child->setTag(tag);
    addChild(child, zOrder);
}

void Node::addChild(const NodePtr& child, int zOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, zOrder);
}

void Node::removeChild(const NodePtr& child, bool cleanupChild) {
    if (!child || child->mParent != this) return;
    NodePtr keep = child;  // the node may be freed once it leaves the list
    detachChild(*child, cleanupChild);
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it == mChildren.end()) return;
    if (mWalks) keepUntilWalksEnd(std::move(*it));
    mChildren.erase(it);
}

void Node::detachChild(Node& child, bool cleanupChild) {
    if (child.mRunning) child.onExit();
    if (cleanupChild) child.cleanup();
    child.mParent = nullptr;
}

void Node::removeChildByName(const std::string& name, bool cleanupChild) {
    if (auto c = getChildByName(name)) removeChild(c, cleanupChild);
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (auto c = getChildByTag(tag)) removeChild(c, cleanupChild);
}

void Node::removeAllChildren(bool cleanupChildren) {
    // Children leave in list order. The list is emptied first rather than erased from
    // the front per child; a child a handler adds meanwhile stays.
    auto leaving = std::move(mChildren);
    mChildren.clear();
    for (size_t i = 0; i < leaving.size(); ++i) {
        if (i + kVisitAhead < leaving.size()) prefetchForVisit(leaving[i + kVisitAhead].get());
        Node& c = *leaving[i];
        if (c.mParent == this) detachChild(c, cleanupChildren);
    }
    if (mWalks) {
        for (auto& c : leaving) keepUntilWalksEnd(std::move(c));
        return;
    }
    // Let go in order, as the vector would, fetching ahead: most of them end here.
    for (size_t i = 0; i < leaving.size(); ++i) {
        if (i + kVisitAhead < leaving.size()) prefetchForVisit(leaving[i + kVisitAhead].get());
        leaving[i].reset();
    }
}

void Node::removeFromParent(bool cleanupSelf) {
    // Always the real parent: a container's routed removeChild would miss its own children.
    if (mParent) mParent->Node::removeChild(self(), cleanupSelf);
}

void Node::reparent(const NodePtr& newParent, int zOrder) {
    if (!newParent) return;
    NodePtr keep = self();
    removeFromParent(false);
    newParent->addChild(keep, zOrder);
}

const ChildList& Node::getChildren() const {
    sortChildrenIfNeeded();
    return mChildren;
}

void Node::setLocalZOrder(int z) {
    if (z == mZOrder) return;
    mZOrder = z;
    if (mParent) mParent->mChildrenDirty = true;
}

void Node::sortChildrenIfNeeded() const {
    if (!mChildrenDirty) return;
    std::stable_sort(mChildren.begin(), mChildren.end(), [](const NodePtr& a, const NodePtr& b) {
        if (a->mZOrder != b->mZOrder) return a->mZOrder < b->mZOrder;
        return a->mOrderOfArrival < b->mOrderOfArrival;
    });
    mChildrenDirty = false;
}

NodePtr Node::getChildByName(const std::string& name) const {
    for (auto& c : mChildren)
        if (c->mName == name) return c;
    return nullptr;
}

NodePtr Node::getChildByTag(int tag) const {
    for (auto& c : mChildren)
        if (c->mTag == tag) return c;
    return nullptr;
}

NodePtr Node::findByName(const std::string& name) const {
    for (auto& c : getChildren()) {
        if (c->mName == name) return c;
        if (auto found = c->findByName(name)) return found;
    }
    return nullptr;
}

// The content size is read through its getter: a text node lays itself out on demand.
Affine Node::nodeToParentTransform() const {
    float rad = -mRotation * 3.14159265358979f / 180.0f;  // positive rotation is clockwise
    float cs = std::cos(rad), sn = std::sin(rad);
    Size size = getContentSize();
    Vec2 ap(mAnchor.x * size.width, mAnchor.y * size.height);
    Affine t;
    t.a = cs * mScaleX;
    t.b = sn * mScaleX;
    t.c = -sn * mScaleY;
    t.d = cs * mScaleY;
    t.tx = mPosition.x - (t.a * ap.x + t.c * ap.y);
    t.ty = mPosition.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    for (const Node* p = mParent; p; p = p->mParent) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return nodeToWorldTransform().inverse().apply(world); }

Vec2 Node::convertToWorldSpaceAR(Vec2 local) const {
    Size size = getContentSize();
    return convertToWorldSpace(local + Vec2(mAnchor.x * size.width, mAnchor.y * size.height));
}

Vec2 Node::convertToNodeSpaceAR(Vec2 world) const {
    Size size = getContentSize();
    return convertToNodeSpace(world) - Vec2(mAnchor.x * size.width, mAnchor.y * size.height);
}

Rect Node::getBoundingBox() const {
    Size s = getContentSize();
    return nodeToParentTransform().applyRect(Rect(0, 0, s.width, s.height));
}

void Node::prefetchForVisit(const Node* n) {
    // The shared count just before the node, and the line a lifecycle step reads.
    __builtin_prefetch(reinterpret_cast<const char*>(n) - 16, 1);
    __builtin_prefetch(&n->mParent, 1);
}

namespace {
// The children of the lifecycle walks under way on this thread, innermost last, by
// address: a walk names its children without counting them up and down, which a
// panel of many children would pay as two locked operations a child.
thread_local std::vector<Node*> tWalkedChildren;
// Children taken out of a list that a walk is going over, with that parent: they
// stay alive until its outermost walk ends, so every address above stays good.
thread_local std::vector<std::pair<const Node*, NodePtr>> tKeptByWalks;
}  // namespace

void Node::keepUntilWalksEnd(NodePtr child) { tKeptByWalks.emplace_back(this, std::move(child)); }

// Marks a walk over a node's children; on the way out (also by an exception), lets go
// of the children the outermost walk kept, in the order they left.
class Node::WalkScope {
public:
    explicit WalkScope(Node& parent)
        : mParent(parent), mBase(tWalkedChildren.size()), mKept(tKeptByWalks.size()) {
        ++mParent.mWalks;
    }
    ~WalkScope() {
        tWalkedChildren.resize(mBase);
        if (--mParent.mWalks == 0 && tKeptByWalks.size() > mKept) releaseKept();
    }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
    size_t base() const { return mBase; }

private:
    void releaseKept() {
        // Entries above the mark are this parent's or an outer walk's (inner walks
        // have ended and let go of theirs). Ours are moved out before any is let go:
        // a node ending may start walks of its own.
        std::vector<NodePtr> mine;
        size_t keep = mKept;
        for (size_t i = mKept; i < tKeptByWalks.size(); ++i) {
            if (tKeptByWalks[i].first == &mParent) mine.push_back(std::move(tKeptByWalks[i].second));
            else tKeptByWalks[keep++] = std::move(tKeptByWalks[i]);
        }
        tKeptByWalks.resize(keep);
    }
    Node& mParent;
    size_t mBase;
    size_t mKept;
};

// Visits the children there were when the walk began. A callback may change the list
// or drop a child; every child taken out of the list meanwhile stays alive until the
// walk ends (removeChild, removeAllChildren), so the addresses stay good.
template <class Visit>
void Node::visitChildren(Visit visit) {
    if (!mHadChildren || mChildren.empty()) return;
    if (mWalks == UINT8_MAX) return visitChildrenHeld(visit);
    WalkScope scope(*this);
    const size_t begin = scope.base();
    for (auto& c : mChildren) tWalkedChildren.push_back(c.get());
    const size_t end = tWalkedChildren.size();
    for (size_t i = begin; i < end; ++i) {
        if (i + kVisitAhead < end) prefetchForVisit(tWalkedChildren[i + kVisitAhead]);
        visit(*tWalkedChildren[i]);  // by index: a nested walk may grow the vector
    }
}

// A walk nested deeper than the counter counts holds each child itself.
template <class Visit>
void Node::visitChildrenHeld(Visit visit) {
    std::vector<NodePtr> held(mChildren.begin(), mChildren.end());
    for (auto& c : held) visit(*c);
}

void Node::onEnter() {
    mRunning = true;
    resume();
    raise(NodeEvent::Enter);
    visitChildren([this](Node& c) {
        if (c.mParent == this && !c.mRunning) c.onEnter();
    });
}

void Node::onEnterTransitionDidFinish() {
    raise(NodeEvent::EnterTransitionFinish);
    visitChildren([this](Node& c) {
        if (c.mParent == this) c.onEnterTransitionDidFinish();
    });
}

void Node::onExit() {
    visitChildren([this](Node& c) {
        if (c.mParent == this && c.mRunning) c.onExit();
    });
    pause();
    mRunning = false;
    raise(NodeEvent::Exit);
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    raise(NodeEvent::Cleanup);
    visitChildren([](Node& c) { c.cleanup(); });
}

int Node::addEventHandler(EventHandler h) {
    if (!mHandlers) mHandlers = std::make_unique<Handlers>();
    mHasHandlers = true;
    int id = mHandlers->nextId++;
    mHandlers->list.emplace_back(id, std::move(h));
    return id;
}

void Node::removeEventHandler(int id) {
    if (!mHandlers) return;
    auto& list = mHandlers->list;
    list.erase(std::remove_if(list.begin(), list.end(), [id](auto& p) { return p.first == id; }), list.end());
}

void Node::raise(NodeEvent e) {
    if (!mHasHandlers || mHandlers->list.empty()) return;
    NodePtr keep = shared_from_this();
    auto copy = mHandlers->list;
    for (auto& [id, h] : copy)
        if (h) h(e);
}

Action* Node::runAction(std::shared_ptr<Action> action) {
    auto& actions = Director::instance().getActionManager();
    // A handle of this node would only be counted up and down again; a node that no
    // shared pointer holds is still refused, by self().
    if (weak_from_this().expired()) return actions.addAction(std::move(action), self(), !mRunning);
    return actions.addAction(std::move(action), this, !mRunning);
}

void Node::stopAllActions() {
    if (mActionSlot) Director::instance().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) { Director::instance().getActionManager().removeAction(action); }

void Node::stopActionByTag(int tag) { Director::instance().getActionManager().removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { Director::instance().getActionManager().removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) { return Director::instance().getActionManager().getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const {
    return Director::instance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// The slots tell whether the node has entries or actions at all: most have none.
void Node::unscheduleAll() {
    if (mScheduleHead) Director::instance().getScheduler().unscheduleAllForTarget(this);
}

void Node::pause() {
    if (mScheduleHead) Director::instance().getScheduler().pauseTarget(this);
    if (mActionSlot) Director::instance().getActionManager().pauseTarget(this);
}

void Node::resume() {
    if (mScheduleHead) Director::instance().getScheduler().resumeTarget(this);
    if (mActionSlot) Director::instance().getActionManager().resumeTarget(this);
}

void Node::copyNodeSettings(Node& to) const {
    to.mName = mName;
    to.mTag = mTag;
    to.mPosition = mPosition;
    to.mContentSize = mContentSize;
    to.mAnchor = mAnchor;
    to.mScaleX = mScaleX;
    to.mScaleY = mScaleY;
    to.mRotation = mRotation;
    to.mVisible = mVisible;
    to.mOpacity = mOpacity;
    to.mCascadeOpacity = mCascadeOpacity;
    to.mColor = mColor;
    to.mCascadeColor = mCascadeColor;
    to.mZOrder = mZOrder;
    // The bag is a fresh map with the same entries: a clone's fields are its own.
    to.mProps.reset();
    if (mProps && mProps->isMap()) to.bag() = Value(ValueMap(mProps->asMap()));
}

}  // namespace plat
