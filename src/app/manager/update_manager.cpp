/*
 * Runs a hot update in two layers. UpdateManager prepares the paths and turns events into the
 * caller's callbacks; the AssetsManager it owns does the work. Control goes from checkUpdate
 * through onVersionFile and onProjectManifest, waits for the caller to start update, then cycles
 * through pump and onAsset until finishPass. A fetch may answer at once, inside the call that
 * started it, or much later, so counters are set before fetching and replies test mAlive first.
 * The shared updateIO must be filled beforehand.
 */
#include "src/app/manager/update_manager.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/sha256.h"
#include "platform/ui/texture_cache.h"

namespace app {

UpdateIO& updateIO() {
    static UpdateIO io;
    return io;
}

// ---------------------------------------------------------------- Manifests

bool isSafeAssetPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // Runs while start is at most the size, so a trailing slash is noticed: for "a/" start becomes
    // 2, the last part is empty and the path is refused. "res/../x" fails at its second part.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<Manifest> parseManifest(std::string_view text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    Manifest m;
    auto v = j.find("version");
    if (v == j.end() || !v->is_string()) return std::nullopt;
    m.version = v->get<std::string>();
    auto assets = j.find("assets");
    // A manifest without assets is valid: the version check needs just the version.
    if (assets == j.end()) return m;
    if (!assets->is_object()) return std::nullopt;
    for (auto& [path, rec] : assets->items()) {
        if (!isSafeAssetPath(path) || !rec.is_object()) return std::nullopt;
        auto d = rec.find("digest");
        if (d == rec.end() || !d->is_string()) return std::nullopt;
        ManifestAsset a;
        a.digest = d->get<std::string>();
        auto s = rec.find("size");
        // A missing or non-integer size stays 0. The size is carried along and saved again, while
        // downloads are checked by digest.
        if (s != rec.end() && s->is_number_integer()) a.size = s->get<long long>();
        m.assets[path] = std::move(a);
    }
    return m;
}

// ---------------------------------------------------------------- AssetsManager

AssetsManager::AssetsManager(std::string localManifest, std::string storagePath, std::string packageUrl,
                             std::string versionFileName, std::string projectFileName)
    : mStorage(std::move(storagePath)), mPackageUrl(std::move(packageUrl)),
      mVersionFile(std::move(versionFileName)), mProjectFile(std::move(projectFileName)) {
    auto& io = updateIO();
    if (!io.readFile) return;
    // A manifest of an earlier update in the storage folder wins over the packaged one.
    std::optional<std::string> text = io.readFile(mStorage + mProjectFile);
    // A stored manifest that does not parse leaves mLocal empty too, so the packaged one is tried
    // next.
    if (text) mLocal = parseManifest(*text);
    if (!mLocal) {
        text = io.readFile(localManifest);
        if (text) mLocal = parseManifest(*text);
    }
}

void AssetsManager::emit(UpdateEvent e) {
    if (mListener) mListener(e, *this);
}

void AssetsManager::checkUpdate() {
    if (!mLocal) {
        emit(UpdateEvent::ERROR_NO_LOCAL_MANIFEST);
        return;
    }
    auto& io = updateIO();
    if (!io.fetch) {
        emit(UpdateEvent::ERROR_DOWNLOAD_MANIFEST);
        return;
    }
    // The reply may come after this object is gone. The weak token expires with mAlive, so the
    // callback tests it before touching `this`.
    std::weak_ptr<bool> alive = mAlive;
    io.fetch(mPackageUrl + mVersionFile, [this, alive](bool ok, std::string body) {
        if (alive.lock()) onVersionFile(ok, body);
    });
}

void AssetsManager::onVersionFile(bool ok, const std::string& body) {
    if (!ok) return emit(UpdateEvent::ERROR_DOWNLOAD_MANIFEST);
    auto version = parseManifest(body);
    if (!version) return emit(UpdateEvent::ERROR_PARSE_MANIFEST);
    // Versions are compared for equality, not order: a local "1.3" against "1.2" on the server
    // goes on to the project manifest as well.
    if (version->version == mLocal->version) return emit(UpdateEvent::ALREADY_UP_TO_DATE);
    std::weak_ptr<bool> alive = mAlive;
    updateIO().fetch(mPackageUrl + mProjectFile, [this, alive](bool ok2, std::string text) {
        if (alive.lock()) onProjectManifest(ok2, text);
    });
}

void AssetsManager::onProjectManifest(bool ok, const std::string& body) {
    if (!ok) return emit(UpdateEvent::ERROR_DOWNLOAD_MANIFEST);
    mRemote = parseManifest(body);
    if (!mRemote) return emit(UpdateEvent::ERROR_PARSE_MANIFEST);
    // Manifest is compared with manifest; files on disk are not read. A path that is new or has
    // another digest is queued, and one the server dropped is left alone.
    for (auto& [path, asset] : mRemote->assets) {
        auto it = mLocal->assets.find(path);
        if (it == mLocal->assets.end() || it->second.digest != asset.digest) mQueue.push_back(path);
    }
    if (mQueue.empty()) {
        // The versions differ but no asset needs fetching. Storing the server's manifest lets the
        // next check end at the version file.
        updateIO().writeFile(mStorage + mProjectFile, body);
        return emit(UpdateEvent::ALREADY_UP_TO_DATE);
    }
    emit(UpdateEvent::NEW_VERSION_FOUND);
}

void AssetsManager::update() {
    // Needs a parsed server manifest and no download in flight, so a second call during a pass
    // cannot reset the counts.
    if (!mRemote || mInFlight > 0) return;
    mTotal = mQueue.size();
    mDone = 0;
    std::vector<std::string> paths;
    paths.swap(mQueue);
    startDownloads(std::move(paths));
}

// Keeps mTotal and mDone, so progress goes on from where it was: with 10 assets and 2 failed, the
// retry starts at 0.8. The swap empties mFailed, so the new pass collects its own failures.
void AssetsManager::downloadFailedAssets() {
    if (!mRemote || mInFlight > 0 || mFailed.empty()) return;
    std::vector<std::string> paths;
    paths.swap(mFailed);
    startDownloads(std::move(paths));
}

void AssetsManager::startDownloads(std::vector<std::string> paths) {
    mQueue = std::move(paths);
    if (mQueue.empty()) return finishPass();
    pump();
}

void AssetsManager::pump() {
    std::weak_ptr<bool> alive = mAlive;
    while (mInFlight < mMaxTasks && !mQueue.empty()) {
        // Dequeue and count before fetching: a reply at once runs onAsset inside this call, and
        // its decrement and end-of-pass test rely on both.
        std::string path = mQueue.front();
        mQueue.erase(mQueue.begin());
        ++mInFlight;
        updateIO().fetch(mPackageUrl + path, [this, alive, path](bool ok, std::string body) {
            if (alive.lock()) onAsset(path, ok, body);
        });
        // Such an immediate reply may lead the owner to destroy this object, and the loop
        // condition reads members.
        if (!alive.lock()) return;
    }
}

void AssetsManager::onAsset(const std::string& path, bool ok, const std::string& body) {
    --mInFlight;
    const ManifestAsset& want = mRemote->assets.at(path);
    // A file is written only once its bytes match the manifest; a wrong one is dropped.
    bool good = ok && plat::sha256Hex(body) == want.digest && updateIO().writeFile(mStorage + path, body);
    if (good) {
        ++mDone;
        emit(UpdateEvent::ASSET_UPDATED);
        emit(UpdateEvent::UPDATE_PROGRESSION);
    } else {
        plat::log::info("update: asset failed: " + path);
        mFailed.push_back(path);
        emit(UpdateEvent::ERROR_UPDATING);
    }
    if (mInFlight == 0 && mQueue.empty()) finishPass();
    else pump();
}

void AssetsManager::finishPass() {
    // Nothing may follow this event here: the listener can start a retry from inside it, and the
    // state then belongs to the new pass.
    if (!mFailed.empty()) return emit(UpdateEvent::UPDATE_FAILED);
    emit(UpdateEvent::UNPACK_BEGIN);
    // The new manifest goes in last, so an interrupted update is resumed next start.
    std::string text;
    nlohmann::json j;
    j["version"] = mRemote->version;
    j["assets"] = nlohmann::json::object();
    for (auto& [p, a] : mRemote->assets) j["assets"][p] = {{"digest", a.digest}, {"size", a.size}};
    updateIO().writeFile(mStorage + mProjectFile, j.dump());
    emit(UpdateEvent::UPDATE_FINISHED);
}

double AssetsManager::percent() const {
    // With 3 of 4 files written this gives 0.75; failed ones do not count. An empty total reads as
    // done, which avoids dividing by zero.
    return mTotal == 0 ? 1.0 : double(mDone) / double(mTotal);
}

// ---------------------------------------------------------------- UpdateManager

UpdateManager& UpdateManager::create() {
    static UpdateManager m;
    return m;
}

// Empties mManager, so current() is already null when the run's final callback is called.
void UpdateManager::release() {
    // Called from inside the manager's own event (its listener is running): keep it
    // alive until the next run.
    if (mManager) mRetired = std::move(mManager);
}

void UpdateManager::update(UpdateParams p) {
    mRetired.reset();
    if (!p.onFindNewVersion) p.onFindNewVersion = [](AssetsManager&) {};
    if (!p.onProgress) p.onProgress = [](double) {};
    if (!p.onSuccess) p.onSuccess = [] {};
    if (!p.onAlreadyUpdate) p.onAlreadyUpdate = [] {};
    if (!p.onError) p.onError = [](std::optional<std::string>) {};

    auto& io = updateIO();
    std::string writable = io.writablePath ? io.writablePath() : "";
    std::string base = writable + p.rootPath + p.updateName;
    if (io.addSearchPathFront) {
        // Added in reverse so that "/src" ends up first, then "/res", then the folder.
        io.addSearchPathFront(base);
        io.addSearchPathFront(base + "/res");
        io.addSearchPathFront(base + "/src");
    }
    // Replacing a manager still at work destroys it and its token, so its late replies are
    // ignored.
    mManager = std::make_unique<AssetsManager>(p.localManifest, writable + p.rootPath, p.packageUrl,
                                               p.versionFileName, p.projectFileName);
    mRetries = 0;
    if (p.android) mManager->setMaxConcurrentTask(2);
    if (!mManager->isLocalManifestLoaded()) {
        // The packaged manifest is part of the installation: say so instead of a blank stop.
        p.onError(std::string(UpdateText::noLocalManifest));
        return;
    }
    mManager->setListener([this, p](UpdateEvent e, AssetsManager& am) {
        switch (e) {
        // The download begins when this callback calls update() on the manager; until then the run
        // waits.
        case UpdateEvent::NEW_VERSION_FOUND: p.onFindNewVersion(am); break;
        case UpdateEvent::UPDATE_PROGRESSION: p.onProgress(am.percent() * 100.0); break;
        case UpdateEvent::UNPACK_BEGIN: p.onProgress(100.0); break;
        case UpdateEvent::ALREADY_UP_TO_DATE: release(); p.onAlreadyUpdate(); break;
        case UpdateEvent::UPDATE_FINISHED:
            // The new files may hold images looked for and missed before.
            plat::TextureCache::instance().clearMisses();
            release();
            p.onSuccess();
            break;
        case UpdateEvent::ERROR_DOWNLOAD_MANIFEST: release(); p.onError(std::string(UpdateText::downloadManifest)); break;
        case UpdateEvent::ERROR_PARSE_MANIFEST: release(); p.onError(std::string(UpdateText::parseManifest)); break;
        case UpdateEvent::ERROR_NO_LOCAL_MANIFEST: release(); p.onError(std::string(UpdateText::noLocalManifest)); break;
        // The count is per run: with kMaxRetries at 3 there are at most four passes. No asset is
        // in flight at this event, as downloadFailedAssets requires.
        case UpdateEvent::UPDATE_FAILED:
            // A bad network or a wrong file on the server would otherwise loop for ever.
            if (mRetries < kMaxRetries) {
                ++mRetries;
                am.downloadFailedAssets();
            } else {
                release();
                p.onError(std::string(UpdateText::assetsFailed));
            }
            break;
        default: break;
        }
    });
    // Comes last, because a fetch that answers at once already needs the listener.
    mManager->checkUpdate();
}

}  // namespace app
