#include "platform/core/user_default.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"

namespace plat {

struct UserDefault::Writer {
    struct Job {
        std::string path, text;
        // The text of a flush this one replaced before it was written: the state just
        // before the last change, which is what the previous copy must hold.
        std::string superseded;
    };
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::optional<Job> job;  // the newest flush not started yet
    bool busy = false, lastOk = true, stop = false;
    std::thread thread;
};

UserDefault::UserDefault() : mWriter(std::make_unique<Writer>()) {}

UserDefault::~UserDefault() {
    {
        std::lock_guard lock(mWriter->mutex);
        mWriter->stop = true;
    }
    mWriter->wake.notify_all();
    if (mWriter->thread.joinable()) mWriter->thread.join();
}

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

namespace {
// The texts of a store file; nullopt (and why) when it is not a JSON object.
std::optional<std::map<std::string, std::string>> parseStore(const std::string& text, std::string* why) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        if (why) *why = doc.is_discarded() ? "not JSON" : "not an object";
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    for (auto& [key, value] : doc.items()) {
        if (value.is_string()) values[key] = value.get<std::string>();
        else log::error("settings store: value of " + key + " is not a text, dropped");
    }
    return values;
}

// What stands at a store path, as far as loading cares.
enum class Entry { Missing, Empty, File, Other };

Entry entryAt(const std::string& path) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return Entry::Missing;
    if (!std::filesystem::is_regular_file(status)) return Entry::Other;
    return std::filesystem::file_size(path, ec) == 0 && !ec ? Entry::Empty : Entry::File;
}

size_t bytesOf(const std::map<std::string, std::string>& values) {
    size_t bytes = 0;
    for (auto& [key, value] : values) bytes += key.size() + value.size();
    return bytes;
}
}  // namespace

bool UserDefault::readValues(const std::string& text, std::string* why) {
    auto values = parseStore(text, why);
    if (!values) return false;
    mValues = std::move(*values);
    mBytes = bytesOf(mValues);
    mGoodText = text;
    return true;
}

void UserDefault::load() {
    waitForWrites();
    mValues.clear();
    mBytes = 0;
    mQueuedText.clear();
    mGoodText.clear();
    mLoaded = true;
    mLoadedFrom = storePath();
    // A leftover temporary file is an interrupted flush; the store file is the truth.
    // Only a regular file is read; whatever else stands there is set aside below.
    const Entry entry = entryAt(mLoadedFrom);
    std::string text = entry == Entry::File ? FileUtils::readFile(mLoadedFrom) : std::string();
    std::string why;
    if (!text.empty() && readValues(text, &why)) {
        mQueuedText = text;
        // Else every flush would fail to write the previous copy over it.
        const std::string previous = mLoadedFrom + kPreviousSuffix;
        if (entryAt(previous) == Entry::Other)
            log::error("settings store: the previous copy " + previous + " is not a regular file, " + setAside(previous));
        return;
    }
    // What is wrong with the store file, for the one line that says what is used instead.
    std::string problem;
    if (!text.empty()) problem = "is corrupt (" + why + "), " + setAside(mLoadedFrom);
    // A folder or the like is set aside as a damaged file is, so that a flush can write.
    else if (entry == Entry::Other) problem = "is not a regular file, " + setAside(mLoadedFrom);
    else if (entry == Entry::Empty) problem = "is empty (zero bytes)";
    loadPreviousCopy(problem);
}

void UserDefault::loadPreviousCopy(const std::string& problem) {
    // A damaged or missing store (set aside by an earlier start) falls back to the copy
    // of the good file before it.
    const std::string path = mLoadedFrom + kPreviousSuffix;
    const Entry entry = entryAt(path);
    std::string previous = entry == Entry::File ? FileUtils::readFile(path) : std::string();
    std::string lead = problem.empty() ? "settings store: " : "settings store " + mLoadedFrom + " " + problem + "; ";
    if (entry == Entry::Other) lead += "the previous copy is not a regular file, " + setAside(path) + "; ";
    std::string why;
    if (!previous.empty() && readValues(previous, &why))
        log::error(lead + "using the previous good copy " + path);
    else if (!previous.empty())
        log::error(lead + "the previous copy is unreadable too (" + why + "), starting empty");
    else if (!problem.empty() || entry == Entry::Other)
        log::error(lead + "no previous good copy, starting empty");
}

std::string UserDefault::setAside(const std::string& path) {
    std::string aside = path + ".corrupt";
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(aside, ec) && n < 1000; ++n)
        aside = path + ".corrupt" + std::to_string(n);
    // An earlier unreadable copy is never replaced by a later one.
    bool kept = !std::filesystem::exists(aside, ec) && FileUtils::instance().renameFile(path, aside);
    return kept ? "kept as " + aside : std::string("no room to keep it");
}

std::string UserDefault::getPreviousStringForKey(const std::string& key) const {
    auto values = parseStore(FileUtils::readFile(storePath() + kPreviousSuffix), nullptr);
    if (!values) return "";
    auto it = values->find(key);
    return it == values->end() ? "" : it->second;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    ensureLoaded();
    auto it = mValues.find(key);
    return it == mValues.end() ? defaultValue : it->second;
}

bool UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    ensureLoaded();
    auto it = mValues.find(key);
    const size_t before = it == mValues.end() ? 0 : key.size() + it->second.size();
    const size_t after = key.size() + value.size();
    // A change that does not grow the store is always taken, so that a store over the
    // bound (written before there was one) can still shrink.
    if (after > before && mBytes - before + after > kMaxStoreBytes) {
        log::error("settings store: " + std::to_string(value.size()) + " bytes for " + key.substr(0, 64) +
                   " refused, the store would pass its bound of " + std::to_string(kMaxStoreBytes) +
                   " bytes; what was stored stays");
        return false;
    }
    mBytes = mBytes - before + after;
    if (it == mValues.end()) mValues.emplace(key, value);
    else it->second = value;
    return true;
}

void UserDefault::deleteValueForKey(const std::string& key) {
    ensureLoaded();
    auto it = mValues.find(key);
    if (it == mValues.end()) return;
    mBytes -= key.size() + it->second.size();
    mValues.erase(it);
}

void UserDefault::keepPreviousCopy() {
    waitForWrites();
    mGoodText.clear();
}

std::string UserDefault::composeText() const {
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, value] : mValues) doc[key] = value;
    // Invalid UTF-8 in a value is replaced rather than making the dump throw.
    return doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool UserDefault::writeText(const std::string& path, const std::string& text) {
    auto& files = FileUtils::instance();
    files.createDirectory(std::filesystem::path(path).parent_path().string());
    // The good file goes beside first: should the new one be damaged later, it is what
    // the next start reads.
    if (!mGoodText.empty() && mGoodText != text && !files.writeStringToFile(mGoodText, path + kPreviousSuffix))
        log::error("settings store: the previous copy could not be written");
    if (!files.writeStringToFile(text, path)) return false;
    mGoodText = text;
    return true;
}

bool UserDefault::flush() {
    ensureLoaded();
    bool lastOk = waitForWrites();
    std::string text = composeText();
    if (lastOk && text == mQueuedText) return true;
    bool ok = writeText(mLoadedFrom, text);
    mQueuedText = ok ? std::move(text) : std::string();
    return ok;
}

void UserDefault::flushInBackground() {
    ensureLoaded();
    std::string text = composeText();
    Writer& w = *mWriter;
    std::lock_guard lock(w.mutex);
    if (w.lastOk && text == mQueuedText) return;
    mQueuedText = text;
    std::string superseded = w.job ? std::move(w.job->text) : std::string();
    w.job = Writer::Job{mLoadedFrom, std::move(text), std::move(superseded)};
    if (!w.thread.joinable()) w.thread = std::thread([this] { writeLoop(); });
    w.wake.notify_one();
}

void UserDefault::writeLoop() {
    Writer& w = *mWriter;
    std::unique_lock lock(w.mutex);
    for (;;) {
        w.wake.wait(lock, [&] { return w.job || w.stop; });
        if (!w.job) return;
        Writer::Job job = std::move(*w.job);
        w.job.reset();
        w.busy = true;
        lock.unlock();
        // Two flushes folded into one write must still lose only the last change should
        // the new file be damaged.
        if (!job.superseded.empty()) mGoodText = std::move(job.superseded);
        bool ok = writeText(job.path, job.text);
        if (!ok) log::error("settings store: " + job.path + " could not be written");
        lock.lock();
        w.busy = false;
        w.lastOk = ok;
        if (!w.job) w.idle.notify_all();
    }
}

bool UserDefault::waitForWrites() {
    Writer& w = *mWriter;
    std::unique_lock lock(w.mutex);
    w.idle.wait(lock, [&] { return !w.job && !w.busy; });
    return w.lastOk;
}

}  // namespace plat
