// The player's own avatar: path walking on the current map, single steps toward a
// position, the attack position of a target, and the action cycle that reports to the
// main role. Every event of the cycle is raised from the frame update, never from the
// call that started the walk or the action.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "platform/native/astar_path.h"
#include "platform/native/pixes_ghost.h"

namespace plat {

class PixesMainAvatar : public PixesGhost {
public:
    // Walk pace when the move-speed attribute is absent or out of range (ms per tile).
    static constexpr double kDefaultStepMs = 600;
    static constexpr double kMinStepMs = 100, kMaxStepMs = 5000;
    // Tiles the planner may expand for one single step (autoMoveOneStep).
    static constexpr int kOneStepBudget = 4096;
    // Planning time a frame may spend on a walk; a longer plan goes on in later frames.
    static constexpr double kDefaultPlanBudgetMs = 2;
    // The plan budget (a setting) and the clock it is measured by, in milliseconds (null:
    // the process's steady clock; tests step one of their own).
    struct PlanSettings {
        double budgetMs = kDefaultPlanBudgetMs;
        std::function<double()> workClockMs;
    };
    static PlanSettings& planSettings();

    explicit PixesMainAvatar(int id);
    static std::shared_ptr<PixesMainAvatar> create(int id) { return std::make_shared<PixesMainAvatar>(id); }

    // Walk flags: 1 walk, 2 run, 3 run up next to the target tile (an NPC stands on
    // it), 0 (none) run. A target that cannot be reached is walked to the reachable tile
    // nearest to it. False, with no event, when there is no path or nothing to walk. A
    // plan that does not end within the frame's budget goes on in the next frames' updates
    // (true: the walk, and its events, start when the path is found).
    bool startAutoMoveToPos(int x, int y, int flag = 0);
    void clearAutoMove();
    bool isAutoMoving() const { return mWalking || mPlanning; }
    // A walk's plan is still being searched.
    bool isPlanning() const { return mPlanning; }
    // One step toward (x, y); false when already there or no step leads closer.
    bool autoMoveOneStep(std::pair<int, int> position);
    // Where to stand to hit the entity: the avatar's own tile when it is already
    // within `range` tiles and not on the entity's tile, else the nearest free tile
    // around it (the entity's tile when nothing around it is walkable).
    std::pair<int, int> findAttackPosition(int id, int range = 1);
    AstarPath& getAstarPath() { return mPath; }

    // Frame update: ends steps and actions and raises the cycle's events.
    void update(double nowMs);
    // The server put the avatar somewhere else: place it there and replan the walk.
    void correctTo(int x, int y);
    // An action of the own character (attack or cast) to play at the next update.
    void queueAction(int state, double durationMs);
    void onMapChanged();

private:
    struct Pending {
        bool step = false;
        int dir = 0;
        bool run = false;
        int state = 0;
        double durationMs = 0;
    };
    double stepMs(bool run) const;
    // Starts the plan and works on it within what is left of the frame's budget.
    AstarPath::Search planTo(int x, int y);
    AstarPath::Search planSlice();
    void planEnded(AstarPath::Search result);
    void replan(bool arrivedIfNone);
    void beginWalk();
    void endWalk(bool arrived);
    void beginPending(const Pending& p, double nowMs);
    bool busy() const { return isMoving() || isActing(); }

    AstarPath mPath;
    AstarPath mStepProbe;  // autoMoveOneStep's short plans, on arrays kept per map
    bool mWalking = false;
    bool mPlanning = false;
    unsigned long long mBudgetFrame = ~0ull;
    double mSpentMs = 0;
    int mTargetX = 0, mTargetY = 0, mFlag = 0;
    std::optional<Pending> mPending;
    bool mIdleAnnounced = true;
};

}  // namespace plat
