// The game scene's frame loop, its exit, and the scene-level events it answers itself:
// panel-data pushes, the low-HP warning, buff icon flights, task tips and animation,
// the fly and NPC-talk buttons, the collect progress bar and the main HUD's visibility.
#pragma once

#include <optional>
#include <string>

#include "platform/core/node.h"
#include "src/app/bus/event_bus.h"

namespace app::scene_game {

void onFrame();
void onExit(const plat::NodePtr& scene);
void subscribeFrameEvents(EventProxy& proxy);

// Buff id -> icon name ("status_exp"), or nothing for a buff without an icon.
std::optional<std::string> buffIconName(int buffId);
// The icon file of a buff flight: "picicon/<name>.png", or "_<level>" before ".png".
std::optional<std::string> buffIconFile(int buffId, const plat::Value& level);
// A server-given image name is a plain file name (no folders, no "..", no control
// characters, bounded); the tips image of that name, or nothing.
std::optional<std::string> taskTipsFile(const plat::Value& tips);

// Most buff icon cells in flight at once; further buffs fly no icon.
inline constexpr size_t kMaxBuffCells = 16;
// Seconds of the offline-idling countdown before the return to character selection.
inline constexpr int kOfflineSeconds = 60;

// Talk to an NPC (the dialogue request); nothing until the script channel's request lands.
void npcTalk(int npcId, const std::string& param);

}  // namespace app::scene_game
