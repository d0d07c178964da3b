#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/core/user_default.h"
#include "tests/support/platform/headless_app.h"

using namespace plat;

namespace {

class Storage : public test::HeadlessApp {
protected:
    FileUtils& files() { return FileUtils::instance(); }
    UserDefault& store() { return UserDefault::instance(); }
    void writeRaw(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
};

}  // namespace

TEST_F(Storage, SearchPathsResolveInOrderAndFrontInsertWins) {
    std::string base = writablePath();
    for (auto dir : {"res", "update"}) files().createDirectory(base + dir);
    writeRaw(base + "res/a.txt", "res");
    writeRaw(base + "update/a.txt", "update");
    writeRaw(base + "res/only.txt", "only");
    files().setSearchPaths({base + "res"});
    EXPECT_EQ(files().getStringFromFile("a.txt"), "res");
    files().addSearchPath(base + "update", true);
    EXPECT_EQ(files().getSearchPaths(), (std::vector<std::string>{base + "update/", base + "res/"}));
    EXPECT_EQ(files().getStringFromFile("a.txt"), "update");
    EXPECT_EQ(files().fullPathForFilename("only.txt"), base + "res/only.txt");
    EXPECT_EQ(files().fullPathForFilename(base + "res/a.txt"), base + "res/a.txt");  // absolute as it is
    EXPECT_EQ(files().fullPathForFilename("missing.txt"), "");
    EXPECT_EQ(files().fullPathForFilename("../res/a.txt"), "");  // may not climb out
    EXPECT_FALSE(files().isFileExist("missing.txt"));
    EXPECT_EQ(files().getStringFromFile("missing.txt"), "");
}

// Opening a file finds the same one the full path names, and reads it; so does reading
// the first candidate that is a file.
TEST_F(Storage, OpenForReadingFindsWhatTheFullPathNames) {
    std::string base = writablePath();
    for (auto dir : {"res", "update", "update/d.txt"}) files().createDirectory(base + dir);
    writeRaw(base + "res/a.txt", "res");
    writeRaw(base + "update/a.txt", "update");
    writeRaw(base + "res/d.txt", "file under a folder's name");
    files().setSearchPaths({base + "update", base + "res"});
    for (const std::string& name : std::vector<std::string>{"a.txt", "d.txt", base + "res/a.txt", "missing.txt", "../res/a.txt", ""}) {
        std::string path = "unchanged";
        int fd = files().openForReading(name, &path);
        std::string expected = files().fullPathForFilename(name);
        EXPECT_EQ(fd >= 0, !expected.empty()) << name;
        // Opened without asking what it is, a folder shows itself by failing to read.
        std::string readPath, readText;
        bool taken = files().readFirstCandidate(name, [&](int opened, const std::string& at) {
            char text[64];
            ssize_t n = ::read(opened, text, sizeof text);
            if (n < 0) return FileUtils::Opened::NotAFile;
            readPath = at;
            readText.assign(text, size_t(n));
            return FileUtils::Opened::File;
        });
        EXPECT_EQ(taken, !expected.empty()) << name;
        EXPECT_EQ(readPath, expected) << name;
        if (taken) {
            EXPECT_EQ(readText, FileUtils::readFile(expected)) << name;
        }
        if (fd < 0) {
            EXPECT_EQ(path, "unchanged") << name;
            continue;
        }
        EXPECT_EQ(path, expected) << name;
        char text[64] = {};
        EXPECT_EQ(std::string(text, size_t(std::max<ssize_t>(0, ::read(fd, text, sizeof text)))), FileUtils::readFile(expected));
        ::close(fd);
    }
}

// A ".." part anywhere leaves the search path; dots inside a name do not.
TEST_F(Storage, NamesThatClimbOutAreRefused) {
    std::string base = writablePath();
    files().createDirectory(base + "res");
    files().createDirectory(base + "res/sub");
    for (auto name : {"a..b", "..a", "b..", "sub/x"}) writeRaw(base + "res/" + name, "x");
    files().setSearchPaths({base + "res/sub"});
    const struct {
        const char* name;
        bool found;
    } cases[] = {
        {"x", true},          {"../a..b", false}, {"..", false},     {"sub/../x", false},
        {"./x", true},        {"x/..", false},    {"x//..", false},  {"../sub/x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(!files().fullPathForFilename(c.name).empty(), c.found) << c.name;
    files().setSearchPaths({base + "res"});
    for (auto name : {"a..b", "..a", "b.."}) EXPECT_FALSE(files().fullPathForFilename(name).empty()) << name;
}

TEST_F(Storage, AtomicWriteReplacesAndCleansUp) {
    std::string path = writablePath() + "f.txt";
    ASSERT_TRUE(files().writeStringToFile("one", path));
    ASSERT_TRUE(files().writeStringToFile("two", path));
    EXPECT_EQ(FileUtils::readFile(path), "two");
    EXPECT_EQ(files().listFiles(writablePath()), (std::vector<std::string>{"f.txt"}));
    EXPECT_FALSE(files().writeStringToFile("x", writablePath() + "no/such/dir/f.txt"));
    EXPECT_TRUE(files().removeFile(path));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(Storage, StoreKeepsTextsAcrossARestart) {
    EXPECT_EQ(store().getStringForKey("userconf"), "");
    EXPECT_EQ(store().getStringForKey("userconf", "fallback"), "fallback");
    store().setStringForKey("userconf", "eyJhIjoxfQ==");
    store().setStringForKey("FriendList", "[\"张三\"]");
    ASSERT_TRUE(store().flush());
    store().reload();
    EXPECT_EQ(store().getStringForKey("userconf"), "eyJhIjoxfQ==");
    EXPECT_EQ(store().getStringForKey("FriendList"), "[\"张三\"]");
    EXPECT_EQ(store().storePath(), writablePath() + UserDefault::kFileName);
}

// A flush in the background is written and synced by the writer thread, never by the
// caller's; values already written cost nothing; a write killed before its rename keeps
// the last written state, and the next flush of the same values writes them after all.
TEST_F(Storage, ABackgroundFlushSyncsOffTheCallersThreadAndOnlyWhenSomethingChanged) {
    std::mutex mutex;
    int here = 0, there = 0;
    const auto caller = std::this_thread::get_id();
    files().setObserver([&](FileOp op, const std::string&) {
        std::lock_guard lock(mutex);
        if (op == FileOp::Sync) ++(std::this_thread::get_id() == caller ? here : there);
    });
    auto syncs = [&] {
        std::lock_guard lock(mutex);
        return std::pair{here, there};
    };
    store().setStringForKey("k", "one");
    store().flushInBackground();
    EXPECT_TRUE(store().waitForWrites());
    EXPECT_EQ(syncs(), std::pair(0, 1));
    store().flushInBackground();
    store().setStringForKey("k", "one");
    store().flushInBackground();
    EXPECT_TRUE(store().waitForWrites());
    EXPECT_EQ(syncs(), std::pair(0, 1));  // nothing changed, nothing written

    store().setStringForKey("k", "two");
    // The previous copy is written, then the process dies before the store's rename.
    files().setBeforeRenameHook([](const std::string& temp) { return temp.find(".prev") != std::string::npos; });
    log::setSink([](std::string_view) {});
    store().flushInBackground();
    EXPECT_FALSE(store().waitForWrites());
    log::setSink(nullptr);
    files().setBeforeRenameHook(nullptr);
    store().reload();
    EXPECT_EQ(store().getStringForKey("k"), "one");
    store().setStringForKey("k", "two");
    store().flushInBackground();
    EXPECT_TRUE(store().waitForWrites());
    store().reload();
    EXPECT_EQ(store().getStringForKey("k"), "two");
    files().setObserver(nullptr);
    EXPECT_EQ(here, 0);
}

TEST_F(Storage, CrashBetweenTempWriteAndRenameKeepsTheLastFlushedState) {
    store().setStringForKey("k", "flushed");
    ASSERT_TRUE(store().flush());
    store().setStringForKey("k", "lost");
    std::string leftover;
    files().setBeforeRenameHook([&](const std::string& temp) {
        leftover = temp;
        return false;  // the process dies here
    });
    EXPECT_FALSE(store().flush());
    files().setBeforeRenameHook(nullptr);
    ASSERT_TRUE(std::filesystem::exists(leftover));  // the half-done flush is on disk
    store().reload();
    EXPECT_EQ(store().getStringForKey("k"), "flushed");
    store().setStringForKey("k", "next");
    ASSERT_TRUE(store().flush());
    store().reload();
    EXPECT_EQ(store().getStringForKey("k"), "next");
}

// Two flushes leave "two" in the store and "one" in the previous copy; then each case
// damages the store or dies in a third flush. The store reads the last good state it
// can (losing at most the last change), and the next flush works again.
TEST_F(Storage, ADamagedStoreOrAKilledFlushFallsBackToTheLastGoodCopy) {
    struct Case {
        const char* name;
        std::function<void()> damage;
        const char* expected;
    };
    auto endsWith = [](const std::string& text, std::string_view end) {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    auto dieAt = [&](std::string_view suffix) {
        auto dead = std::make_shared<bool>(false);
        files().setBeforeRenameHook([dead, suffix, endsWith](const std::string& temp) {
            // The process is gone from the first matching write on: no later write happens.
            *dead = *dead || endsWith(temp, suffix);
            return !*dead;
        });
        store().setStringForKey("k", "three");
        EXPECT_FALSE(store().flush());
        files().setBeforeRenameHook(nullptr);
    };
    const Case cases[] = {
        {"one byte changed", [&] {
             std::string text = FileUtils::readFile(store().storePath());
             text[text.find('"')] = '\'';
             writeRaw(store().storePath(), text);
         }, "one"},
        {"torn in the middle", [&] {
             std::string text = FileUtils::readFile(store().storePath());
             writeRaw(store().storePath(), text.substr(0, text.size() / 2));
         }, "one"},
        {"killed writing the previous copy", [&] { dieAt(".prev.tmp"); }, "two"},
        {"killed writing the store", [&] { dieAt(".json.tmp"); }, "two"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        for (const char* left : {"", ".prev", ".corrupt"}) std::filesystem::remove(store().storePath() + left, ec);
        store().reload();
        store().setStringForKey("k", "one");
        ASSERT_TRUE(store().flush());
        store().setStringForKey("k", "two");
        store().setStringForKey("m", "kept");
        ASSERT_TRUE(store().flush());
        log::setSink([](std::string_view) {});
        c.damage();
        store().reload();
        log::setSink(nullptr);
        EXPECT_EQ(store().getStringForKey("k"), c.expected);
        store().setStringForKey("k", "next");
        ASSERT_TRUE(store().flush());
        store().reload();
        EXPECT_EQ(store().getStringForKey("k"), "next");
    }
}

TEST_F(Storage, AnUnreadableCopyIsNeverOverwrittenByALaterFailure) {
    std::vector<std::string> damaged = {"{\"k\": \"v", "[1, 2]"};
    log::setSink([](std::string_view) {});
    for (const auto& text : damaged) {
        writeRaw(store().storePath(), text);
        store().reload();
    }
    log::setSink(nullptr);
    EXPECT_EQ(FileUtils::readFile(store().storePath() + ".corrupt"), damaged[0]);
    EXPECT_EQ(FileUtils::readFile(store().storePath() + ".corrupt1"), damaged[1]);
}

TEST_F(Storage, CorruptStoreIsSetAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {{"truncated", "{\"k\": \"v"}, {"not an object", "[1, 2]"}, {"binary", "\x01\xff\xfe"}};
    for (auto& c : cases) {
        std::string path = store().storePath();
        writeRaw(path, c.text);
        std::vector<std::string> lines;
        log::setSink([&](std::string_view l) { lines.emplace_back(l); });
        store().reload();
        log::setSink(nullptr);
        EXPECT_EQ(store().getStringForKey("k"), "") << c.name;
        EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
        EXPECT_EQ(FileUtils::readFile(path + ".corrupt"), c.text) << c.name;
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_NE(lines[0].find("corrupt"), std::string::npos) << c.name;
        std::filesystem::remove(path + ".corrupt");
    }
    // Values that are not texts are dropped one by one; the rest stays.
    writeRaw(store().storePath(), R"({"good": "1", "bad": 2})");
    log::setSink([](std::string_view) {});
    store().reload();
    log::setSink(nullptr);
    EXPECT_EQ(store().getStringForKey("good"), "1");
    EXPECT_EQ(store().getStringForKey("bad"), "");
}

// A folder, a pipe or the like under a file's name reads as nothing, with one line; it
// once reserved the folder's "size" and ended the client.
TEST_F(Storage, OnlyARegularFileIsRead) {
    const std::string base = writablePath();
    writeRaw(base + "file", "text");
    files().createDirectory(base + "folder");
    ASSERT_EQ(::mkfifo((base + "pipe").c_str(), 0600), 0);
    const struct {
        const char* name;
        const char* text;
        size_t lines;
    } cases[] = {{"file", "text", 0}, {"folder", "", 1}, {"pipe", "", 1}, {"missing", "", 0}};
    for (const auto& c : cases) {
        std::vector<std::string> lines;
        log::setSink([&](std::string_view l) { lines.emplace_back(l); });
        EXPECT_EQ(FileUtils::readFile(base + c.name), c.text) << c.name;
        log::setSink(nullptr);
        EXPECT_EQ(lines.size(), c.lines) << c.name;
    }
}

// A folder where the store or its previous copy belongs is set aside like a damaged
// file: the store falls back as it would, says in one line what it uses, and writes
// both files again at the next flushes.
TEST_F(Storage, AFolderInPlaceOfTheStoreOrItsPreviousCopyIsSetAside) {
    const std::string main = store().storePath(), previous = main + UserDefault::kPreviousSuffix;
    const struct {
        const char* name;
        const char* mainText;      // nullptr: a folder; "": none
        const char* previousText;  // the same
        const char* read;
        const char* said;
    } cases[] = {
        {"store a folder", nullptr, R"({"k": "prev"})", "prev", "using the previous good copy"},
        {"store a folder, no copy", nullptr, "", "", "no previous good copy, starting empty"},
        {"copy a folder, no store", "", nullptr, "", "no previous good copy, starting empty"},
        {"copy a folder", R"({"k": "main"})", nullptr, "main", "the previous copy "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& path : {main, previous, main + ".corrupt", previous + ".corrupt"})
            std::filesystem::remove_all(path);
        auto place = [&](const std::string& path, const char* text) {
            if (!text) files().createDirectory(path + "/inner");
            else if (*text) writeRaw(path, text);
        };
        place(main, c.mainText);
        place(previous, c.previousText);
        std::vector<std::string> lines;
        log::setSink([&](std::string_view l) { lines.emplace_back(l); });
        store().reload();
        log::setSink(nullptr);
        EXPECT_EQ(store().getStringForKey("k"), c.read);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("not a regular file"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.said), std::string::npos) << lines[0];
        const std::string folder = c.mainText ? previous : main;
        EXPECT_TRUE(std::filesystem::is_directory(folder + ".corrupt/inner"));
        // Two flushes: the second one writes the previous copy too.
        for (const char* value : {"one", "two"}) {
            store().setStringForKey("k", value);
            ASSERT_TRUE(store().flush());
        }
        EXPECT_TRUE(std::filesystem::is_regular_file(main));
        EXPECT_TRUE(std::filesystem::is_regular_file(previous));
        store().reload();
        EXPECT_EQ(store().getStringForKey("k"), "two");
    }
}

// Nothing can make the store, rewritten whole at every flush, pass its bound: a value
// that would is refused with one line and what was stored stays, on the device too.
TEST_F(Storage, TheStoreRefusesAValuePastItsBound) {
    const size_t half = UserDefault::kMaxStoreBytes / 2;
    ASSERT_TRUE(store().setStringForKey("a", std::string(half, 'a')));
    ASSERT_TRUE(store().setStringForKey("b", "kept"));
    ASSERT_TRUE(store().flush());
    std::vector<std::string> lines;
    log::setSink([&](std::string_view l) { lines.emplace_back(l); });
    EXPECT_FALSE(store().setStringForKey("b", std::string(half, 'b')));
    EXPECT_FALSE(store().setStringForKey("c", std::string(UserDefault::kMaxStoreBytes, 'c')));
    log::setSink(nullptr);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(store().getStringForKey("b"), "kept");
    EXPECT_EQ(store().getStringForKey("c", "none"), "none");
    // Up to the bound is taken.
    EXPECT_TRUE(store().setStringForKey("b", std::string(UserDefault::kMaxStoreBytes - half - 2, 'b')));
    ASSERT_TRUE(store().flush());
    store().reload();
    EXPECT_EQ(store().getStringForKey("b").size(), UserDefault::kMaxStoreBytes - half - 2);
    EXPECT_LE(std::filesystem::file_size(store().storePath()), UserDefault::kMaxStoreBytes + 64);
    // A store already past the bound (written before there was one) still takes what
    // makes it smaller, and nothing that makes it larger.
    writeRaw(store().storePath(), R"({"a": ")" + std::string(UserDefault::kMaxStoreBytes, 'a') + R"(", "b": "x"})");
    store().reload();
    log::setSink([](std::string_view) {});
    EXPECT_FALSE(store().setStringForKey("b", "xy"));
    log::setSink(nullptr);
    EXPECT_TRUE(store().setStringForKey("b", ""));
    EXPECT_TRUE(store().setStringForKey("a", "short"));
    EXPECT_TRUE(store().setStringForKey("b", "xy"));
}
