#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/node.h"

namespace plat {

namespace {
constexpr double kEpsilon = 1e-7;
}

Scheduler::~Scheduler() {
    // Nodes may outlive the scheduler: they must not reach back into it.
    for (auto& l : mLinks)
        if (l.target) l.target->mScheduleHead = 0;
}

uint32_t Scheduler::acquireSlot() {
    if (!mFree.empty()) {
        uint32_t slot = mFree.back();
        mFree.pop_back();
        return slot;
    }
    auto slot = static_cast<uint32_t>(mTiming.size());
    if ((slot & (kChunkSize - 1)) == 0) mTicks.push_back(std::make_unique<Tick[]>(kChunkSize));
    mTiming.emplace_back();
    mLinks.emplace_back();
    return slot;
}

ScheduleId Scheduler::schedule(Tick fn, float interval, unsigned times, float delay, Node* target, bool paused) {
    uint32_t slot = acquireSlot();
    uint8_t flags = 0;
    if (paused || (target && !target->isRunning())) flags |= kPaused;
    if (delay <= 0) flags |= kDelayDone;
    // A node nobody shares cannot be watched; its entry goes at the next update, as
    // the entry of a node that is gone.
    if (target && target->weak_from_this().expired()) flags |= kUnguarded;
    else if (target) linkToTarget(slot, target);
    mTiming[slot] = Timing{0.0, interval, delay, times, flags};
    tickOf(slot) = std::move(fn);
    (mUpdateDepth > 0 ? mAdded : mOrder).push_back(slot);
    return (ScheduleId(mLinks[slot].generation) << 32) | slot;
}

void Scheduler::linkToTarget(uint32_t slot, Node* target) {
    Link& l = mLinks[slot];
    l.target = target;
    l.prev = 0;
    l.next = target->mScheduleHead;
    if (l.next) mLinks[l.next - 1].prev = slot + 1;
    target->mScheduleHead = slot + 1;
}

void Scheduler::unlinkFromTarget(uint32_t slot) {
    Link& l = mLinks[slot];
    if (!l.target) return;
    if (l.prev) mLinks[l.prev - 1].next = l.next;
    else l.target->mScheduleHead = l.next;
    if (l.next) mLinks[l.next - 1].prev = l.prev;
    l.target = nullptr;
    l.prev = l.next = 0;
}

void Scheduler::detachTarget(const Node* target) {
    if (!target) return;
    // The list is bookkeeping of this scheduler, not state of the node.
    auto* node = const_cast<Node*>(target);
    for (uint32_t s = node->mScheduleHead; s;) {
        Link& l = mLinks[s - 1];
        markRemoved(s - 1);
        s = l.next;
        l.target = nullptr;
        l.prev = l.next = 0;
    }
    node->mScheduleHead = 0;
}

int64_t Scheduler::slotOf(ScheduleId id) const {
    auto slot = static_cast<uint32_t>(id);
    if (slot >= mLinks.size() || mLinks[slot].generation != uint32_t(id >> 32)) return -1;
    return slot;
}

void Scheduler::unschedule(ScheduleId id) {
    int64_t slot = slotOf(id);
    if (slot >= 0) markRemoved(uint32_t(slot));
}

void Scheduler::unscheduleAllForTarget(const Node* target) { detachTarget(target); }

void Scheduler::unscheduleAll() {
    for (auto* list : {&mOrder, &mAdded})
        for (uint32_t s : *list) markRemoved(s);
    mNextFrame.clear();
}

void Scheduler::pauseTarget(const Node* target) {
    if (!target) return;
    for (uint32_t s = target->mScheduleHead; s; s = mLinks[s - 1].next) mTiming[s - 1].flags |= kPaused;
}

void Scheduler::resumeTarget(const Node* target) {
    if (!target) return;
    for (uint32_t s = target->mScheduleHead; s; s = mLinks[s - 1].next) mTiming[s - 1].flags &= ~kPaused;
}

bool Scheduler::isScheduled(ScheduleId id) const {
    int64_t slot = slotOf(id);
    return slot >= 0 && !(mTiming[size_t(slot)].flags & kRemoved);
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
        if (!c.guarded || !c.guard.expired()) log::guarded("next-frame call", c.fn);

    // The run order does not change while entries run: additions wait in mAdded and
    // removals only mark their slot, so the running callback stays where it is.
    ++mUpdateDepth;
    for (size_t i = 0; i < mOrder.size(); ++i) {
        uint32_t s = mOrder[i];
        Timing& t = mTiming[s];  // not used after the call: mTiming may grow meanwhile
        if (t.flags & (kRemoved | kPaused | kUnguarded)) {
            if ((t.flags & kUnguarded) && !(t.flags & kRemoved)) markRemoved(s);
            continue;
        }
        t.elapsed += dt;
        double due = (t.flags & kDelayDone) ? t.interval : t.delay;
        if (t.elapsed + kEpsilon < due) continue;
        t.elapsed = std::max(0.0, t.elapsed - due);
        t.flags |= kDelayDone;
        if (t.timesLeft > 0 && --t.timesLeft == 0) markRemoved(s);
        double passed = due > 0 ? due : dt;
        // Anything it throws stays here: the update's lists must be settled below.
        log::guarded("scheduler entry", [&] { tickOf(s)(static_cast<float>(passed)); });
    }
    if (--mUpdateDepth > 0) return;  // an update from inside an entry leaves the lists to the outer one
    // Callbacks are destroyed only once the lists are settled: their captures may own
    // nodes whose destruction comes back here.
    std::vector<Tick> dead;
    if (mHasRemoved) compact(dead);
    for (uint32_t s : mAdded)
        if (mTiming[s].flags & kRemoved) release(s, dead);
        else mOrder.push_back(s);
    mAdded.clear();
}

void Scheduler::release(uint32_t slot, std::vector<Tick>& dead) {
    unlinkFromTarget(slot);
    Tick& fn = tickOf(slot);
    if (fn) dead.push_back(std::move(fn));
    fn = nullptr;
    Link& l = mLinks[slot];
    if (++l.generation == 0) l.generation = 1;  // a stale id never names the next entry
    mFree.push_back(slot);
}

// Runs only after something was removed: one pass over the run order. Entries that
// arrived during the update stay in mAdded; their removal is handled when they join.
void Scheduler::compact(std::vector<Tick>& dead) {
    mHasRemoved = false;
    size_t out = 0;
    for (uint32_t s : mOrder)
        if (mTiming[s].flags & kRemoved) release(s, dead);
        else mOrder[out++] = s;
    mOrder.resize(out);
}

}  // namespace plat
