// What the web services beside the game server answer, through the client's real HTTP
// path from a loopback server: gift-code, rename and game-notice replies of any status
// and body, the resource pack's file list, and pack files whose downloaded bytes may not
// be the listed ones. Nothing may crash or stall; a pack entry the download manager would
// refuse never comes out of the list, and a file is written only with the listed bytes
// at its path inside the save folder.
//   byte 0: the reply (low two bits: gift, rename, notice, pack) and its HTTP status
//           (bits 5 to 7); for the pack bit 2 picks the list or a download, bit 3 whether
//           the entry lists the served bytes
//   rest:   the body; for a download the entry's path, a '\n', then the served bytes
#include <cstddef>
#include <cstdint>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "fuzz/fuzz_env.h"
#include "platform/core/file_utils.h"
#include "platform/core/native_alert.h"
#include "platform/core/http_client.h"
#include "platform/core/sha256.h"
#include "platform/native/download_manager.h"
#include "src/app/file_list.h"
#include "src/app/game.h"
#include "src/app/manager/http_manager.h"
#include "src/app/net/net_client.h"
#include "tests/support/fake_login_backend.h"

namespace {

using Backend = testsupport::FakeLoginBackend;
const int kStatus[] = {200, 200, 200, 200, 404, 500, 302, 204};

struct Web {
    plat::test::HeadlessEnv& env = fuzzenv::quietEnv(true);
    Backend backend;
    std::string save = env.writablePath + "pack/";
    int notices = 0;

    Web() {
        app::createNetClient();
        app::game.giftUrl = backend.url(Backend::kGiftPath);
        app::game.renameUrl = backend.url(Backend::kRenamePath);
    }

    // Runs frames until every transfer has answered. The server answers in real time, so
    // a frame passes every 2 ms of it: a reply beats the frame-clock time-outs, and a
    // transfer that never answers still times out. Only one that outlives them all is a
    // stall.
    void settle() {
        using Clock = std::chrono::steady_clock;
        auto& http = plat::HttpClient::instance();
        auto& downloads = plat::DownloadManager::instance();
        const auto start = Clock::now();
        auto nextFrame = start;
        while (http.pendingCount() > 0 || downloads.runningCount() > 0) {
            if (Clock::now() - start > std::chrono::seconds(8)) std::abort();
            http.poll();
            std::this_thread::yield();
            if (Clock::now() >= nextFrame) {
                env.step(1);
                nextFrame = Clock::now() + std::chrono::milliseconds(2);
            }
        }
        env.step(1);
        backend.clearRequests();
    }

    void reply(const std::string& path, int status, const std::string& body) {
        backend.setReply(path, {status, body});
    }

    void fileList(const std::string& text) {
        auto entries = app::FileList::parse(text);
        if (!entries) return;
        if (entries->size() > app::FileList::kMaxEntries) std::abort();
        std::set<std::string> paths;
        for (const auto& e : *entries)
            if (!plat::isDownloadEntry(e) || !paths.insert(e.path).second) std::abort();
        for (const auto& e : app::FileList::missingIn(*entries, save))
            if (!paths.count(e.path)) std::abort();
    }

    void download(const std::string& body, bool listed) {
        std::error_code ec;
        std::filesystem::remove_all(save, ec);
        const size_t cut = body.find('\n');
        const std::string path = body.substr(0, cut);
        const std::string bytes = cut == std::string::npos ? "" : body.substr(cut + 1);
        const std::string expected = listed ? bytes : bytes + "!";
        const plat::DownloadEntry entry{path, int64_t(expected.size()), plat::sha256Hex(expected)};
        auto& downloads = plat::DownloadManager::instance();
        downloads.reset();
        downloads.setSavePath(save);
        downloads.setDownUrl(backend.url("/pack/"));
        backend.setPack({"/pack/", {{path, bytes}}});
        const bool queued = downloads.add(entry);
        if (queued != plat::isDownloadEntry(entry)) std::abort();
        if (!queued) return;
        downloads.setAllowDown(true);
        settle();
        downloads.reset();
        // Whatever landed is the listed file, under its own name in the save folder.
        for (auto it = std::filesystem::recursive_directory_iterator(save, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file()) continue;
            if (it->path() != std::filesystem::path(save + path) || plat::FileUtils::readFile(it->path().string()) != expected)
                std::abort();
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Web& web = *new Web;
    // A reply may queue an alert nobody answers here: each input starts with none.
    plat::NativeAlert::instance().reset();
    if (size == 0) return 0;
    const int status = kStatus[data[0] >> 5];
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    auto& http = app::HttpManager();
    switch (data[0] & 3) {
    case 0:
        web.reply(Backend::kGiftPath, status, body);
        http.requestCDKey("CODE", web.env.scene);
        web.settle();
        break;
    case 1:
        web.reply(Backend::kRenamePath, status, body);
        http.requestRename("old", "new", web.env.scene);
        web.settle();
        break;
    case 2:
        web.reply(Backend::kNoticePath, status, body);
        http.requestGameNotice(web.backend.url(Backend::kNoticePath), [](const plat::Value&) { ++web.notices; },
                               web.env.scene);
        web.settle();
        break;
    default:
        if (data[0] & 4) web.download(body, data[0] & 8);
        else web.fileList(body);
        break;
    }
    return 0;
}
