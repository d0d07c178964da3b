// Character animations outside the world map: an avatar layer's action re-timed to the
// fixed frame timings, a skill effect re-timed from its frame data (with its sound), the
// drawing order of avatar layers per facing, a run-time formula and the tile conversions.
// The sect-duel replay layer of the same module (below) plays a server-decided duel with
// them; nothing in the client creates it unless a duel event arrives (the server's
// "menpaiBattle" push).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/action.h"
#include "platform/core/geometry.h"
#include "platform/core/node.h"
#include "platform/core/value.h"

namespace app {
class ScreenRegistry;
}

namespace app::LayerBattle {

// Action ids.
namespace STATE {
inline constexpr int IDLE = 0, STAND = 0, WALK = 1, RUN = 2, PREPARE = 3, ATTACK = 4, SKILL = 5, INJURY = 6,
                     DIE = 7, DAZUO = 8, CAIKUANG = 9, MDIE = 10, MWALK = 11, MJUMP = 12, MRUN = 13;
}

inline constexpr float kTick = 1.0f / 30;  // seconds per delay unit

// Ticks each frame of actions 0 to 7 is shown, ten slots; 0 = frame not used.
const std::array<std::array<int, 10>, 8>& actionTimes();
// Avatar layers lowest first, per facing 0 to 7 (callers mirror 5 to 7 first).
const std::array<std::array<const char*, 5>, 8>& zorderTable();
// The layer's z-order 1 to 5 for the facing; 0 for an unknown layer.
int zorderOf(const std::string& layer, int dir);
// The folder the failure line names for an animation kind ("cloth/", ...), "" for others.
const char* kindFolder(int kind);

// An avatar layer's action animation re-timed by the timing table (kind 0 clothes and
// shadows, 1 weapon, 3 wing; direction 0 to 4), played once. Every argument is required:
// a missing one is logged ("effectType is nil", ...) and gives nothing. Actions 8 to 13
// have no timing row and play the resource's frames one tick each.
plat::FiniteActionPtr getActionAnimate(std::optional<int> effectType, std::optional<int> effectResId,
                                       std::optional<int> state, std::optional<int> dir);
// A skill effect re-timed from its frame data and run with its sound, or nothing.
plat::FiniteActionPtr newSkillAnimateWithFrameData(int effectResId, int dir);
// The frames of a skill effect: runs of equal ticks become one frame of that many units;
// empty ticks before the first image are the hidden lead-in (in ticks). Empty ticks after
// the first image keep the image before them on screen (they lengthen its frame), since
// one lead-in cannot hide a gap. Image indexes at or beyond `imageCount` are skipped.
struct FramePlan {
    int leadInTicks = 0;
    std::vector<std::pair<int, int>> frames;  // (0-based image, units)
};
FramePlan planSkillFrames(const std::vector<int>& rate, size_t imageCount);

// Seconds of a run between two pixel points: two tiles (66 by 44) in 16 ticks per axis.
double moveTime(plat::Vec2 from, plat::Vec2 to);
plat::Vec2 logicPosToPixesPos(int x, int y);
std::pair<int, int> pixesPosToLogicPos(float x, float y);

// Console aid: "--key--", the keys whose value equals `value`, "--value--", the value.
std::vector<std::string> printKey(const plat::Value& table, const plat::Value& value);

// ---- The sect-duel replay layer ----

// Longest command list of one fighter that is played; the rest is dropped, so a hostile
// duel event cannot keep the layer busy without end.
inline constexpr size_t kMaxCommands = 200;
inline constexpr size_t kCards = 5;
// Its z-order in the game scene: above the panel manager (50) and its prompt (51), below
// the voice layer (100), so the HUD and open screens stay under the arena.
inline constexpr int kLayerZ = 60;

// The HUD parts the duel hides, reached on the game scene (which lies above this folder).
struct SceneParts {
    std::function<plat::NodePtr()> leftTop, rightTop, leftCentre;
};
SceneParts& sceneParts();
template <class Scene>
void installSceneParts(Scene& scene) {
    sceneParts() = {[&scene] { return scene.m_ltPartUI; }, [&scene] { return scene.m_rtPartUI; },
                    [&scene] { return scene.m_lcPartUI; }};
}

// The hidden replay layer; it listens to EVENT_MENPAI_BATTLE and EVENT_CHANGE_MAP.
plat::NodePtr init();
// What the game scene installs: one listener that creates the layer on the first duel
// event with `visible` true.
void installCreator(const plat::NodePtr& scene);
void showBattle(const plat::Value& event);
void showResult(const plat::Value& data = {});
void exitBattle(bool byExitButton = false);
// The current replay layer, or null.
plat::NodePtr layer();

void registerScreens(ScreenRegistry& screens);

}  // namespace app::LayerBattle
