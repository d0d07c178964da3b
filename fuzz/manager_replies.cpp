// Replies of the login backend, the host centre and the hot-update server: any body
// must give a clear outcome without a crash, and an update writes only files under its
// own folder whose bytes match the manifest.
//   byte 0: which reply (low bits) and its HTTP status (upper bits)
//   rest:   the body; for an update run, the version file and the project manifest,
//           split where the first "\n\n" stands, and the packaged manifest is fixed
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "fuzz/fuzz_env.h"
#include "platform/core/value.h"
#include "src/app/manager/login_manager.h"
#include "src/app/manager/platform_center.h"
#include "src/app/manager/update_manager.h"

namespace {

const long kStatus[] = {200, 200, 200, 404, 500, 0, -1, 302};

// The update's file and network services: asset bodies are empty, so an asset whose
// digest is that of no bytes is written, and answers come on a later "frame".
struct UpdateWorld {
    std::map<std::string, std::string> files;
    std::map<std::string, std::string> served;  // URL -> body
    std::deque<std::function<void()>> pending;
    std::string storage;

    void install() {
        auto& io = app::updateIO();
        io.writablePath = [] { return std::string("w/"); };
        io.addSearchPathFront = [](const std::string&) {};
        io.readFile = [this](const std::string& path) -> std::optional<std::string> {
            auto it = files.find(path);
            if (it == files.end()) return std::nullopt;
            return it->second;
        };
        io.writeFile = [this](const std::string& path, const std::string& data) {
            // Only under the update's own folder, never above it.
            if (path.rfind(storage, 0) != 0 || !app::isSafeAssetPath(path.substr(storage.size()))) std::abort();
            files[path] = data;
            return true;
        };
        io.fetch = [this](const std::string& url, std::function<void(bool, std::string)> done) {
            auto it = served.find(url);
            // An asset whose name says so fails to download, and is retried.
            bool ok = url.find("fail") == std::string::npos;
            std::string body = it == served.end() ? "" : it->second;
            pending.push_back([done, ok, body] { done(ok, body); });
        };
    }

    void run(const std::string& version, const std::string& project) {
        files.clear();
        served.clear();
        pending.clear();
        storage = "w/upd/";
        files["res/manifest/project.manifest"] =
            R"({"version":"1.0","assets":{"a/x.uif":{"digest":"00","size":1}}})";
        served["http://u/version.manifest"] = version;
        served["http://u/project.manifest"] = project;
        app::UpdateParams p;
        p.rootPath = "upd/";
        p.packageUrl = "http://u/";
        p.onFindNewVersion = [](app::AssetsManager& am) { am.update(); };
        app::UpdateManager::create().update(p);
        // Every answer is handed over, the retries of failed files too; the retries are
        // capped, so this ends.
        for (int i = 0; i < 100000 && !pending.empty(); ++i) {
            auto next = std::move(pending.front());
            pending.pop_front();
            next();
        }
        if (!pending.empty()) std::abort();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::quietEnv(true);
    static UpdateWorld& update = [] () -> UpdateWorld& {
        auto& u = *new UpdateWorld;
        u.install();
        return u;
    }();
    if (size == 0) return 0;
    const long status = kStatus[(data[0] >> 3) % 8];
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 6) {
    case 0: {
        app::TicketReply r = app::parseTicketReply(status, body);
        if (!r.error && (status != 200 || body.empty())) std::abort();
        break;
    }
    case 1: {
        auto v = plat::Value::fromJson(body).value_or(plat::Value(body));
        (void)app::authenticationError(v);
        (void)app::serverStatusOutcome(v);
        (void)app::buildTicketUrl("http://b", v, data[0] & 0x40);
        break;
    }
    case 2: {
        // A host-centre login stores the server list; the login screen then reads it.
        app::PlatformCenter::handleLoginReply(status, body);
        plat::Value servers = app::readServerList(false, {});
        if (!servers.isList()) std::abort();
        for (const auto& record : servers.asList()) {
            (void)app::serverStatusOutcome(record);
            (void)app::buildTicketUrl("http://b", record, true);
        }
        break;
    }
    case 3:
        app::PlatformCenter::handleOrderReply(status, body);
        (void)app::PlatformCenter::orderBody(body);
        break;
    default: {
        const size_t cut = body.find("\n\n");
        update.run(body.substr(0, cut), cut == std::string::npos ? "" : body.substr(cut + 2));
        break;
    }
    }
    return 0;
}
