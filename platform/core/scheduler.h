// Timed callbacks: global entries and entries owned by a node. A node's entries pause
// while it is off the running scene and are dropped once it is gone or cleaned up.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace plat {

class Node;
using ScheduleId = uint64_t;

class Scheduler {
public:
    using Tick = std::function<void(float dt)>;

    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs `fn` every `interval` seconds (0: every frame), first after `delay` when it is
    // above 0, `times` runs in all (0: until unscheduled). `target` may be null (global).
    ScheduleId schedule(Tick fn, float interval, unsigned times = 0, float delay = 0, Node* target = nullptr,
                        bool paused = false);
    // The engine's global form: every `interval` seconds until unscheduled.
    ScheduleId scheduleScriptFunc(Tick fn, float interval, bool paused = false) {
        return schedule(std::move(fn), interval, 0, 0, nullptr, paused);
    }
    void unschedule(ScheduleId id);
    void unscheduleScriptEntry(ScheduleId id) { unschedule(id); }
    void unscheduleAllForTarget(const Node* target);
    void unscheduleAll();
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isScheduled(ScheduleId id) const;

    // Runs `fn` once at the start of the next scheduler update, unless `guard` is gone.
    void performInNextFrame(std::function<void()> fn, std::weak_ptr<Node> guard = {});
    void performInNextFrame(std::function<void()> fn, Node* guard);

    void update(float dt);
    size_t entryCount() const { return mOrder.size(); }

private:
    // One per director: a node keeps its entries' slots without naming the scheduler.
    friend class Director;
    friend class Node;
    Scheduler() = default;
    ~Scheduler();
    // A node being destroyed drops its entries; only nodes with entries call it.
    void targetGone(const Node* target) { detachTarget(target); }

    // Entries live in slots that never move: an id names its slot (low half) and the
    // slot's generation (high half), and a node links its own slots, so neither an id
    // nor a node needs a lookup table. The fields read by every update sit in one dense
    // array; the callbacks sit in chunks that never move, so a callback that schedules
    // more entries does not relocate the one that is running.
    enum : uint8_t { kPaused = 1, kRemoved = 2, kDelayDone = 4, kUnguarded = 8 };
    struct Timing {
        double elapsed;
        float interval, delay;
        unsigned timesLeft;  // 0: forever
        uint8_t flags;
    };
    struct Link {
        Node* target = nullptr;  // set while the slot is in its node's list
        uint32_t generation = 1;
        uint32_t prev = 0, next = 0;  // the node's other slots, as slot + 1; 0 ends
    };
    static constexpr uint32_t kChunkBits = 10;
    static constexpr uint32_t kChunkSize = 1u << kChunkBits;

    uint32_t acquireSlot();
    Tick& tickOf(uint32_t slot) { return mTicks[slot >> kChunkBits][slot & (kChunkSize - 1)]; }
    void markRemoved(uint32_t slot) {
        mTiming[slot].flags |= kRemoved;
        mHasRemoved = true;
    }
    // Slot of a live id, or -1.
    int64_t slotOf(ScheduleId id) const;
    void linkToTarget(uint32_t slot, Node* target);
    void unlinkFromTarget(uint32_t slot);
    // Marks every entry of the node removed and empties the node's list.
    void detachTarget(const Node* target);
    void release(uint32_t slot, std::vector<Tick>& dead);
    void compact(std::vector<Tick>& dead);

    struct NextFrame {
        std::function<void()> fn;
        std::weak_ptr<Node> guard;
        bool guarded;
    };
    std::vector<Timing> mTiming;
    std::vector<Link> mLinks;
    std::vector<std::unique_ptr<Tick[]>> mTicks;
    std::vector<uint32_t> mFree;
    std::vector<uint32_t> mOrder;  // run order: order of scheduling
    std::vector<uint32_t> mAdded;  // scheduled during an update; they join after it
    bool mHasRemoved = false;
    std::vector<NextFrame> mNextFrame;
    int mUpdateDepth = 0;
};

}  // namespace plat
