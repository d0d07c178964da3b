// The persistent key-value store of texts (the player's settings on the device).
// Stored as one JSON object of texts in the writable path; a flush replaces the file
// atomically, so a crash keeps the last flushed state.
#pragma once

#include <map>
#include <string>

namespace plat {

class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.json";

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

private:
    UserDefault() = default;
    void ensureLoaded();
    void load();
    void setAsideCorrupt(const std::string& why);

    std::map<std::string, std::string> mValues;
    std::string mLoadedFrom;
    bool mLoaded = false;
};

}  // namespace plat
