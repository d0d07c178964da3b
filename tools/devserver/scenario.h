// A prepared state for one account, read from a scenario file of
// tools/devserver/scenarios/ (JSON): each role, where it stands, what it wears and
// carries, its money, VIP level, guild and rebirth level, and the messages the server
// sends once the role is on its map. Screenshots and end-to-end tests start from one
// instead of playing up to it.
//   {"role": {"name": "...", "job": 100, "gender": 200, "level": 1, "hp": 80, "vip": 3,
//             "rebirth": 1, "guild": "龙腾", "title": 200},
//    "map": "v002", "x": 5, "y": 5,
//    "worn": [{"pos": -2, "type": 10002, "strengthen": 7, "zlevel": 2}],
//    "items": [{"type": 20001001, "count": 3, "bound": 1}],
//    "money": {"100": 5000, "102": 300},
//    "after_enter": [{"kind": "cNotifyExpChange", "fields": [{"double": 10}, {"double": 100}, {"int": 0}]}],
//    "lottery_depot": 160}
// Several roles of one account: {"roles": [{...}, {...}]}, each entry of the form above.
// Field tags: byte, short, int, uint, double, string. Anything else is refused with the
// field's path ("roles[1].worn[0].strengthen: ...").
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/byte_array.h"
#include "tools/devserver/world.h"

namespace devserver {

// A bag cell or a worn piece; `pos` is the worn position (negative) of a worn piece.
struct ScenarioItem {
    int pos = 0, type = 0, count = 1, strengthen = 0, zlevel = 0;
    int bound = 0;  // 1: a bag item carries the bind bit
};

// The money kinds a scenario names, by their codes.
enum MoneyKind : int { kGold = 100, kGoldBind = 101, kDiamonds = 102, kDiamondsBind = 103 };

// One role's prepared state.
struct Scenario {
    static constexpr size_t kMaxMessages = 64, kMaxItems = 64, kMaxFileBytes = 256 * 1024;
    static constexpr int kMaxItemLevel = 30, kMaxVip = 20, kMaxRebirth = 30;
    Role role;
    int hp = 0;  // the role's HP at its first enter; 0: full
    std::string map;  // "" keeps the world's default
    int x = -1, y = -1;
    // A named bag or worn set replaces the server's default one whole; nullopt keeps it.
    std::optional<std::vector<ScenarioItem>> bag, worn;
    std::map<int, long long> money;  // kind code -> amount, the kinds named only
    int vip = 0, rebirth = 0;
    std::string guild;  // "" outside a guild
    int title = 0;      // the guild title code (102 member .. 1000 leader) when in a guild
    std::vector<plat::ByteArray> afterEnter;  // whole payloads, id first
    int lotteryDepot = 0;  // treasure-depot cells filled with prizes, from position 3000
    int smsdPast = 0;  // 1: the mystery shop's refresh moment lies in the past and stays there
};

// The roles of one scenario file, in order (one to World::kMaxRolesPerAccount).
using ScenarioRoles = std::vector<Scenario>;

// Reads a scenario from JSON text; nullopt with the field and the reason for anything
// malformed.
std::optional<ScenarioRoles> parseScenario(const std::string& text, std::string* error = nullptr);
// Reads `dir`/NAME.json; NAME may hold letters, digits, '_' and '-' only. An error names
// the file.
std::optional<ScenarioRoles> loadScenario(const std::string& dir, const std::string& name, std::string* error = nullptr);

}  // namespace devserver
