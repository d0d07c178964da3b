// A progress timer shows part of a sprite: a bar growing from the midpoint along the
// change rate, or a radial sweep around the midpoint, optionally reversed.
#pragma once

#include "platform/core/action.h"
#include "platform/ui/sprite.h"

namespace plat {

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };
    ProgressTimer() { mAnchor = Vec2(0.5f, 0.5f); }
    static std::shared_ptr<ProgressTimer> create(SpritePtr sprite);
    const char* kindName() const override { return "ProgressTimer"; }
    void setSprite(SpritePtr s);
    SpritePtr getSprite() const { return mSprite; }
    void setType(Type t) { mType = t; }
    Type getType() const { return mType; }
    // Clamped to 0..100.
    void setPercentage(float p);
    float getPercentage() const { return mPercent; }
    void setReverseDirection(bool on) { mReverse = on; }
    bool isReverseDirection() const { return mReverse; }
    void setMidpoint(Vec2 m) { mMidpoint = m; }
    Vec2 getMidpoint() const { return mMidpoint; }
    // For bars: (1, 0) grows along x only, (0, 1) along y only.
    void setBarChangeRate(Vec2 r) { mRate = r; }
    Vec2 getBarChangeRate() const { return mRate; }
    // The shown part of a bar, in the sprite's coordinates.
    Rect getBarRect() const;

private:
    SpritePtr mSprite;
    Type mType = Type::RADIAL;
    float mPercent = 0;
    bool mReverse = false;
    Vec2 mMidpoint{0.5f, 0.5f};
    Vec2 mRate{1, 1};
};

// Moves a progress timer's percentage to a value over a duration.
class ProgressTo : public ActionInterval {
public:
    static std::shared_ptr<ProgressTo> create(float seconds, float percent);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override { return create(mDuration, mTo); }

private:
    float mFrom = 0, mTo = 0;
};

}  // namespace plat
