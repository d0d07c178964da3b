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
    auto e = std::make_unique<Entry>(Entry{mNextId++, std::move(fn), interval, delay, 0.0, times, target,
                                           target ? target->weak_from_this() : std::weak_ptr<Node>(), paused,
                                           false, delay <= 0});
    if (target && !target->isRunning()) e->paused = true;
    mById[e->id] = e.get();
    if (target) mByTarget[target].push_back(e.get());
    ScheduleId id = e->id;
    if (mUpdating) mAdded.push_back(std::move(e));
    else mEntries.push_back(std::move(e));
    return id;
}

void Scheduler::markRemoved(Entry& e) {
    e.removed = true;
    mHasRemoved = true;
}

void Scheduler::unschedule(ScheduleId id) {
    auto it = mById.find(id);
    if (it != mById.end()) markRemoved(*it->second);
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    if (!target) return;
    auto it = mByTarget.find(target);
    if (it == mByTarget.end()) return;
    for (Entry* e : it->second) markRemoved(*e);
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&mEntries, &mAdded})
        for (auto& e : *list) markRemoved(*e);
    mNextFrame.clear();
}

void Scheduler::pauseTarget(const Node* target) {
    auto it = mByTarget.find(target);
    if (it == mByTarget.end()) return;
    for (Entry* e : it->second) e->paused = true;
}

void Scheduler::resumeTarget(const Node* target) {
    auto it = mByTarget.find(target);
    if (it == mByTarget.end()) return;
    // A dead guard means the entry belongs to a freed node that had the same address.
    for (Entry* e : it->second)
        if (!e->guard.expired()) e->paused = false;
}

bool Scheduler::isScheduled(ScheduleId id) const {
    auto it = mById.find(id);
    return it != mById.end() && !it->second->removed;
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
        Entry& e = *mEntries[i];
        // The guard first: a node destroyed while paused (off the scene) must not
        // leave its entry behind, where a new node at the same address would resume it.
        if (e.target && !e.removed && e.guard.expired()) markRemoved(e);
        if (e.removed || e.paused) continue;
        e.elapsed += dt;
        double due = e.delayDone ? e.interval : e.delay;
        if (e.elapsed + kEpsilon < due) continue;
        e.elapsed = std::max(0.0, e.elapsed - due);
        if (!e.delayDone) e.delayDone = true;
        if (e.timesLeft > 0 && --e.timesLeft == 0) markRemoved(e);
        Tick fn = e.fn;  // the entry may be unscheduled while it runs
        double passed = due > 0 ? due : dt;
        try {
            fn(static_cast<float>(passed));
        } catch (const std::exception& ex) {
            log::reportError(ex.what(), "scheduler entry");
        }
    }
    mUpdating = false;
    if (mHasRemoved) compact();
    for (auto& e : mAdded)
        if (!e->removed) mEntries.push_back(std::move(e));
        else forget(*e);
    mAdded.clear();
}

// Drops an entry from the indexes; its target's list is swept in compact().
void Scheduler::forget(const Entry& e) { mById.erase(e.id); }

// Runs only after something was removed, in one pass over the entries and one over
// the lists of the nodes concerned.
void Scheduler::compact() {
    mHasRemoved = false;
    std::vector<const Node*> touched;
    auto keep = [&](EntryPtr& e) {
        if (!e->removed) return true;
        forget(*e);
        if (e->target) touched.push_back(e->target);
        return false;
    };
    // Entries that arrived during the update stay in mAdded; their removal is handled
    // when they join.
    std::vector<EntryPtr> kept;
    kept.reserve(mEntries.size());
    for (auto& e : mEntries)
        if (keep(e)) kept.push_back(std::move(e));
    for (auto& e : mAdded)
        if (e->removed && e->target) touched.push_back(e->target);
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (const Node* t : touched) {
        auto it = mByTarget.find(t);
        if (it == mByTarget.end()) continue;
        std::erase_if(it->second, [](Entry* e) { return e->removed; });
        if (it->second.empty()) mByTarget.erase(it);
    }
    // The lists above pointed into the removed entries: free them only now.
    mEntries = std::move(kept);
}

}  // namespace plat
