#include "platform/ui/texture_cache.h"

#include <fstream>
#include <sstream>

#include "platform/core/director.h"
#include "platform/core/file_utils.h"
#include "platform/core/log.h"

namespace plat {

namespace {
constexpr size_t kMaxMisses = 4096;

bool fileReadable(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return f.good();
}

std::string readHead(const std::string& path, size_t n) {
    std::ifstream f(path, std::ios::binary);
    std::string buf(n, '\0');
    f.read(buf.data(), static_cast<std::streamsize>(n));
    buf.resize(static_cast<size_t>(f.gcount()));
    return buf;
}

uint32_t be32(const std::string& b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}
}  // namespace

std::optional<std::pair<int, int>> readPngSize(const std::string& bytes) {
    static const char kSig[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    if (bytes.size() < 24 || bytes.compare(0, 8, std::string(kSig, 8)) != 0) return std::nullopt;
    if (bytes.compare(12, 4, "IHDR") != 0) return std::nullopt;
    uint32_t w = be32(bytes, 16), h = be32(bytes, 20);
    // Sizes beyond any real texture are corrupt headers.
    if (w == 0 || h == 0 || w > 65536 || h > 65536) return std::nullopt;
    return std::make_pair(int(w), int(h));
}

TextureCache& TextureCache::instance() {
    // Never destroyed: nodes and hooks may still reach it while the process exits.
    static TextureCache& c = *new TextureCache;
    return c;
}

void TextureCache::setResolver(Resolver r) {
    mResolver = std::move(r);
    clearMisses();
}

void TextureCache::addSearchRoot(const std::string& dir) {
    mRoots.push_back(dir);
    clearMisses();
}

void TextureCache::clearMisses() { mMisses.clear(); }

// Names come from data (layouts, markup, server records): a plain name is looked up under
// the roots and the file search paths only; a path already inside one of them (a found
// bitmap font's page) is taken as it stands. Nothing else opens: no absolute path, no
// file beside the working folder.
std::optional<std::string> TextureCache::lookUp(const std::string& name) const {
    const bool plain = isPlainFileName(name);
    for (auto root : mRoots) {
        if (!root.empty() && root.back() != '/') root += '/';
        if (plain && fileReadable(root + name)) return root + name;
        if (isPlainNameUnder(root, name) && fileReadable(name)) return name;
    }
    auto& files = FileUtils::instance();
    std::string full = plain ? files.fullPathForOutsideName(name, "texture") : "";
    if (full.empty()) full = files.pathUnderSearchPaths(name);
    if (!full.empty()) return full;
    if (!plain) acceptOutsideFileName(name, "texture");  // says once why it was refused
    return std::nullopt;
}

std::optional<std::string> TextureCache::resolve(const std::string& name) const {
    if (name.empty()) return std::nullopt;
    // Misses were found under the file search paths of their time; new paths may hold them.
    const auto& paths = FileUtils::instance().getSearchPaths();
    if (paths != mMissPaths) {
        mMisses.clear();
        mMissPaths = paths;
    }
    if (mMisses.count(name)) return std::nullopt;
    std::optional<std::string> found = mResolver ? mResolver(name) : lookUp(name);
    if (!found) {
        log::debug("texture not found: " + name);
        // Names come from data as well: a bound keeps a stream of new ones from growing it.
        if (mMisses.size() >= kMaxMisses) mMisses.clear();
        mMisses.insert(name);
    }
    return found;
}

TexturePtr TextureCache::addImage(const std::string& name) {
    if (auto t = getTextureForKey(name)) return t;
    auto path = resolve(name);
    if (!path) return nullptr;
    auto size = readPngSize(readHead(*path, 32));
    if (!size) {
        log::debug("not a PNG image: " + name);
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->path = *path;
    t->width = size->first;
    t->height = size->second;
    if (mLoadHook) mLoadHook(*t);
    mTextures[name] = t;
    return t;
}

bool TextureCache::addImageAsync(const std::string& name, LoadCallback cb, NodeRef guard, bool guarded) {
    if (!hasTexture(name) && !resolve(name)) return false;
    bool hasGuard = guarded || !guard.expired();
    mPending.push_back({name, std::move(cb), std::move(guard), hasGuard});
    // A reset of the director drops queued next-frame calls, so a request from a later
    // frame schedules again; a second completion pass finds nothing left to do.
    auto frame = Director::instance().getTotalFrames();
    if (!mScheduled || frame != mScheduledFrame) {
        mScheduled = true;
        mScheduledFrame = frame;
        Director::instance().getScheduler().performInNextFrame([this] { completePending(); });
    }
    return true;
}

void TextureCache::completePending() {
    mScheduled = false;
    auto batch = std::move(mPending);
    mPending.clear();
    for (auto& p : batch) {
        auto tex = addImage(p.name);
        if (p.guarded) {
            auto g = p.guard.lock();
            if (!g || !g->isRunning()) continue;
        }
        if (p.cb) p.cb(tex);
    }
}

TexturePtr TextureCache::getTextureForKey(const std::string& name) const {
    auto it = mTextures.find(name);
    return it == mTextures.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& name) { mTextures.erase(name); }

void TextureCache::removeUnusedTextures() {
    for (auto it = mTextures.begin(); it != mTextures.end();) {
        if (it->second.use_count() == 1)
            it = mTextures.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() { mTextures.clear(); }

std::vector<std::string> TextureCache::names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : mTextures) out.push_back(k);
    return out;
}

void TextureCache::reset() {
    mTextures.clear();
    mPending.clear();
    mScheduled = false;
    mResolver = nullptr;
    mRoots.clear();
    mLoadHook = nullptr;
    mMisses.clear();
    mMissPaths.clear();
}

}  // namespace plat
