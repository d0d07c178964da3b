// The target head: the panel at the top centre showing the selected player (portrait,
// HP and MP, name, level) or boss (portrait, HP, name, level, owner line, six drops).
#pragma once

#include "platform/core/value.h"
#include "src/app/bus/event_bus.h"

namespace app::scene_game {

inline constexpr int kTargetHeadZ = 8;
inline constexpr int kDropCells = 6;

// Builds the head from its layout, hidden, at the top centre of the scene.
void buildTargetHead();
// The bars of the shown entity, when it was hurt since the last refresh.
void refreshTargetHead();
// The drop cells of the boss box from a "showBossDropItems" reply.
void showBossDropItems(const plat::Value& data);
void subscribeHeadEvents(EventProxy& proxy);
// The portrait frame of a job and gender.
std::string headFrameOf(int job, int gender);

}  // namespace app::scene_game
