// Node actions: the base classes and the manager that steps them each frame.
// Concrete actions (moves, fades, sequences, eases, animations) live in actions.h.
#pragma once

#include <memory>
#include <cstdint>
#include <vector>

namespace plat {

class Node;

class Action : public std::enable_shared_from_this<Action> {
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

protected:
    friend class ActionManager;  // forgets the target of a node that is gone
    Node* mTarget = nullptr;
    int mTag = -1;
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
    // A node being destroyed lets go of its actions; only nodes with actions call it.
    void targetGone(const Node* target);

    struct Element {
        Node* target = nullptr;  // null once the node is gone
        std::weak_ptr<Node> guard;  // keeps the node alive while its actions step
        std::vector<ActionPtr> actions;
        bool paused = false;
        bool hasHoles = false;  // an action ended during an update and left an empty slot
    };
    Element* find(const Node* target);
    const Element* find(const Node* target) const;
    // Takes the action at `index` out of the element and stops it. While an update
    // runs the slot is only emptied, so the walk over the list stays valid, and the
    // action is kept until the update ends.
    void drop(Element& e, size_t index);
    void stepAll(float dt);
    void compact();
    // Elements sit in slots that stay theirs until the element is swept; the order
    // list says in which order targets got their first action.
    std::vector<Element> mElements;
    std::vector<uint32_t> mOrder;
    std::vector<uint32_t> mFree;
    std::vector<ActionPtr> mRetired;  // dropped during the update that is running
    bool mUpdating = false;
    // Something ended or a target died since the last compaction; without it a frame
    // leaves the lists as they are.
    bool mNeedsCompact = false;
};

}  // namespace plat
