/*
 * Drives the player's own avatar along planned paths and through queued actions.
 * startAutoMoveToPos puts a path in mPath, spreading a long search over frames; update then pops
 * one step at a time into mPending, and beginPending starts it, moves the net ghost and sends a
 * request for the step. Single steps and queued actions wait in the same mPending slot, so a newer
 * one replaces an older one. mWalking and mPlanning can both be true, which means a walk is being
 * planned again. Events go to the scripts on the way, and a handler may take over a step before it
 * starts.
 */
#include "platform/native/pixes_main_avatar.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/core/lua_event_listener.h"
#include "platform/native/native_event_codes.h"
#include "platform/native/net_cc.h"
#include "platform/native/world_messages.h"

namespace plat {

using namespace world;
namespace ev = native_event;

namespace {
const MapGrid* currentGrid() {
    const NetCCMap* map = NetCC::instance().getMap();
    return map ? &map->grid : nullptr;
}
int chebyshev(int x0, int y0, int x1, int y1) { return std::max(std::abs(x1 - x0), std::abs(y1 - y0)); }

double workNowMs() {
    const auto& clock = PixesMainAvatar::planSettings().workClockMs;
    if (clock) return clock();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

PixesMainAvatar::PlanSettings& PixesMainAvatar::planSettings() {
    static PlanSettings settings;
    return settings;
}

PixesMainAvatar::PixesMainAvatar(int id) : PixesGhost(id, GHOST_THIS) { onMapChanged(); }

void PixesMainAvatar::onMapChanged() {
    // A plan under way was for the old map: it ends with it.
    mPlanning = false;
    mPath.setGrid(currentGrid());
    mStepProbe.setGrid(currentGrid());
    std::vector<std::pair<int, int>> links;
    if (const NetCCMap* map = NetCC::instance().getMap())
        for (const auto& l : map->links) links.emplace_back(l.x, l.y);
    mPath.setLinkTiles(links);
}

double PixesMainAvatar::stepMs(bool run) const {
    Value speed = NetAttr(net_speed);
    double ms = speed.isNumber() ? speed.asNumber() : kDefaultStepMs;
    // Written as a negated range test so that NaN also falls back to the default. A speed of 600,
    // if within the limits, gives 600 ms walking and 300 running.
    if (!(ms >= kMinStepMs && ms <= kMaxStepMs)) ms = kDefaultStepMs;
    return run ? ms / 2 : ms;
}

AstarPath::Search PixesMainAvatar::planTo(int x, int y) {
    const MapGrid* grid = currentGrid();
    if (!grid) return AstarPath::Search::NoPath;
    int gx = x, gy = y;
    // For a target at (10,10) and the avatar at (7,10), neighbour (9,10) has squared distance 4
    // and (9,9) has 5, so the goal becomes (9,10) if it is walkable.
    if (mFlag == 3) {
        // Up next to the target: the nearest walkable neighbour that a path reaches.
        long bestD = -1;
        for (int d = 0; d < kDirCount; ++d) {
            int nx = x + kDirDx[d], ny = y + kDirDy[d];
            if (!grid->isWalkable(nx, ny)) continue;
            long dx = nx - tileX(), dy = ny - tileY();
            long dist = dx * dx + dy * dy;
            if (bestD < 0 || dist < bestD) gx = nx, gy = ny, bestD = dist;
        }
        if (chebyshev(tileX(), tileY(), x, y) == 1) gx = tileX(), gy = tileY();
        else if (bestD < 0) return AstarPath::Search::NoPath;
    }
    mPath.beginSearch(tileX(), tileY(), gx, gy, true);
    return planSlice();
}

// The budget is per frame: plans started from input and the plan's own update share it.
AstarPath::Search PixesMainAvatar::planSlice() {
    // If the budget is 4 ms and a plan started from input used 3, a slice in the same frame's
    // update gets 1.
    auto frame = Director::instance().getTotalFrames();
    if (frame != mBudgetFrame) mBudgetFrame = frame, mSpentMs = 0;
    const double begin = workNowMs();
    auto result = mPath.resume(AstarPath::within(planSettings().budgetMs - mSpentMs, workNowMs));
    mSpentMs += workNowMs() - begin;
    return result;
}

bool PixesMainAvatar::startAutoMoveToPos(int x, int y, int flag) {
    if (state() == STATE_DIE) return false;
    int oldFlag = mFlag;
    // Set before planning because planTo reads it; a failed plan puts the old one back.
    mFlag = flag;
    mPlanning = false;
    auto result = planTo(x, y);
    if (result == AstarPath::Search::Running) {
        // The old walk stops now; the new one starts when its plan is found.
        if (mWalking) endWalk(false);
        mPlanning = true;
        mTargetX = x;
        mTargetY = y;
        return true;
    }
    // An empty step list is a failure too. The old path is already lost to the new search, so a
    // walk under way ends here, and its event still carries the old target because mTargetX and
    // mTargetY are not yet overwritten.
    if (result != AstarPath::Search::Found || mPath.getStepList().empty()) {
        mFlag = oldFlag;
        mPath.clearSteps();
        if (mWalking) endWalk(false);
        return false;
    }
    mTargetX = x;
    mTargetY = y;
    beginWalk();
    return true;
}

void PixesMainAvatar::beginWalk() {
    mWalking = true;
    setPAttr(avatar_target_x, mTargetX);
    setPAttr(avatar_target_y, mTargetY);
    setPAttr(avatar_automove_flag, mFlag);
    auto& events = LuaEventListener::instance();
    events.raise(ev::LUAEVENT_AUTOMOVE_START, {mTargetX, mTargetY, mFlag});
    events.raise(ev::LUAEVENT_MAINROLE_AUTOMOVE, {1, mTargetX, mTargetY});
}

// A new walk starts as if its plan had been found at once; a replan lets the walk go on
// or ends it as a replan in one go would.
void PixesMainAvatar::planEnded(AstarPath::Search result) {
    mPlanning = false;
    bool found = result == AstarPath::Search::Found && !mPath.getStepList().empty();
    if (mWalking) {
        if (!found) endWalk(mTargetX == tileX() && mTargetY == tileY());
        return;
    }
    if (found) beginWalk();
    else mPath.clearSteps();
}

void PixesMainAvatar::clearAutoMove() {
    // A walk still being planned never started: it ends without an event.
    mPlanning = false;
    mPath.cancelSearch();
    if (!mWalking) return;
    endWalk(false);
}

// A cancelled walk reports only the state change; the arrival also reports its end.
void PixesMainAvatar::endWalk(bool arrived) {
    mWalking = false;
    mPlanning = false;
    mPath.cancelSearch();
    mPath.clearSteps();
    // Only a waiting step belongs to the walk; a queued action survives it.
    if (mPending && mPending->step) mPending.reset();
    setPAttr(avatar_automove_flag, 0);
    auto& events = LuaEventListener::instance();
    if (arrived) events.raise(ev::LUAEVENT_AUTOMOVE_END, {mTargetX, mTargetY, mFlag});
    events.raise(ev::LUAEVENT_MAINROLE_AUTOMOVE, {0, mTargetX, mTargetY});
}

bool PixesMainAvatar::autoMoveOneStep(std::pair<int, int> position) {
    auto [x, y] = position;
    if (x == tileX() && y == tileY()) return false;
    if (state() == STATE_DIE) return false;
    const MapGrid* grid = currentGrid();
    if (!grid) return false;
    // Uses its own path finder so that a walk's steps in mPath are not overwritten. The step to
    // take first is read from the back of the list. If no path turns up within the budget, the
    // straight direction serves when the next tile that way is walkable.
    int dir = -1;
    if (mStepProbe.findPath(tileX(), tileY(), x, y, kOneStepBudget) && !mStepProbe.getStepList().empty())
        dir = mStepProbe.getStepList().back();
    if (dir < 0) {
        int d = dirToward(tileX(), tileY(), x, y);
        if (d >= 0 && grid->isWalkable(tileX() + kDirDx[d], tileY() + kDirDy[d])) dir = d;
    }
    if (dir < 0) return false;
    // Has to come before mPending is set, since ending a walk drops a waiting step.
    if (mWalking || mPlanning) clearAutoMove();
    mPending = Pending{true, dir, PAttr(avatar_disable_run).asInt() == 0, 0, 0};
    return true;
}

// Picks the free tile within range of the target that is nearest to the avatar. Target (10,10),
// range 1 and avatar (6,10) give (9,10) when it is free. Standing on the target's own tile is not
// good enough, so another is looked for; with none free the answer is the target's tile, and for
// an unknown target the avatar's own.
std::pair<int, int> PixesMainAvatar::findAttackPosition(int id, int range) {
    const NetGhost* target = NetCC::instance().getGhostByID(id);
    if (!target) return {tileX(), tileY()};
    range = std::max(1, range);
    int tx = target->x(), ty = target->y();
    int d = chebyshev(tileX(), tileY(), tx, ty);
    if (d >= 1 && d <= range) return {tileX(), tileY()};
    const MapGrid* grid = currentGrid();
    std::pair<int, int> best{tx, ty};
    long bestD = -1;
    for (int dy = -range; dy <= range; ++dy)
        for (int dx = -range; dx <= range; ++dx) {
            int nx = tx + dx, ny = ty + dy;
            if ((dx == 0 && dy == 0) || !grid || !grid->isWalkable(nx, ny)) continue;
            bool occupied = false;
            for (int other : NetCC::instance().getGhostAtPos(nx, ny, 0))
                if (other != this->id() && NetCC::instance().getGhostByID(other)->kind() != GHOST_ITEM) occupied = true;
            if (occupied) continue;
            long ex = nx - tileX(), ey = ny - tileY();
            long dist = ex * ex + ey * ey;
            if (bestD < 0 || dist < bestD) best = {nx, ny}, bestD = dist;
        }
    return best;
}

void PixesMainAvatar::queueAction(int st, double durationMs) { mPending = Pending{false, 0, false, st, durationMs}; }

void PixesMainAvatar::beginPending(const Pending& p, double nowMs) {
    if (!p.step) {
        beginAction(p.state, nowMs, p.durationMs);
        return;
    }
    const MapGrid* grid = currentGrid();
    // Read now because beginStep overwrites the tile attributes, while the request below needs the
    // tile the step starts from.
    int fx = tileX(), fy = tileY();
    int nx = fx + kDirDx[p.dir], ny = fy + kDirDy[p.dir];
    if (!grid || !grid->isWalkable(nx, ny)) {
        // Something changed under the plan: plan again from here, or give up.
        if (mWalking) replan(false);
        return;
    }
    NetCC& cc = NetCC::instance();
    // The net ghost moves without waiting for an answer, so lookups by tile find the avatar at its
    // new place at once.
    if (NetGhost* self = cc.getGhostByID(id())) {
        cc.moveGhost(*self, nx, ny);
        self->setAttr(net_dir, p.dir);
    }
    beginStep(fx, fy, nx, ny, nowMs, stepMs(p.run), p.run);
    cc.sendRequest(wmsg::write(wmsg::WalkStep{p.run ? 2 : 1, p.dir, fx, fy}));
    LuaEventListener::instance().raise(ev::LUAEVENT_WALK_UPDATE, {p.run ? 2 : 1});
}

void PixesMainAvatar::update(double nowMs) {
    auto& events = LuaEventListener::instance();
    // Both are called before either is tested: each reports its end only once, and a
    // short-circuited call would delay the action's end.
    bool stepEnded = updateMotion(nowMs);
    bool actionEnded = updateAction(nowMs);
    if (mPlanning) {
        auto result = planSlice();
        if (result != AstarPath::Search::Running) planEnded(result);
    }
    if (stepEnded || actionEnded) {
        // While planning, the step list may be empty without the walk being over, hence the
        // mPlanning test.
        if (stepEnded && mWalking && !mPlanning && mPath.getStepList().empty()) endWalk(true);
        events.raise(ev::LUAEVENT_MAINROLE_ACTIONEND, {Value(self())});
        mIdleAnnounced = false;
    }
    if (busy() || state() == STATE_DIE) return;
    if (!mPending && mWalking && !mPath.getStepList().empty()) {
        int dir = mPath.popStep();
        bool run = mFlag != 1 && PAttr(avatar_disable_run).asInt() == 0;
        mPending = Pending{true, dir, run, 0, 0};
    }
    if (mPending) {
        Pending p = *mPending;
        // Emptied before the scripts are called, so an action they queue from the handler is kept
        // for a later update.
        mPending.reset();
        if (events.raiseTakenOver(ev::LUAEVENT_MAINROLE_ACTIONSTART, {1, Value(self())})) {
            // The scripts acted instead: the layer's own step or action is dropped.
            if (p.step && mWalking) endWalk(false);
            return;
        }
        beginPending(p, nowMs);
        if (busy()) return;
    }
    // Idle is announced once, and again only after a step or action has ended.
    if (!mIdleAnnounced) {
        mIdleAnnounced = true;
        events.raise(ev::LUAEVENT_MAINROLE_ACTIONSTART, {2, Value(self())});
    }
}

void PixesMainAvatar::correctTo(int x, int y) {
    // The tile must be set first, as replan searches from it. If no path remains, the walk counts
    // as arrived only when the corrected tile is the target.
    placeAtTile(x, y);
    if (mPending && mPending->step) mPending.reset();
    if (mWalking) replan(mTargetX == x && mTargetY == y);
}

// Plans the walk again from the avatar's tile; while the plan runs the avatar stands.
void PixesMainAvatar::replan(bool arrivedIfNone) {
    auto result = planTo(mTargetX, mTargetY);
    mPlanning = result == AstarPath::Search::Running;
    if (mPlanning || (result == AstarPath::Search::Found && !mPath.getStepList().empty())) return;
    log::debug("main avatar: no path from here; the walk ends");
    endWalk(arrivedIfNone);
}

}  // namespace plat
