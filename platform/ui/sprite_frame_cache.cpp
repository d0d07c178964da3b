/*
 * Turns JSON frame lists and whole textures into named sprite frames and shares them through one
 * process-wide cache. Loading a sheet resolves the atlas, parses it, loads its texture and then
 * files its frames by name; a second map records which names each atlas brought in. That record
 * decides whether a sheet counts as loaded and drives its removal. Frames of all sheets share one
 * name space, so a later sheet replaces an equal name. loadImageRef sits on top and picks between
 * this cache and the texture cache.
 */
#include "platform/ui/sprite_frame_cache.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/director.h"
#include "platform/core/log.h"

namespace plat {

SpriteFramePtr SpriteFrame::fromTexture(const TexturePtr& tex) {
    if (!tex) return nullptr;
    auto f = std::make_shared<SpriteFrame>();
    f->name = tex->name;
    f->texture = tex;
    f->rect = Rect(0, 0, float(tex->width), float(tex->height));
    f->originalSize = tex->getContentSize();
    return f;
}

SpriteFrameCache& SpriteFrameCache::instance() {
    // Never destroyed: nodes and hooks may still reach it while the process exits.
    static SpriteFrameCache& c = *new SpriteFrameCache;
    return c;
}

namespace {
// With atlas "ui/icons.atlas" and file "icons.png" this gives "ui/icons.png"; an atlas without a
// folder gives the file name unchanged.
std::string siblingName(const std::string& atlas, const std::string& file) {
    auto slash = atlas.rfind('/');
    return slash == std::string::npos ? file : atlas.substr(0, slash + 1) + file;
}

// A dot counts as an extension only after the last slash: "ui/icons.atlas" gives "ui/icons.png",
// and "ui.v2/icons" gives "ui.v2/icons.png".
std::string defaultTextureName(const std::string& atlas) {
    auto dot = atlas.rfind('.');
    auto slash = atlas.rfind('/');
    std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? atlas.substr(0, dot) : atlas;
    return stem + ".png";
}

// A missing key or a value of another type yields the default, so a text in a number's place does
// not throw.
float num(const nlohmann::json& j, const char* key, float def) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : def;
}
}  // namespace

// A loaded sheet is not read again until it is removed. The maps change only after the atlas and
// its texture have loaded, so a failed call can simply be repeated.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& atlas, const std::string& texture) {
    if (isSheetLoaded(atlas)) return true;
    auto path = TextureCache::instance().resolve(atlas);
    if (!path) {
        log::debug("sprite sheet not found: " + atlas);
        return false;
    }
    std::ifstream in(*path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // The false argument makes a syntax error come back as a discarded value instead of an
    // exception.
    auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("frames") || !doc["frames"].is_object()) {
        log::error("malformed sprite sheet: " + atlas);
        return false;
    }
    // The atlas's own texture name wins and is relative to the atlas; the caller's name is used as
    // given; the derived name comes last.
    std::string texName = doc.contains("texture") && doc["texture"].is_string()
                              ? siblingName(atlas, doc["texture"].get<std::string>())
                              : !texture.empty() ? texture : defaultTextureName(atlas);
    auto tex = TextureCache::instance().addImage(texName);
    if (!tex) {
        log::error("sprite sheet texture missing: " + texName);
        return false;
    }
    std::vector<std::string> names;
    for (auto& [name, fj] : doc["frames"].items()) {
        if (!fj.is_object()) continue;
        auto f = std::make_shared<SpriteFrame>();
        f->name = name;
        f->texture = tex;
        f->rect = Rect(num(fj, "x", 0), num(fj, "y", 0), num(fj, "w", 0), num(fj, "h", 0));
        // A frame outside its texture is a broken sheet entry: skip it rather than read past the image.
        if (f->rect.size.width <= 0 || f->rect.size.height <= 0 || f->rect.minX() < 0 || f->rect.minY() < 0 ||
            f->rect.maxX() > tex->width || f->rect.maxY() > tex->height) {
            log::debug("sprite frame out of its texture: " + name);
            continue;
        }
        // Only a JSON true turns a frame; any other value (a number, a text) reads as not rotated.
        auto rotated = fj.find("rotated");
        f->rotated = rotated != fj.end() && rotated->is_boolean() && rotated->get<bool>();
        f->offset = Vec2(num(fj, "ox", 0), num(fj, "oy", 0));
        f->originalSize = Size(num(fj, "sw", f->rect.size.width), num(fj, "sh", f->rect.size.height));
        f->sheet = atlas;
        mFrames[name] = f;
        names.push_back(name);
    }
    // Recorded even when entries were skipped, so a sheet counts as loaded whatever number of its
    // frames passed the checks.
    mSheets[atlas] = std::move(names);
    return true;
}

// False means the callback will not come. True only means the load is queued: a malformed sheet is
// reported through the callback.
bool SpriteFrameCache::addSpriteFramesAsync(const std::string& atlas, std::function<void(bool)> cb, NodeRef guard) {
    if (!isSheetLoaded(atlas) && !TextureCache::instance().resolve(atlas)) return false;
    // Noted now because later a guard that was never given and one whose node has died would both
    // look expired.
    bool guarded = !guard.expired();
    Director::instance().getScheduler().performInNextFrame([this, atlas, cb, guard, guarded] {
        bool ok = addSpriteFramesWithFile(atlas);
        // The sheet stays loaded even if the guard node is gone or not running; only the callback
        // is dropped.
        if (guarded) {
            auto g = guard.lock();
            if (!g || !g->isRunning()) return;
        }
        if (cb) cb(ok);
    });
    return true;
}

// Replaces a frame of the same name; a null frame leaves the old one in place.
void SpriteFrameCache::addSpriteFrame(const SpriteFramePtr& frame, const std::string& name) {
    if (frame) mFrames[name] = frame;
}

SpriteFramePtr SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = mFrames.find(name);
    return it == mFrames.end() ? nullptr : it->second;
}

// If sheets A and B both hold "ok.png" and B loaded last, removing A keeps B's frame, because its
// sheet field names B. Frames still held elsewhere live on through their shared pointers.
void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& atlas) {
    auto it = mSheets.find(atlas);
    if (it == mSheets.end()) return;
    for (auto& n : it->second) {
        auto f = mFrames.find(n);
        if (f != mFrames.end() && f->second->sheet == atlas) mFrames.erase(f);
    }
    mSheets.erase(it);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { mFrames.erase(name); }

void SpriteFrameCache::removeSpriteFrames() {
    mFrames.clear();
    mSheets.clear();
}

// The untrimmed size, so a trimmed frame still measures as its source image did.
Size ImageRef::size() const { return frame ? frame->originalSize : Size(); }

// Name and type are kept even when nothing is found, so the caller can still tell which image was
// wanted.
ImageRef loadImageRef(const std::string& name, TextureResType type) {
    ImageRef r;
    r.name = name;
    r.type = type;
    if (name.empty()) return r;
    if (type == TextureResType::PLIST)
        r.frame = SpriteFrameCache::instance().getSpriteFrameByName(name);
    else
        r.frame = SpriteFrame::fromTexture(TextureCache::instance().addImage(name));
    // The line is built only when it is printed: screens name many images not loaded yet.
    if (!r.frame && log::debugLevel() >= 2) log::debug("image missing: " + name, 2);
    return r;
}

}  // namespace plat
