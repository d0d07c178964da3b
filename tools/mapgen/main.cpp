// Writes the sample maps of the local test server and the tests into a folder
// (res/map by default): a walled town with a safe zone, and a field with rocks, a
// river and one ford; and their world map pictures into a second folder (res/minimap by
// default). Deterministic, so the files only change when this tool does.
#include <zlib.h>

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

// ---- World map pictures ----

void put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xff);
}

void pngChunk(std::string& out, const char* type, const std::string& data) {
    put32(out, uint32_t(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    put32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// The grid drawn `scale` pixels a tile, row 0 at the top as on the map: blocked tiles
// dark, open ground green, safe zones sand. The platform reads PNG only, so the picture
// is PNG data under the ".jpg" name the world map asks for.
std::string minimapPng(const MapGrid& g, int scale) {
    const int w = g.width() * scale, h = g.height() * scale;
    std::string raw;
    raw.reserve(size_t(h) * (size_t(w) * 3 + 1));
    for (int y = 0; y < h; ++y) {
        raw += '\0';  // no filter
        for (int x = 0; x < w; ++x) {
            const int tx = x / scale, ty = y / scale;
            const bool edge = x % scale == 0 || y % scale == 0;  // a faint tile grid
            const char* rgb = !g.isWalkable(tx, ty) ? "\x3a\x30\x28"
                              : g.isSafeZone(tx, ty) ? (edge ? "\xb8\xa8\x78" : "\xc8\xb8\x88")
                                                     : (edge ? "\x4c\x70\x3c" : "\x58\x7c\x44");
            raw.append(rgb, 3);
        }
    }
    uLongf len = compressBound(uLong(raw.size()));
    std::string z(len, '\0');
    compress2(reinterpret_cast<Bytef*>(z.data()), &len, reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()),
              Z_BEST_COMPRESSION);
    z.resize(len);
    std::string ihdr;
    put32(ihdr, uint32_t(w));
    put32(ihdr, uint32_t(h));
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
    std::string png("\x89PNG\r\n\x1a\n", 8);
    pngChunk(png, "IHDR", ihdr);
    pngChunk(png, "IDAT", z);
    pngChunk(png, "IEND", "");
    return png;
}

bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

struct SampleMap {
    const char* name;
    int miniMapId;  // the map enter's minimap id (tools/devserver/world_maps.cpp)
    int pixelsPerTile;
    MapGrid grid;
};

}  // namespace

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : "res/map";
    std::string miniDir = argc > 2 ? argv[2] : "res/minimap";
    // Both pictures come out a little taller than the world map's 350-pixel view.
    const SampleMap maps[] = {{"v001", 1, 6, town()}, {"v002", 2, 3, field()}};
    for (const auto& m : maps) {
        std::string path = dir + "/" + m.name + ".map";
        if (!writeMap(path, m.grid)) {
            std::fprintf(stderr, "mapgen: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("mapgen: wrote %s (%d x %d)\n", path.c_str(), m.grid.width(), m.grid.height());
        char picture[32];
        std::snprintf(picture, sizeof picture, "/%05d.jpg", m.miniMapId);
        path = miniDir + picture;
        if (!writeFile(path, minimapPng(m.grid, m.pixelsPerTile))) {
            std::fprintf(stderr, "mapgen: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("mapgen: wrote %s\n", path.c_str());
    }
    return 0;
}
