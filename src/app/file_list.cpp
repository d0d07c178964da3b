#include "src/app/file_list.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>
#include <unordered_set>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"

namespace app::FileList {

namespace {

bool fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

bool readEntry(const nlohmann::json& j, plat::DownloadEntry& out, std::string* why) {
    if (!j.is_object()) return fail(why, "an entry is not an object");
    auto path = j.find("path"), size = j.find("size"), digest = j.find("digest");
    if (path == j.end() || !path->is_string() || size == j.end() || !size->is_number_integer() ||
        digest == j.end() || !digest->is_string())
        return fail(why, "an entry lacks its path, whole size or digest");
    out.path = path->get<std::string>();
    out.size = size->get<int64_t>();
    out.digest = digest->get<std::string>();
    if (!plat::isDownloadEntry(out)) return fail(why, "an entry's path, size or digest is refused");
    return true;
}

}  // namespace

std::optional<std::vector<plat::DownloadEntry>> parse(std::string_view text, std::string* why) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    auto files = doc.is_object() ? doc.find("files") : doc.end();
    if (doc.is_discarded() || !doc.is_object() || files == doc.end() || !files->is_array()) {
        fail(why, "not an object with a list of files");
        return std::nullopt;
    }
    if (files->size() > kMaxEntries) {
        fail(why, "more than " + std::to_string(kMaxEntries) + " files");
        return std::nullopt;
    }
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
    std::vector<plat::DownloadEntry> out;
    std::string full = saveFolder;
    if (!full.empty() && full.back() != '/') full += '/';
    const size_t base = full.size();
    for (const auto& e : entries) {
        full.resize(base);
        full += e.path;
        std::error_code ec;
        const auto size = std::filesystem::file_size(full, ec);
        if (ec || int64_t(size) != e.size) out.push_back(e);
    }
    return out;
}

List getList() {
    const std::string text = plat::FileUtils::instance().getStringFromFile(kListFile);
    std::string why;
    auto entries = text.empty() ? std::nullopt : parse(text, &why);
    if (!entries) {
        plat::log::error(std::string("resource pack: ") + kListFile + (text.empty() ? " is missing" : ": " + why) +
                         "; the pack is empty");
        return {};
    }
    List list;
    list.total = int(entries->size());
    list.missing = missingIn(*entries, plat::DownloadManager::instance().getSavePath());
    return list;
}

}  // namespace app::FileList
