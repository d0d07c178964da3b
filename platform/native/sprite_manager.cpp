/*
 * Loads sprite sheets through SpriteFrameCache and tells listeners when a deferred load ends.
 * asyncLoadFrames hands the work to the scheduler, whose callback runs loadFrames and passes its
 * result to announce; a direct loadFrames call announces nothing. The cache keeps the sheets, so
 * this class holds only the listener list and its id counter.
 */
#include "platform/native/sprite_manager.h"

#include "platform/core/director.h"
#include "platform/ui/sprite_frame_cache.h"

namespace plat {

SpriteManager& SpriteManager::instance() {
    // Never destroyed: nodes and hooks may still reach it while the process exits.
    static SpriteManager& m = *new SpriteManager;
    return m;
}

int SpriteManager::addFramesLoadedListener(FramesLoaded fn) {
    int id = mNextId++;
    mListeners.emplace_back(id, std::move(fn));
    return id;
}

void SpriteManager::removeFramesLoadedListener(int id) {
    std::erase_if(mListeners, [id](auto& p) { return p.first == id; });
}

void SpriteManager::announce(const std::string& file, bool ok) {
    // Looping over a copy lets a listener add or remove listeners while it runs; one removed
    // midway is still called this round.
    auto copy = mListeners;
    for (auto& [id, fn] : copy)
        if (fn) fn(file, ok);
}

bool SpriteManager::asyncLoadFrames(const std::string& file, const std::string& ext) {
    auto& cache = SpriteFrameCache::instance();
    std::string atlas = file + ".atlas";
    if (!cache.isSheetLoaded(atlas) && !TextureCache::instance().resolve(atlas)) return false;
    // Both strings are captured by value, since the caller's may be gone when this runs.
    Director::instance().getScheduler().performInNextFrame([this, file, ext] { announce(file, loadFrames(file, ext)); });
    return true;
}

bool SpriteManager::loadFrames(const std::string& file, const std::string& ext) {
    return SpriteFrameCache::instance().addSpriteFramesWithFile(file + ".atlas", file + ext);
}

bool SpriteManager::isLoaded(const std::string& file) const {
    return SpriteFrameCache::instance().isSheetLoaded(file + ".atlas");
}

void SpriteManager::removeFramesByFile(const std::string& file) {
    SpriteFrameCache::instance().removeSpriteFramesFromFile(file + ".atlas");
}

void SpriteManager::removeAllFrames() { SpriteFrameCache::instance().removeSpriteFrames(); }

// mNextId keeps counting, so an id from before cannot remove a later listener.
void SpriteManager::reset() { mListeners.clear(); }

}  // namespace plat
