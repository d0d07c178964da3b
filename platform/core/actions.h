// Concrete node actions: moves, scales, rotations, fades, tints, blinks, delays,
// callbacks, show/hide/remove, and the composites (sequence, spawn, repeat) and eases.
// Every action is made by its `create(...)` factory and can be cloned to run again.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/action.h"
#include "platform/core/geometry.h"
#include "platform/core/node_allocator.h"

namespace plat {

// ---- Interval actions on the target's properties ----

class MoveBy : public ActionInterval {
public:
    static std::shared_ptr<MoveBy> create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override { return create(mDuration, mDelta); }

protected:
    Vec2 mDelta, mStart;
};

class MoveTo : public MoveBy {
public:
    static std::shared_ptr<MoveTo> create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    ActionPtr clone() const override { return create(mDuration, mEnd); }

private:
    Vec2 mEnd;
};

class ScaleTo : public ActionInterval {
public:
    static std::shared_ptr<ScaleTo> create(float duration, float scale) { return create(duration, scale, scale); }
    static std::shared_ptr<ScaleTo> create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override { return create(mDuration, mEndX, mEndY); }

protected:
    float mStartX = 1, mStartY = 1, mEndX = 1, mEndY = 1;
};

// Scales by a factor of the scale the target has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static std::shared_ptr<ScaleBy> create(float duration, float scale) { return create(duration, scale, scale); }
    static std::shared_ptr<ScaleBy> create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    ActionPtr clone() const override { return create(mDuration, mByX, mByY); }

private:
    float mByX = 1, mByY = 1;
};

// Turns to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    static std::shared_ptr<RotateTo> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override { return create(mDuration, mEnd); }

private:
    float mEnd = 0, mStart = 0, mDiff = 0;
};

class RotateBy : public ActionInterval {
public:
    static std::shared_ptr<RotateBy> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override { return create(mDuration, mAngle); }

private:
    float mAngle = 0, mStart = 0;
};

class FadeTo : public ActionInterval {
public:
    static std::shared_ptr<FadeTo> create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override { return create(mDuration, mEnd); }

protected:
    uint8_t mStart = 255, mEnd = 255;
};

// Fades from the current opacity to fully opaque / fully transparent.
class FadeIn : public FadeTo {
public:
    static std::shared_ptr<FadeIn> create(float duration);
    ActionPtr clone() const override { return create(mDuration); }
};

class FadeOut : public FadeTo {
public:
    static std::shared_ptr<FadeOut> create(float duration);
    ActionPtr clone() const override { return create(mDuration); }
};

class TintTo : public ActionInterval {
public:
    static std::shared_ptr<TintTo> create(float duration, Color3B color);
    static std::shared_ptr<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b) {
        return create(duration, Color3B(r, g, b));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override { return create(mDuration, mEnd); }

private:
    Color3B mStart, mEnd;
};

// Toggles visibility `times` times over the duration; the original visibility is
// restored when it ends or is stopped.
class Blink : public ActionInterval {
public:
    static std::shared_ptr<Blink> create(float duration, int times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ActionPtr clone() const override { return create(mDuration, mTimes); }

private:
    int mTimes = 1;
    bool mOriginalVisible = true;
};

class DelayTime : public ActionInterval {
public:
    static std::shared_ptr<DelayTime> create(float duration);
    void update(float) override {}
    ActionPtr clone() const override { return create(mDuration); }
};

// ---- Instant actions ----

// Runs a function once. It is dropped when its target no longer exists.
class CallFunc : public ActionInstant {
public:
    static std::shared_ptr<CallFunc> create(std::function<void()> fn);
    void startWithTarget(Node* target) override;
    ActionPtr clone() const override { return create(mFn); }

protected:
    void execute() override;
    std::function<void()> mFn;
    std::weak_ptr<Node> mGuard;
};

// The same, handing the target to the function.
class CallFuncN : public ActionInstant {
public:
    static std::shared_ptr<CallFuncN> create(std::function<void(Node*)> fn);
    void startWithTarget(Node* target) override;
    ActionPtr clone() const override { return create(mFn); }

protected:
    void execute() override;
    std::function<void(Node*)> mFn;
    std::weak_ptr<Node> mGuard;
};

class Show : public ActionInstant {
public:
    static std::shared_ptr<Show> create() { return makePooled<Show>(); }
    ActionPtr clone() const override { return create(); }

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static std::shared_ptr<Hide> create() { return makePooled<Hide>(); }
    ActionPtr clone() const override { return create(); }

protected:
    void execute() override;
};

// Removes the target from its parent (cleaning it up unless told otherwise).
class RemoveSelf : public ActionInstant {
public:
    static std::shared_ptr<RemoveSelf> create(bool cleanup = true);
    ActionPtr clone() const override { return create(mCleanup); }

protected:
    void execute() override;
    bool mCleanup = true;
};

// ---- Composites ----

// Runs its actions one after another. Null entries are skipped.
class Sequence : public ActionInterval {
public:
    static std::shared_ptr<Sequence> create(std::vector<FiniteActionPtr> actions);
    template <typename... A>
    static std::shared_ptr<Sequence> create(std::shared_ptr<A>... actions) {
        return create(std::vector<FiniteActionPtr>{FiniteActionPtr(actions)...});
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ActionPtr clone() const override;

private:
    // Makes part `index` the running one (none past the end), not yet started.
    void enterPart(size_t index);
    // Ahead of the parts: a step inside one part reads only this block's first line.
    uint32_t mCurrent = 0;
    float mCurrentStart = 0;
    bool mCurrentStarted = false;
    // Each part with the time it starts at, in one block.
    struct Part {
        FiniteActionPtr action;
        float start;
    };
    std::vector<Part, NodeAllocator<Part>> mParts;
};

// Runs its actions together; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static std::shared_ptr<Spawn> create(std::vector<FiniteActionPtr> actions);
    template <typename... A>
    static std::shared_ptr<Spawn> create(std::shared_ptr<A>... actions) {
        return create(std::vector<FiniteActionPtr>{FiniteActionPtr(actions)...});
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ActionPtr clone() const override;

private:
    std::vector<FiniteActionPtr> mActions;
    std::vector<bool> mFinished;
};

class Repeat : public ActionInterval {
public:
    static std::shared_ptr<Repeat> create(FiniteActionPtr action, unsigned times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ActionPtr clone() const override;

private:
    FiniteActionPtr mInner;
    unsigned mTimes = 1, mDoneCount = 0;
};

class RepeatForever : public Action {
public:
    static std::shared_ptr<RepeatForever> create(FiniteActionPtr action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    ActionPtr clone() const override;

private:
    FiniteActionPtr mInner;
};

// ---- Eases: reshape the progress of an inner action ----

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    explicit ActionEase(FiniteActionPtr inner);
    virtual float ease(float t) const = 0;
    FiniteActionPtr mInner;
};

#define PLAT_SIMPLE_EASE(Name)                                                     \
    class Name : public ActionEase {                                               \
    public:                                                                        \
        explicit Name(FiniteActionPtr inner) : ActionEase(std::move(inner)) {}     \
        static std::shared_ptr<Name> create(FiniteActionPtr inner);                \
        ActionPtr clone() const override;                                          \
                                                                                   \
    protected:                                                                     \
        float ease(float t) const override;                                        \
    };
PLAT_SIMPLE_EASE(EaseSineIn)
PLAT_SIMPLE_EASE(EaseSineOut)
PLAT_SIMPLE_EASE(EaseSineInOut)
#undef PLAT_SIMPLE_EASE

#define PLAT_RATE_EASE(Name)                                                                   \
    class Name : public ActionEase {                                                           \
    public:                                                                                    \
        Name(FiniteActionPtr inner, float rate) : ActionEase(std::move(inner)), mRate(rate) {} \
        static std::shared_ptr<Name> create(FiniteActionPtr inner, float rate);                \
        ActionPtr clone() const override;                                                      \
                                                                                               \
    protected:                                                                                 \
        float ease(float t) const override;                                                    \
        float mRate;                                                                           \
    };
PLAT_RATE_EASE(EaseIn)
PLAT_RATE_EASE(EaseOut)
PLAT_RATE_EASE(EaseInOut)
#undef PLAT_RATE_EASE

}  // namespace plat
