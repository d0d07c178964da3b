// Whole-file writes on a thread of their own, each as crash-safe as
// FileUtils::writeStringToFile (a temporary file, synced, renamed over the old one), so a
// frame never waits for the disk. Reads through the writer see the text handed to it
// last, written or not yet.
#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace plat {

class FileWriter {
public:
    // Finishes the writes handed to it before the process ends.
    static FileWriter& instance();
    ~FileWriter();

    // Hands the whole text of the file at `fullPath` over; a write of the same path that
    // still waits is replaced by this one. A failed write logs one line.
    void write(const std::string& fullPath, std::string text);
    // The text last handed over for `fullPath` while its write waits or runs, else the
    // file as it is on the disk ("" when missing).
    std::string read(const std::string& fullPath) const;
    // Whether a write of `fullPath` waits or runs, or the file exists.
    bool exists(const std::string& fullPath) const;
    // Waits until every write handed over is done; false when one of them failed since
    // the last wait.
    bool waitForWrites();

private:
    FileWriter();
    void writeLoop();

    mutable std::mutex mMutex;
    std::condition_variable mWake, mIdle;
    std::map<std::string, std::string> mWaiting;   // path → text, not yet taken
    std::map<std::string, std::string> mWriting;   // the one being written
    bool mStop = false;
    bool mFailed = false;
    std::thread mThread;
};

}  // namespace plat
