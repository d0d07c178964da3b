// A prepared state for one account, read from a scenario file of
// tools/devserver/scenarios/ (JSON): the role, where it stands, what it carries and the
// messages the server sends once the role is on its map. Screenshots and end-to-end
// tests start from one instead of playing up to it.
//   {"role": {"name": "...", "job": 100, "gender": 200, "level": 1, "hp": 80},
//    "map": "v002", "x": 5, "y": 5,
//    "items": [{"type": 2001, "count": 1}],
//    "after_enter": [{"kind": "cNotifyExpChange", "fields": [{"double": 10}, {"double": 100}, {"int": 0}]}]}
// Field tags: byte, short, int, uint, double, string.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/net/byte_array.h"
#include "tools/devserver/world.h"

namespace devserver {

struct ScenarioItem {
    int type = 0, count = 1;
};

struct Scenario {
    static constexpr size_t kMaxMessages = 64, kMaxItems = 64, kMaxFileBytes = 256 * 1024;
    Role role;
    int hp = 0;  // the role's HP at its first enter; 0: full
    std::string map;  // "" keeps the world's default
    int x = -1, y = -1;
    std::vector<ScenarioItem> items;
    std::vector<plat::ByteArray> afterEnter;  // whole payloads, id first
};

// Reads a scenario from JSON text; nullopt with the reason for anything malformed.
std::optional<Scenario> parseScenario(const std::string& text, std::string* error = nullptr);
// Reads `dir`/NAME.json; NAME may hold letters, digits, '_' and '-' only.
std::optional<Scenario> loadScenario(const std::string& dir, const std::string& name, std::string* error = nullptr);

}  // namespace devserver
