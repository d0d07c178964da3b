// The director: the running scene, the design resolution and the frame loop.
// A frame runs its phases in a fixed order: input, socket events, HTTP completions,
// scheduler and actions, the running scene's update hooks, drawing.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/action.h"
#include "platform/core/clock.h"
#include "platform/core/geometry.h"
#include "platform/core/scene.h"
#include "platform/core/scheduler.h"

namespace plat {

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH };
enum class FramePhase { Input, Socket, Http, Scheduler, SceneUpdate, Draw };

class Director {
public:
    static Director& instance();
    // Forgets every scene, entry, action and hook; tests call it between cases.
    void reset();

    Scheduler& getScheduler() { return mScheduler; }
    ActionManager& getActionManager() { return mActions; }
    Clock& getClock() { return mClock; }

    // Scenes. A replace takes effect at the start of the next frame: the old scene
    // exits and is cleaned up before the new one enters.
    void runWithScene(const ScenePtr& scene);
    void replaceScene(const ScenePtr& scene);
    ScenePtr getRunningScene() const { return mRunning; }
    // Applies a pending replace now (the frame loop calls it first).
    void applyPendingScene();

    // Resolution.
    void setFrameSize(Size frame);
    Size getFrameSize() const { return mFrameSize; }
    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return mDesignSize; }
    ResolutionPolicy getResolutionPolicy() const { return mPolicy; }
    Size getWinSize() const { return mDesignSize; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return mScaleX; }
    float getScaleY() const { return mScaleY; }

    // Frame rate.
    void setAnimationInterval(double seconds) { mInterval = seconds; }
    double getAnimationInterval() const { return mInterval; }
    int getFrameRate() const { return mInterval > 0 ? static_cast<int>(1.0 / mInterval + 0.5) : 0; }
    unsigned long long getTotalFrames() const { return mFrames; }

    // Frame hooks by phase; the id removes one. Hooks of one phase run in order added.
    int addFrameHook(FramePhase phase, std::function<void(float)> hook);
    void removeFrameHook(int id);
    // True while the hook is registered (reset() drops every hook).
    bool hasFrameHook(int id) const;

    // One frame of `dt` seconds; the clock advances first.
    void mainLoop(float dt);
    // Steps `frames` frames of the fixed test delta (1/40 s by default).
    void step(int frames = 1, float dt = 1.0f / 40.0f);
    // Steps frames until `seconds` of frame time have passed.
    void advance(double seconds, float dt = 1.0f / 40.0f);

    // Layout batched until it is needed: `fn` runs once before the next frame's input
    // and before its drawing (or at flushLayouts), unless `guard` is gone by then.
    void requestLayout(std::weak_ptr<Node> guard, std::function<void()> fn);
    void flushLayouts();

    void end() { mEnding = true; }
    bool isEnding() const { return mEnding; }

private:
    Director() = default;
    void updateScale();

    Scheduler mScheduler;
    ActionManager mActions;
    Clock mClock;
    ScenePtr mRunning;
    ScenePtr mNext;
    Size mFrameSize{1500, 1200};
    Size mDesignSize{1500, 1200};
    Size mBaseDesignSize{1500, 1200};
    ResolutionPolicy mPolicy = ResolutionPolicy::SHOW_ALL;
    float mScaleX = 1, mScaleY = 1;
    double mInterval = 1.0 / 40.0;
    unsigned long long mFrames = 0;
    bool mEnding = false;
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void(float)> fn;
        bool removed;
    };
    std::vector<Hook> mHooks;
    struct PendingLayout {
        std::weak_ptr<Node> guard;
        std::function<void()> fn;
    };
    std::vector<PendingLayout> mLayouts;
    int mNextHookId = 1;
};

}  // namespace plat
