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
    for (auto& e : mElements)
        if (e.key == target && !e.target.expired()) return &e;
    return nullptr;
}

const ActionManager::Element* ActionManager::find(const Node* target) const {
    for (auto& e : mElements)
        if (e.key == target && !e.target.expired()) return &e;
    return nullptr;
}

Action* ActionManager::addAction(ActionPtr action, const std::shared_ptr<Node>& target, bool paused) {
    if (!action || !target) return nullptr;
    Element* e = find(target.get());
    if (!e) {
        mElements.push_back({target.get(), target, {}, paused});
        e = &mElements.back();
    }
    Action* raw = action.get();
    e->actions.push_back(action);
    action->startWithTarget(target.get());
    return raw;
}

void ActionManager::removeAction(Action* action) {
    for (auto& e : mElements) {
        auto it = std::find_if(e.actions.begin(), e.actions.end(), [action](auto& a) { return a.get() == action; });
        if (it != e.actions.end()) {
            ActionPtr keep = *it;
            e.actions.erase(it);
            keep->stop();
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    if (Element* e = find(target)) {
        auto actions = std::move(e->actions);
        e->actions.clear();
        for (auto& a : actions) a->stop();
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (Element* e = find(target)) {
        auto it = std::find_if(e->actions.begin(), e->actions.end(), [tag](auto& a) { return a->getTag() == tag; });
        if (it != e->actions.end()) {
            ActionPtr keep = *it;
            e->actions.erase(it);
            keep->stop();
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    if (Element* e = find(target)) {
        std::vector<ActionPtr> stopped;
        auto& v = e->actions;
        for (auto it = v.begin(); it != v.end();) {
            if ((*it)->getTag() == tag) {
                stopped.push_back(*it);
                it = v.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& a : stopped) a->stop();
    }
}

void ActionManager::removeAllActions() {
    auto elements = std::move(mElements);
    mElements.clear();
    for (auto& e : elements)
        for (auto& a : e.actions) a->stop();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Element* e = find(target))
        for (auto& a : e->actions)
            if (a->getTag() == tag) return a.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* e = find(target);
    return e ? e->actions.size() : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (auto& e : mElements)
        if (!e.target.expired()) n += e.actions.size();
    return n;
}

void ActionManager::pauseTarget(const Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
    // Actions may add or remove actions (also their own) while they run, so each
    // element's list is walked by snapshot and membership is checked before a step.
    size_t count = mElements.size();
    for (size_t i = 0; i < count && i < mElements.size(); ++i) {
        if (mElements[i].paused || mElements[i].target.expired()) continue;
        std::shared_ptr<Node> keep = mElements[i].target.lock();
        const Node* key = mElements[i].key;
        auto snapshot = mElements[i].actions;
        for (auto& a : snapshot) {
            Element* e = find(key);
            if (!e || e->paused) break;
            if (std::find(e->actions.begin(), e->actions.end(), a) == e->actions.end()) continue;
            a->step(dt);
            e = find(key);
            if (!e) break;
            if (a->isDone()) {
                auto it = std::find(e->actions.begin(), e->actions.end(), a);
                if (it != e->actions.end()) {
                    e->actions.erase(it);
                    a->stop();
                }
            }
        }
    }
    mElements.erase(std::remove_if(mElements.begin(), mElements.end(),
                                   [](const Element& e) { return e.target.expired() || e.actions.empty(); }),
                    mElements.end());
}

}  // namespace plat
