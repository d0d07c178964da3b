/*
 * Parses avatar records from text files and looks them up by group and resource id. loadBiz and
 * loadDiff share one parser but fill separate maps, which are combined only at lookup. Within one
 * map, a later file or a later line replaces a record of the same id.
 */
#include "platform/native/bin_manager.h"

#include <set>
#include <sstream>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"

namespace plat {

BinManager& BinManager::instance() {
    // Never destroyed: nodes and hooks may still reach it while the process exits.
    static BinManager& m = *new BinManager;
    return m;
}

bool BinManager::loadBiz(int group, const std::string& path) { return load(path, "BIZ", mBase[group]); }

bool BinManager::loadDiff(int group, const std::string& path) { return load(path, "DIZ", mDiff[group]); }

bool BinManager::load(const std::string& path, const char* magic, Records& into) {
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
        // Only a '#' in the first column marks a comment; an indented one is read as a record and
        // rejects the file.
        if (line.empty() || line[0] == '#' || line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream ls(line);
        AvatarRecord r;
        std::string rest;
        // Reading one more word has to fail: a sixth field makes the line bad, while trailing
        // blanks pass.
        if (!(ls >> r.id >> r.frames >> r.directions >> r.offsetX >> r.offsetY) || (ls >> rest) || r.frames < 0 ||
            r.directions < 0) {
            log::error("avatar data: bad line " + std::to_string(lineNo) + " in " + path);
            return false;
        }
        records[r.id] = r;
    }
    // Records wait in the local map until the last line has parsed; writing them straight into the
    // group would leave it half updated on a bad line.
    for (auto& [id, r] : records) into[id] = r;
    return true;
}

std::optional<AvatarRecord> BinManager::getRecord(int group, int id) const {
    for (const auto* layer : {&mDiff, &mBase}) {
        auto g = layer->find(group);
        if (g == layer->end()) continue;
        auto r = g->second.find(id);
        if (r != g->second.end()) return r->second;
    }
    return std::nullopt;
}

size_t BinManager::recordCount(int group) const {
    // An id in both maps is one record to getRecord, so the set counts it once: base ids 1 and 2
    // with difference ids 2 and 3 make 3.
    std::set<int> ids;
    for (const auto* layer : {&mDiff, &mBase}) {
        auto g = layer->find(group);
        if (g == layer->end()) continue;
        for (const auto& [id, r] : g->second) ids.insert(id);
    }
    return ids.size();
}

}  // namespace plat
