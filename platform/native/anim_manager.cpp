#include "platform/native/anim_manager.h"

#include <nlohmann/json.hpp>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/core/file_utils.h"

namespace plat {

namespace {
constexpr int kMaxFrames = 1000;  // a sheet never holds more per direction; bounds the scan
}

AnimManager& AnimManager::instance() {
    // Never destroyed: nodes and hooks may still reach it while the process exits.
    static AnimManager& m = *new AnimManager;
    return m;
}

std::string AnimManager::sheetName(int group, int id) {
    return "anim/" + std::to_string(group) + "/" + std::to_string(id);
}

AnimationPtr AnimManager::build(int group, int id, int direction, int count) {
    // The count belongs to the key, so asking for 0 and for 8 frames of an eight-frame direction
    // makes two entries.
    auto key = std::make_tuple(group, id, direction, count);
    if (auto it = mCache.find(key); it != mCache.end()) return it->second;
    std::string sheet = sheetName(group, id);
    auto& frames = SpriteFrameCache::instance();
    if (!frames.addSpriteFramesWithFile(sheet + ".atlas", sheet + ".png")) return nullptr;
    // The frame list is parsed for its delay once per sheet, and its directions share the result.
    if (!mDelays.count(sheet)) {
        float delay = 0.1f;
        auto path = TextureCache::instance().resolve(sheet + ".atlas");
        // An unresolved path gives an empty text, which parses to a discarded value without
        // throwing, and the default delay stands.
        auto doc = nlohmann::json::parse(path ? FileUtils::readFile(*path) : std::string(), nullptr, false);
        if (doc.is_object() && doc.contains("delay") && doc["delay"].is_number() && doc["delay"].get<float>() > 0)
            delay = doc["delay"].get<float>();
        mDelays[sheet] = delay;
    }
    auto anim = std::make_shared<Animation>();
    anim->setDelayPerUnit(mDelays[sheet]);
    // 5 gives 5, 5000 is cut to 1000, and zero or a negative count scans up to 1000.
    int limit = count > 0 ? std::min(count, kMaxFrames) : kMaxFrames;
    for (int i = 0; i < limit; ++i) {
        auto f = frames.getSpriteFrameByName(std::to_string(id) + "_" + std::to_string(direction) + "_" +
                                             std::to_string(i));
        // The first gap ends the animation: with indices 0, 1 and 3 present, two frames are
        // played.
        if (!f) break;
        anim->addSpriteFrame(f);
    }
    // Failures are not cached, so a later request tries again.
    if (anim->getFrames().empty()) return nullptr;
    mCache[key] = anim;
    return anim;
}

AnimationPtr AnimManager::find(const AnimRequest& r) {
    // A null from the source is final and does not fall back on the sheets.
    return mSource ? mSource(r) : build(r.group, r.id, r.direction, r.count);
}

std::shared_ptr<Animate> AnimManager::getPlistAnimate(int group, int id, int direction, int count) {
    return getPlistAnimate(group, id, direction, count, {});
}

std::shared_ptr<Animate> AnimManager::getPlistAnimate(int group, int id, int direction, int count,
                                                      std::vector<double> further) {
    auto anim = find({group, id, direction, count, std::move(further)});
    return anim ? Animate::create(anim) : nullptr;
}

bool AnimManager::getPlistAnimateAsync(const SpritePtr& sprite, int group, int id, int direction, int count) {
    return getPlistAnimateAsync(sprite, group, id, direction, count, {});
}

bool AnimManager::getPlistAnimateAsync(const SpritePtr& sprite, int group, int id, int direction, int count,
                                       std::vector<double> further) {
    if (!sprite) return false;
    AnimRequest request{group, id, direction, count, std::move(further), true};
    // A stand-in answers at once; the sheets are looked for now and read a frame later.
    AnimationPtr given;
    // Without a source this checks just that the frame list can be resolved. Building may still
    // fail in the next frame, so a true result does not promise that something plays.
    bool found = mSource ? bool(given = mSource(request)) : bool(TextureCache::instance().resolve(sheetName(group, id) + ".atlas"));
    if (!found) {
        // The drawer shows a stand-in of the effect instead of nothing.
        sprite->setProp("missingEffect", Value(sheetName(group, id)));
        return false;
    }
    // The queued call must not keep the sprite alive; if the sprite is gone by then, nothing is
    // built.
    std::weak_ptr<Sprite> weak = sprite;
    Director::instance().getScheduler().performInNextFrame(
        [this, weak, given, request] {
            auto s = weak.lock();
            if (!s) return;
            AnimationPtr anim = given ? given : build(request.group, request.id, request.direction, request.count);
            if (anim) s->runAction(RepeatForever::create(Animate::create(anim)));
        },
        sprite->ref());
    return true;
}

void AnimManager::remAllAnimate() {
    // Must run before mDelays is cleared, since its keys name the loaded sheets. A sheet is
    // entered there before its frames are gathered, so one whose direction turned out empty is
    // released too.
    for (auto& [sheet, delay] : mDelays) SpriteFrameCache::instance().removeSpriteFramesFromFile(sheet + ".atlas");
    mCache.clear();
    mDelays.clear();
}

}  // namespace plat
