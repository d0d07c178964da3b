// Hot update: compares the packaged manifest with the hot-update server's, downloads
// what changed into a versioned folder of the writable directory, and reports through
// five callbacks. Downloaded files are data (layouts, images, sounds): each is checked
// against the manifest's digest before it is written, and none is ever run.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The file and network services the update needs; the desktop and the tests fill them.
struct UpdateIO {
    // GET of a URL; done(ok, body). May complete at once or in a later frame.
    std::function<void(const std::string& url, std::function<void(bool ok, std::string body)> done)> fetch;
    std::function<std::optional<std::string>(const std::string& path)> readFile;
    std::function<bool(const std::string& path, const std::string& data)> writeFile;
    std::function<std::string()> writablePath;  // ends with "/"
    std::function<void(const std::string& path)> addSearchPathFront;
};
UpdateIO& updateIO();

// One asset of a manifest: its relative path and digest.
struct ManifestAsset {
    std::string digest;
    long long size = 0;
};
struct Manifest {
    std::string version;
    std::map<std::string, ManifestAsset> assets;
};
// Manifest text: {"version": "...", "assets": {"path": {"digest": "...", "size": n}}}.
// Nothing for text that is not one, or for an asset path that could leave the update
// folder (absolute, "..", backslashes).
std::optional<Manifest> parseManifest(std::string_view text);
bool isSafeAssetPath(std::string_view path);

// The events of the hot-update manager.
enum class UpdateEvent {
    ERROR_NO_LOCAL_MANIFEST,
    ERROR_DOWNLOAD_MANIFEST,
    ERROR_PARSE_MANIFEST,
    NEW_VERSION_FOUND,
    ALREADY_UP_TO_DATE,
    UPDATE_PROGRESSION,   // of the asset download; percent() tells how far
    ASSET_UPDATED,
    ERROR_UPDATING,       // one asset failed (download or digest)
    UPDATE_FINISHED,
    UPDATE_FAILED,        // the pass ended with failed assets
    UNPACK_BEGIN,         // the new files are being put in place
};

// The manifest-based hot-update manager: one update run.
class AssetsManager {
public:
    using Listener = std::function<void(UpdateEvent, AssetsManager&)>;
    AssetsManager(std::string localManifest, std::string storagePath, std::string packageUrl,
                  std::string versionFileName, std::string projectFileName);

    bool isLocalManifestLoaded() const { return mLocal.has_value(); }
    void setMaxConcurrentTask(int n) { mMaxTasks = n > 0 ? n : 1; }
    int maxConcurrentTask() const { return mMaxTasks; }
    void setListener(Listener l) { mListener = std::move(l); }

    void checkUpdate();
    void update();
    void downloadFailedAssets();

    double percent() const;  // fraction of the download done, 0 to 1
    const std::vector<std::string>& failedAssets() const { return mFailed; }
    const std::string& storagePath() const { return mStorage; }

private:
    void emit(UpdateEvent e);
    void onVersionFile(bool ok, const std::string& body);
    void onProjectManifest(bool ok, const std::string& body);
    void startDownloads(std::vector<std::string> paths);
    void pump();
    void onAsset(const std::string& path, bool ok, const std::string& body);
    void finishPass();

    std::string mStorage, mPackageUrl, mVersionFile, mProjectFile;
    std::optional<Manifest> mLocal, mRemote;
    Listener mListener;
    int mMaxTasks = 4;
    std::vector<std::string> mQueue, mFailed;
    int mInFlight = 0;
    size_t mTotal = 0, mDone = 0;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

// The parameters of one update run; a missing callback does nothing.
struct UpdateParams {
    std::function<void(AssetsManager&)> onFindNewVersion;
    std::function<void(double percent)> onProgress;
    std::function<void()> onSuccess;
    std::function<void()> onAlreadyUpdate;
    std::function<void(std::optional<std::string> text)> onError;
    std::string rootPath;
    std::string packageUrl;
    std::string updateName;
    std::string versionFileName = "version.manifest";
    std::string projectFileName = "project.manifest";
    std::string localManifest = "res/manifest/project.manifest";
    bool android = false;
};

// Error texts shown by the update scene.
namespace UpdateText {
inline constexpr const char* downloadManifest = "下载版本文件出错";
inline constexpr const char* parseManifest = "解析版本文件出错";
inline constexpr const char* noLocalManifest = "获取不到本地版本文件";
inline constexpr const char* assetsFailed = "部分文件下载失败，请检查网络后重新打开客户端";
}  // namespace UpdateText

class UpdateManager {
public:
    // Failed-asset passes allowed after the first before the update gives up.
    static constexpr int kMaxRetries = 3;

    static UpdateManager& create();
    void update(UpdateParams params);
    // The manager of the run in progress, or null once it has ended.
    AssetsManager* current() { return mManager.get(); }

private:
    void release();

    std::unique_ptr<AssetsManager> mManager, mRetired;
    int mRetries = 0;
};

}  // namespace app
