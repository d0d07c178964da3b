#include "platform/core/scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/log.h"
#include "platform/core/node.h"

namespace plat {

namespace {
constexpr double kEpsilon = 1e-7;
}

ScheduleId Scheduler::schedule(Tick fn, float interval, unsigned times, float delay, Node* target, bool paused) {
    Entry e{mNextId++, std::move(fn), interval, delay, 0.0, times, target,
            target ? target->weak_from_this() : std::weak_ptr<Node>(), paused, false, delay <= 0};
    if (target && !target->isRunning()) e.paused = true;
    if (mUpdating) mAdded.push_back(std::move(e));
    else mEntries.push_back(std::move(e));
    return mNextId - 1;
}

void Scheduler::unschedule(ScheduleId id) {
    for (auto* list : {&mEntries, &mAdded})
        for (auto& e : *list)
            if (e.id == id) e.removed = true;
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    if (!target) return;
    for (auto* list : {&mEntries, &mAdded})
        for (auto& e : *list)
            if (e.target == target) e.removed = true;
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&mEntries, &mAdded})
        for (auto& e : *list) e.removed = true;
    mNextFrame.clear();
}

void Scheduler::pauseTarget(const Node* target) {
    for (auto* list : {&mEntries, &mAdded})
        for (auto& e : *list)
            if (e.target == target) e.paused = true;
}

void Scheduler::resumeTarget(const Node* target) {
    for (auto* list : {&mEntries, &mAdded})
        for (auto& e : *list)
            if (e.target == target && !e.guard.expired()) e.paused = false;
}

bool Scheduler::isScheduled(ScheduleId id) const {
    for (auto* list : {&mEntries, &mAdded})
        for (auto& e : *list)
            if (e.id == id && !e.removed) return true;
    return false;
}

void Scheduler::performInNextFrame(std::function<void()> fn, std::weak_ptr<Node> guard) {
    bool guarded = !guard.expired();
    mNextFrame.push_back({std::move(fn), std::move(guard), guarded});
}

void Scheduler::performInNextFrame(std::function<void()> fn, Node* guard) {
    performInNextFrame(std::move(fn), guard ? guard->weak_from_this() : std::weak_ptr<Node>());
}

void Scheduler::update(float dt) {
    auto calls = std::move(mNextFrame);
    mNextFrame.clear();
    for (auto& c : calls)
        if (!c.guarded || !c.guard.expired()) {
            try {
                c.fn();
            } catch (const std::exception& ex) {
                log::reportError(ex.what(), "next-frame call");
            }
        }

    mUpdating = true;
    for (size_t i = 0; i < mEntries.size(); ++i) {
        Entry& e = mEntries[i];
        // The guard first: a node destroyed while paused (off the scene) must not
        // leave its entry behind, where a new node at the same address would resume it.
        if (e.target && e.guard.expired()) e.removed = true;
        if (e.removed || e.paused) continue;
        e.elapsed += dt;
        double due = e.delayDone ? e.interval : e.delay;
        if (e.elapsed + kEpsilon < due) continue;
        e.elapsed = std::max(0.0, e.elapsed - due);
        if (!e.delayDone) e.delayDone = true;
        if (e.timesLeft > 0 && --e.timesLeft == 0) e.removed = true;
        Tick fn = e.fn;  // the entry list may grow while it runs
        double passed = due > 0 ? due : dt;
        try {
            fn(static_cast<float>(passed));
        } catch (const std::exception& ex) {
            log::reportError(ex.what(), "scheduler entry");
        }
    }
    mUpdating = false;
    mEntries.erase(std::remove_if(mEntries.begin(), mEntries.end(), [](const Entry& e) { return e.removed; }),
                   mEntries.end());
    for (auto& e : mAdded)
        if (!e.removed) mEntries.push_back(std::move(e));
    mAdded.clear();
}

}  // namespace plat
