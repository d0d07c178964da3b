#include "platform/core/action.h"

#include <algorithm>

#include "platform/core/node.h"

namespace plat {

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    mElapsed = 0;
    mFirstTick = true;
}

void ActionInterval::step(float dt) {
    if (mFirstTick) {
        mFirstTick = false;
        mElapsed = 0;
    } else {
        mElapsed += dt;
    }
    float t = mDuration > 0 ? std::min(1.0f, mElapsed / mDuration) : 1.0f;
    if (mDuration > 0 && mElapsed >= mDuration - 1e-6f) t = 1.0f;
    update(std::max(0.0f, t));
}

void ActionManager::ActionList::push_back(ActionPtr a) {
    if (mSize == 0) {
        mFirst = std::move(a);
    } else {
        if (!mMore) mMore = std::make_unique<std::vector<ActionPtr>>();
        mMore->push_back(std::move(a));
    }
    ++mSize;
}

void ActionManager::ActionList::erase(size_t i) {
    if (i == 0 && mSize == 1) {
        mFirst.reset();
    } else if (i == 0) {
        mFirst = std::move(mMore->front());
        mMore->erase(mMore->begin());
    } else {
        mMore->erase(mMore->begin() + static_cast<std::ptrdiff_t>(i - 1));
    }
    --mSize;
}

void ActionManager::ActionList::eraseEmpty() {
    uint32_t kept = 0;
    for (uint32_t i = 0; i < mSize; ++i) {
        if (!(*this)[i]) continue;
        if (kept != i) (*this)[kept] = std::move((*this)[i]);
        ++kept;
    }
    if (mMore) mMore->resize(kept > 0 ? kept - 1 : 0);
    mSize = kept;
}

ActionManager::~ActionManager() {
    // Nodes may outlive the manager: they must not reach back into it.
    for (uint32_t s : mOrder)
        if (mElements[s].target) mElements[s].target->mActionSlot = 0;
}

ActionManager::Element* ActionManager::find(const Node* target) {
    return target && target->mActionSlot ? &mElements[target->mActionSlot - 1] : nullptr;
}

const ActionManager::Element* ActionManager::find(const Node* target) const {
    return target && target->mActionSlot ? &mElements[target->mActionSlot - 1] : nullptr;
}

void ActionManager::targetGone(const Node* target) {
    Element* e = find(target);
    if (!e) return;
    // The actions stay until the next compaction, but no longer point at the node, so
    // stopping one of them later does not reach freed memory.
    for (size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i]) e->actions[i]->mTarget = nullptr;
    e->target = nullptr;
    const_cast<Node*>(target)->mActionSlot = 0;
    mNeedsCompact = true;
}

Action* ActionManager::addAction(ActionPtr action, const std::shared_ptr<Node>& target, bool paused) {
    return addAction(std::move(action), target.get(), paused);
}

Action* ActionManager::addAction(ActionPtr action, Node* target, bool paused) {
    if (!action || !target) return nullptr;
    Element* e = find(target);
    if (!e) {
        uint32_t slot;
        if (!mFree.empty()) {
            slot = mFree.back();
            mFree.pop_back();
        } else {
            slot = static_cast<uint32_t>(mElements.size());
            mElements.emplace_back();
            mPaused.push_back(0);
        }
        e = &mElements[slot];
        e->target = target;
        mPaused[slot] = paused;
        target->mActionSlot = slot + 1;
        mOrder.push_back(slot);
    }
    Action* raw = action.get();
    e->actions.push_back(std::move(action));
    raw->startWithTarget(target);
    return raw;
}

void ActionManager::drop(Element& e, size_t index) {
    ActionPtr a = std::move(e.actions[index]);
    mNeedsCompact = true;
    if (mUpdating) e.hasHoles = true;
    else e.actions.erase(index);
    if (!a) return;
    a->stop();
    if (mUpdating) mRetired.push_back(std::move(a));
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Node* target = action->getTarget();
    auto tryElement = [&](Element& e) {
        for (size_t i = 0; i < e.actions.size(); ++i)
            if (e.actions[i].get() == action) {
                drop(e, i);
                return true;
            }
        return false;
    };
    if (Element* e = find(target))
        if (tryElement(*e)) return;
    for (uint32_t s : mOrder)
        if (tryElement(mElements[s])) return;
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (size_t i = e->actions.size(); i-- > 0;) {
        e = find(target);  // a stopped action may have touched the list
        if (!e) return;
        if (i < e->actions.size()) drop(*e, i);
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (Element* e = find(target))
        for (size_t i = 0; i < e->actions.size(); ++i)
            if (e->actions[i] && e->actions[i]->getTag() == tag) {
                drop(*e, i);
                return;
            }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (size_t i = e->actions.size(); i-- > 0;) {
        e = find(target);
        if (!e) return;
        if (i < e->actions.size() && e->actions[i] && e->actions[i]->getTag() == tag) drop(*e, i);
    }
}

void ActionManager::removeAllActions() {
    if (mUpdating) {
        // A stopped action may add actions: the element is reached afresh each time.
        for (size_t k = 0; k < mOrder.size(); ++k)
            for (size_t i = 0; i < mElements[mOrder[k]].actions.size(); ++i) drop(mElements[mOrder[k]], i);
        return;
    }
    std::vector<ActionPtr> stopping;
    for (uint32_t s : mOrder) {
        Element& e = mElements[s];
        if (e.target) e.target->mActionSlot = 0;
        for (size_t i = 0; i < e.actions.size(); ++i)
            if (e.actions[i]) stopping.push_back(std::move(e.actions[i]));
    }
    mElements.clear();
    mPaused.clear();
    mOrder.clear();
    mFree.clear();
    mNeedsCompact = false;
    for (auto& a : stopping) a->stop();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Element* e = find(target))
        for (size_t i = 0; i < e->actions.size(); ++i)
            if (e->actions[i] && e->actions[i]->getTag() == tag) return e->actions[i].get();
    return nullptr;
}

template <class List>
static size_t liveCount(const List& actions) {
    size_t n = 0;
    for (size_t i = 0; i < actions.size(); ++i) n += actions[i] != nullptr;
    return n;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* e = find(target);
    return e ? liveCount(e->actions) : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (uint32_t s : mOrder)
        if (mElements[s].target) n += liveCount(mElements[s].actions);
    return n;
}

void ActionManager::pauseTarget(const Node* target) {
    if (target && target->mActionSlot) mPaused[target->mActionSlot - 1] = 1;
}

void ActionManager::resumeTarget(const Node* target) {
    if (target && target->mActionSlot) mPaused[target->mActionSlot - 1] = 0;
}

void ActionManager::update(float dt) {
    if (mUpdating) return;  // a nested update would step actions twice in one frame
    stepAll(dt);
    if (mNeedsCompact) compact();
    // Released only now: an action's captures may own nodes whose end comes back here.
    auto retired = std::move(mRetired);
    mRetired.clear();
}

namespace {
// How many elements ahead of the one stepping each stage is asked for. At a hundred
// thousand nodes every read of a frame's walk is a fetch from memory: the record is
// asked for first, and what it names once it has arrived.
constexpr size_t kRecordAhead = 20, kStepAhead = 10;
// Within one node's list (a busy effect layer), steps are short: further ahead.
constexpr size_t kListActionAhead = 16, kListPartAhead = 8;

// The fields a step reads lie in an action's first 64 bytes.
[[gnu::always_inline]] inline void prefetchActionBlock(const Action* a) {
    const char* p = reinterpret_cast<const char*>(a);
    __builtin_prefetch(p);
    __builtin_prefetch(p + 63);
}
}  // namespace

void ActionManager::prefetchRecord(size_t index) const {
    const Element* e = &mElements[mOrder[index]];
    __builtin_prefetch(e);
    __builtin_prefetch(reinterpret_cast<const char*>(e + 1) - 1);
}

void ActionManager::prefetchStep(size_t index) const {
    const Element& e = mElements[mOrder[index]];
    if (!e.target || mPaused[mOrder[index]] || e.actions.empty()) return;
    // The fields most actions set.
    __builtin_prefetch(&e.target->mPosition, 1);
    __builtin_prefetch(&e.target->mOpacity, 1);
    if (e.actions[0]) prefetchActionBlock(e.actions[0].get());
    if (e.partsRun[0]) prefetchActionBlock(e.partsRun[0]);
    if (e.partsRun[1]) prefetchActionBlock(e.partsRun[1]);
    if (e.actions.size() > 1) __builtin_prefetch(e.actions.moreList());
}

void ActionManager::notePartsRun(Element& e) {
    const Action* first = e.actions.empty() ? nullptr : e.actions[0].get();
    e.partsRun[0] = first ? first->runningPart() : nullptr;
    e.partsRun[1] = e.partsRun[0] ? e.partsRun[0]->runningPart() : nullptr;
}

// Actions may add or remove actions (also their own) while they run: removals only
// empty their slot and keep the action until the end, additions append, and the
// lists are compacted afterwards. Elements may move when one is added, so they are
// reached by slot after every step.
void ActionManager::stepAll(float dt) {
    // Cleared also when an action throws: the frame loop goes on, and so must the actions.
    struct Updating {
        bool& flag;
        explicit Updating(bool& f) : flag(f) { flag = true; }
        ~Updating() { flag = false; }
    } updating(mUpdating);
    for (size_t k = 0; k < mOrder.size(); ++k) {
        size_t n = mOrder.size();
        if (k + kRecordAhead < n) prefetchRecord(k + kRecordAhead);
        if (k + kStepAhead < n) prefetchStep(k + kStepAhead);
        uint32_t s = mOrder[k];
        if (mPaused[s] || !mElements[s].target) continue;
        // Held from the first action whose step may run other code, which may free the
        // node; steps that only set its fields leave its shared count alone.
        std::shared_ptr<Node> keep;
        for (size_t j = 0; j < mElements[s].actions.size(); ++j) {
            const auto& list = mElements[s].actions;
            if (j + kListActionAhead < list.size() && list[j + kListActionAhead])
                prefetchActionBlock(list[j + kListActionAhead].get());
            if (j + kListPartAhead < list.size() && list[j + kListPartAhead])
                if (const Action* part = list[j + kListPartAhead]->runningPart()) prefetchActionBlock(part);
            Action* a = list[j].get();
            if (!a) continue;
            if (!keep && !a->onlySetsTargetFields()) {
                // The node is alive while its element names it: a node being destroyed
                // lets go of its element first.
                Node* target = mElements[s].target;
                if (!target) break;
                keep = target->weak_from_this().lock();
                if (!keep) break;
            }
            a->step(dt);
            Element& e = mElements[s];
            if (j < e.actions.size() && e.actions[j].get() == a && a->isDone()) drop(e, j);
            if (mPaused[s]) break;
        }
        notePartsRun(mElements[s]);
    }
}

void ActionManager::compact() {
    mNeedsCompact = false;
    std::vector<ActionPtr> gone;
    size_t out = 0;
    for (uint32_t s : mOrder) {
        Element& e = mElements[s];
        if (e.hasHoles) {
            e.actions.eraseEmpty();
            e.hasHoles = false;
        }
        if (e.target && !e.actions.empty()) {
            mOrder[out++] = s;
            continue;
        }
        if (e.target) e.target->mActionSlot = 0;
        for (size_t i = 0; i < e.actions.size(); ++i) gone.push_back(std::move(e.actions[i]));
        e = Element{};
        mFree.push_back(s);
    }
    mOrder.resize(out);
}

}  // namespace plat
