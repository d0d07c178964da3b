#include "platform/ui/progress_timer.h"

#include <algorithm>
#include <cmath>

namespace plat {

std::shared_ptr<ProgressTimer> ProgressTimer::create(SpritePtr sprite) {
    auto p = std::make_shared<ProgressTimer>();
    p->setSprite(std::move(sprite));
    return p;
}

void ProgressTimer::setSprite(SpritePtr s) {
    mSprite = std::move(s);
    if (mSprite) setContentSize(mSprite->getContentSize());
}

void ProgressTimer::setPercentage(float p) { mPercent = std::isnan(p) ? 0 : std::clamp(p, 0.0f, 100.0f); }

Rect ProgressTimer::getBarRect() const {
    Size s = getContentSize();
    float k = mPercent / 100;
    float w = s.width * (1 - mRate.x + mRate.x * k);
    float h = s.height * (1 - mRate.y + mRate.y * k);
    float x = (s.width - w) * mMidpoint.x, y = (s.height - h) * mMidpoint.y;
    if (mReverse) {
        x = s.width - w - x;
        y = s.height - h - y;
    }
    return Rect(x, y, w, h);
}

std::shared_ptr<ProgressTo> ProgressTo::create(float seconds, float percent) {
    auto a = std::make_shared<ProgressTo>();
    a->setDuration(seconds);
    a->mTo = percent;
    return a;
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (auto* p = dynamic_cast<ProgressTimer*>(target)) mFrom = p->getPercentage();
}

void ProgressTo::update(float t) {
    if (auto* p = dynamic_cast<ProgressTimer*>(mTarget)) p->setPercentage(mFrom + (mTo - mFrom) * t);
}

}  // namespace plat
