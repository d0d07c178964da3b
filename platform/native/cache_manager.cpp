#include "platform/native/cache_manager.h"

#include "platform/ui/sprite_frame_cache.h"

namespace plat {

CacheManager& CacheManager::instance() {
    // Never destroyed: nodes and hooks may still reach it while the process exits.
    static CacheManager& m = *new CacheManager;
    return m;
}

bool CacheManager::asyncLoadAndListener(const std::string& path, Loaded callback, bool retain, NodeRef guard) {
    auto& cache = TextureCache::instance();
    bool cachedBefore = cache.hasTexture(path);
    // A guard that was given but is already gone still counts as a guard.
    bool guarded = guard.owner_before(NodeRef{}) || NodeRef{}.owner_before(guard);
    // The guard is checked here rather than by the texture cache, so that a picture
    // loaded for a node that went away is still released when it was not to be kept.
    return cache.addImageAsync(path, [path, callback, retain, cachedBefore, guard, guarded](const TexturePtr& tex) {
        auto node = guard.lock();
        bool wanted = !guarded || (node && node->isRunning());
        if (wanted && callback) callback(path, tex);
        auto& c = TextureCache::instance();
        // Held by the cache and by `tex` only: nobody kept it.
        if (!retain && !cachedBefore && tex && tex.use_count() <= 2) c.removeTextureForKey(path);
    });
}

TexturePtr CacheManager::loadImage(const std::string& path) { return TextureCache::instance().addImage(path); }

void CacheManager::releaseCache(const std::string& file) { TextureCache::instance().removeTextureForKey(file); }

void CacheManager::releaseUnused(bool dropSheets) {
    if (dropSheets) SpriteFrameCache::instance().removeSpriteFrames();
    TextureCache::instance().removeUnusedTextures();
}

}  // namespace plat
