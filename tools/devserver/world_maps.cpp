#include "tools/devserver/world_maps.h"

#include <fstream>
#include <iterator>

namespace devserver {

namespace {

MapDef town() {
    MapDef m{"v001", "v001", "比奇城", 1, 30, 30, false, {}, {}, {}, {}};
    m.links.push_back({30, 57, "v002", 5, 5});
    m.npcs.push_back({kTownElderId, "老村长", 27, 27});
    // The dialog NPCs (tools/devserver/npc_feature.h), around the arrival point.
    m.npcs.push_back({12, "说书人", 33, 30});
    m.npcs.push_back({13, "榜单使者", 27, 30});
    m.npcs.push_back({14, "指引官", 30, 33});
    m.npcs.push_back({15, "皇城守卫", 33, 33});
    return m;
}

MapDef field() {
    MapDef m{"v002", "v002", "比奇郊外", 2, 5, 5, true, {}, {}, {}, {}};
    m.links.push_back({3, 3, "v001", 30, 55});
    m.npcs.push_back({11, "传送员", 6, 3});
    // Spread over the field's upper left, a few steps from the arrival point.
    const int spots[][2] = {{10, 9}, {14, 12}, {18, 8}, {12, 17}, {20, 15}, {24, 10}, {16, 21}, {23, 20}};
    int i = 0;
    for (const auto& s : spots) {
        bool hen = (i++ % 2) == 1;
        // Drops are catalogue items, so a pick-up lands in the bag: a potion or ore.
        m.monsters.push_back({hen ? "鸡" : "稻草人", s[0], s[1], hen ? 40 : 60, hen ? 20001001 : 40001001,
                              hen ? "金创药" : "铁矿"});
    }
    // Away from the hunting ground, so hang-up near the arrival point meets fighters first.
    m.monsters.push_back({"矿石", 32, 28, 1, 0, "", 3});
    return m;
}

bool loadGrid(const std::string& resRoot, MapDef& m, std::string* error) {
    std::string path = resRoot + "/map/" + m.file + ".map";
    // Read plainly: the server has no resource search paths, and a relative folder is fine.
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why = bytes.empty() ? "missing" : "";
    auto grid = bytes.empty() ? std::nullopt : plat::MapGrid::fromBytes(bytes, &why);
    if (!grid) {
        if (error) *error = path + ": " + why;
        return false;
    }
    m.grid = std::move(*grid);
    return true;
}

}  // namespace

std::optional<std::vector<MapDef>> loadWorldMaps(const std::string& resRoot, std::string* error) {
    std::vector<MapDef> maps{town(), field()};
    for (MapDef& m : maps)
        if (!loadGrid(resRoot, m, error)) return std::nullopt;
    return maps;
}

}  // namespace devserver
