// Timed callbacks: global entries and entries owned by a node. A node's entries pause
// while it is off the running scene and are dropped once it is gone or cleaned up.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace plat {

class Node;
using ScheduleId = uint64_t;

class Scheduler {
public:
    using Tick = std::function<void(float dt)>;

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
    size_t entryCount() const { return mEntries.size(); }

private:
    struct Entry {
        ScheduleId id;
        Tick fn;
        double interval, delay, elapsed;
        unsigned timesLeft;  // 0: forever
        const Node* target;
        std::weak_ptr<Node> guard;
        bool paused;
        bool removed;
        bool delayDone;
    };
    using EntryPtr = std::unique_ptr<Entry>;
    // Entries live behind stable pointers so that the indexes below survive the
    // compaction of the ordered lists.
    void markRemoved(Entry& e);
    void forget(const Entry& e);
    void compact();
    struct NextFrame {
        std::function<void()> fn;
        std::weak_ptr<Node> guard;
        bool guarded;
    };
    std::vector<EntryPtr> mEntries;  // run order: order of scheduling
    std::vector<EntryPtr> mAdded;    // scheduled during an update; they join after it
    // Lookups by id and by node touch only the entries concerned, so that a node
    // entering or leaving the scene costs its own entries, not all of them.
    std::unordered_map<ScheduleId, Entry*> mById;
    std::unordered_map<const Node*, std::vector<Entry*>> mByTarget;
    bool mHasRemoved = false;
    std::vector<NextFrame> mNextFrame;
    ScheduleId mNextId = 1;
    bool mUpdating = false;
};

}  // namespace plat
