// Offline idling and experience refining on the local test server: per role three idling
// maps, the selected one, whether idling runs and since when, the record it earned (from
// the server's own time, never from what the client sends), a shop of four rows and the
// refining activity. It answers the game scene's "check" (for the offline scenario the
// screen's open push), the idling screen's script and the refining screen's words.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/devserver/feature.h"

namespace devserver {

namespace offline {
inline constexpr const char* kScenarioAccount = "scenario_offline";
// The screenshots' accounts ("shot_offline_...") are prepared like the scenario's.
inline constexpr const char* kShotPrefix = "shot_offline";
bool preparedAccount(const std::string& account);
inline constexpr int kExpBuff = 40101;          // "双倍经验", type 401
inline constexpr double kBuffSeconds = 600;
inline constexpr int kRefinesADay = 3;
inline constexpr double kActivityMs = 26.0 * 3600 * 1000;
}  // namespace offline

std::unique_ptr<Feature> makeOfflineFeature(const std::vector<std::unique_ptr<Feature>>& before);

}  // namespace devserver
