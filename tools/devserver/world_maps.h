// The two maps of the local test server's world and what stands on them: the town
// (an NPC, the safe square) and the field (monster spawns, an ore to collect), one link
// tile each way.
// The grids are the sample map files the client draws, read from the resource folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/native/map_grid.h"

namespace devserver {

struct MapLink {
    int fromX, fromY;     // the link tile
    std::string destMap;  // where it leads
    int toX, toY;         // the arrival tile there
};

struct NpcSpawn {
    int id;
    std::string name;
    int x, y;
};

struct MonsterSpawn {
    std::string name;
    int x, y;
    int maxHp;
    int itemType;  // what it drops (0: nothing)
    std::string itemName;
    int collectSeconds = 0;  // above 0: it is collected, not fought, and stands still
};

// The town's NPC: a talk sends the role hunting in the field.
inline constexpr int kTownElderId = 10;
// Where the elder sends a role: the hunting ground near the field's first monsters.
inline constexpr int kHuntX = 8, kHuntY = 8;

struct MapDef {
    std::string id, file, name;
    int miniMapId;       // its world map picture, "minimap/%05d.jpg"
    int enterX, enterY;  // where a role without a place arrives
    bool wanderFight;    // hang-up may wander here to look for monsters
    std::vector<MapLink> links;
    std::vector<NpcSpawn> npcs;
    std::vector<MonsterSpawn> monsters;
    plat::MapGrid grid;
};

// The town "v001" and the field "v002", with their grids read from
// `resRoot`/map/<file>.map; nullopt (and the reason) when a file cannot be used.
std::optional<std::vector<MapDef>> loadWorldMaps(const std::string& resRoot, std::string* error = nullptr);

}  // namespace devserver
