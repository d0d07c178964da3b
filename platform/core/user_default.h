// The persistent key-value store of texts (the player's settings on the device).
// Stored as one JSON object of texts in the writable path; a flush replaces the file
// atomically, so a crash keeps the last flushed state. The last good file is copied
// beside it before each replacement, so a damaged file falls back to that copy and
// loses at most the last change. A flush in the background leaves the write and its
// disk sync to the store's own writer thread, so the frame never waits for the disk.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace plat {

class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.json";
    // The previous good file, beside the current one.
    static constexpr const char* kPreviousSuffix = ".prev";

    // The store of the current writable path; it is (re)loaded when that path changes.
    static UserDefault& instance();

    // The most bytes of keys and texts the store holds, so that nothing from outside can
    // make every flush rewrite an ever larger file.
    static constexpr size_t kMaxStoreBytes = 4 << 20;

    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    // False, with one log line, when the value would take the store past kMaxStoreBytes:
    // it is not taken and what was stored stays. A value that does not grow the store is
    // always taken.
    bool setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);
    // Writes every value to the device now, after any background write; false when the
    // file could not be replaced. Nothing is written when the file holds these values.
    bool flush();
    // The same write on the writer thread; returns at once. A flush waiting there is
    // replaced by the newer one. Nothing happens when the values are those last written
    // or waiting.
    void flushInBackground();
    // Waits until no background write waits or runs; false when the last one failed.
    bool waitForWrites();
    // Drops what is in memory and reads the file again (a restart, for tests).
    void reload();
    std::string storePath() const;

    // A value of the previous good file ("" when it or the file is missing), for a
    // reader that finds the current value damaged.
    std::string getPreviousStringForKey(const std::string& key) const;
    // The file as read holds a damaged value: the next flush keeps the previous copy as
    // it is instead of copying this file over it.
    void keepPreviousCopy();

private:
    struct Writer;
    UserDefault();
    ~UserDefault();
    void ensureLoaded();
    std::string composeText() const;
    // The previous copy, then the store file; runs on one thread at a time.
    bool writeText(const std::string& path, const std::string& text);
    void writeLoop();
    void load();
    // Falls back to the previous good copy; `problem` says what is wrong with the store
    // file ("" when it is missing).
    void loadPreviousCopy(const std::string& problem);
    // Renames a damaged store file (or what stands in its place) beside it, never over an
    // earlier one; says where it went, for the log line.
    std::string setAside(const std::string& path);
    bool readValues(const std::string& text, std::string* why);

    std::map<std::string, std::string> mValues;
    size_t mBytes = 0;  // of the keys and texts in mValues
    // The text of the file as last read fine or written: what becomes the previous copy.
    // Touched by the writer thread; the frame's thread touches it only after waitForWrites.
    std::string mGoodText;
    // What the store file holds or will hold once the writes handed out are done ("" when
    // unknown): a flush of the same text has nothing to do. The frame's thread only.
    std::string mQueuedText;
    std::unique_ptr<Writer> mWriter;
    std::string mLoadedFrom;
    bool mLoaded = false;
};

}  // namespace plat
