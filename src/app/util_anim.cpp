/*
 * Builds frame animations from separate image files or from named frames of a sprite sheet. File
 * lists are checked for existence first, then either loaded on the spot or passed to a background
 * batch whose listeners share one record and finish when the last distinct file arrives. Sheets
 * load in the next frame, give up their frames and only then reach the callback. Both deferred
 * paths hold the node weakly and test it again just before the result is used.
 */
#include "src/app/util_anim.h"

#include <cstdio>
#include <map>
#include <memory>

#include "platform/core/director.h"
#include "platform/native/cache_manager.h"
#include "platform/native/sprite_manager.h"
#include "platform/ui/sprite_frame_cache.h"
#include "platform/ui/texture_cache.h"

namespace app::util {

namespace {

// A texture already in the cache counts as present even if its file cannot be resolved.
bool fileExists(const std::string& file) {
    auto& cache = plat::TextureCache::instance();
    return cache.hasTexture(file) || cache.resolve(file).has_value();
}

// The node, when given, still exists and is in the running scene.
bool guardHolds(bool hadNode, const plat::NodeRef& ref) {
    // An absent node and a destroyed one both lock to null, so the flag taken at the start tells
    // "no node was given", which always passes, from "the node has gone".
    if (!hadNode) return true;
    auto n = ref.lock();
    return n && n->isRunning();
}

plat::AnimationPtr fromTextures(const std::vector<plat::TexturePtr>& textures, float delay) {
    std::vector<plat::SpriteFramePtr> frames;
    for (const auto& t : textures) frames.push_back(plat::SpriteFrame::fromTexture(t));
    return plat::Animation::create(frames, delay);
}

// Loads every file in the background and calls back once all are in, in list order.
void loadAll(const std::vector<std::string>& files, bool hadNode, plat::NodeRef ref,
             std::function<void(const std::vector<plat::TexturePtr>&)> done) {
    struct Pending {
        std::map<std::string, plat::TexturePtr> arrived;
        size_t distinct = 0;
        bool failed = false;
    };
    // Shared by the listeners, which run after this function has returned.
    auto pending = std::make_shared<Pending>();
    // The map serves first to count distinct names: for a, b, a it gives 2, so the batch waits for
    // two arrivals and not three. It is then emptied to collect the textures.
    for (const auto& f : files) pending->arrived[f] = nullptr;
    pending->distinct = pending->arrived.size();
    pending->arrived.clear();
    for (const auto& file : files) {
        bool started = plat::CacheManager::instance().asyncLoadAndListener(
            file,
            [pending, files, hadNode, ref, done](const std::string& path, const plat::TexturePtr& tex) {
                if (pending->failed) return;
                // One failed file ends the batch quietly: done is not called and later arrivals
                // are ignored.
                if (!tex) {
                    pending->failed = true;
                    return;
                }
                pending->arrived[path] = tex;
                if (pending->arrived.size() < pending->distinct) return;
                std::vector<plat::TexturePtr> ordered;
                // Walks the requested list and not the map, so a, b, a yields three textures in
                // that order whatever order they arrived in.
                for (const auto& f : files) ordered.push_back(pending->arrived[f]);
                pending->arrived.clear();
                if (guardHolds(hadNode, ref)) done(ordered);
            },
            false, ref);
        if (!started) {
            // Loads started earlier in this loop may still report; the flag makes their listeners
            // return at once.
            pending->failed = true;
            return;
        }
    }
}

}  // namespace

std::vector<std::string> getFilelist(const std::string& folder, int first, int last, int digits,
                                     const std::string& ext) {
    std::vector<std::string> out;
    // Counted wide so a last number of INT_MAX still ends the loop.
    for (long long i = first; i <= last; ++i) {
        char number[32];
        // A width outside 1 to 19 becomes 1, which means no padding and keeps the text within the
        // buffer. Number 7 with 3 digits gives "007"; 1234 with 3 digits stays "1234".
        std::snprintf(number, sizeof number, "%0*lld", digits > 0 && digits < 20 ? digits : 1, i);
        out.push_back(folder + "/" + number + "." + ext);
    }
    return out;
}

plat::AnimationPtr getAnimateByFileList(const std::vector<std::string>& files, const plat::NodePtr& node,
                                        float delay, AnimationCallback callback) {
    if (files.empty() || !fileExists(files.front())) return nullptr;
    bool complete = true;
    for (const auto& f : files) complete = complete && fileExists(f);
    // A missing file falls back to a still picture of the first one.
    std::vector<std::string> used = complete ? files : std::vector<std::string>{files.front()};
    float frameDelay = complete ? delay : 1.0f;
    if (!callback) {
        std::vector<plat::TexturePtr> textures;
        for (const auto& f : used) {
            auto tex = plat::CacheManager::instance().loadImage(f);
            if (!tex) return nullptr;
            textures.push_back(tex);
        }
        return fromTextures(textures, frameDelay);
    }
    loadAll(used, node != nullptr, node, [callback, frameDelay](const std::vector<plat::TexturePtr>& textures) {
        callback(fromTextures(textures, frameDelay));
    });
    // Null is the normal result here, so a caller that passed a callback cannot read it as a
    // failure.
    return nullptr;
}

bool getAnimateByFrameList(const std::string& file, const std::string& fileType,
                           const std::vector<std::string>& frameNames, const plat::NodePtr& node, float delay,
                           AnimationCallback callback) {
    auto& frames = plat::SpriteFrameCache::instance();
    std::string atlas = file + ".atlas";
    // Checked before scheduling so the caller learns of a missing sheet at once; a load that fails
    // later is not reported.
    if (!frames.isSheetLoaded(atlas) && !plat::TextureCache::instance().resolve(atlas)) return false;
    bool hadNode = node != nullptr;
    plat::NodeRef ref = node;
    plat::Director::instance().getScheduler().performInNextFrame([=] {
        bool ok = plat::SpriteManager::instance().loadFrames(file, fileType);
        plat::AnimationPtr animation;
        if (ok && callback && guardHolds(hadNode, ref)) {
            auto& cache = plat::SpriteFrameCache::instance();
            std::vector<plat::SpriteFramePtr> list;
            // Names the cache does not know are left out, so the animation can have fewer frames
            // than names.
            for (const auto& name : frameNames)
                if (auto f = cache.getSpriteFrameByName(name)) list.push_back(f);
            animation = plat::Animation::create(list, delay);
        }
        // Must follow the lookup by name above, and runs even when the load failed or the node has
        // gone.
        plat::SpriteManager::instance().removeFramesByFile(file);
        if (animation) callback(animation);
    });
    return true;
}

}  // namespace app::util
