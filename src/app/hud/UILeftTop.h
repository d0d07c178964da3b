// The head box, the HUD part in the top-left corner: level, combat power (with its
// rolling counter), the buff grid and its detail card, the attack-mode switch, the
// portrait button, the next-equipment preview, the level-up notice and the HUD-mode slide.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ui/widget.h"
#include "src/app/net/combat.h"
#include "src/app/ui/screen_registry.h"

namespace app::UILeftTop {

// The combat power shown is the server's figure times this factor.
inline constexpr int64_t kFightFactor = 10008;
inline constexpr int kFirstGainTag = 1000;

void init_ui(const plat::WidgetPtr& root);
// The every-tenth-frame poll: sets the ping delay once after each build.
void update();
// The root of the current scene's part, or null.
plat::WidgetPtr root();
// Does nothing: the network client calls it after every map change.
void resetTick();

// Shows n times the display factor as the combat power.
void freshFight(int64_t n);
// The gain label flies in beside the figure, then the counter rolls from all to all + add.
void fightChange(int64_t add, int64_t all);
// The figure's text.
std::string fightText();

// The player's shown buffs by `uisort`, and one of them by id.
std::vector<const NetBuff*> getMyBuff();
const NetBuff* getMyBuff(int buffId);

// The frame of the preview's short description for a condition kind, or none (hidden).
std::optional<const char*> previewDespFrame(const std::string& mType);

// The head box's screen rows: the part and the layouts it loads itself.
void registerScreens(ScreenRegistry& screens);

}  // namespace app::UILeftTop
