/*
 * Holds the walkable and safe-zone flags of a map and converts them to and from the map file. A
 * grid either has one byte per tile or is the fallback, which has no array and answers from the
 * entry tile alone; reading and setting flags branch on that. The reader checks the whole header
 * before it allocates the tiles, so a grid it returns has sizes within range.
 */
#include "platform/native/map_grid.h"

#include "platform/net/byte_array.h"

namespace plat {

namespace {
constexpr char kMagic[4] = {'R', 'M', 'A', 'P'};
constexpr int kVersion = 1;
constexpr int kMaxTile = 512;
constexpr size_t kMaxBackground = 256;

// The false result is discarded by the comma expressions in fromBytes, which return nullopt; error
// may be null.
bool fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}
}  // namespace

MapGrid::MapGrid(int width, int height, int tileWidth, int tileHeight)
    : mWidth(width), mHeight(height), mTileW(tileWidth), mTileH(tileHeight),
      mFlags(static_cast<size_t>(width) * static_cast<size_t>(height), 0) {}

MapGrid MapGrid::fallback() {
    MapGrid g;
    // No flag array: every tile reads blocked, so the fallback costs no memory.
    g.mWidth = g.mHeight = kMaxSide;
    g.mFallback = true;
    return g;
}

uint8_t MapGrid::flags(int x, int y) const {
    // Tiles outside the grid read as blocked and not safe.
    if (!contains(x, y)) return 0;
    if (mFallback) return (x == mEntryX && y == mEntryY) ? kWalkable : 0;
    // At width 10, tile (3, 2) is byte 2 * 10 + 3 = 23.
    return mFlags[static_cast<size_t>(y) * mWidth + x];
}

bool MapGrid::isWalkable(int x, int y) const { return (flags(x, y) & kWalkable) != 0; }
bool MapGrid::isSafeZone(int x, int y) const { return (flags(x, y) & kSafeZone) != 0; }

void MapGrid::setFlags(int x, int y, uint8_t f) {
    if (!contains(x, y) || mFallback) return;
    mFlags[static_cast<size_t>(y) * mWidth + x] = f;
}

void MapGrid::setEntryTile(int x, int y) {
    mEntryX = x;
    mEntryY = y;
}

std::vector<uint8_t> MapGrid::toBytes() const {
    ByteArray b;
    for (char c : kMagic) b.writeByte(c);
    b.writeShort(kVersion);
    b.writeShort(mWidth);
    b.writeShort(mHeight);
    b.writeShort(mTileW);
    b.writeShort(mTileH);
    b.writeString(mBackground);
    std::vector<uint8_t> out = b.bytes();
    out.insert(out.end(), mFlags.begin(), mFlags.end());
    return out;
}

std::optional<MapGrid> MapGrid::fromBytes(const std::vector<uint8_t>& bytes, std::string* error) {
    ByteArray b(bytes);
    for (char c : kMagic) {
        if (b.readByte() != static_cast<uint8_t>(c)) return fail(error, "not a map file"), std::nullopt;
    }
    int version = b.readShort();
    int w = b.readShort(), h = b.readShort(), tw = b.readShort(), th = b.readShort();
    std::string background = b.readString();
    // One check after the header reads covers a file that ends inside any of these fields.
    if (b.isShort()) return fail(error, "truncated header"), std::nullopt;
    if (version != kVersion) return fail(error, "unknown map file version"), std::nullopt;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return fail(error, "map size out of range"), std::nullopt;
    if (tw <= 0 || th <= 0 || tw > kMaxTile || th > kMaxTile) return fail(error, "tile size out of range"), std::nullopt;
    if (background.size() > kMaxBackground) return fail(error, "background name too long"), std::nullopt;
    size_t cells = static_cast<size_t>(w) * static_cast<size_t>(h);
    // The match is exact, so trailing bytes are refused as well as missing ones.
    if (b.remaining() != cells) return fail(error, "tile count does not match the size"), std::nullopt;
    MapGrid g(w, h, tw, th);
    g.mBackground = std::move(background);
    const uint8_t* tiles = bytes.data() + b.position();
    // Unknown bits are dropped: 0x7 becomes 0x3.
    for (size_t i = 0; i < cells; ++i) g.mFlags[i] = tiles[i] & (kWalkable | kSafeZone);
    return g;
}

}  // namespace plat
