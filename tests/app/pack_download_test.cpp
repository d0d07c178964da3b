// The resource pack's plumbing: the download manager against a loopback HTTP backend (what
// it writes, what it reports, what it refuses, when it fetches) and the file list (its
// form, and which files the save folder lacks).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/file_utils.h"
#include "platform/core/lua_event_listener.h"
#include "platform/core/sha256.h"
#include "platform/native/download_manager.h"
#include "platform/native/native_event_codes.h"
#include "src/app/file_list.h"
#include "tests/support/app_fixture.h"

namespace {

using plat::DownloadEntry;
using plat::DownloadManager;
namespace ev = plat::native_event;

// Takes the size and digest from the bytes themselves, so an entry always describes the content
// that the test regards as right.
DownloadEntry entryOf(const std::string& path, const std::string& bytes) {
    return {path, int64_t(bytes.size()), plat::sha256Hex(bytes)};
}

class PackDownload : public test::AppFixture {
protected:
    // Files both kinds of report by path into done and failed, then points the manager at a folder
    // below the writable path and at the loopback server's pack address.
    void SetUp() override {
        AppFixture::SetUp();
        save = writablePath() + "nds/";
        auto& events = plat::LuaEventListener::instance();
        for (int code : {ev::LUAEVENT_DOWNLOAD_SUCCESS, ev::LUAEVENT_DOWNLOAD_FAILED})
            events.addLuaEventListener(code, "t", [this, code](const plat::ValueList& args) {
                (code == ev::LUAEVENT_DOWNLOAD_SUCCESS ? done : failed).push_back(args.at(0).asString());
                return plat::Value();
            });
        manager().setSavePath(save);
        manager().setDownUrl(backend().url("/pack/"));
    }
    static DownloadManager& manager() { return DownloadManager::instance(); }
    // The prefix must match the address given to the manager in SetUp, or the requests would not
    // find these files.
    void serve(std::map<std::string, std::string> files) { backend().setPack({"/pack/", std::move(files)}); }
    // Waits until nothing is queued or running. Downloads must be switched on first, since a queue
    // with entries cannot drain while they are off.
    bool settle() {
        return pumpUntil([] { return manager().queuedCount() == 0 && manager().runningCount() == 0; });
    }
    bool written(const std::string& path) { return std::filesystem::exists(save + path); }

    std::string save;
    std::vector<std::string> done, failed;
};

TEST_F(PackDownload, AFileIsWrittenAndReportedOnlyWhenItIsTheListedOne) {
    const std::string good = "the listed bytes";
    struct Case {
        const char* name;
        // What the server answers, whereas the listed entry always describes the 16 bytes of good.
        // The replies of 15 and 17 bytes differ in size; other.dat has the right size, so only its
        // digest gives it away. gone.dat has the right bytes under a failing status.
        testsupport::FakeLoginBackend::Reply reply;
        bool ok;
    } cases[] = {
        {"a.dat", {200, good}, true},
        {"short.dat", {200, good.substr(1)}, false},
        {"longer.dat", {200, good + "!"}, false},
        {"other.dat", {200, std::string(good.size(), 'x')}, false},  // same size, other bytes
        {"gone.dat", {404, good}, false},
    };
    std::map<std::string, std::string> none;
    serve(none);
    for (const auto& c : cases) {
        backend().setReply(std::string("/pack/dir/") + c.name, c.reply);
        ASSERT_TRUE(manager().add(entryOf(std::string("dir/") + c.name, good)));
    }
    manager().setAllowDown(true);
    ASSERT_TRUE(settle());
    for (const auto& c : cases) {
        const std::string path = std::string("dir/") + c.name;
        EXPECT_EQ(written(path), c.ok) << c.name;
        // Each file is reported exactly once and under one outcome only, so a refused file must
        // not show up as a success too.
        EXPECT_EQ(std::count(done.begin(), done.end(), path), c.ok ? 1 : 0) << c.name;
        EXPECT_EQ(std::count(failed.begin(), failed.end(), path), c.ok ? 0 : 1) << c.name;
    }
    EXPECT_EQ(plat::FileUtils::readFile(save + "dir/a.dat"), good);
    // No temporary file is left to stand for a whole one.
    EXPECT_EQ(plat::FileUtils::instance().listFiles(save + "dir/"), std::vector<std::string>{"a.dat"});
}

TEST_F(PackDownload, EntriesThatCouldLeaveTheSaveFolderOrAreNoPackFileAreRefused) {
    // Paths are refused for parent or current folder parts, empty parts, a leading or trailing
    // slash, a colon anywhere, backslashes and control characters.
    struct Case {
        const char* path;
        bool ok;
    } cases[] = {
        {"a.dat", true},     {"extra/maps/v003.dat", true}, {"../a.dat", false},   {"x/../../a.dat", false},
        {"/etc/a", false},   {"c:/a.dat", false},           {"x/c:a", false},      {"a\\b", false},
        {"a//b", false},     {"./a", false},                {"a/.", false},        {"a/", false},
        {"", false},         {"a\nb", false},               {"a\x7f", false},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::isDownloadPath(c.path), c.ok) << c.path;
    // Length has a limit as well: 300 ordinary letters are refused.
    EXPECT_FALSE(plat::isDownloadPath(std::string(300, 'a')));
    const std::string digest = plat::sha256Hex("x");
    // Each entry breaks one rule and is otherwise sound: a negative size, a size one byte over the
    // limit, a digest that is too short, one of the right length with letters that are not
    // hexadecimal, and a path leading out of the folder.
    const DownloadEntry entries[] = {{"a.dat", -1, digest},
                                     {"a.dat", DownloadManager::kMaxFileBytes + 1, digest},
                                     {"a.dat", 1, "ABC"},
                                     {"a.dat", 1, std::string(64, 'G')},
                                     {"../a.dat", 1, digest}};
    for (const auto& e : entries) EXPECT_FALSE(manager().add(e)) << e.path << " " << e.size << " " << e.digest;
    // A refused entry must leave no trace in the queue.
    EXPECT_EQ(manager().queuedCount(), 0u);
}

TEST_F(PackDownload, NothingIsFetchedWhileOffAndClearDropsTheQueue) {
    std::map<std::string, std::string> files;
    for (int i = 0; i < 8; ++i) files["f" + std::to_string(i)] = "bytes " + std::to_string(i);
    serve(files);
    for (const auto& [path, bytes] : files) manager().add(entryOf(path, bytes));
    manager().add(entryOf("f0", files["f0"]));  // queued once
    EXPECT_EQ(manager().queuedCount(), 8u);
    // Gives the manager twenty steps in which it could wrongly start a transfer.
    step(20);
    EXPECT_EQ(backend().requests().size(), 0u);

    manager().setAllowDown(true);
    // Switching on starts transfers within the call itself, up to the limit, so the count can be
    // checked without stepping.
    EXPECT_EQ(manager().runningCount(), DownloadManager::kMaxTransfers);
    manager().clear();
    EXPECT_EQ(manager().queuedCount(), 0u);
    ASSERT_TRUE(settle());
    // The transfers already running finish; the cleared ones never start.
    EXPECT_EQ(done.size(), DownloadManager::kMaxTransfers);
    EXPECT_EQ(backend().requests().size(), DownloadManager::kMaxTransfers);

    // Switching off stops what runs and keeps it queued for the next time.
    for (const auto& [path, bytes] : files) manager().add(entryOf(path, bytes));
    manager().setAllowDown(true);
    // The stopped transfers go back to the queue, so all eight are counted again below and none is
    // reported as failed.
    manager().setAllowDown(false);
    EXPECT_EQ(manager().runningCount(), 0u);
    EXPECT_EQ(manager().queuedCount(), 8u);
    manager().setAllowDown(true);
    ASSERT_TRUE(settle());
    // All eight are fetched again, including those already written in the first round: the manager
    // downloads what it is given and does not skip files that exist.
    EXPECT_EQ(done.size(), DownloadManager::kMaxTransfers + 8);
    EXPECT_TRUE(failed.empty());
}

TEST_F(PackDownload, TheFileListIsReadWholeOrNotAtAll) {
    const std::string d = plat::sha256Hex("x");
    // The size is inserted as raw JSON text, which lets a row pass a fraction or a quoted string
    // where a whole number belongs.
    auto entry = [&](const std::string& path, const std::string& size = "1") {
        return R"({"path":")" + path + R"(","size":)" + size + R"(,"digest":")" + d + R"("})";
    };
    struct Case {
        std::string text;
        int entries;  // -1: malformed
    } cases[] = {
        {R"({"files":[]})", 0},
        {R"({"files":[)" + entry("a") + "," + entry("b/c") + "]}", 2},
        {R"({"files":[)" + entry("a") + "," + entry("a") + "]}", -1},
        {R"({"files":[)" + entry("../a") + "]}", -1},
        {R"({"files":[)" + entry("a", "1.5") + "]}", -1},
        {R"({"files":[)" + entry("a", "\"1\"") + "]}", -1},
        {R"({"files":[{"path":"a","size":1}]})", -1},
        {R"({"files":{}})", -1},
        {"[]", -1},
        {"{", -1},
    };
    for (const auto& c : cases) {
        auto parsed = app::FileList::parse(c.text);
        // A refused list is mapped to -1 so that it differs from a valid list without files, which
        // gives 0. A single bad or repeated entry refuses the entire list.
        EXPECT_EQ(parsed ? int(parsed->size()) : -1, c.entries) << c.text;
    }
}

TEST_F(PackDownload, TheMissingFilesAreThoseAbsentOrOfAnotherSize) {
    const std::vector<DownloadEntry> list = {entryOf("a", "aaa"), entryOf("d/b", "bbb"), entryOf("c", "ccc"),
                                             entryOf("e", "eee")};
    std::filesystem::create_directories(save + "d");
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // folder is examined.
    std::ofstream(save + "a") << "aaa";
    std::ofstream(save + "d/b") << "bb";    // another size
    std::filesystem::create_directories(save + "e");  // a folder, not the file
    auto missing = app::FileList::missingIn(list, save);
    std::vector<std::string> names;
    for (const auto& e : missing) names.push_back(e.path);
    // The result keeps the order of the list: d/b holds two bytes where three are listed, c does
    // not exist, and e is a folder.
    EXPECT_EQ(names, (std::vector<std::string>{"d/b", "c", "e"}));
    // Without a save folder nothing can be present, so every listed file counts as missing.
    EXPECT_EQ(app::FileList::missingIn(list, "").size(), list.size());
}

}  // namespace
