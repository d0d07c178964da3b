// The world messages the layer reads, as records, with one reader and one writer per
// kind. The readers are the layer's; the writers serve the fake servers, the local test
// server and the fuzz seeds, so both sides share one field order. A reader answers
// nullopt for a short message or a field out of range; the reason goes to `why`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/value.h"
#include "platform/net/byte_array.h"

namespace plat::wmsg {

// Longest entity name kept; longer ones are cut at a character boundary.
inline constexpr size_t kMaxName = 96;
// Attribute values in enter and change messages: u8 index, u8 tag, then the value
// (tag 0: i32, 1: double, 2: string).
using Attr = std::pair<int, Value>;

struct GhostEnter {  // cNotifyGhostEnter: uint id, short kind, string name, short x, short y, byte dir, attrs
    uint32_t id = 0;
    int kind = 0;
    std::string name;
    int x = 0, y = 0, dir = 0;
    std::vector<Attr> attrs;
};
struct GhostLeave { uint32_t id = 0; };  // cNotifyGhostLeave: uint id
struct GhostStep {  // cNotifyGhostStep: uint id, byte mode (1 walk, 2 run), short from x, from y, to x, to y
    uint32_t id = 0;
    int mode = 1;
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
};
struct GhostTurn { uint32_t id = 0; int dir = 0; };  // cNotifyGhostTurn: uint id, byte dir
struct GhostAction {  // cNotifyGhostAction: uint id, byte action (1 attack, 2 cast), int skill, byte dir, uint target
    uint32_t id = 0;
    int action = 1;
    int skill = 0;
    int dir = 0;
    uint32_t target = 0;
};
struct GhostDie { uint32_t id = 0; uint32_t killer = 0; };  // cNotifyGhostDie: uint id, uint killer
struct GhostAttr { uint32_t id = 0; std::vector<Attr> attrs; };  // cNotifyGhostAttr: uint id, attrs
struct GroundItem {  // cNotifyGroundItem: uint id, int item type, string name, short x, short y, uint owner
    uint32_t id = 0;
    int itemType = 0;
    std::string name;
    int x = 0, y = 0;
    uint32_t owner = 0;
};
struct BuffDef {  // cNotifyBuffDef: int id, string name, icon, desp, int type, ui, uisort, timemax
    int id = 0;
    std::string name, icon, desp;
    int type = 0, ui = 0, uisort = 0, timemax = 0;
};
struct GhostStatus { uint32_t id = 0; int statusid = 0, dura = 0, param = 0; };  // cNotifyGhostStatus
struct WalkStep { int mode = 1, dir = 0, fromX = 0, fromY = 0; };  // cReqWalkStep: byte mode, byte dir, short x, short y
struct WalkStepResult { int result = 0, x = 0, y = 0, dir = 0; };  // cResWalkStep: byte result (0 done, 1 refused), short x, y, byte dir

// Forwarded kinds the layer reads as well.
struct MapOption { std::string mapId; int flags[7] = {}; };  // string map id, 7 bytes
struct MapConn {  // string map id, dest id, dest name, int from x, from y, arrival x, arrival y, size
    std::string mapId, destMapId, destName;
    int fromX = 0, fromY = 0, desX = 0, desY = 0, size = 0;
};
struct HPMPChange { uint32_t id = 0; int hp = 0, mp = 0, maxhp = 0, maxmp = 0; };
struct Injury {  // uint id, int hp, int power, int change, int delay, uint attacker, int flags, int power change
    uint32_t id = 0;
    int hp = 0, power = 0, change = 0, delay = 0;
    uint32_t attacker = 0;
    int flags = 0, powerChange = 0;
};
struct ForceMove { uint32_t id = 0; int x = 0, y = 0, dir = 0; };  // uint id, short x, short y, byte dir
struct AvatarChange {  // uint id, int cloth, weapon, mount, string name, partner, int wing, fabao, fashion, zslevel, bemonster, byte low
    uint32_t id = 0;
    int cloth = 0, weapon = 0, mount = 0;
    std::string name, partner;
    int wing = 0, fabao = 0, fashion = 0, zslevel = 0, bemonster = 0, low = 0;
};
struct PowerChange { uint32_t id = 0; int power = 0, maxPower = 0; };  // int id, int power, int max power

// Readers take the buffer positioned after the message id.
std::optional<GhostEnter> readGhostEnter(ByteArray& b, std::string* why = nullptr);
std::optional<GhostLeave> readGhostLeave(ByteArray& b, std::string* why = nullptr);
std::optional<GhostStep> readGhostStep(ByteArray& b, std::string* why = nullptr);
std::optional<GhostTurn> readGhostTurn(ByteArray& b, std::string* why = nullptr);
std::optional<GhostAction> readGhostAction(ByteArray& b, std::string* why = nullptr);
std::optional<GhostDie> readGhostDie(ByteArray& b, std::string* why = nullptr);
std::optional<GhostAttr> readGhostAttr(ByteArray& b, std::string* why = nullptr);
std::optional<GroundItem> readGroundItem(ByteArray& b, std::string* why = nullptr);
std::optional<BuffDef> readBuffDef(ByteArray& b, std::string* why = nullptr);
std::optional<GhostStatus> readGhostStatus(ByteArray& b, std::string* why = nullptr);
std::optional<WalkStep> readWalkStep(ByteArray& b, std::string* why = nullptr);
std::optional<WalkStepResult> readWalkStepResult(ByteArray& b, std::string* why = nullptr);
std::optional<MapOption> readMapOption(ByteArray& b, std::string* why = nullptr);
std::optional<MapConn> readMapConn(ByteArray& b, std::string* why = nullptr);
std::optional<HPMPChange> readHPMPChange(ByteArray& b, std::string* why = nullptr);
std::optional<Injury> readInjury(ByteArray& b, std::string* why = nullptr);
std::optional<ForceMove> readForceMove(ByteArray& b, std::string* why = nullptr);
std::optional<AvatarChange> readAvatarChange(ByteArray& b, std::string* why = nullptr);
std::optional<PowerChange> readPowerChange(ByteArray& b, std::string* why = nullptr);

// Writers append the message id and the fields.
ByteArray write(const GhostEnter& m);
ByteArray write(const GhostLeave& m);
ByteArray write(const GhostStep& m);
ByteArray write(const GhostTurn& m);
ByteArray write(const GhostAction& m);
ByteArray write(const GhostDie& m);
ByteArray write(const GhostAttr& m);
ByteArray write(const GroundItem& m);
ByteArray write(const BuffDef& m);
ByteArray write(const GhostStatus& m);
ByteArray write(const WalkStep& m);
ByteArray write(const WalkStepResult& m);
ByteArray write(const MapOption& m);
ByteArray write(const MapConn& m);
ByteArray write(const HPMPChange& m);
ByteArray write(const Injury& m);
ByteArray write(const ForceMove& m);
ByteArray write(const AvatarChange& m);
ByteArray write(const PowerChange& m);
// The map-enter message with the fields the layer reads (the unused ints are 0).
ByteArray writeMapEnter(const std::string& mapId, const std::string& mapFile, const std::string& mapName,
                        int miniMapId = 0, int wanderFight = 0);

// Cuts a name to kMaxName bytes at a character boundary.
std::string capName(std::string name);

}  // namespace plat::wmsg
