// Avatar data of the native layer, by group. Both files are text:
//   ".biz" (base data):       first line "BIZ 1", then one record per line:
//                             <resource id> <frames> <directions> <offset x> <offset y>
//   ".diz" (difference data): first line "DIZ 1", then records of the same form that
//                             replace or add to the group's base records.
// Blank lines and lines starting with '#' are skipped. A file with any malformed line
// changes nothing and the load answers false.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace plat {

struct AvatarRecord {
    int id = 0;
    int frames = 0;
    int directions = 0;
    int offsetX = 0, offsetY = 0;
};

class BinManager {
public:
    static BinManager& instance();
    bool loadBiz(int group, const std::string& path);
    bool loadDiff(int group, const std::string& path);
    std::optional<AvatarRecord> getRecord(int group, int id) const;
    size_t recordCount(int group) const;
    void reset() {
        mBase.clear();
        mDiff.clear();
    }

private:
    using Records = std::map<int, AvatarRecord>;
    bool load(const std::string& path, const char* magic, Records& into);
    // Several base files fill one group; a difference record wins over a base record
    // whichever was loaded first.
    std::map<int, Records> mBase, mDiff;
};

}  // namespace plat
