// The soul page of the boss picture collection: the soul level figure, its bar of soul
// value, the bonus figures of the level, the soul fire, level-up with its burst, and the
// buttons to the recycle and buy dialogs.
#pragma once

#include <vector>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/ui/screen_registry.h"

namespace app {
class PanelBossPictrue;
}

namespace app::bosspic_lianhun {

inline constexpr int kFireEffect = 6550000, kUpEffect = 50022;
inline constexpr unsigned kFireTimes = 10000;
inline constexpr float kFireX = 246, kFireY = 310, kUpX = 300, kUpY = 400, kLevelX = 350, kLevelY = 503;
inline constexpr char kLevelFont[] = "fonts/lianHunNum.png";
inline constexpr int kGlyphW = 20, kGlyphH = 25;

std::vector<WidgetNeed> widgets();
// Builds the page on first use (later only shows it), asks for the soul data and answers
// the page.
plat::WidgetPtr init(PanelBossPictrue& screen);
void update(PanelBossPictrue& screen, const plat::Value& data);
// The two help tables: heading, then the lines.
plat::Value soulHelp();
plat::Value recycleHelp();

}  // namespace app::bosspic_lianhun
