// Textures by file name. The headless core knows an image by its name and its size,
// read from the PNG header; the desktop renderer attaches its own handle to each record.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/node.h"

namespace plat {

struct Texture {
    std::string name;  // the key it was loaded under
    std::string path;  // the file it came from
    int width = 0, height = 0;
    // Opaque slot for the renderer's texture; freed with the record.
    std::shared_ptr<void> rendererHandle;
    Size getContentSize() const { return Size(float(width), float(height)); }
};
using TexturePtr = std::shared_ptr<Texture>;

// Width and height from a PNG file's header; nullopt when the bytes are not a PNG.
std::optional<std::pair<int, int>> readPngSize(const std::string& bytes);

class TextureCache {
public:
    static TextureCache& instance();

    // Maps a texture name to a readable file path; the default tries a plain name under
    // each search root in order, then under the file search paths, and takes a path
    // already inside one of those folders as it is; no other name opens a file. A test
    // may plug in its own resolver.
    // A name not found is remembered (and logged once), so an animation of missing
    // frames does not look through every folder on every frame; a new resolver, root or
    // file search path, or clearMisses(), makes it look again.
    using Resolver = std::function<std::optional<std::string>(const std::string& name)>;
    void setResolver(Resolver r);
    void addSearchRoot(const std::string& dir);
    std::optional<std::string> resolve(const std::string& name) const;
    // Forgets the names not found: files arrived (a resource pack was installed).
    void clearMisses();
    // Called on every new record, so the desktop renderer can decode it and fill the handle.
    void setLoadHook(std::function<void(Texture&)> hook) { mLoadHook = std::move(hook); }

    // Loads at once; null when the file is missing or not a PNG.
    TexturePtr addImage(const std::string& name);
    // Loads and calls back on a later frame. With a guard the callback runs only while
    // the guard node exists and is in the running scene. Answers false when the file is
    // missing (then it never calls back).
    using LoadCallback = std::function<void(const TexturePtr&)>;
    bool addImageAsync(const std::string& name, LoadCallback cb, NodeRef guard = {}, bool guarded = false);
    TexturePtr getTextureForKey(const std::string& name) const;
    bool hasTexture(const std::string& name) const { return mTextures.count(name) > 0; }

    void removeTextureForKey(const std::string& name);
    // Drops every texture that no sprite, widget or sprite frame holds any more.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t count() const { return mTextures.size(); }
    // Names of the textures held, sorted (for diagnostics and tests).
    std::vector<std::string> names() const;

    // Forgets every texture, pending load and setting (tests call it between cases).
    void reset();

private:
    std::optional<std::string> lookUp(const std::string& name) const;
    void completePending();

    std::map<std::string, TexturePtr> mTextures;
    struct Pending {
        std::string name;
        LoadCallback cb;
        NodeRef guard;
        bool guarded;
    };
    std::vector<Pending> mPending;
    bool mScheduled = false;
    unsigned long long mScheduledFrame = 0;
    Resolver mResolver;
    std::vector<std::string> mRoots;
    // Names not found, and the file search paths they were not found under.
    mutable std::unordered_set<std::string> mMisses;
    mutable std::vector<std::string> mMissPaths;
    std::function<void(Texture&)> mLoadHook;
};

}  // namespace plat
