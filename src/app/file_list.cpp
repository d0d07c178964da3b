/*
 * Reads the packaged JSON list, checks it entry by entry and works out which of its files a folder
 * still lacks. Parsing is all or nothing: the first bad entry discards the whole list and leaves
 * its reason in the optional why string. getList joins the steps, from file text through parse to
 * missingIn with the download manager's save path, and turns a failure into a log line and an
 * empty List.
 */
#include "src/app/file_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/core/file_utils.h"
#include "platform/core/json_reader.h"
#include "platform/core/log.h"

namespace app::FileList {

namespace {

// Returns false so that a caller can report and leave in one statement; a null why drops the text.
bool fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

bool readEntry(const plat::Value& v, plat::DownloadEntry& out, std::string* why) {
    if (!v.isMap()) return fail(why, "an entry is not an object");
    const plat::Value &path = v["path"], &size = v["size"], &digest = v["digest"];
    const double n = size.asNumber();
    // The floor test refuses fractions such as 12.5 and also NaN, which compares unequal to
    // itself; an infinity passes here and is caught by the clamp below.
    if (!path.isString() || !size.isNumber() || std::floor(n) != n || !digest.isString())
        return fail(why, "an entry lacks its path, whole size or digest");
    out.path = path.asString();
    // Beyond the manager's cap means refused; the clamp only keeps the conversion defined.
    out.size = int64_t(std::clamp(n, -1.0, double(plat::DownloadManager::kMaxFileBytes) + 1));
    out.digest = digest.asString();
    if (!plat::isDownloadEntry(out)) return fail(why, "an entry's path, size or digest is refused");
    return true;
}

}  // namespace

std::optional<std::vector<plat::DownloadEntry>> parse(std::string_view text, std::string* why) {
    auto doc = plat::readJson(text);
    // files points into doc, so doc has to stay alive until the loop is done.
    const plat::Value* files = doc && doc->isMap() ? &(*doc)["files"] : nullptr;
    if (!files || !files->isList()) {
        fail(why, "not an object with a list of files");
        return std::nullopt;
    }
    if (files->size() > kMaxEntries) {
        fail(why, "more than " + std::to_string(kMaxEntries) + " files");
        return std::nullopt;
    }
    // Sized once and not grown afterwards, because seen keeps views into the path strings stored
    // here; a reallocation would leave those views dangling.
    std::vector<plat::DownloadEntry> out(files->size());
    std::unordered_set<std::string_view> seen;
    seen.reserve(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        if (!readEntry((*files)[i], out[i], why)) return std::nullopt;
        // Each file is counted once as it arrives: a path listed twice could never finish.
        if (!seen.insert(out[i].path).second) {
            fail(why, "a path is listed twice");
            return std::nullopt;
        }
    }
    return out;
}

std::vector<plat::DownloadEntry> missingIn(const std::vector<plat::DownloadEntry>& entries,
                                           const std::string& saveFolder) {
    if (saveFolder.empty()) return entries;  // nowhere to look, nowhere to write
    // Each path is looked up below the folder's own descriptor: the folder's path is
    // walked once, not once per file.
    const int dir = ::open(saveFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that can't be opened counts as holding nothing, so the whole list is reported
    // missing.
    if (dir < 0) return entries;
    std::vector<plat::DownloadEntry> out;
    for (const auto& e : entries) {
        struct stat st {};
        // Presence means a regular file of exactly the listed size: with 120 listed, an 80 byte
        // partial file is still missing. The digest isn't compared here.
        if (::fstatat(dir, e.path.c_str(), &st, 0) != 0 || !S_ISREG(st.st_mode) || int64_t(st.st_size) != e.size)
            out.push_back(e);
    }
    ::close(dir);
    return out;
}

List getList() {
    const std::string text = plat::FileUtils::instance().getStringFromFile(kListFile);
    std::string why;
    // Empty text skips parse, so why stays empty and the log below says "is missing" instead of
    // giving a reason.
    auto entries = text.empty() ? std::nullopt : parse(text, &why);
    if (!entries) {
        plat::log::error(std::string("resource pack: ") + kListFile + (text.empty() ? " is missing" : ": " + why) +
                         "; the pack is empty");
        return {};
    }
    List list;
    // Counts the files already present too, so total minus missing.size() is how many the folder
    // has.
    list.total = int(entries->size());
    list.missing = missingIn(*entries, plat::DownloadManager::instance().getSavePath());
    return list;
}

}  // namespace app::FileList
