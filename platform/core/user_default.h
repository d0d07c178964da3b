// The persistent key-value store of texts (the player's settings on the device).
// Stored as one JSON object of texts in the writable path; a flush replaces the file
// atomically, so a crash keeps the last flushed state. The last good file is copied
// beside it before each replacement, so a damaged file falls back to that copy and
// loses at most the last change.
#pragma once

#include <map>
#include <string>

namespace plat {

class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.json";
    // The previous good file, beside the current one.
    static constexpr const char* kPreviousSuffix = ".prev";

    // The store of the current writable path; it is (re)loaded when that path changes.
    static UserDefault& instance();

    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);
    // Writes every value to the device; false when the file could not be replaced.
    bool flush();
    // Drops what is in memory and reads the file again (a restart, for tests).
    void reload();
    std::string storePath() const;

    // A value of the previous good file ("" when it or the file is missing), for a
    // reader that finds the current value damaged.
    std::string getPreviousStringForKey(const std::string& key) const;
    // The file as read holds a damaged value: the next flush keeps the previous copy as
    // it is instead of copying this file over it.
    void keepPreviousCopy() { mGoodText.clear(); }

private:
    UserDefault() = default;
    void ensureLoaded();
    void load();
    void setAsideCorrupt(const std::string& why);
    bool readValues(const std::string& text, std::string* why);

    std::map<std::string, std::string> mValues;
    // The text of the file as last read fine or written: what becomes the previous copy.
    std::string mGoodText;
    std::string mLoadedFrom;
    bool mLoaded = false;
};

}  // namespace plat
