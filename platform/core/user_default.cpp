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
}  // namespace

bool UserDefault::readValues(const std::string& text, std::string* why) {
    auto values = parseStore(text, why);
    if (!values) return false;
    mValues = std::move(*values);
    mGoodText = text;
    return true;
}

void UserDefault::load() {
    waitForWrites();
    mValues.clear();
    mQueuedText.clear();
    mGoodText.clear();
    mLoaded = true;
    mLoadedFrom = storePath();
    // A leftover temporary file is an interrupted flush; the store file is the truth.
    std::string text = FileUtils::readFile(mLoadedFrom);
    std::string why;
    if (!text.empty() && readValues(text, &why)) {
        mQueuedText = text;
        return;
    }
    if (!text.empty()) setAsideCorrupt(why);
    // A damaged or missing store (set aside by an earlier start) falls back to the copy
    // of the good file before it.
    std::string previous = FileUtils::readFile(mLoadedFrom + kPreviousSuffix);
    if (previous.empty()) return;
    if (readValues(previous, &why)) log::error("settings store: using the previous good copy " + mLoadedFrom + kPreviousSuffix);
    else log::error("settings store: the previous copy is unreadable too (" + why + "), starting empty");
}

void UserDefault::setAsideCorrupt(const std::string& why) {
    std::string aside = mLoadedFrom + ".corrupt";
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(aside, ec) && n < 1000; ++n)
        aside = mLoadedFrom + ".corrupt" + std::to_string(n);
    // An earlier unreadable copy is never replaced by a later one.
    bool kept = !std::filesystem::exists(aside, ec) && FileUtils::instance().renameFile(mLoadedFrom, aside);
    log::error("settings store " + mLoadedFrom + " is corrupt (" + why + "); " +
               (kept ? "kept as " + aside : std::string("no room to keep it")));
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

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    ensureLoaded();
    mValues[key] = value;
}

void UserDefault::deleteValueForKey(const std::string& key) {
    ensureLoaded();
    mValues.erase(key);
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
