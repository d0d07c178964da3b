// The resource download manager of the native layer: a queue of pack files fetched a few
// at a time over HTTP from a base address into the save folder, while allowed. A file is
// written only when its size and SHA-256 digest match its entry, and then reported by the
// native finished-download event with its path; a failed or mismatching one is reported
// by the failed-download event and not written. Downloaded files are data, never run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/http_client.h"

namespace plat {

// One file of the pack: its path below the save folder (and the base address), its
// size in bytes and the lower-case hex SHA-256 of its bytes.
struct DownloadEntry {
    std::string path;
    int64_t size = 0;
    std::string digest;
    bool operator==(const DownloadEntry& o) const { return path == o.path && size == o.size && digest == o.digest; }
};

// A path a pack entry may have: relative, '/'-separated, every part a plain file name
// (isPlainFileName) that is neither "." nor a drive ("c:"), and no empty part.
bool isDownloadPath(std::string_view path);
// A whole entry: its path as above, a size from 0 to DownloadManager::kMaxFileBytes and a
// digest of 64 lower-case hex digits.
bool isDownloadEntry(const DownloadEntry& entry);

class DownloadManager {
public:
    static constexpr size_t kMaxTransfers = 3;
    static constexpr int64_t kMaxFileBytes = 8 * 1024 * 1024;
    static constexpr size_t kMaxQueued = 10000;
    static constexpr double kTimeoutSeconds = 60;

    static DownloadManager& instance();
    // Drops the queue, the transfers and the settings (tests call it between cases).
    void reset();

    // The base address the entries' paths are appended to ("" fetches nothing).
    void setDownUrl(const std::string& url);
    // The folder the files are written into ("" writes nothing).
    void setSavePath(const std::string& folder);
    const std::string& getSavePath() const { return mSavePath; }
    // While off nothing starts; switching off stops the running transfers and keeps
    // their files at the front of the queue.
    void setAllowDown(bool allow);
    bool isAllowDown() const { return mAllow; }

    // Drops every queued download; transfers already running finish.
    void clear();
    // Queues one file; false (one log line) for an entry that isDownloadEntry refuses, or
    // a full queue. A file already queued or running is not queued twice.
    bool add(const DownloadEntry& entry);

    size_t queuedCount() const { return mQueue.size(); }
    size_t runningCount() const { return mRunning.size(); }

private:
    DownloadManager() = default;
    void startMore();
    void finished(uint64_t generation, const DownloadEntry& entry, const HttpResponse& response);
    bool install(const DownloadEntry& entry, const std::string& body, std::string* why);
    bool isQueuedOrRunning(const std::string& path) const;

    std::string mDownUrl, mSavePath;
    bool mAllow = false;
    std::deque<DownloadEntry> mQueue;
    std::map<HttpRequestId, DownloadEntry> mRunning;
    // Raised by reset and by switching off, so a reply of an earlier round does nothing.
    uint64_t mGeneration = 0;
};

}  // namespace plat
