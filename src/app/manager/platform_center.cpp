#include "src/app/manager/platform_center.h"

#include "platform/core/file_utils.h"
#include "platform/core/file_writer.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"
#include "src/app/game.h"
#include "src/app/host_bridge.h"

namespace app::PlatformCenter {

using plat::Value;

namespace {

// Written on the file writer's thread, so the reply's frame never waits for the disk;
// readers of the two files read through the writer and see the new text at once.
void writeFile(const std::string& name, std::string text) {
    auto& files = plat::FileUtils::instance();
    if (files.getWritablePath().empty()) {
        plat::log::info("PlatformCenter: cannot write " + name + ", no writable folder");
        return;
    }
    plat::FileWriter::instance().write(files.getWritablePath() + name, std::move(text));
}

plat::HttpRequestId postJson(const std::string& url, std::string body, plat::HttpClient::Callback done) {
    plat::HttpRequest req;
    req.method = plat::HttpRequest::Method::Post;
    req.url = url;
    req.headers = {{"Content-Type", "application/json"}};
    req.body = std::move(body);
    return plat::HttpClient::instance().send(std::move(req), std::move(done));
}

// An announcement text past the bound is refused whole: its layout would hold the frame
// and its memory the whole run. The file of an earlier login stays, as when the reply
// brings none.
void storeAnnc(const Value& data) {
    if (!data.has("anncInfo")) return;
    std::string text = data.get("anncInfo").get("annc").toString();
    if (text.size() > kMaxAnnouncementBytes) {
        plat::log::info("PlatformCenter: announcements of " + std::to_string(text.size()) + " bytes refused (at most " +
                        std::to_string(kMaxAnnouncementBytes) + ")");
        return;
    }
    writeFile("annc.json", std::move(text));
}

// The reply is read as JSON text as it is: escapes decode to the characters they stand
// for, so quotes, backslashes and non-ASCII text survive.
std::optional<Value> replyObject(const std::string& body) {
    if (body.size() > kMaxLoginReplyBytes) {
        plat::log::info("PlatformCenter: a reply of " + std::to_string(body.size()) + " bytes refused (at most " +
                        std::to_string(kMaxLoginReplyBytes) + ")");
        return std::nullopt;
    }
    auto v = Value::fromJson(body);
    if (!v || !v->isMap()) return std::nullopt;
    return v;
}

bool codeIsZero(const Value& reply) {
    auto code = reply.get("code").toNumber();
    return code && *code == 0;
}

}  // namespace

void handleLoginReply(long status, const std::string& body) {
    auto& bridge = hostBridge();
    if (status != 200) {
        bridge.hideWaiting();
        bridge.showMsg(std::string("其他错误，请联系客服"));
        return;
    }
    auto reply = replyObject(body);
    if (!reply) return;  // the busy indicator's time-out tells the player
    bridge.hideWaiting();
    if (!codeIsZero(*reply)) {
        bridge.showMsg(reply->get("message").toString());
        return;
    }
    const Value& data = reply->get("data");
    storeAnnc(data);
    if (data.has("serverInfo")) {
        Value servers = data.get("serverInfo").get("servers");
        writeFile("serverList.json", servers.isList() ? servers.toJson() : "[]");
    }
    if (data.has("player")) {
        const Value& player = data.get("player");
        game.accountId = player.get("accountId").isNil() ? "" : player.get("accountId").toString();
        bridge.callListener("onLogin|" + player.get("loginKey").toString());
    }
}

void handleOrderReply(long status, const std::string& body) {
    auto& bridge = hostBridge();
    if (status != 200) {
        bridge.hideWaiting();
        bridge.showMsg(std::string("其他错误!"));
        return;
    }
    auto reply = replyObject(body);
    if (!reply) return;
    bridge.hideWaiting();
    if (!codeIsZero(*reply)) bridge.showMsg(reply->get("message").toString());
}

void onLoginZk(const std::vector<std::string>& f) {
    if (f.size() < 3) return;
    hostBridge().showWaiting(Value(plat::ValueMap{{"msg", "正在登录..."}}));
    postJson(f[2], f[1], [](const plat::HttpResponse& r) { handleLoginReply(r.status, r.body); });
}

std::optional<std::string> orderBody(const std::string& json) {
    auto order = Value::fromJson(json);
    if (!order || !order->isMap()) return std::nullopt;
    order->set("loginkey", game.loginKey.value_or(""));
    return order->toJson();
}

void onPayStart(const std::vector<std::string>& f) {
    if (f.size() < 3) return;
    auto body = orderBody(f[1]);
    if (!body) return;
    postJson(f[2], *body, [](const plat::HttpResponse& r) { handleOrderReply(r.status, r.body); });
}

void testLogin(const std::string& url, const std::string& account, std::function<void()> done) {
    auto reply = [done](const plat::HttpResponse& r) {
        auto body = r.status == 200 ? replyObject(r.body) : std::nullopt;
        if (body && codeIsZero(*body)) storeAnnc(body->get("data"));
        else plat::log::info("PlatformCenter: the test login got no announcements");
        done();
    };
    const std::string text = Value(plat::ValueMap{{"account", account}}).toJson();
    if (url.empty() || postJson(url, text, reply) == 0) done();
}

void install() {
    auto& bridge = hostBridge();
    bridge.onLoginZk = onLoginZk;
    bridge.onPayStart = onPayStart;
}

}  // namespace app::PlatformCenter
