/*
 * Sends GET requests for gift codes, renames and notices, and turns the replies into messages.
 * Each request method hands its address, a callback and the owning node to the HTTP client. The
 * gift and rename replies are then read by static functions that take only status and body, so
 * they touch no game state. The gift and rename addresses are filled from the global game state at
 * the moment of the request, and their base addresses come from the server record the login stored
 * there.
 */
#include "src/app/manager/http_manager.h"

#include "platform/core/http_client.h"
#include "platform/core/native_alert.h"
#include "src/app/game.h"
#include "src/app/host_bridge.h"
#include "src/app/net/net_client.h"
#include "src/app/util_text.h"

namespace app {

using plat::Value;

namespace {

// An address that already carries a query gets the keys appended to it.
std::string withQuery(const std::string& base, std::initializer_list<std::pair<const char*, std::string>> pairs) {
    // Only values are encoded; keys go in as written. With the pair k=v, base "a" gives "a?k=v"
    // and base "a?x=1" gives "a?x=1&k=v".
    std::string out = base;
    bool first = base.find('?') == std::string::npos;
    for (const auto& [k, v] : pairs) {
        out += first ? "?" : "&";
        first = false;
        out += k;
        out += "=" + plat::urlEncode(v);
    }
    return out;
}

// Characters of a gift answer that is no JSON shown at most (an error page of a web server).
constexpr size_t kPlainAnswerChars = 100;

// The first characters of a plain answer, its markup made harmless.
std::string plainAnswer(const std::string& body) {
    // Counts UTF-8 characters, not bytes: a byte of the form 10xxxxxx continues a character. The
    // loop stops at the first byte of character 101, so no character is split; 150 characters of
    // three bytes are cut at byte 300.
    size_t chars = 0, end = 0;
    for (; end < body.size(); ++end) {
        const bool lead = (static_cast<unsigned char>(body[end]) & 0xC0) != 0x80;
        if (lead && chars++ == kPlainAnswerChars) break;
    }
    // Cutting comes before escaping, so the limit counts characters of the answer and never splits
    // an inserted escape.
    return util::escapeMarkup(std::string_view(body).substr(0, end));
}

void showAlert(const AlertText& a, const plat::NodePtr& node) {
    plat::NativeAlert::instance().show(a.title, a.message, {a.button}, nullptr, node);
}

}  // namespace

// Built on the first call; the class has no data members, so nothing carries over between
// requests.
HttpManagerImpl& HttpManager() {
    static HttpManagerImpl instance;
    return instance;
}

// Without a gift address the base is empty and the result begins with "?sku=".
std::string HttpManagerImpl::giftUrl(const std::string& code) {
    auto& host = hostBridge();
    return withQuery(game.giftUrl.value_or(""), {{"sku", game.sku},
                                              {"code", code},
                                              {"chrname", game.chrName},
                                              {"ptflag", host.getPlatform()},
                                              {"pid", Value(host.getPlatformId()).toString()},
                                              {"serverId", game.zoneId},
                                              {"serverName", game.zoneName},
                                              {"roleId", game.seedName},
                                              {"accountid", game.accountId}});
}

std::string HttpManagerImpl::renameUrl(const std::string& oldName, const std::string& newName) {
    return withQuery(game.renameUrl.value_or(""), {{"sku", game.sku},
                                                {"account", game.gameUserid},
                                                {"oldchr", oldName},
                                                {"newchr", newName},
                                                {"serverId", game.zoneId},
                                                {"idfa", hostBridge().getConfigString("system_code")}});
}

// The code must be the number 0 to count as success. A text "0" falls through to the message, and
// an absent message gives an empty notice.
std::string HttpManagerImpl::giftNotice(long status, const std::string& body) {
    if (status != 200) return "兑换请求失败,请重试";
    auto reply = Value::fromJson(body);
    if (!reply || !reply->isMap()) return plainAnswer(body);
    const Value& code = reply->get("code");
    if (code.isNumber() && code.asNumber() == 0) return "兑换成功！";
    return reply->get("message").isNil() ? "" : reply->get("message").toString();
}

// Alert and relist are independent: status "1" with a desc gives both, and a 200 answer that is no
// JSON object gives neither.
RenameOutcome HttpManagerImpl::renameOutcome(long status, const std::string& body) {
    RenameOutcome out;
    if (status != 200) {
        out.alert = AlertText{"", "改名请求失败", "知道了"};
        return out;
    }
    auto reply = Value::fromJson(body);
    if (!reply || !reply->isMap()) return out;
    // A key holding null counts as absent, so desc is still tried; a filled ErrorDesc wins over
    // desc.
    if (reply->has("ErrorDesc") && !reply->get("ErrorDesc").isNil())
        out.alert = AlertText{"错误", reply->get("ErrorDesc").toString(), "知道了"};
    else if (reply->has("desc") && !reply->get("desc").isNil())
        out.alert = AlertText{"提示", reply->get("desc").toString(), "知道了"};
    const Value& st = reply->get("status");
    out.relist = st.isString() && st.asString() == "1";
    return out;
}

void HttpManagerImpl::requestCDKey(const std::string& text, const plat::NodePtr& node) {
    if (text.empty()) {
        showAlert({"提示", "请输入正确的礼包码", "确定"}, node);
        return;
    }
    plat::HttpClient::instance().get(
        giftUrl(text),
        [](const plat::HttpResponse& r) {
            // The client is looked up when the answer arrives, not when the request is sent;
            // without one the notice is dropped.
            if (NetClient) NetClient->alertLocalMsg(giftNotice(r.status, r.body), "alert");
        },
        node, kTimeout);
}

void HttpManagerImpl::requestRename(const std::string& oldName, const std::string& newName,
                                    const plat::NodePtr& node) {
    // Held weakly so that a pending request does not keep the widget alive.
    std::weak_ptr<plat::Node> guard = node;
    plat::HttpClient::instance().get(
        renameUrl(oldName, newName),
        [guard](const plat::HttpResponse& r) {
            RenameOutcome out = renameOutcome(r.status, r.body);
            if (out.alert) showAlert(*out.alert, guard.lock());
            if (out.relist && NetClient) NetClient->ListCharacter();
        },
        node, kTimeout);
}

void HttpManagerImpl::requestGameNotice(const std::string& url, std::function<void(const Value&)> callback,
                                        const plat::NodePtr& node) {
    plat::HttpClient::instance().get(
        url,
        [callback](const plat::HttpResponse& r) {
            // Failures are silent: the callback runs only for status 200 with a JSON object, so a
            // caller must not wait on it.
            if (r.status != 200 || !callback) return;
            auto reply = Value::fromJson(r.body);
            if (reply && reply->isMap()) callback(*reply);
        },
        node, kTimeout);
}

}  // namespace app
