// The tutorial guide layer of the game scene: plays the levels of the guide table, points
// at each step's widget with a bobbing arrow (optionally a bubble and a dimming mask with a
// hole over the target) and moves on when the player taps the target. It also hosts the
// gesture guide. The game scene adds it at z-order 200 and refreshes it every tenth frame.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>

#include "platform/core/node.h"
#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/hud/guide_table.h"

namespace app::LayerGuide {

// Builds the layer over the guide table, resets the guide state and subscribes through a
// proxy the layer owns.
plat::NodePtr init();
// The same over another table of levels (the table must outlive the layer).
plat::NodePtr initWithTable(const std::map<int, guide::GuideLevel>& table);
// Keeps the arrow, bubble and mask on the target, or searches for the target again.
void updateGuidePosition();

// Event handlers (also callable directly).
void handleGuideArray(const plat::Value& event);
void handleStopGuide(const plat::Value& event);
void handlePanelDictUpdate(const plat::Value& event);
void handlePanelOpen(const plat::Value& event);
void handleGuideStart(int lv);
void handleGuideEnded();

// Most levels a start request may hold; the rest is dropped with a log line.
inline constexpr size_t kMaxQueuedLevels = 32;

// State, for the frame loop's callers and tests.
struct Snapshot {
    std::optional<int> level;
    std::optional<size_t> step;  // 0-based index into the level
    bool hasTarget = false;
    std::optional<std::string> waitingScreen;
    bool forced = false;
    std::deque<int> queue;
};
Snapshot snapshot();
plat::WidgetPtr layer();
// The parts (null until first made).
plat::NodePtr arrowHolder();
plat::NodePtr arrowImage();
plat::NodePtr bubble();
plat::NodePtr mask();

}  // namespace app::LayerGuide
