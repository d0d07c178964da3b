// The game scene's side of the local test server: the script-channel requests the scene
// sends on entering (the offline check is answered "stop", the boss drop list from a
// small table, every other path accepted silently), and the scenario pushes given on
// the command line, sent with the answer to the account's red-point request (the game
// scene sends it once its panel manager and dialogs exist).
#pragma once

#include <string>

#include "tools/devserver/feature.h"

namespace devserver {

// Most scenario pushes kept (the command line is the only source; the screenshot run gives every
// picture its own pushes, so this is room for many screens).
inline constexpr size_t kMaxScenarioPushes = 1024;
// Longest JSON body of a scenario push.
inline constexpr size_t kMaxPushBytes = 4096;

// "--push ACCOUNT:TYPE:JSON": when that account's game scene asks for its red points, the
// server sends the script-channel push TYPE with the JSON text. False for a malformed or surplus entry.
bool addScenarioPush(const std::string& arg);
void clearScenarioPushes();

// "--drop ACCOUNT:SECONDS": that long after the account entered the game its connection
// is closed, once per run. False for a malformed or surplus entry.
bool addScenarioDrop(const std::string& arg);
// Asked by the connection loop on every pump: true once, when the session's drop is due.
bool dropDue(const Session& session, double nowMs);
inline constexpr size_t kMaxScenarioDrops = 32;

std::unique_ptr<Feature> makeGameSceneFeature();

}  // namespace devserver
