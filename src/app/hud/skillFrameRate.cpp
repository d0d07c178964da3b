/*
 * Answers lookups of effect timing, sound and preview recipes from two constant maps. Effect data
 * is keyed by resource id and previews by skill id; a preview's effectResId leads back into the
 * effect table. Both maps are built on first use and then shared.
 */
#include "src/app/hud/skillFrameRate.h"

namespace app::skillFrameRate {

namespace {

struct EffectData {
    std::vector<int> rate;
    std::pair<int, int> sound;
};

// Effects of the job skills (resource id = skill id × 100); the follow-up images of the
// multi-part effects are the ids after them.
const std::map<int, EffectData>& table() {
    // In row 10300, 6 images play over 8 ticks: image 0 holds for two ticks, images 1 to 4 take
    // one each and image 5 holds for two. The second number must equal the count of entries after
    // it, since getSkillTime relies on it alone.
    static const std::map<int, EffectData> t = {
        {10300, {{6, 8, 0, 0, 1, 2, 3, 4, 5, 5}, {103, 2}}},
        {10600, {{6, 10, -1, -1, 0, 1, 2, 3, 4, 4, 5, 5}, {106, 3}}},
        {10900, {{5, 8, 0, 1, 1, 2, 2, 3, 4, 4}, {109, 0}}},
        {40500, {{4, 6, 0, 1, 2, 2, 3, 3}, {405, 1}}},
        {40501, {{4, 6, 0, 0, 1, 2, 3, 3}, {0, 0}}},
        {40900, {{4, 8, -1, 0, 1, 1, 2, 2, 3, 3}, {409, 2}}},
        {40901, {{3, 6, 0, 0, 1, 1, 2, 2}, {0, 0}}},
        {41200, {{4, 8, 0, 0, 1, 1, 2, 2, 3, 3}, {412, 1}}},
        {50300, {{4, 6, 0, 1, 1, 2, 3, 3}, {503, 1}}},
        {50301, {{4, 6, -1, 0, 1, 2, 3, 3}, {0, 0}}},
        {50400, {{3, 6, 0, 0, 1, 1, 2, 2}, {504, 1}}},
        {50401, {{3, 4, 0, 1, 2, 2}, {0, 0}}},
        {50402, {{4, 6, 0, 1, 2, 3, 3, 3}, {0, 0}}},
        {50800, {{6, 12, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5}, {508, 2}}},
        {51300, {{5, 10, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4}, {513, 1}}},
        {70000, {{4, 8, 0, 0, 1, 1, 2, 2, 3, 3}, {700, 0}}},
    };
    return t;
}

}  // namespace

std::optional<std::vector<int>> getRate(int effectResId) {
    auto it = table().find(effectResId);
    if (it == table().end()) return std::nullopt;
    return it->second.rate;
}

std::pair<int, int> getSkillSound(int effectResId) {
    auto it = table().find(effectResId);
    // Absence shows in the sound id, not in the tick: {109, 0} is a real sound starting at once.
    return it == table().end() ? std::pair{0, 0} : it->second.sound;
}

double getSkillTime(int effectResId) {
    auto rate = getRate(effectResId);
    // Effect 10300 has 8 ticks, giving 8 / 30.0, about 0.27 seconds; an integer divisor would give
    // 0.
    return rate && rate->size() >= 2 ? (*rate)[1] / 30.0 : 0;
}

const std::map<int, SkillPreview>& skillConfig() {
    static const std::map<int, SkillPreview> c = {
        {103, {4, 10300, false}}, {106, {4, 10600, false}}, {109, {4, 10900, false}}, {405, {5, 40500, true}},
        {409, {5, 40900, true}},  {412, {5, 41200, false}}, {503, {5, 50300, true}},  {504, {5, 50400, true}},
        {508, {5, 50800, false}}, {513, {5, 51300, false}}, {700, {4, 70000, false}},
    };
    return c;
}

}  // namespace app::skillFrameRate
