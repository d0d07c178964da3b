/*
 * Builds node actions and drives them by progress. A factory stores the settings, startWithTarget
 * reads the target's present state, and update(t) turns progress from 0 to 1 into values set on
 * the target. Sequence, Spawn, Repeat and the eases convert their own progress into progress for
 * the actions they hold, starting and stopping those as they go. Running an action can clear
 * mTarget, so the containers that go on working after such a call test it again first. Clones are
 * built through the factories from settings alone, so they carry no running state.
 */
#include "platform/core/actions.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"

namespace plat {

namespace {

constexpr float kPi = 3.14159265358979f;

template <typename T>
std::shared_ptr<T> withDuration(std::shared_ptr<T> a, float duration) {
    // Negative and NaN durations both become 0, because std::max keeps its first argument when the
    // comparison fails.
    a->setDuration(std::max(0.0f, duration));
    return a;
}

// Rounds to the nearest value instead of truncating: 255 to 0 at t = 0.5 gives 127.5, stored as
// 128. t must stay within 0 to 1, or the result may not fit a byte.
uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    return static_cast<uint8_t>(std::lround(from + (float(to) - float(from)) * t));
}

// std::remove only shifts the kept entries forward; the erase cuts off the leftover tail. Later
// loops dereference entries without a null test and depend on this.
std::vector<FiniteActionPtr> withoutNulls(std::vector<FiniteActionPtr> actions) {
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    return actions;
}

std::vector<FiniteActionPtr> cloneAll(const std::vector<FiniteActionPtr>& actions) {
    std::vector<FiniteActionPtr> out;
    out.reserve(actions.size());
    for (auto& a : actions) out.push_back(a->cloneFinite());
    return out;
}

// An empty list counts as true.
bool allOnlySetFields(const std::vector<FiniteActionPtr>& actions) {
    return std::all_of(actions.begin(), actions.end(), [](auto& a) { return a->onlySetsTargetFields(); });
}

// Local progress of a part that starts at `start` and lasts `duration` at time `now`.
float localProgress(float now, float start, float duration) {
    // A part without length is complete as soon as it is reached, and the division below never
    // sees zero.
    if (duration <= 0) return 1;
    return std::clamp((now - start) / duration, 0.0f, 1.0f);
}

}  // namespace

// ---- Moves, scales, rotations ----

std::shared_ptr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    auto a = withDuration(makePooled<MoveBy>(), duration);
    // Containers and eases derive this flag from the actions they hold, so one part without it
    // clears it for the whole Sequence or Spawn. The TintTo and Blink factories do not set it.
    a->mOnlySetsFields = true;
    a->mDelta = delta;
    return a;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at start, not at creation, so a move that waits in a Sequence or is run again by Repeat
    // sets off from wherever the node is by then.
    mStart = target->getPosition();
}

void MoveBy::update(float t) {
    // Computed from the start position each time, so rounding does not build up over frames. It
    // also means that position changes made by others during the move are overwritten.
    if (mTarget) mTarget->setPosition(mStart + mDelta * t);
}

std::shared_ptr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    auto a = withDuration(makePooled<MoveTo>(), duration);
    a->mOnlySetsFields = true;
    a->mEnd = position;
    return a;
}

void MoveTo::startWithTarget(Node* target) {
    // The base call has to come first, as it fills the mStart that the delta is taken from.
    // MoveBy::update then does the moving.
    MoveBy::startWithTarget(target);
    mDelta = mEnd - mStart;
}

std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
    auto a = withDuration(makePooled<ScaleTo>(), duration);
    a->mOnlySetsFields = true;
    a->mEndX = sx;
    a->mEndY = sy;
    return a;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStartX = target->getScaleX();
    mStartY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!mTarget) return;
    mTarget->setScaleX(mStartX + (mEndX - mStartX) * t);
    mTarget->setScaleY(mStartY + (mEndY - mStartY) * t);
}

std::shared_ptr<ScaleBy> ScaleBy::create(float duration, float sx, float sy) {
    auto a = withDuration(makePooled<ScaleBy>(), duration);
    a->mOnlySetsFields = true;
    a->mByX = sx;
    a->mByY = sy;
    return a;
}

void ScaleBy::startWithTarget(Node* target) {
    // The base call records the starting scale, which the end values need. A node at scale 2 with
    // a factor of 1.5 ends at 3, and a second run would take it to 4.5.
    ScaleTo::startWithTarget(target);
    mEndX = mStartX * mByX;
    mEndY = mStartY * mByY;
}

std::shared_ptr<RotateTo> RotateTo::create(float duration, float degrees) {
    auto a = withDuration(makePooled<RotateTo>(), duration);
    a->mOnlySetsFields = true;
    a->mEnd = degrees;
    return a;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStart = std::fmod(target->getRotation(), 360.0f);
    // From 350 to 10 the raw difference is -340, which becomes +20 below. The node then turns
    // through 360 towards 370, and the last update sets it to 10.
    mDiff = std::fmod(mEnd, 360.0f) - mStart;
    if (mDiff > 180) mDiff -= 360;
    if (mDiff < -180) mDiff += 360;
}

void RotateTo::update(float t) {
    if (!mTarget) return;
    // Land exactly on the asked angle so callers can compare it.
    mTarget->setRotation(t >= 1 ? mEnd : mStart + mDiff * t);
}

std::shared_ptr<RotateBy> RotateBy::create(float duration, float degrees) {
    auto a = withDuration(makePooled<RotateBy>(), duration);
    a->mOnlySetsFields = true;
    a->mAngle = degrees;
    return a;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The angle is not wrapped, so a turn of 720 degrees really makes two full rounds.
    mStart = target->getRotation();
}

void RotateBy::update(float t) {
    if (mTarget) mTarget->setRotation(mStart + mAngle * t);
}

// ---- Fades, tints, blinks, delays ----

std::shared_ptr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    auto a = withDuration(makePooled<FadeTo>(), duration);
    a->mOnlySetsFields = true;
    a->mEnd = opacity;
    return a;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStart = target->getOpacity();
}

void FadeTo::update(float t) {
    if (mTarget) mTarget->setOpacity(lerpByte(mStart, mEnd, t));
}

std::shared_ptr<FadeIn> FadeIn::create(float duration) {
    auto a = withDuration(makePooled<FadeIn>(), duration);
    a->mOnlySetsFields = true;
    a->mEnd = 255;
    return a;
}

std::shared_ptr<FadeOut> FadeOut::create(float duration) {
    auto a = withDuration(makePooled<FadeOut>(), duration);
    a->mOnlySetsFields = true;
    a->mEnd = 0;
    return a;
}

std::shared_ptr<TintTo> TintTo::create(float duration, Color3B color) {
    auto a = withDuration(makePooled<TintTo>(), duration);
    a->mEnd = color;
    return a;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStart = target->getColor();
}

void TintTo::update(float t) {
    if (!mTarget) return;
    mTarget->setColor(Color3B(lerpByte(mStart.r, mEnd.r, t), lerpByte(mStart.g, mEnd.g, t),
                              lerpByte(mStart.b, mEnd.b, t)));
}

std::shared_ptr<Blink> Blink::create(float duration, int times) {
    auto a = withDuration(makePooled<Blink>(), duration);
    // At least one blink, since update divides by this count.
    a->mTimes = std::max(1, times);
    return a;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mOriginalVisible = target->isVisible();
}

void Blink::update(float t) {
    if (!mTarget) return;
    // Handled before the fmod, which at t = 1 could give 0 and leave the node in the flipped
    // state.
    if (t >= 1) {
        mTarget->setVisible(mOriginalVisible);
        return;
    }
    // Each slice shows the flipped state first and the original state second. With two blinks a
    // slice is 0.5: flipped up to t = 0.25, original until 0.5, then the same again. A node that
    // began hidden therefore flashes into view.
    float slice = 1.0f / mTimes;
    float m = std::fmod(t, slice);
    mTarget->setVisible(m > slice / 2 ? mOriginalVisible : !mOriginalVisible);
}

void Blink::stop() {
    // Without this, a blink cut short could leave the node flipped, and the next start would
    // record that as the original state.
    if (mTarget) mTarget->setVisible(mOriginalVisible);
    ActionInterval::stop();
}

std::shared_ptr<DelayTime> DelayTime::create(float duration) {
    auto a = withDuration(makePooled<DelayTime>(), duration);
    a->mOnlySetsFields = true;
    return a;
}

// ---- Instants ----

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    auto a = makePooled<CallFunc>();
    a->mFn = std::move(fn);
    return a;
}

void CallFunc::startWithTarget(Node* target) {
    ActionInstant::startWithTarget(target);
    // The weak pointer tells whether the node still exists without keeping it alive. A node not
    // owned by a shared_ptr gives an empty one, which counts as expired, so the function would not
    // be called.
    mGuard = target ? target->weak_from_this() : std::weak_ptr<Node>();
}

void CallFunc::execute() {
    // The mFn test matters because calling an empty std::function throws.
    if (mTarget && !mGuard.expired() && mFn) mFn();
}

std::shared_ptr<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn) {
    auto a = makePooled<CallFuncN>();
    a->mFn = std::move(fn);
    return a;
}

void CallFuncN::startWithTarget(Node* target) {
    ActionInstant::startWithTarget(target);
    mGuard = target ? target->weak_from_this() : std::weak_ptr<Node>();
}

void CallFuncN::execute() {
    if (mTarget && !mGuard.expired() && mFn) mFn(mTarget);
}

void Show::execute() {
    if (mTarget) mTarget->setVisible(true);
}

void Hide::execute() {
    if (mTarget) mTarget->setVisible(false);
}

std::shared_ptr<RemoveSelf> RemoveSelf::create(bool cleanup) {
    auto a = makePooled<RemoveSelf>();
    a->mCleanup = cleanup;
    return a;
}

void RemoveSelf::execute() {
    // Kept as the last step, since removal may end the node's life or stop this action.
    if (mTarget) mTarget->removeFromParent(mCleanup);
}

// ---- Sequence ----

std::shared_ptr<Sequence> Sequence::create(std::vector<FiniteActionPtr> actions) {
    auto a = makePooled<Sequence>();
    actions = withoutNulls(std::move(actions));
    a->mOnlySetsFields = allOnlySetFields(actions);
    a->mParts.reserve(actions.size());
    float total = 0;
    for (auto& part : actions) {
        // The duration is read before the part is moved into the list. Parts lasting 1, 2 and 0.5
        // get the starts 0, 1 and 3, and the total is 3.5.
        float duration = part->getDuration();
        a->mParts.push_back({std::move(part), total});
        total += duration;
    }
    a->mDuration = total;
    a->enterPart(0);
    return a;
}

ActionPtr Sequence::clone() const {
    std::vector<FiniteActionPtr> parts;
    parts.reserve(mParts.size());
    for (auto& part : mParts) parts.push_back(part.action->cloneFinite());
    return create(std::move(parts));
}

// Only selects the part; update starts it later, when its turn comes, so that it reads the target
// as the previous part left it. Past the end the null pointer is what ends the loop in update.
void Sequence::enterPart(size_t index) {
    mCurrent = static_cast<uint32_t>(index);
    mCurrentStarted = false;
    bool inRange = index < mParts.size();
    mRunningPart = inRange ? mParts[index].action.get() : nullptr;
    mCurrentStart = inRange ? mParts[index].start : 0;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    enterPart(0);
}

// The part running is reached through its pointer and its start is kept beside it, so a
// frame inside one part reads this block and the part's, not the lists. The parts are
// owned by the list, which never changes, and this sequence is held by whoever steps it.
void Sequence::update(float t) {
    float now = t * mDuration;
    // One long frame can finish several parts. With parts of 1 and 2 seconds, a first update at t
    // = 0.5 means now = 1.5: the first part is started, completed and stopped, and the second is
    // started and set to 0.25.
    while (mRunningPart) {  // null past the last part
        // The cast holds because enterPart takes the pointer from mParts, whose entries are finite
        // actions.
        auto* part = static_cast<FiniteTimeAction*>(mRunningPart);
        if (!mCurrentStarted) {
            part->startWithTarget(mTarget);
            mCurrentStarted = true;
        }
        float local = localProgress(now, mCurrentStart, part->getDuration());
        // At t = 1 rounding may leave the last part just short of its end, so it is forced to
        // finish.
        bool finished = local >= 1 || t >= 1;
        part->update(finished ? 1.0f : local);
        // The part may have removed or stopped the target (RemoveSelf, a callback).
        if (!mTarget) return;
        if (!finished) return;
        part->stop();
        enterPart(mCurrent + 1);
    }
}

void Sequence::stop() {
    if (mCurrentStarted && mRunningPart) {
        // Cleared before the call, so a nested stop does not stop the part a second time. A part
        // that was selected but not started is left alone.
        mCurrentStarted = false;
        mRunningPart->stop();
    }
    ActionInterval::stop();
}

// ---- Spawn ----

std::shared_ptr<Spawn> Spawn::create(std::vector<FiniteActionPtr> actions) {
    auto a = makePooled<Spawn>();
    a->mActions = withoutNulls(std::move(actions));
    a->mOnlySetsFields = allOnlySetFields(a->mActions);
    a->mRunningPart = a->mActions.empty() ? nullptr : a->mActions.front().get();
    float longest = 0;
    for (auto& part : a->mActions) longest = std::max(longest, part->getDuration());
    a->mDuration = longest;
    return a;
}

ActionPtr Spawn::clone() const {
    return create(cloneAll(mActions));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Resets the flags for each run, as Repeat may start the same Spawn many times. update indexes
    // this list, so it must match the parts in size.
    mFinished.assign(mActions.size(), false);
    // The copy holds a reference to each part, so none is destroyed in the middle of its own call.
    auto parts = mActions;
    for (auto& part : parts) part->startWithTarget(target);
}

void Spawn::update(float t) {
    float now = t * mDuration;
    auto parts = mActions;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (mFinished[i]) continue;
        // Each part is measured against its own length. With parts of 1 and 4 seconds at t = 0.5,
        // now is 2: the first is complete and the second is at 0.5.
        float local = t >= 1 ? 1.0f : localProgress(now, 0, parts[i]->getDuration());
        parts[i]->update(local);
        if (!mTarget) return;
        if (local >= 1) {
            // Marked before stopping, so that a Spawn::stop set off by the part skips it.
            mFinished[i] = true;
            parts[i]->stop();
        }
    }
}

void Spawn::stop() {
    auto parts = mActions;
    // mFinished is empty until the first start, so the bounds check makes stopping an unstarted
    // Spawn touch no part.
    for (size_t i = 0; i < parts.size(); ++i)
        if (i < mFinished.size() && !mFinished[i]) {
            mFinished[i] = true;
            parts[i]->stop();
        }
    ActionInterval::stop();
}

// ---- Repeat ----

std::shared_ptr<Repeat> Repeat::create(FiniteActionPtr action, unsigned times) {
    auto a = makePooled<Repeat>();
    // A zero-length delay stands in for null, so the other methods can use mInner without a test.
    a->mInner = action ? std::move(action) : DelayTime::create(0);
    a->mOnlySetsFields = a->mInner->onlySetsTargetFields();
    a->mRunningPart = a->mInner.get();
    a->mTimes = std::max(1u, times);
    a->mDuration = a->mInner->getDuration() * a->mTimes;
    return a;
}

ActionPtr Repeat::clone() const {
    return create(mInner->cloneFinite(), mTimes);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mDoneCount = 0;
    mInner->startWithTarget(target);
}

void Repeat::update(float t) {
    auto inner = mInner;
    float rounds = t * mTimes;
    // Closes each round that progress has passed, then starts the next. Three rounds at t = 0.5
    // give rounds = 1.5: one round is completed, and the second is set to 0.5 after the loop.
    // Restarting makes a repeated MoveBy continue from where the last round ended. The t >= 1 test
    // closes the remaining rounds regardless of rounding.
    while (mDoneCount < mTimes && (t >= 1 || rounds >= mDoneCount + 1)) {
        inner->update(1);
        if (!mTarget) return;
        inner->stop();
        ++mDoneCount;
        if (mDoneCount < mTimes) inner->startWithTarget(mTarget);
    }
    if (mDoneCount < mTimes) inner->update(std::clamp(rounds - mDoneCount, 0.0f, 1.0f));
}

void Repeat::stop() {
    // After the last round the inner action has already been stopped and not restarted.
    if (mDoneCount < mTimes) mInner->stop();
    ActionInterval::stop();
}

std::shared_ptr<RepeatForever> RepeatForever::create(FiniteActionPtr action) {
    auto a = makePooled<RepeatForever>();
    a->mInner = action ? std::move(action) : DelayTime::create(0);
    a->mOnlySetsFields = a->mInner->onlySetsTargetFields();
    a->mRunningPart = a->mInner.get();
    return a;
}

ActionPtr RepeatForever::clone() const {
    return create(mInner->cloneFinite());
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    mInner->startWithTarget(target);
}

// The inner action is not copied out: it is owned by this action, which whoever steps
// it holds, and is never replaced.
void RepeatForever::step(float dt) {
    FiniteTimeAction* inner = mInner.get();
    inner->step(dt);
    // At most one round is closed per call, so an inner action of zero length cannot hold this in
    // an endless loop.
    if (!mTarget || !inner->isDone()) return;
    // Carry the time past the end into the next round so long runs do not drift.
    float over = 0;
    // Instant actions have no elapsed time to carry, so over stays 0 for them. An interval of 1
    // second that has reached 1.2 passes 0.2 on to the next round.
    if (auto* interval = dynamic_cast<ActionInterval*>(inner))
        over = interval->getElapsed() - interval->getDuration();
    inner->stop();
    inner->startWithTarget(mTarget);
    inner->step(0);
    // The zero step above may already have cleared mTarget, hence the second test.
    if (over > 0 && mTarget) inner->step(over);
}

void RepeatForever::stop() {
    mInner->stop();
    Action::stop();
}

// ---- Eases ----

ActionEase::ActionEase(FiniteActionPtr inner) : mInner(inner ? std::move(inner) : DelayTime::create(0)) {
    // Takes the inner duration as its own, so the curve changes the pace within the run but not
    // its length.
    mDuration = mInner->getDuration();
    mOnlySetsFields = mInner->onlySetsTargetFields();
    mRunningPart = mInner.get();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mInner->startWithTarget(target);
}

void ActionEase::update(float t) {
    auto inner = mInner;
    // The end bypasses the curve, so the inner action gets exactly 1 and can finish whatever
    // rounding the curve has.
    inner->update(t >= 1 ? 1.0f : ease(t));
}

void ActionEase::stop() {
    mInner->stop();
    ActionInterval::stop();
}

// The clone wraps a clone of the inner action, because sharing one would mix the running state of
// both eases.
#define PLAT_EASE_FACTORY(Name)                                                                          \
    std::shared_ptr<Name> Name::create(FiniteActionPtr inner) { return makePooled<Name>(inner); }        \
    ActionPtr Name::clone() const { return create(mInner->cloneFinite()); }
PLAT_EASE_FACTORY(EaseSineIn)
PLAT_EASE_FACTORY(EaseSineOut)
PLAT_EASE_FACTORY(EaseSineInOut)
#undef PLAT_EASE_FACTORY

#define PLAT_RATE_EASE_FACTORY(Name)                                           \
    std::shared_ptr<Name> Name::create(FiniteActionPtr inner, float rate) {    \
        return makePooled<Name>(inner, rate > 0 ? rate : 1.0f);                \
    }                                                                          \
    ActionPtr Name::clone() const { return create(mInner->cloneFinite(), mRate); }
PLAT_RATE_EASE_FACTORY(EaseIn)
PLAT_RATE_EASE_FACTORY(EaseOut)
PLAT_RATE_EASE_FACTORY(EaseInOut)
#undef PLAT_RATE_EASE_FACTORY

float EaseSineIn::ease(float t) const { return 1 - std::cos(t * kPi / 2); }
// Fast at first, then slowing: t = 0.5 already gives about 0.71, where EaseSineIn gives about
// 0.29.
float EaseSineOut::ease(float t) const { return std::sin(t * kPi / 2); }
// Slow at both ends: t = 0.25 gives about 0.15 and t = 0.5 gives 0.5.
float EaseSineInOut::ease(float t) const { return -0.5f * (std::cos(kPi * t) - 1); }
float EaseIn::ease(float t) const { return std::pow(t, mRate); }
// The inverse of EaseIn at the same rate: with rate 2, 0.25 becomes 0.5. The factory replaces
// rates of 0 or less with 1, which keeps this division valid.
float EaseOut::ease(float t) const { return std::pow(t, 1 / mRate); }
float EaseInOut::ease(float t) const {
    // Doubling t lets each half run its own curve, the second mirroring the first, and they meet
    // at 0.5. With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, mRate);
    return 1 - 0.5f * std::pow(2 - t, mRate);
}

}  // namespace plat
