/*
 * Covers the hot update from its helpers up to a full run: path checks, manifest parsing, progress
 * texts, and the version check, download and digest check of UpdateManager. UpdateRun replaces the
 * functions in updateIO with ones that work on maps, so no network or disk is touched. A test
 * fills files and server, calls run and then compares the recorded events, written files and fetch
 * counts. The fetch replacement answers before it returns, which is why results can be read
 * straight after run.
 */
#include "src/app/scenes/scene_update.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "platform/core/sha256.h"
#include "src/app/manager/update_manager.h"

using namespace app;

namespace {

// Accepted paths are relative, use forward slashes and have no empty, "." or ".." part. A single
// bad path makes the whole manifest unusable, and so does a missing version.
TEST(UpdateManifest, AssetPathsThatLeaveTheFolderAreRefused) {
    struct Case { const char* path; bool safe; } cases[] = {
        {"uilayout/SceneLogin.uif", true}, {"a", true},        {"../x", false},  {"a/../../x", false},
        {"/etc/passwd", false},            {"a\\b", false},    {"c:/x", false},  {"a//b", false},
        {"./a", false},                    {"", false},
    };
    for (auto& c : cases) EXPECT_EQ(isSafeAssetPath(c.path), c.safe) << c.path;
    EXPECT_FALSE(parseManifest(R"({"version":"2","assets":{"../evil":{"digest":"x"}}})"));
    EXPECT_FALSE(parseManifest("not json"));
    EXPECT_FALSE(parseManifest(R"({"assets":{}})"));
}

// The wording changes at 100 itself, not at the rounded figure: 99.996 prints as 100.00% but still
// says downloading, while 100 gives the unpacking text.
TEST(UpdateScene, ProgressTexts) {
    struct Case { double per; const char* text; } cases[] = {
        {0, "正在下载文件 0.00%"},
        {42.126, "正在下载文件 42.13%"},
        {99.996, "正在下载文件 100.00%"},
        {100, "正在解压文件..."},
    };
    for (auto& c : cases) EXPECT_EQ(updateProgressText(c.per), c.text) << c.per;
}

// An in-memory hot-update server and writable folder.
class UpdateRun : public ::testing::Test {
protected:
    std::map<std::string, std::string> server, files;
    // Counts requests per URL, including those that fail, so retries can be counted as well as
    // fetches that must not happen.
    std::map<std::string, int> fetches;
    std::vector<std::string> events;
    std::vector<std::string> searchPaths;
    std::string error;
    bool errored = false;

    // Builds manifest JSON from contents, with each digest taken as the SHA-256 of the content.
    // Paths and version go in unescaped, so they must not contain quotes.
    static std::string manifest(const std::string& version, const std::map<std::string, std::string>& assets) {
        std::string s = R"({"version":")" + version + R"(","assets":{)";
        bool first = true;
        for (auto& [p, content] : assets) {
            s += (first ? "" : ",") + std::string("\"") + p + R"(":{"digest":")" + plat::sha256Hex(content) + "\"}";
            first = false;
        }
        return s + "}}";
    }

    void SetUp() override {
        // The replacements go into a shared object and capture this fixture.
        auto& io = updateIO();
        io.fetch = [this](const std::string& url, auto done) {
            ++fetches[url];
            auto it = server.find(url);
            if (it == server.end()) done(false, "");
            else done(true, it->second);
        };
        io.readFile = [this](const std::string& p) -> std::optional<std::string> {
            auto it = files.find(p);
            if (it == files.end()) return std::nullopt;
            return it->second;
        };
        io.writeFile = [this](const std::string& p, const std::string& d) {
            files[p] = d;
            return true;
        };
        io.writablePath = [] { return std::string("/w/"); };
        // Inserts at the front as the name says, so searchPaths lists the path added last first.
        io.addSearchPathFront = [this](const std::string& p) { searchPaths.insert(searchPaths.begin(), p); };
    }
    // The functions hold a pointer to this fixture, so they must be gone before it is destroyed.
    void TearDown() override { updateIO() = UpdateIO{}; }

    void run() {
        UpdateParams p;
        p.rootPath = "game1.0/";
        p.packageUrl = "http://u/android/";
        // Finding a new version downloads nothing by itself; the callback has to call update to go
        // on.
        p.onFindNewVersion = [this](AssetsManager& am) { events.push_back("new"); am.update(); };
        p.onProgress = [this](double per) { events.push_back("p" + std::to_string(int(per))); };
        p.onSuccess = [this] { events.push_back("success"); };
        p.onAlreadyUpdate = [this] { events.push_back("already"); };
        p.onError = [this](std::optional<std::string> t) { errored = true; error = t.value_or("<none>"); };
        UpdateManager::create().update(p);
    }
};

TEST_F(UpdateRun, AlreadyUpToDateShowsNoPanel) {
    files["res/manifest/project.manifest"] = manifest("1", {});
    server["http://u/android/version.manifest"] = manifest("1", {});
    run();
    EXPECT_EQ(events, (std::vector<std::string>{"already"}));
    // The double slashes come from rootPath, which already ends in one. Since paths are added at
    // the front, src is the last added and the first searched.
    EXPECT_EQ(searchPaths, (std::vector<std::string>{"/w/game1.0//src", "/w/game1.0//res", "/w/game1.0/"}));
}

// Only A.uif differs between the two manifests. The digest of b.png is unchanged, so it must not
// be requested at all; the server map does not even hold it.
TEST_F(UpdateRun, ChangedAssetsAreDownloadedCheckedAndWrittenIntoTheVersionFolder) {
    files["res/manifest/project.manifest"] = manifest("1", {{"uilayout/A.uif", "old"}, {"b.png", "same"}});
    server["http://u/android/version.manifest"] = manifest("2", {});
    server["http://u/android/project.manifest"] = manifest("2", {{"uilayout/A.uif", "new"}, {"b.png", "same"}});
    server["http://u/android/uilayout/A.uif"] = "new";
    run();
    EXPECT_EQ(events, (std::vector<std::string>{"new", "p100", "p100", "success"}));
    EXPECT_EQ(files["/w/game1.0/uilayout/A.uif"], "new");
    EXPECT_EQ(fetches.count("http://u/android/b.png"), 0u);
    // The next start compares against what was downloaded.
    EXPECT_EQ(parseManifest(files["/w/game1.0/project.manifest"])->version, "2");
}

// The served content does not match the digest, so every attempt fails: one first try plus
// kMaxRetries. The new project.manifest must stay unwritten too, or the next start would take the
// update as done.
TEST_F(UpdateRun, AWrongFileIsNeverWrittenAndTheRetriesEndInAnError) {
    files["res/manifest/project.manifest"] = manifest("1", {});
    server["http://u/android/version.manifest"] = manifest("2", {});
    server["http://u/android/project.manifest"] = manifest("2", {{"uilayout/A.uif", "good"}});
    server["http://u/android/uilayout/A.uif"] = "tampered";
    run();
    EXPECT_TRUE(errored);
    EXPECT_EQ(error, UpdateText::assetsFailed);
    EXPECT_EQ(fetches["http://u/android/uilayout/A.uif"], 1 + UpdateManager::kMaxRetries);
    EXPECT_EQ(files.count("/w/game1.0/uilayout/A.uif"), 0u);
    EXPECT_EQ(files.count("/w/game1.0/project.manifest"), 0u);
}

TEST_F(UpdateRun, ErrorsCarryTheirTexts) {
    // A null version leaves the URL out of the server, so the fetch fails; "{oops" is delivered
    // but does not parse. The two failures must carry different texts.
    struct Case { const char* what; bool local; const char* version; const char* text; } cases[] = {
        {"no packaged manifest", false, nullptr, UpdateText::noLocalManifest},
        {"version file missing", true, nullptr, UpdateText::downloadManifest},
        {"version file garbled", true, "{oops", UpdateText::parseManifest},
    };
    for (auto& c : cases) {
        files.clear();
        server.clear();
        errored = false;
        if (c.local) files["res/manifest/project.manifest"] = manifest("1", {});
        if (c.version) server["http://u/android/version.manifest"] = c.version;
        run();
        EXPECT_TRUE(errored) << c.what;
        EXPECT_EQ(error, c.text) << c.what;
    }
}

}  // namespace
