// The animation manager's stand-in for tests: effect ids with a duration give an
// animation of that length (a few blank frames), every other id gives none, and each
// call is recorded with its arguments. Installed while the double lives.
#pragma once

#include <map>
#include <vector>

#include "platform/native/anim_manager.h"

namespace test {

class AnimDouble {
public:
    struct Call {
        bool async = false;  // getPlistAnimateAsync
        int group = 0, id = 0, direction = 0, count = 0;
        std::vector<double> further;
    };
    static constexpr int kFrames = 4;

    AnimDouble();
    ~AnimDouble();
    AnimDouble(const AnimDouble&) = delete;
    AnimDouble& operator=(const AnimDouble&) = delete;

    // Effect `id` gives a one-pass animation of `seconds`.
    AnimDouble& effect(int id, float seconds);
    // Effect `id` gives none (as an effect the resource set lacks).
    AnimDouble& none(int id);

    const std::vector<Call>& calls() const { return mCalls; }
    void clearCalls() { mCalls.clear(); }

private:
    plat::AnimationPtr answer(const plat::AnimRequest& request);

    std::map<int, float> mDurations;
    std::vector<Call> mCalls;
};

}  // namespace test
