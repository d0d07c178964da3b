#include "platform/core/user_default.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"

namespace plat {

UserDefault& UserDefault::instance() {
    // Never destroyed: nodes and hooks may still reach it while the process exits.
    static UserDefault& store = *new UserDefault;
    store.ensureLoaded();
    return store;
}

std::string UserDefault::storePath() const { return FileUtils::instance().getWritablePath() + kFileName; }

void UserDefault::ensureLoaded() {
    if (!mLoaded || mLoadedFrom != storePath()) load();
}

void UserDefault::reload() { load(); }

void UserDefault::load() {
    mValues.clear();
    mLoaded = true;
    mLoadedFrom = storePath();
    // A leftover temporary file is an interrupted flush; the store file is the truth.
    std::string text = FileUtils::readFile(mLoadedFrom);
    if (text.empty()) return;
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        setAsideCorrupt(doc.is_discarded() ? "not JSON" : "not an object");
        return;
    }
    for (auto& [key, value] : doc.items()) {
        if (value.is_string()) mValues[key] = value.get<std::string>();
        else log::error("settings store: value of " + key + " is not a text, dropped");
    }
}

void UserDefault::setAsideCorrupt(const std::string& why) {
    std::string aside = mLoadedFrom + ".corrupt";
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(aside, ec) && n < 1000; ++n)
        aside = mLoadedFrom + ".corrupt" + std::to_string(n);
    FileUtils::instance().renameFile(mLoadedFrom, aside);
    log::error("settings store " + mLoadedFrom + " is corrupt (" + why + "); kept as " + aside +
               ", starting empty");
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    ensureLoaded();
    auto it = mValues.find(key);
    return it == mValues.end() ? defaultValue : it->second;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    ensureLoaded();
    mValues[key] = value;
}

void UserDefault::deleteValueForKey(const std::string& key) {
    ensureLoaded();
    mValues.erase(key);
}

bool UserDefault::flush() {
    ensureLoaded();
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, value] : mValues) doc[key] = value;
    // Invalid UTF-8 in a value is replaced rather than making the dump throw.
    std::string text = doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    auto& files = FileUtils::instance();
    files.createDirectory(files.getWritablePath());
    return files.writeStringToFile(text, mLoadedFrom);
}

}  // namespace plat
