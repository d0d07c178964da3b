// Named rectangles of textures (sprite frames), loaded from sprite sheets.
//
// Sheet format: a PNG and beside it a frame list "<sheet>.atlas" holding JSON:
//   {"texture": "name.png",            optional; default: the atlas name with ".png"
//    "frames": {"icon.png": {"x":0, "y":0, "w":32, "h":32,
//                            "rotated":false, "ox":0, "oy":0, "sw":32, "sh":32}}}
// x/y/w/h is the rectangle in the texture (y down from the top, as images are stored),
// ox/oy the offset of the trimmed rectangle from the centre of the untrimmed source,
// sw/sh the untrimmed size (both optional).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/node.h"
#include "platform/ui/texture_cache.h"

namespace plat {

struct SpriteFrame {
    std::string name;
    TexturePtr texture;
    Rect rect;  // in texture pixels
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
    std::string sheet;  // the atlas it came from; empty for whole-texture frames
    static std::shared_ptr<SpriteFrame> fromTexture(const TexturePtr& tex);
};
using SpriteFramePtr = std::shared_ptr<SpriteFrame>;

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Reads a sheet at once; false when the atlas or its texture is missing or malformed.
    // `texture` names the image when the atlas does not.
    bool addSpriteFramesWithFile(const std::string& atlas, const std::string& texture = "");
    // Reads a sheet on a later frame and then calls back with success, guarded like
    // TextureCache::addImageAsync. False when the atlas file is missing.
    bool addSpriteFramesAsync(const std::string& atlas, std::function<void(bool)> cb, NodeRef guard = {});
    void addSpriteFrame(const SpriteFramePtr& frame, const std::string& name);
    SpriteFramePtr getSpriteFrameByName(const std::string& name) const;
    bool isSpriteFrameExist(const std::string& name) const { return mFrames.count(name) > 0; }
    bool isSheetLoaded(const std::string& atlas) const { return mSheets.count(atlas) > 0; }
    void removeSpriteFramesFromFile(const std::string& atlas);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    size_t count() const { return mFrames.size(); }
    void reset() { mFrames.clear(); mSheets.clear(); }

private:
    // Looked up by name for every image a widget loads; the order is never used.
    std::unordered_map<std::string, SpriteFramePtr> mFrames;
    std::map<std::string, std::vector<std::string>> mSheets;  // atlas -> frame names
};

// An image a widget shows: a sprite frame by name or a file.
enum class TextureResType { LOCAL, PLIST };
struct ImageRef {
    std::string name;
    TextureResType type = TextureResType::LOCAL;
    SpriteFramePtr frame;  // resolved when the image exists; null draws as missing
    bool empty() const { return name.empty(); }
    Size size() const;
};
// Resolves a name: a frame from the cache for PLIST, a texture for LOCAL.
ImageRef loadImageRef(const std::string& name, TextureResType type);

}  // namespace plat
