// Frame animation: a list of sprite frames shown in turn on a sprite.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/action.h"
#include "platform/ui/sprite_frame_cache.h"

namespace plat {

class Animation {
public:
    struct Frame {
        SpriteFramePtr frame;
        float delayUnits = 1;
    };
    static std::shared_ptr<Animation> create(const std::vector<SpriteFramePtr>& frames, float delayPerUnit,
                                             unsigned loops = 1);
    void addSpriteFrame(const SpriteFramePtr& f, float units = 1) { mFrames.push_back({f, units}); }
    const std::vector<Frame>& getFrames() const { return mFrames; }
    void setDelayPerUnit(float d) { mDelay = d > 0 ? d : 0; }
    float getDelayPerUnit() const { return mDelay; }
    void setLoops(unsigned n) { mLoops = n ? n : 1; }
    unsigned getLoops() const { return mLoops; }
    void setRestoreOriginalFrame(bool on) { mRestore = on; }
    bool getRestoreOriginalFrame() const { return mRestore; }
    float getTotalDelayUnits() const;
    // One pass over the frames, in seconds.
    float getDuration() const { return getTotalDelayUnits() * mDelay; }

private:
    std::vector<Frame> mFrames;
    float mDelay = 0.1f;
    unsigned mLoops = 1;
    bool mRestore = false;
};
using AnimationPtr = std::shared_ptr<Animation>;

// Plays an animation on a sprite target; other targets are left alone.
class Animate : public ActionInterval {
public:
    static std::shared_ptr<Animate> create(AnimationPtr animation);
    AnimationPtr getAnimation() const { return mAnimation; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override { return create(mAnimation); }
    // Index of the frame shown last, -1 before the first.
    int getCurrentFrameIndex() const { return mCurrent; }

private:
    AnimationPtr mAnimation;
    SpriteFramePtr mOriginal;
    int mCurrent = -1;
};

}  // namespace plat
