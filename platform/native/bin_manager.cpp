#include "platform/native/bin_manager.h"

#include <sstream>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"

namespace plat {

BinManager& BinManager::instance() {
    // Never destroyed: nodes and hooks may still reach it while the process exits.
    static BinManager& m = *new BinManager;
    return m;
}

bool BinManager::loadBiz(int group, const std::string& path) { return load(group, path, "BIZ", true); }

bool BinManager::loadDiff(int group, const std::string& path) { return load(group, path, "DIZ", false); }

bool BinManager::load(int group, const std::string& path, const char* magic, bool replaceAll) {
    auto& files = FileUtils::instance();
    std::string text = files.getStringFromFile(path);
    if (text.empty()) {
        log::error("avatar data missing: " + path);
        return false;
    }
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    std::istringstream head(line);
    std::string tag;
    int version = 0;
    if (!(head >> tag >> version) || tag != magic || version != 1) {
        log::error("avatar data of an unknown format: " + path);
        return false;
    }
    std::map<int, AvatarRecord> records;
    int lineNo = 1;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#' || line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream ls(line);
        AvatarRecord r;
        std::string rest;
        if (!(ls >> r.id >> r.frames >> r.directions >> r.offsetX >> r.offsetY) || (ls >> rest) || r.frames < 0 ||
            r.directions < 0) {
            log::error("avatar data: bad line " + std::to_string(lineNo) + " in " + path);
            return false;
        }
        records[r.id] = r;
    }
    auto& g = mGroups[group];
    if (replaceAll) g = std::move(records);
    else
        for (auto& [id, r] : records) g[id] = r;
    return true;
}

std::optional<AvatarRecord> BinManager::getRecord(int group, int id) const {
    auto g = mGroups.find(group);
    if (g == mGroups.end()) return std::nullopt;
    auto r = g->second.find(id);
    if (r == g->second.end()) return std::nullopt;
    return r->second;
}

size_t BinManager::recordCount(int group) const {
    auto g = mGroups.find(group);
    return g == mGroups.end() ? 0 : g->second.size();
}

}  // namespace plat
