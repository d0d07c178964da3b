#include "src/app/native_hooks_asyncload.h"

#include "platform/core/file_utils.h"

#include <memory>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/native/cache_manager.h"
#include "platform/native/sprite_manager.h"

namespace app {

namespace {

struct FramesWaiter {
    FramesCallback callback;
    plat::NodeRef node;
    bool hasNode = false;
};
std::map<std::string, std::vector<FramesWaiter>> gFramesWaiting;

// Everything one asyncload_list call keeps between its arrivals.
struct ListLoad {
    size_t expected = 0;
    size_t arrived = 0;
    bool dropped = false;
    std::map<std::string, plat::TexturePtr> textures;
    void drop() {
        dropped = true;
        textures.clear();
    }
};

}  // namespace

void asyncload_frames(const std::string& filename, const std::string& filetype, FramesCallback callback,
                      const plat::NodePtr& node) {
    gFramesWaiting[filename].push_back({std::move(callback), node ? node->ref() : plat::NodeRef(), node != nullptr});
    if (plat::SpriteManager::instance().asyncLoadFrames(filename, filetype)) return;
    // The sprite manager never announces a sheet it could not start; without this the
    // waiters (a scene switch among them) would wait for ever. They run on the next
    // frame and find the frames missing, which their images show as missing pictures.
    plat::log::debug("asyncload_frames: sprite sheet not found: " + filename);
    plat::Director::instance().getScheduler().performInNextFrame([filename] { frames_callback(filename); });
}

void frames_callback(const std::string& filename) {
    auto it = gFramesWaiting.find(filename);
    if (it == gFramesWaiting.end()) return;
    // Taken out first: a callback that asks for the same sheet again starts a new list
    // for the new load instead of joining the one being served.
    std::vector<FramesWaiter> waiters = std::move(it->second);
    gFramesWaiting.erase(it);
    for (auto& w : waiters) {
        if (!w.callback) continue;
        if (w.hasNode && w.node.expired()) continue;
        w.callback(filename);
    }
}

void clearFramesCallback() { gFramesWaiting.clear(); }

size_t framesWaiting(const std::string& filename) {
    auto it = gFramesWaiting.find(filename);
    return it == gFramesWaiting.end() ? 0 : it->second.size();
}

void remove_frames(const std::string& filename, const std::string& filetype) {
    plat::SpriteManager::instance().removeFramesByFile(filename);
    if (!filetype.empty()) plat::CacheManager::instance().releaseCache(filename + filetype);
}

bool asyncload_callback(const std::string& filepath, const plat::NodePtr& ccnode, TextureCallback callback,
                        bool retain) {
    // Data and server messages name these files: only plain names under the game's data.
    if (!plat::acceptOutsideFileName(filepath, "async load")) return false;
    auto& textures = plat::TextureCache::instance();
    if (!textures.hasTexture(filepath) && !textures.resolve(filepath)) return false;

    auto left = std::make_shared<bool>(false);
    auto watch = std::make_shared<int>(0);
    plat::NodeRef guard = ccnode ? ccnode->ref() : plat::NodeRef();
    bool hasNode = ccnode != nullptr;
    auto listener = [callback = std::move(callback), left, watch, guard, hasNode](const std::string& path,
                                                                                   const plat::TexturePtr& tex) {
        if (hasNode) {
            auto node = guard.lock();
            if (!node) return;
            node->removeEventHandler(*watch);
            if (*left) return;
        }
        if (callback) callback(path, tex);
    };
    bool started = plat::CacheManager::instance().asyncLoadAndListener(filepath, std::move(listener), retain);
    if (started && ccnode) {
        // Leaving the scene ends the wait even when the node comes back later.
        *watch = ccnode->addEventHandler([left](plat::NodeEvent e) {
            if (e == plat::NodeEvent::Exit) *left = true;
        });
    }
    return started;
}

void asyncload_list(const std::vector<std::string>& filelist, const plat::NodePtr& ccnode,
                    TextureListCallback callback) {
    if (filelist.empty()) return;
    auto state = std::make_shared<ListLoad>();
    state->expected = filelist.size();
    plat::NodeRef guard = ccnode ? ccnode->ref() : plat::NodeRef();
    bool hasNode = ccnode != nullptr;
    int watch = 0;
    if (ccnode) {
        watch = ccnode->addEventHandler([state](plat::NodeEvent e) {
            if (e == plat::NodeEvent::Exit) state->drop();
        });
    }
    auto arrival = [state, filelist, callback, guard, hasNode, watch](const std::string& path,
                                                                      const plat::TexturePtr& tex) {
        if (state->dropped) return;
        state->textures[path] = tex;
        if (++state->arrived < state->expected) return;
        auto node = guard.lock();
        if (node) node->removeEventHandler(watch);
        if ((!hasNode || node) && callback) callback(filelist, state->textures);
        state->drop();
    };
    for (const auto& path : filelist) {
        if (state->dropped) return;
        if (!asyncload_callback(path, ccnode, arrival)) {
            plat::log::debug("asyncload_list: file not found: " + path);
            state->drop();
            if (ccnode) ccnode->removeEventHandler(watch);
            return;
        }
    }
}

}  // namespace app
