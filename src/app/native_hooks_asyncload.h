// Background loading of sprite sheets and textures for widgets. Every callback is
// guarded: it runs only while the node it was started for still exists (and, for
// textures, has not left the scene), so a screen closed mid-load is never called back.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/ui/texture_cache.h"

namespace app {

using FramesCallback = std::function<void(const std::string& filename)>;
using TextureCallback = std::function<void(const std::string& path, const plat::TexturePtr& texture)>;
using TextureListCallback =
    std::function<void(const std::vector<std::string>& filelist, const std::map<std::string, plat::TexturePtr>& textures)>;

// Queues `callback` for the sheet and asks the sprite manager to load it (again, also
// while a load is pending). Without a node the callback always runs on completion.
void asyncload_frames(const std::string& filename, const std::string& filetype = ".png", FramesCallback callback = {},
                      const plat::NodePtr& node = nullptr);
// Native event 2: serves every waiter of the sheet once and forgets them.
void frames_callback(const std::string& filename);
// Forgets every waiter (the game scene's exit).
void clearFramesCallback();
// Waiters queued for a sheet (diagnostics and tests).
size_t framesWaiting(const std::string& filename);

// Drops the sheet's frames and, with a file type, the cached picture filename+filetype.
void remove_frames(const std::string& filename, const std::string& filetype = "");

// Loads one texture in the background. False at once (and never a callback) when the
// file does not exist; true when the load started.
bool asyncload_callback(const std::string& filepath, const plat::NodePtr& ccnode, TextureCallback callback,
                        bool retain = false);
// Loads every path and calls back once with all of them. An empty list, a missing path
// or the node's exit means no callback at all.
void asyncload_list(const std::vector<std::string>& filelist, const plat::NodePtr& ccnode,
                    TextureListCallback callback);

}  // namespace app
