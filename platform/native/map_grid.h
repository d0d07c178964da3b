// The tile grid of a map and its file format: per-tile walkable and safe-zone flags,
// the tile size in pixels and an optional background picture. A map that could not be
// read is a "fallback" grid: nothing is walkable except the tile the player entered on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat {

class MapGrid {
public:
    // Flag bits of one tile in the file and in memory.
    static constexpr uint8_t kWalkable = 0x1;
    static constexpr uint8_t kSafeZone = 0x2;
    // Largest side accepted from a file, so a corrupt header cannot ask for gigabytes.
    static constexpr int kMaxSide = 2048;
    static constexpr int kDefaultTile = 48;

    MapGrid() = default;
    // A grid of `width` x `height` tiles, all blocked.
    MapGrid(int width, int height, int tileWidth = kDefaultTile, int tileHeight = kDefaultTile);
    // The grid of an unreadable map: kMaxSide square, blocked but for the entry tile.
    static MapGrid fallback();

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    int tileWidth() const { return mTileW; }
    int tileHeight() const { return mTileH; }
    const std::string& background() const { return mBackground; }
    void setBackground(std::string name) { mBackground = std::move(name); }
    bool isFallback() const { return mFallback; }

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < mWidth && y < mHeight; }
    bool isWalkable(int x, int y) const;
    bool isSafeZone(int x, int y) const;
    uint8_t flags(int x, int y) const;
    void setFlags(int x, int y, uint8_t flags);
    // The fallback grid's one walkable tile (ignored by a grid read from a file).
    void setEntryTile(int x, int y);

    // File form (little-endian): "RMAP" u16 version 1, u16 width, u16 height,
    // u16 tile width, u16 tile height, u16 length + UTF-8 background, then width x height
    // flag bytes row by row (y from 0).
    std::vector<uint8_t> toBytes() const;
    // nullopt, with the reason in `error`, for anything that is not a whole valid file.
    static std::optional<MapGrid> fromBytes(const std::vector<uint8_t>& bytes, std::string* error = nullptr);

private:
    int mWidth = 0, mHeight = 0;
    int mTileW = kDefaultTile, mTileH = kDefaultTile;
    std::string mBackground;
    std::vector<uint8_t> mFlags;
    bool mFallback = false;
    int mEntryX = -1, mEntryY = -1;
};

}  // namespace plat
