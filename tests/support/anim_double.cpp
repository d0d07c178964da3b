/*
 * Serves as the animation source for plat::AnimManager during its lifetime, logging requests and
 * answering them with synthetic frames timed from a per-id duration table.
 */
#include "tests/support/anim_double.h"

#include <string>

namespace test {

AnimDouble::AnimDouble() {
    // The callback captures this, so the object must stay at one address until the destructor
    // clears the source.
    plat::AnimManager::instance().setSource([this](const plat::AnimRequest& r) { return answer(r); });
}

AnimDouble::~AnimDouble() { plat::AnimManager::instance().setSource(nullptr); }

AnimDouble& AnimDouble::effect(int id, float seconds) {
    // Setting an id again replaces its earlier duration.
    mDurations[id] = seconds;
    return *this;
}

AnimDouble& AnimDouble::none(int id) {
    mDurations.erase(id);
    return *this;
}

plat::AnimationPtr AnimDouble::answer(const plat::AnimRequest& r) {
    // Logged before the lookup, so requests answered with nullptr are recorded too.
    mCalls.push_back({r.async, r.group, r.id, r.direction, r.count, r.further});
    auto it = mDurations.find(r.id);
    if (it == mDurations.end()) return nullptr;
    auto texture = std::make_shared<plat::Texture>();
    texture->name = "anim_double/" + std::to_string(r.id);
    texture->width = texture->height = 8;
    std::vector<plat::SpriteFramePtr> frames;
    for (int i = 0; i < kFrames; ++i) {
        auto f = plat::SpriteFrame::fromTexture(texture);
        f->name = std::to_string(r.id) + "_" + std::to_string(r.direction) + "_" + std::to_string(i);
        frames.push_back(f);
    }
    return plat::Animation::create(frames, it->second / kFrames);
}

}  // namespace test
