/*
 * Holds whole-file writes in a map keyed by path and lets one background thread carry them out.
 * write() fills mWaiting; writeLoop() moves one entry at a time to mWriting, saves it with the
 * mutex released, then clears it. Readers look in both maps before the disk, and the same mutex
 * guards the maps and both flags.
 */
#include "platform/core/file_writer.h"

#include "platform/core/file_utils.h"
#include "platform/core/log.h"

namespace plat {

FileWriter& FileWriter::instance() {
    // The file layer is made first, so it outlives the writer's last writes at exit.
    FileUtils::instance();
    static FileWriter writer;
    return writer;
}

FileWriter::FileWriter() = default;

FileWriter::~FileWriter() {
    {
        std::lock_guard lock(mMutex);
        mStop = true;
    }
    mWake.notify_all();
    if (mThread.joinable()) mThread.join();
}

void FileWriter::write(const std::string& fullPath, std::string text) {
    std::lock_guard lock(mMutex);
    mWaiting[fullPath] = std::move(text);
    // The first write starts the thread, so a process that writes nothing has none.
    if (!mThread.joinable()) mThread = std::thread([this] { writeLoop(); });
    mWake.notify_one();
}

std::string FileWriter::read(const std::string& fullPath) const {
    {
        std::lock_guard lock(mMutex);
        // The waiting text is the newer one: with "A" being written and "B" waiting for the same
        // path, this returns "B".
        if (auto it = mWaiting.find(fullPath); it != mWaiting.end()) return it->second;
        if (auto it = mWriting.find(fullPath); it != mWriting.end()) return it->second;
    }
    // An entry leaves mWriting after its write has returned, so a miss in both maps means the disk
    // holds the outcome.
    return FileUtils::readFile(fullPath);
}

bool FileWriter::exists(const std::string& fullPath) const {
    {
        std::lock_guard lock(mMutex);
        if (mWaiting.count(fullPath) || mWriting.count(fullPath)) return true;
    }
    return FileUtils::instance().isFileExist(fullPath);
}

bool FileWriter::waitForWrites() {
    std::unique_lock lock(mMutex);
    mIdle.wait(lock, [&] { return mWaiting.empty() && mWriting.empty(); });
    bool ok = !mFailed;
    mFailed = false;
    return ok;
}

// Writes what waits until nothing does; at exit it drains the queue before it ends.
void FileWriter::writeLoop() {
    std::unique_lock lock(mMutex);
    for (;;) {
        mWake.wait(lock, [&] { return !mWaiting.empty() || mStop; });
        // Waiting entries win over mStop, so the thread ends with an empty queue.
        if (mWaiting.empty()) return;
        auto node = mWaiting.extract(mWaiting.begin());
        const std::string path = node.key();
        mWriting.insert(std::move(node));
        lock.unlock();
        // Reading mWriting without the lock works because no other thread changes it.
        bool ok = FileUtils::instance().writeStringToFile(mWriting.at(path), path);
        if (!ok) log::error("cannot write " + path);
        lock.lock();
        mWriting.clear();
        if (!ok) mFailed = true;
        if (mWaiting.empty()) mIdle.notify_all();
    }
}

}  // namespace plat
