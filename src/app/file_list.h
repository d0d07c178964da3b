// The resource file list `FileList`: the optional resource pack's files as the packaged
// list "pack/filelist.json" names them (path, size, digest), and which of them the save
// folder of the download manager lacks.
//   {"files": [{"path": "extra/a.dat", "size": 120, "digest": "<64 hex digits>"}, ...]}
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/native/download_manager.h"

namespace app::FileList {

inline constexpr const char* kListFile = "pack/filelist.json";
inline constexpr size_t kMaxEntries = plat::DownloadManager::kMaxQueued;

struct List {
    std::vector<plat::DownloadEntry> missing;  // in list order
    int total = 0;                              // files in the whole pack
};

// The entries of a list text; nullopt for anything malformed: not the form above, an
// entry the download manager would refuse, a path listed twice, or over kMaxEntries.
std::optional<std::vector<plat::DownloadEntry>> parse(std::string_view text, std::string* why = nullptr);
// The entries whose file is not in `saveFolder` with the listed size.
std::vector<plat::DownloadEntry> missingIn(const std::vector<plat::DownloadEntry>& entries,
                                           const std::string& saveFolder);
// The packaged list against the download manager's save folder. A list that is missing
// or malformed gives an empty pack and one log line.
List getList();

}  // namespace app::FileList
