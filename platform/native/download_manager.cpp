/*
 * Fetches listed files over HTTP and installs those that match their listed size and digest. add
 * checks an entry and queues it; startMore turns queued entries into transfers once downloads are
 * allowed and both the address and the save folder are set, in whatever order that happens. A
 * current reply goes to finished, which frees the slot, installs the file, raises an event and
 * calls startMore again. mGeneration ties replies to the run that sent them: stopping or resetting
 * raises it, and finished drops replies with an older number.
 */
#include "platform/native/download_manager.h"

#include <filesystem>
#include <system_error>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/core/lua_event_listener.h"
#include "platform/core/sha256.h"
#include "platform/native/native_event_codes.h"
#include "platform/ui/texture_cache.h"

namespace plat {

namespace {

std::string withSlash(std::string folder) {
    // An empty folder stays empty because startMore takes an empty address or save folder as not
    // set; a lone '/' would pass that test.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// Printable and short, so a hostile path cannot forge or flood the log.
std::string shown(std::string_view path) {
    std::string out;
    // The loop variable is unsigned so that bytes from 0x80 up, as in UTF-8 names, pass through;
    // as a signed char they would be negative and turn into '?'.
    for (unsigned char ch : path.substr(0, 64)) out += ch < 0x20 || ch == 0x7f ? '?' : char(ch);
    return out;
}

std::string encodedPath(std::string_view path) {
    std::string out;
    size_t start = 0;
    for (;;) {
        const size_t end = path.find('/', start);
        // Each part is encoded by itself so that the slashes stay separators in the request
        // address.
        out += urlEncode(path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return out;
        out += '/';
        start = end + 1;
    }
}

bool isHexDigest(std::string_view d) {
    if (d.size() != 64) return false;
    // install compares digests as text, so only the lower-case spelling is accepted.
    for (char c : d)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The folder's real path holds the file's real folder: no link inside the save folder
// leads the write elsewhere.
bool staysInside(const std::string& folder, const std::string& fileFolder) {
    std::error_code ec;
    const auto base = std::filesystem::canonical(folder, ec);
    if (ec) return false;
    const auto dir = std::filesystem::canonical(fileFolder, ec);
    if (ec) return false;
    // Compared part by part rather than as text, so /data/save2 does not count as inside
    // /data/save.
    auto b = base.begin(), d = dir.begin();
    for (; b != base.end(); ++b, ++d)
        if (d == dir.end() || *b != *d) return false;
    return true;
}

void raise(int code, const std::string& path) { LuaEventListener::instance().raise(code, {Value(path)}); }

}  // namespace

bool isDownloadPath(std::string_view path) {
    if (!isPlainFileName(path)) return false;
    size_t start = 0;
    for (;;) {
        const size_t end = path.find('/', start);
        const std::string_view part =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // An empty part comes from a leading, trailing or doubled slash, as in "a//b", so a path
        // that passes is relative and ends in a name.
        if (part.empty() || part == "." || part.find(':') != std::string_view::npos || !isPlainFileName(part))
            return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

bool isDownloadEntry(const DownloadEntry& entry) {
    return isDownloadPath(entry.path) && entry.size >= 0 && entry.size <= DownloadManager::kMaxFileBytes &&
           isHexDigest(entry.digest);
}

DownloadManager& DownloadManager::instance() {
    // Never destroyed: replies and hooks may still reach it while the process exits.
    static DownloadManager& m = *new DownloadManager;
    return m;
}

void DownloadManager::reset() {
    for (const auto& [id, entry] : mRunning) HttpClient::instance().cancel(id);
    mRunning.clear();
    mQueue.clear();
    mDownUrl.clear();
    mSavePath.clear();
    mAllow = false;
    ++mGeneration;
}

void DownloadManager::setDownUrl(const std::string& url) {
    mDownUrl = withSlash(url);
    startMore();
}

void DownloadManager::setSavePath(const std::string& folder) {
    mSavePath = withSlash(folder);
    startMore();
}

void DownloadManager::setAllowDown(bool allow) {
    mAllow = allow;
    if (allow) {
        startMore();
        return;
    }
    // Replies still arriving for the transfers cancelled below carry the old number, so they
    // cannot touch entries that are back in the queue.
    ++mGeneration;
    // Newest first to the front, so the queue keeps its order.
    for (auto it = mRunning.rbegin(); it != mRunning.rend(); ++it) {
        HttpClient::instance().cancel(it->first);
        // With A and B running and C waiting, B and then A are pushed, giving A, B, C. Nothing of
        // a partial transfer is kept, so each is requested whole again.
        mQueue.push_front(it->second);
    }
    mRunning.clear();
}

// Drops waiting entries without an event; running transfers go on and still report.
void DownloadManager::clear() { mQueue.clear(); }

bool DownloadManager::isQueuedOrRunning(const std::string& path) const {
    for (const auto& e : mQueue)
        if (e.path == path) return true;
    for (const auto& [id, e] : mRunning)
        if (e.path == path) return true;
    return false;
}

bool DownloadManager::add(const DownloadEntry& entry) {
    if (!isDownloadEntry(entry)) {
        log::error("download: entry refused (path, size or digest): " + shown(entry.path));
        return false;
    }
    if (mQueue.size() >= kMaxQueued) {
        log::error("download: queue full, entry refused: " + shown(entry.path));
        return false;
    }
    // The entry already held stands, even when the new one lists another size or digest.
    if (isQueuedOrRunning(entry.path)) return true;
    mQueue.push_back(entry);
    startMore();
    return true;
}

void DownloadManager::startMore() {
    if (!mAllow || mDownUrl.empty() || mSavePath.empty()) return;
    while (mRunning.size() < kMaxTransfers && !mQueue.empty()) {
        DownloadEntry entry = std::move(mQueue.front());
        mQueue.pop_front();
        // Copied into the callback, so that the reply shows which run it belongs to even if
        // mGeneration has moved on by then.
        const uint64_t generation = mGeneration;
        HttpRequest request;
        request.url = mDownUrl + encodedPath(entry.path);
        request.timeoutSeconds = kTimeoutSeconds;
        const HttpRequestId id = HttpClient::instance().send(
            std::move(request),
            [this, generation, entry](const HttpResponse& r) { finished(generation, entry, r); });
        // Without a transfer there is no reply to wait for, so the failure is reported here, the
        // entry is dropped and the loop goes on to the next one.
        if (id == 0) {
            log::error("download: cannot start " + shown(entry.path));
            raise(native_event::LUAEVENT_DOWNLOAD_FAILED, entry.path);
            continue;
        }
        mRunning.emplace(id, std::move(entry));
    }
}

void DownloadManager::finished(uint64_t generation, const DownloadEntry& entry, const HttpResponse& response) {
    // This has to come before the search by path: the same path may be running again under the new
    // number, and an old reply would remove that transfer.
    if (generation != mGeneration) return;
    for (auto it = mRunning.begin(); it != mRunning.end(); ++it)
        if (it->second.path == entry.path) {
            // Removed before the event is raised, so a listener that adds the path again gets a
            // new transfer instead of being answered as already running. add keeps paths unique,
            // so one match is enough.
            mRunning.erase(it);
            break;
        }
    std::string why;
    if (!response.succeed) why = response.error.empty() ? "status " + std::to_string(response.status) : response.error;
    if (why.empty()) install(entry, response.body, &why);
    if (why.empty()) {
        // Pictures once looked for in vain may be among the new files.
        TextureCache::instance().clearMisses();
        raise(native_event::LUAEVENT_DOWNLOAD_SUCCESS, entry.path);
    } else {
        log::error("download: " + shown(entry.path) + " failed: " + why);
        raise(native_event::LUAEVENT_DOWNLOAD_FAILED, entry.path);
    }
    // Success and failure both free a slot, so the queue keeps moving after a failed file.
    startMore();
}

// Writes the file only when it is the one the entry describes; the write goes through a
// temporary file and a rename, so a partial file never stands under the entry's name.
bool DownloadManager::install(const DownloadEntry& entry, const std::string& body, std::string* why) {
    // The size is compared first, which spares hashing a body of the wrong length.
    if (int64_t(body.size()) != entry.size) {
        *why = "size " + std::to_string(body.size()) + " where " + std::to_string(entry.size) + " was listed";
        return false;
    }
    if (sha256Hex(body) != entry.digest) {
        *why = "digest mismatch";
        return false;
    }
    auto& files = FileUtils::instance();
    const std::string full = mSavePath + entry.path;
    // For save folder "s/" and entry "a/b.png" this is "s/a/"; an entry without a slash gives the
    // save folder itself.
    const std::string folder = full.substr(0, full.rfind('/') + 1);
    // The folder must exist before staysInside runs, since canonical fails on a missing path, and
    // the check must precede the write.
    if (!files.createDirectory(folder) || !staysInside(mSavePath, folder)) {
        *why = "cannot make its folder in the save folder";
        return false;
    }
    if (!files.writeStringToFile(body, full)) {
        *why = "cannot write it";
        return false;
    }
    return true;
}

}  // namespace plat
