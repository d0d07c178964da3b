// Node actions: the base classes and the manager that steps them each frame.
// Concrete actions (moves, fades, sequences, eases, animations) live in actions.h.
#pragma once

#include <memory>
#include <cstdint>
#include <vector>

namespace plat {

class Node;

class Action {
public:
    virtual ~Action() = default;
    virtual void startWithTarget(Node* target) { mTarget = target; }
    virtual void stop() { mTarget = nullptr; }
    // Advances by `dt` seconds of frame time.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    virtual std::shared_ptr<Action> clone() const = 0;
    Node* getTarget() const { return mTarget; }
    int getTag() const { return mTag; }
    void setTag(int tag) { mTag = tag; }
    // True when a step only writes plain fields of the target (position, scale, turn,
    // opacity): no other code runs, so the step can neither free the target nor change
    // the running actions, and the manager need not hold the node while it steps.
    bool onlySetsTargetFields() const { return mOnlySetsFields; }
    // The part a composite steps next (null for a leaf), not owned: the manager follows
    // it to fetch an action's parts ahead of their step without a virtual call.
    const Action* runningPart() const { return mRunningPart; }

protected:
    friend class ActionManager;  // forgets the target of a node that is gone
    Node* mTarget = nullptr;
    Action* mRunningPart = nullptr;  // kept up to date by the composites
    int mTag = -1;
    bool mOnlySetsFields = false;  // set by the factories of such actions
};
using ActionPtr = std::shared_ptr<Action>;

// An action with a duration; a duration of 0 completes on its first step.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return mDuration; }
    void setDuration(float d) { mDuration = d; }
    std::shared_ptr<FiniteTimeAction> cloneFinite() const {
        return std::static_pointer_cast<FiniteTimeAction>(clone());
    }
    // Applies progress t in [0, 1]; composite actions drive their parts through it.
    virtual void update(float t) = 0;

protected:
    float mDuration = 0;
};
using FiniteActionPtr = std::shared_ptr<FiniteTimeAction>;

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return mElapsed >= mDuration - 1e-6f && !mFirstTick; }
    float getElapsed() const { return mElapsed; }

protected:
    float mElapsed = 0;
    bool mFirstTick = true;
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        mDone = false;
    }
    void step(float) override { update(1); }
    void update(float) override {
        if (!mDone) {
            mDone = true;
            execute();
        }
    }
    bool isDone() const override { return mDone; }

protected:
    virtual void execute() = 0;
    bool mDone = false;
};

// Steps every running action once per frame; actions of a node that is gone are dropped.
// A node reaches its own actions through the slot it keeps, so no lookup grows with
// the number of running actions.
class ActionManager {
public:
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    Action* addAction(ActionPtr action, const std::shared_ptr<Node>& target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    void update(float dt);

private:
    // One per director: a node keeps its element's slot without naming the manager.
    friend class Director;
    friend class Node;
    ActionManager() = default;
    ~ActionManager();
    // The node must be held by a shared pointer: its record names it by address only.
    Action* addAction(ActionPtr action, Node* target, bool paused);
    // A node being destroyed lets go of its actions; only nodes with actions call it.
    void targetGone(const Node* target);

    // The actions of one node, in the order they started, empty slots included. Most
    // nodes run one: it sits in the record itself, so a frame reads no block of its own
    // for it and starting it allocates no list.
    class ActionList {
    public:
        size_t size() const { return mSize; }
        bool empty() const { return mSize == 0; }
        ActionPtr& operator[](size_t i) { return i == 0 ? mFirst : (*mMore)[i - 1]; }
        const ActionPtr& operator[](size_t i) const { return i == 0 ? mFirst : (*mMore)[i - 1]; }
        void push_back(ActionPtr a);
        void erase(size_t i);
        // Drops the empty slots, keeping the order of the rest.
        void eraseEmpty();
        // Where the further actions are listed: asked for without reading it.
        const void* moreList() const { return mMore.get(); }

    private:
        ActionPtr mFirst;
        // Made for a second action: a pointer keeps the record small for the many without.
        std::unique_ptr<std::vector<ActionPtr>> mMore;
        uint32_t mSize = 0;
    };

    // The node is not held by a handle of its own: it lets go of its element when it is
    // destroyed, and a step that may run other code holds it from its shared count.
    struct Element {
        Node* target = nullptr;  // null once the node is gone
        ActionList actions;
        // The running part of the first action and that part's own, noted after each
        // step: the next frame asks for them straight from the record instead of a walk
        // of dependent reads. Only ever prefetched, never read through: one gone stale
        // asks for a line in vain.
        const Action* partsRun[2] = {};
        bool hasHoles = false;  // an action ended during an update and left an empty slot
    };
    Element* find(const Node* target);
    const Element* find(const Node* target) const;
    // Takes the action at `index` out of the element and stops it. While an update
    // runs the slot is only emptied, so the walk over the list stays valid, and the
    // action is kept until the update ends.
    void drop(Element& e, size_t index);
    void stepAll(float dt);
    // Ask for what stepping the element at `index` of the run order reads: first its
    // record, then, once that has arrived, the node and the actions it names.
    // Forced inline: the compiler drops an out-of-line call that only reads memory.
    [[gnu::always_inline]] inline void prefetchRecord(size_t index) const;
    [[gnu::always_inline]] inline void prefetchStep(size_t index) const;
    static void notePartsRun(Element& e);
    void compact();
    // Elements sit in slots that stay theirs until the element is swept; the order
    // list says in which order targets got their first action.
    std::vector<Element> mElements;
    // Whether each slot's node is off the scene, beside the records: a panel leaving or
    // entering writes a byte per node instead of a record's line.
    std::vector<uint8_t> mPaused;
    std::vector<uint32_t> mOrder;
    std::vector<uint32_t> mFree;
    std::vector<ActionPtr> mRetired;  // dropped during the update that is running
    bool mUpdating = false;
    // Something ended or a target died since the last compaction; without it a frame
    // leaves the lists as they are.
    bool mNeedsCompact = false;
};

}  // namespace plat
