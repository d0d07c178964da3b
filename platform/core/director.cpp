/*
 * Drives the frame loop, holds the running scene and fits the design resolution to the frame.
 * mainLoop advances the clock, swaps in a pending scene and settles layouts, then runs the hooks
 * phase by phase, with the scheduler and actions updated between the Http and Scheduler phases;
 * layouts are settled again before drawing. Callbacks may add or remove hooks and request layouts
 * while these lists are being worked through, so removals are deferred and layouts are taken out
 * in batches.
 */
#include "platform/core/director.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace plat {

Scene::Scene() { mContentSize = Director::instance().getVisibleSize(); }

Director& Director::instance() {
    // Never destroyed: nodes and hooks may still reach it while the process exits.
    static Director& d = *new Director;
    return d;
}

void Director::reset() {
    if (mRunning) {
        mRunning->onExit();
        mRunning->cleanup();
    }
    mRunning.reset();
    mNext.reset();
    mScheduler.unscheduleAll();
    mScheduler.update(0);
    mActions.removeAllActions();
    mHooks.clear();
    mLayouts.clear();
    mClock = Clock();
    mFrames = 0;
    mEnding = false;
    mInterval = 1.0 / 40.0;
    mFrameSize = {1500, 1200};
    setDesignResolutionSize(1500, 1200, ResolutionPolicy::SHOW_ALL);
}

void Director::runWithScene(const ScenePtr& scene) {
    if (mRunning) {
        replaceScene(scene);
        return;
    }
    mRunning = scene;
    if (mRunning) {
        mRunning->onEnter();
        mRunning->onEnterTransitionDidFinish();
    }
}

void Director::replaceScene(const ScenePtr& scene) {
    if (!mRunning) {
        runWithScene(scene);
        return;
    }
    // A second call before the next frame replaces the first, and null withdraws a pending scene.
    mNext = scene;
}

void Director::applyPendingScene() {
    if (!mNext) return;
    ScenePtr old = std::move(mRunning);
    ScenePtr next = std::move(mNext);
    mNext.reset();
    if (old) {
        old->onExit();
        old->cleanup();
    }
    // Set before onEnter, so a replaceScene made inside it is queued for the following frame.
    mRunning = next;
    mRunning->onEnter();
    mRunning->onEnterTransitionDidFinish();
}

void Director::setFrameSize(Size frame) {
    mFrameSize = frame;
    updateScale();
}

void Director::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
    mBaseDesignSize = {w, h};
    mPolicy = policy;
    updateScale();
}

void Director::updateScale() {
    // Starts again from the requested size, so the FIXED policies' adjustments do not build up
    // over repeated calls.
    mDesignSize = mBaseDesignSize;
    if (mBaseDesignSize.width <= 0 || mBaseDesignSize.height <= 0) return;
    float sx = mFrameSize.width / mBaseDesignSize.width;
    float sy = mFrameSize.height / mBaseDesignSize.height;
    switch (mPolicy) {
    case ResolutionPolicy::EXACT_FIT: mScaleX = sx; mScaleY = sy; break;
    case ResolutionPolicy::NO_BORDER: mScaleX = mScaleY = std::max(sx, sy); break;
    case ResolutionPolicy::SHOW_ALL: mScaleX = mScaleY = std::min(sx, sy); break;
    case ResolutionPolicy::FIXED_HEIGHT:
        mScaleX = mScaleY = sy;
        // A 1501 x 1200 frame with a 1000 x 600 base gives sy = 2 and a width of 750.5, rounded up
        // to 751 so the design covers the whole frame.
        mDesignSize.width = std::ceil(mFrameSize.width / sy);
        break;
    case ResolutionPolicy::FIXED_WIDTH:
        mScaleX = mScaleY = sx;
        mDesignSize.height = std::ceil(mFrameSize.height / sx);
        break;
    }
}

Size Director::getVisibleSize() const {
    if (mPolicy == ResolutionPolicy::NO_BORDER)
        return {mFrameSize.width / mScaleX, mFrameSize.height / mScaleY};
    return mDesignSize;
}

Vec2 Director::getVisibleOrigin() const {
    if (mPolicy == ResolutionPolicy::NO_BORDER) {
        Size v = getVisibleSize();
        // A 1500 x 1200 frame with a 1000 x 600 base scales by 2, so 750 x 600 is visible and the
        // origin is (125, 0).
        return {(mDesignSize.width - v.width) / 2, (mDesignSize.height - v.height) / 2};
    }
    return {0, 0};
}

int Director::addFrameHook(FramePhase phase, std::function<void(float)> hook) {
    mHooks.push_back({mNextHookId, phase, std::move(hook), false});
    return mNextHookId++;
}

void Director::removeFrameHook(int id) {
    // Only marked here: erasing could shift entries under a phase that is running. mainLoop erases
    // them at the end of the frame.
    for (auto& h : mHooks)
        if (h.id == id) h.removed = true;
}

bool Director::hasFrameHook(int id) const {
    for (auto& h : mHooks)
        if (h.id == id && !h.removed) return true;
    return false;
}

// An unexpected exception ends only the step that threw; the frame goes on.
using log::guarded;

void Director::mainLoop(float dt) {
    mClock.advance(dt);
    ++mFrames;
    applyPendingScene();
    auto runPhase = [&](FramePhase phase) {
        // Hooks added during a phase lie beyond this count and wait for a later phase or frame.
        // The second bound in the loop covers a hook that calls reset() and empties the list.
        size_t count = mHooks.size();
        for (size_t i = 0; i < count && i < mHooks.size(); ++i) {
            if (mHooks[i].phase != phase || mHooks[i].removed) continue;
            // Copied because the hook may add others and reallocate the vector that holds it.
            auto fn = mHooks[i].fn;
            guarded("frame hook", [&] { fn(dt); });
        }
    };
    flushLayouts();
    runPhase(FramePhase::Input);
    runPhase(FramePhase::Socket);
    runPhase(FramePhase::Http);
    guarded("scheduler", [&] { mScheduler.update(dt); });
    guarded("actions", [&] { mActions.update(dt); });
    runPhase(FramePhase::Scheduler);
    runPhase(FramePhase::SceneUpdate);
    flushLayouts();
    runPhase(FramePhase::Draw);
    mHooks.erase(std::remove_if(mHooks.begin(), mHooks.end(), [](const Hook& h) { return h.removed; }),
                 mHooks.end());
}

void Director::requestLayout(std::weak_ptr<Node> guard, std::function<void()> fn) {
    mLayouts.push_back({std::move(guard), std::move(fn)});
}

void Director::flushLayouts() {
    // A layout may request another (a list inside a list); a few rounds settle any
    // real nesting, and a layout that keeps asking waits for the next flush.
    for (int round = 0; round < 8 && !mLayouts.empty(); ++round) {
        // Moved out so that requests made by these layouts collect in mLayouts for the next round.
        auto layouts = std::move(mLayouts);
        mLayouts.clear();
        for (auto& l : layouts)
            if (!l.guard.expired()) guarded("layout", [&] { l.fn(); });
    }
}

void Director::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) mainLoop(dt);
}

void Director::advance(double seconds, float dt) {
    // The slack absorbs float error: 0.1 s in steps of 0.01f comes to about 10.0000002, which
    // would otherwise round up to 11 frames.
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-6));
    step(frames, dt);
}

}  // namespace plat
