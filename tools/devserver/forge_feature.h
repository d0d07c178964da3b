// The forge on the local test server ("gui.PanelDuanZao.handlePanelData"): strengthening
// by a small table of costs and chances (a random source seeded per feature, certain with
// the diamond toggle), the fast-buy rows, the level transfer with its checks and costs,
// and the quick refine of a worn slot by a scroll ("gui.PanelXiLian.handlePanelData").
// Items change through the items feature's store; money is the forge's own ledger per
// role, started from the scenario's money, and sent as the money message after a cost.
#pragma once

#include <memory>
#include <vector>

#include "tools/devserver/feature.h"

namespace devserver {

inline constexpr const char kForgeScript[] = "gui.PanelDuanZao.handlePanelData";
inline constexpr const char kRefineScript[] = "gui.PanelXiLian.handlePanelData";
inline constexpr int kForgeStone = 40002001, kForgeStoneHigh = 40002002;

// Goes after the script feature, whose script requests it answers first; it finds the
// items feature among `before` (none: it answers nothing).
std::unique_ptr<Feature> makeForgeFeature(const std::vector<std::unique_ptr<Feature>>& before);

}  // namespace devserver
