#include "platform/ui/animate.h"

#include <cmath>

#include "platform/ui/sprite.h"

namespace plat {

std::shared_ptr<Animation> Animation::create(const std::vector<SpriteFramePtr>& frames, float delayPerUnit,
                                             unsigned loops) {
    auto a = std::make_shared<Animation>();
    for (auto& f : frames)
        if (f) a->addSpriteFrame(f);
    a->setDelayPerUnit(delayPerUnit);
    a->setLoops(loops);
    return a;
}

float Animation::getTotalDelayUnits() const {
    float u = 0;
    for (auto& f : mFrames) u += f.delayUnits;
    return u;
}

std::shared_ptr<Animate> Animate::create(AnimationPtr animation) {
    auto a = std::make_shared<Animate>();
    a->mAnimation = animation ? std::move(animation) : std::make_shared<Animation>();
    a->setDuration(a->mAnimation->getDuration() * float(a->mAnimation->getLoops()));
    return a;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mCurrent = -1;
    if (auto* s = dynamic_cast<Sprite*>(target)) mOriginal = s->getSpriteFrame();
}

void Animate::stop() {
    if (auto* s = dynamic_cast<Sprite*>(mTarget); s && mAnimation->getRestoreOriginalFrame())
        s->setSpriteFrame(mOriginal);
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(mTarget);
    const auto& frames = mAnimation->getFrames();
    float units = mAnimation->getTotalDelayUnits();
    if (!sprite || frames.empty() || units <= 0) return;
    unsigned loops = mAnimation->getLoops();
    // Position inside the current loop; the very end shows the last frame.
    float pos = t * float(loops);
    float within = t >= 1 ? 1.0f : pos - std::floor(pos);
    float at = within * units;
    int index = int(frames.size()) - 1;
    float acc = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        acc += frames[i].delayUnits;
        if (at < acc) {
            index = int(i);
            break;
        }
    }
    if (index != mCurrent) {
        mCurrent = index;
        sprite->setSpriteFrame(frames[size_t(index)].frame);
    }
}

}  // namespace plat
