/*
 * Turns animations from the AnimManager into one-shot actions timed in ticks of 1/30 s.
 * getActionAnimate takes frame lengths from a fixed table, while newSkillAnimateWithFrameData
 * takes them from per-effect data that planSkillFrames first condenses into runs. When they
 * re-time, both fill a fresh animation and hand it to onceAtTick. The remaining functions are
 * small lookups and conversions that keep no state here.
 */
#include "src/app/hud/LayerBattle.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/actions.h"
#include "platform/core/log.h"
#include "platform/native/anim_manager.h"
#include "platform/native/net_cc.h"
#include "platform/ui/animate.h"
#include "src/app/hud/skillFrameRate.h"
#include "src/app/play_audio.h"
#include "src/app/ui/safe_format.h"

namespace app::LayerBattle {

// A row is an action and a column a frame index, so a row's sum is the action's length: row 4
// gives 2+2+2+2+1+2 = 11 ticks, about 0.37 s, when the resource has all six frames.
const std::array<std::array<int, 10>, 8>& actionTimes() {
    static const std::array<std::array<int, 10>, 8> t = {{
        {12, 12, 12, 12, 0, 0, 0, 0, 0, 0},
        {2, 2, 2, 2, 2, 2, 2, 2, 0, 0},
        {2, 2, 2, 2, 2, 2, 2, 2, 0, 0},
        {1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {2, 2, 2, 2, 1, 2, 0, 0, 0, 0},
        {2, 2, 2, 2, 3, 4, 2, 0, 0, 0},
        {2, 2, 0, 0, 0, 0, 0, 0, 0, 0},
        {2, 2, 2, 2, 0, 0, 0, 0, 0, 0},
    }};
    return t;
}

const std::array<std::array<const char*, 5>, 8>& zorderTable() {
    static const std::array<std::array<const char*, 5>, 8> t = {{
        {"shadow", "weapon", "cloth", "wing", "skill"},
        {"shadow", "cloth", "weapon", "wing", "skill"},
        {"shadow", "cloth", "weapon", "wing", "skill"},
        {"shadow", "wing", "cloth", "weapon", "skill"},
        {"shadow", "wing", "cloth", "weapon", "skill"},
        {"shadow", "wing", "cloth", "weapon", "skill"},
        {"shadow", "cloth", "weapon", "wing", "skill"},
        {"shadow", "cloth", "weapon", "wing", "skill"},
    }};
    return t;
}

// The z-order is the position in the facing's row plus one: "weapon" is 2 for facing 0 and 4 for
// facing 3. A facing outside 0 to 7 also gives 0, which keeps the table index in range.
int zorderOf(const std::string& layer, int dir) {
    if (dir < 0 || dir > 7) return 0;
    const auto& row = zorderTable()[size_t(dir)];
    for (size_t i = 0; i < row.size(); ++i)
        if (layer == row[i]) return int(i) + 1;
    return 0;
}

const char* kindFolder(int kind) {
    static const char* folders[] = {"cloth/", "weapon/", "mount/", "wing/", "effect/", "fashion/", "fabao/"};
    return kind >= 0 && kind < 7 ? folders[kind] : "";
}

namespace {

// Null when the action is not an Animate; the callers then use the action without re-timing it.
plat::AnimationPtr animationOf(const plat::FiniteActionPtr& action) {
    auto* animate = dynamic_cast<plat::Animate*>(action.get());
    return animate ? animate->getAnimation() : nullptr;
}

// Writes to the animation it is given, so pass one built for the purpose, not the manager's. A
// frame of 3 units then lasts 3/30 = 0.1 s.
std::shared_ptr<plat::Animate> onceAtTick(plat::AnimationPtr anim) {
    anim->setDelayPerUnit(kTick);
    anim->setLoops(1);
    return plat::Animate::create(std::move(anim));
}

}  // namespace

plat::FiniteActionPtr getActionAnimate(std::optional<int> effectType, std::optional<int> effectResId,
                                       std::optional<int> state, std::optional<int> dir) {
    const std::pair<bool, const char*> required[] = {{effectType.has_value(), "effectType is nil"},
                                                     {effectResId.has_value(), "effectResId is nil"},
                                                     {state.has_value(), "state is nil"},
                                                     {dir.has_value(), "dir is nil"}};
    for (const auto& [present, message] : required)
        if (!present) {
            plat::log::error(message);
            return nullptr;
        }
    plat::FiniteActionPtr got = plat::AnimManager::instance().getPlistAnimate(*effectType, *effectResId, *dir, 0);
    if (!got) {
        plat::log::info(std::string("getActionAnimate failure---") + kindFolder(*effectType) + " " +
                        std::to_string(*effectResId) + " " + std::to_string(*state) + " " + std::to_string(*dir));
        return nullptr;
    }
    auto source = animationOf(got);
    if (!source) return got;
    // A new animation: the manager's is cached and shared.
    auto anim = std::make_shared<plat::Animation>();
    const auto& frames = source->getFrames();
    if (*state >= 0 && *state < 8) {
        const auto& row = actionTimes()[size_t(*state)];
        // Slot and frame share an index. Slots past the end of the resource are ignored, so ATTACK
        // with a four-frame resource lasts 8 ticks, not 11.
        for (size_t slot = 0; slot < row.size(); ++slot)
            if (row[slot] > 0 && slot < frames.size()) anim->addSpriteFrame(frames[slot].frame, float(row[slot]));
    } else {
        for (const auto& f : frames) anim->addSpriteFrame(f.frame, 1);
    }
    if (anim->getFrames().empty()) return nullptr;
    return onceAtTick(std::move(anim));
}

// Reads rate[1] as the number of ticks and the entries from index 2 on as the image of each tick,
// negative for none. With 2 images, the entries -1, 0, 0, -1, 1, 1 give a lead-in of 1 and the
// frames {0, 3} and {1, 2}.
FramePlan planSkillFrames(const std::vector<int>& rate, size_t imageCount) {
    FramePlan plan;
    if (rate.size() < 2) return plan;
    const int n = std::max(0, rate[1]);
    const size_t last = std::min(rate.size(), size_t(n) + 2);
    bool seenImage = false;
    for (size_t i = 2; i < last; ++i) {
        const int image = rate[i];
        if (image < 0) {
            if (!seenImage) ++plan.leadInTicks;
            else if (!plan.frames.empty()) ++plan.frames.back().second;
            continue;
        }
        seenImage = true;
        if (size_t(image) >= imageCount) {
            plat::log::info("skillframe is nil " + std::to_string(image));
            continue;
        }
        // Checking the previous entry too makes an image that returns after a gap a frame of its
        // own: 0, -1, 0 becomes {0, 2}, {0, 1}, with the same total time.
        if (!plan.frames.empty() && plan.frames.back().first == image && rate[i - 1] == image) ++plan.frames.back().second;
        else plan.frames.push_back({image, 1});
    }
    return plan;
}

// Without frame data the manager's action keeps its own timing; without a picture the sound alone
// is returned, and null when there is neither.
plat::FiniteActionPtr newSkillAnimateWithFrameData(int effectResId, int dir) {
    const auto rate = skillFrameRate::getRate(effectResId);
    const auto [soundId, soundTick] = skillFrameRate::getSkillSound(effectResId);
    plat::FiniteActionPtr effect = plat::AnimManager::instance().getPlistAnimate(4, effectResId, dir, 0);
    if (effect && rate) {
        if (auto source = animationOf(effect)) {
            const FramePlan plan = planSkillFrames(*rate, source->getFrames().size());
            auto anim = std::make_shared<plat::Animation>();
            for (const auto& [image, units] : plan.frames)
                anim->addSpriteFrame(source->getFrames()[size_t(image)].frame, float(units));
            effect = onceAtTick(std::move(anim));
            // The sprite is hidden before the wait, so nothing shows during the lead-in: 3 ticks
            // are 0.1 s.
            if (plan.leadInTicks > 0)
                effect = plat::Sequence::create({plat::Hide::create(), plat::DelayTime::create(plan.leadInTicks * kTick),
                                                 plat::Show::create(), effect});
        }
    }
    if (soundId > 0 && soundTick > 0) {
        auto sound = plat::Sequence::create({plat::DelayTime::create(soundTick * kTick), plat::CallFunc::create([id = soundId] {
                                                 if (PlayAudio) PlayAudio->play(safeFormat("sound/%s.mp3", {double(id)}));
                                             })});
        if (!effect) return sound;
        return plat::Spawn::create({sound, effect});
    }
    return effect;
}

// The two axes add up instead of using the diagonal: 132 across and 88 up take 16/30 * (1 + 1),
// about 1.07 s.
double moveTime(plat::Vec2 from, plat::Vec2 to) {
    return 16.0 / 30.0 * (std::fabs(double(from.x) - to.x) / 132.0 + std::fabs(double(from.y) - to.y) / 88.0);
}

plat::Vec2 logicPosToPixesPos(int x, int y) { return plat::NetCC::instance().logicPosToPixesPos(x, y); }

std::pair<int, int> pixesPosToLogicPos(float x, float y) { return plat::NetCC::instance().pixesPosToLogicPos({x, y}); }

std::vector<std::string> printKey(const plat::Value& table, const plat::Value& value) {
    std::vector<std::string> lines{"--key--"};
    if (table.isMap())
        for (const auto& [key, v] : table.asMap())
            if (v == value) lines.push_back(key);
    lines.push_back("--value--");
    lines.push_back(value.toString());
    for (const auto& l : lines) plat::log::info(l);
    return lines;
}

}  // namespace app::LayerBattle
