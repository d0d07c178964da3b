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

ActionManager::Element* ActionManager::find(const Node* target) {
    auto it = mIndex.find(target);
    if (it == mIndex.end()) return nullptr;
    Element& e = mElements[it->second];
    return e.key == target && !e.target.expired() ? &e : nullptr;
}

const ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = mIndex.find(target);
    if (it == mIndex.end()) return nullptr;
    const Element& e = mElements[it->second];
    return e.key == target && !e.target.expired() ? &e : nullptr;
}

Action* ActionManager::addAction(ActionPtr action, const std::shared_ptr<Node>& target, bool paused) {
    if (!action || !target) return nullptr;
    Element* e = find(target.get());
    if (!e) {
        // A dead element under the same address (a freed node) is replaced in the index
        // and swept by the next compaction.
        mElements.push_back({target.get(), target, {}, paused});
        if (mIndex.count(target.get())) mNeedsCompact = true;
        mIndex[target.get()] = mElements.size() - 1;
        e = &mElements.back();
    }
    Action* raw = action.get();
    e->actions.push_back(action);
    action->startWithTarget(target.get());
    return raw;
}

void ActionManager::drop(Element& e, size_t index) {
    ActionPtr a = std::move(e.actions[index]);
    mNeedsCompact = true;
    if (!mUpdating) e.actions.erase(e.actions.begin() + static_cast<std::ptrdiff_t>(index));
    if (a) a->stop();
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
    if (Element* e = target ? find(target) : nullptr)
        if (tryElement(*e)) return;
    for (auto& e : mElements)
        if (tryElement(e)) return;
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
        for (auto& e : mElements)
            for (size_t i = 0; i < e.actions.size(); ++i) drop(e, i);
        return;
    }
    auto elements = std::move(mElements);
    mElements.clear();
    mIndex.clear();
    mNeedsCompact = false;
    for (auto& e : elements)
        for (auto& a : e.actions)
            if (a) a->stop();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Element* e = find(target))
        for (auto& a : e->actions)
            if (a && a->getTag() == tag) return a.get();
    return nullptr;
}

static size_t liveCount(const std::vector<ActionPtr>& actions) {
    size_t n = 0;
    for (auto& a : actions) n += a != nullptr;
    return n;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* e = find(target);
    return e ? liveCount(e->actions) : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (auto& e : mElements)
        if (!e.target.expired()) n += liveCount(e.actions);
    return n;
}

void ActionManager::pauseTarget(const Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
    if (mUpdating) return;  // a nested update would step actions twice in one frame
    // Actions may add or remove actions (also their own) while they run: removals only
    // empty their slot, additions append, and the lists are compacted afterwards.
    mUpdating = true;
    for (size_t i = 0; i < mElements.size(); ++i) {
        if (mElements[i].target.expired()) {
            mNeedsCompact = true;
            continue;
        }
        if (mElements[i].paused) continue;
        std::shared_ptr<Node> keep = mElements[i].target.lock();
        for (size_t j = 0; j < mElements[i].actions.size(); ++j) {
            ActionPtr a = mElements[i].actions[j];
            if (!a) continue;
            a->step(dt);
            Element& e = mElements[i];  // the element list may have grown
            if (j < e.actions.size() && e.actions[j] == a && a->isDone()) drop(e, j);
            if (e.paused) break;
        }
    }
    mUpdating = false;
    if (mNeedsCompact) compact();
}

void ActionManager::compact() {
    mNeedsCompact = false;
    size_t out = 0;
    for (size_t i = 0; i < mElements.size(); ++i) {
        Element& e = mElements[i];
        e.actions.erase(std::remove(e.actions.begin(), e.actions.end(), nullptr), e.actions.end());
        if (e.target.expired() || e.actions.empty()) continue;
        if (out != i) mElements[out] = std::move(e);
        ++out;
    }
    mElements.resize(out);
    mIndex.clear();
    for (size_t i = 0; i < mElements.size(); ++i) mIndex[mElements[i].key] = i;
}

}  // namespace plat
