// The native texture cache: background picture loads reported to a callback, loads at
// once, release of one picture and of every picture nothing uses.
#pragma once

#include <functional>
#include <string>

#include "platform/core/node.h"
#include "platform/ui/texture_cache.h"

namespace plat {

class CacheManager {
public:
    static CacheManager& instance();
    using Loaded = std::function<void(const std::string& path, const TexturePtr& texture)>;
    // True when the load started (the file exists). Without `retain` the picture leaves
    // the cache after the callback unless it was cached before or is in use. With a
    // guard the callback runs only while the guard exists and is in the running scene.
    bool asyncLoadAndListener(const std::string& path, Loaded callback, bool retain, NodeRef guard = {});
    TexturePtr loadImage(const std::string& path);
    void releaseCache(const std::string& file);
    // Drops every picture no sprite, widget or loaded sheet uses; with `dropSheets`
    // the sprite frames are dropped first, so sheet pictures go too.
    void releaseUnused(bool dropSheets);
};

}  // namespace plat
