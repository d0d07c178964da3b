// Numbered frame animations of avatar groups. Resource `id` of group `g` is the sheet
// "anim/<g>/<id>" (frame list "anim/<g>/<id>.atlas", image "anim/<g>/<id>.png"); its
// frames are named "<id>_<direction>_<index>" with index from 0, and the frame list may
// carry "delay" (seconds per frame, default 0.1). `count` is how many frames of that
// direction to play (0: all of them).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ui/animate.h"
#include "platform/ui/sprite.h"

namespace plat {

// One call's arguments: group, id, direction, count and the further numbers a caller
// passes through (their meaning is the resource set's; the sheets read none of them).
struct AnimRequest {
    int group = 0, id = 0, direction = 0, count = 0;
    std::vector<double> further;
    bool async = false;  // asked by getPlistAnimateAsync
};

class AnimManager {
public:
    static AnimManager& instance();
    // A one-pass frame animation, or null when the resource or its frames do not exist.
    std::shared_ptr<Animate> getPlistAnimate(int group, int id, int direction, int count);
    std::shared_ptr<Animate> getPlistAnimate(int group, int id, int direction, int count, std::vector<double> further);
    // Loads the resource in the background, then plays it repeated without end on the
    // sprite while the sprite exists. False when the resource does not exist.
    bool getPlistAnimateAsync(const SpritePtr& sprite, int group, int id, int direction, int count);
    bool getPlistAnimateAsync(const SpritePtr& sprite, int group, int id, int direction, int count,
                              std::vector<double> further);
    // A stand-in for the resource set (a test's): it answers every request, with an
    // animation or null, instead of the sheets. Null puts the sheets back.
    using Source = std::function<AnimationPtr(const AnimRequest&)>;
    void setSource(Source source) { mSource = std::move(source); }
    // Drops every cached animation and the frames of their sheets.
    void remAllAnimate();
    size_t cachedCount() const { return mCache.size(); }
    static std::string sheetName(int group, int id);

private:
    AnimationPtr build(int group, int id, int direction, int count);
    AnimationPtr find(const AnimRequest& request);
    std::map<std::tuple<int, int, int, int>, AnimationPtr> mCache;
    std::map<std::string, float> mDelays;
    Source mSource;
};

}  // namespace plat
