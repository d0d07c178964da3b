// Writes the sample maps of the local test server and the tests into a folder
// (res/map by default): a walled town with a safe zone, and a field with rocks, a
// river and one ford. Deterministic, so the files only change when this tool does.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/native/map_grid.h"

using plat::MapGrid;

namespace {

constexpr uint8_t kOpen = MapGrid::kWalkable;
constexpr uint8_t kSafe = MapGrid::kWalkable | MapGrid::kSafeZone;

void fill(MapGrid& g, int x0, int y0, int x1, int y1, uint8_t flags) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) g.setFlags(x, y, flags);
}

// 60 x 60: a wall round the edge, four houses, the square in the middle a safe zone.
MapGrid town() {
    MapGrid g(60, 60);
    fill(g, 1, 1, 58, 58, kOpen);
    fill(g, 22, 22, 37, 37, kSafe);
    const int houses[][4] = {{6, 6, 14, 12}, {44, 6, 52, 12}, {6, 46, 14, 52}, {44, 46, 52, 52}};
    for (const auto& h : houses) fill(g, h[0], h[1], h[2], h[3], 0);
    g.setBackground("map/v001.jpg");
    return g;
}

// 120 x 120: rocks on a fixed pattern and a river across with one ford.
MapGrid field() {
    MapGrid g(120, 120);
    fill(g, 0, 0, 119, 119, kOpen);
    unsigned seed = 12345;
    for (int i = 0; i < 400; ++i) {
        seed = seed * 1103515245u + 12345u;
        int x = static_cast<int>((seed >> 8) % 118) + 1;
        seed = seed * 1103515245u + 12345u;
        int y = static_cast<int>((seed >> 8) % 118) + 1;
        fill(g, x, y, x + 1, y, 0);
    }
    fill(g, 0, 60, 119, 61, 0);
    fill(g, 58, 60, 61, 61, kOpen);
    fill(g, 2, 2, 6, 6, kSafe);  // the arrival point
    return g;
}

bool writeMap(const std::string& path, const MapGrid& g) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    auto bytes = g.toBytes();
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : "res/map";
    const std::pair<const char*, MapGrid> maps[] = {{"v001", town()}, {"v002", field()}};
    for (const auto& [name, grid] : maps) {
        std::string path = dir + "/" + name + ".map";
        if (!writeMap(path, grid)) {
            std::fprintf(stderr, "mapgen: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("mapgen: wrote %s (%d x %d)\n", path.c_str(), grid.width(), grid.height());
    }
    return 0;
}
