/*
 * Carries messages between the game and the host platform in both directions. Host text arrives at
 * platform_listener, is split at '|' and goes through dispatchHostMessage, which stores fields or
 * runs the installed callbacks. Requests go out through a replaceable backend, mostly as maps
 * whose "func" entry names the command, and a backend that reports failure leads to a log line,
 * not an error for the caller. The waiting indicator is the one request with lasting state: a flag
 * and a timer that showWaiting, hideWaiting and reset must keep in step. hostBridge finds or
 * creates the bridge the rest of the program uses.
 */
#include "src/app/host_bridge.h"

#include <cmath>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "src/app/game.h"
#include "src/app/utilapp.h"

namespace app {

using plat::Value;
using plat::ValueMap;

std::vector<std::string> splitFields(const std::string& text, char sep) {
    return *utilapp::split(text, std::string(1, sep));
}

// "key|body|address": the body is JSON and may hold the separator itself, the address
// does not; so only the first and the last separator split.
std::vector<std::string> keyBodyAddress(const std::string& message) {
    // For onPayStart|{"a":"x|y"}|host the result is the key, the whole JSON body and "host". With
    // one separator there are two parts and with none just the message, so a receiver has to check
    // the size before it reads the body or address.
    size_t first = message.find('|');
    if (first == std::string::npos) return {message};
    size_t last = message.rfind('|');
    if (last == first) return {message.substr(0, first), message.substr(first + 1)};
    return {message.substr(0, first), message.substr(first + 1, last - first - 1), message.substr(last + 1)};
}

namespace {

// A host field read as a number; the host sends decimal digits, anything else reads 0.
double fieldNumber(const std::string& text) {
    auto n = Value(text).toNumber();
    return n ? *n : 0;
}

// Role figures of the client state go out as numbers when they read as one.
Value numberOr(const std::string& text, Value fallback) {
    // "12" goes out as the number 12, text that isn't a number goes out unchanged, and the
    // fallback stands in for empty text alone.
    if (text.empty()) return fallback;
    auto n = Value(text).toNumber();
    return n ? Value(*n) : Value(text);
}

}  // namespace

// ---------------------------------------------------------------- DesktopHostBackend

DesktopHostBackend::DesktopHostBackend(std::function<std::optional<std::string>(const std::string&)> setting)
    : mSetting(std::move(setting)) {}

// Logs the command and reports success, so HostBridge adds no failure line when there is no real
// host to serve it.
bool DesktopHostBackend::callPlatformFunc(const Value& command) {
    plat::log::info("PlatformTool.callPlatformFunc " + command.toJson());
    return true;
}

bool DesktopHostBackend::showToast(const std::string& msg, int) {
    plat::log::info("----msg----");
    plat::log::info(msg);
    plat::log::info("----msg----");
    return true;
}

bool DesktopHostBackend::showActivityIndicator(const std::string& msg, int) {
    plat::log::debug("PlatformTool.showWaiting " + msg);
    return true;
}

bool DesktopHostBackend::openURL(const std::string& url) {
    plat::log::info("PlatformTool.openURL " + url);
    return true;
}

std::optional<std::string> DesktopHostBackend::getConfigString(const std::string& key) {
    // An installed setting wins, even over the built-in version; an absent answer falls through to
    // the defaults below, which always give a string.
    if (mSetting)
        if (auto v = mSetting(key)) return v;
    return key == "version" ? "1.0" : "";
}

// ---------------------------------------------------------------- HostBridge

HostBridge::HostBridge(std::shared_ptr<HostBackend> backend) : mBackend(std::move(backend)) {}

// Passing null is allowed: the next call of backend() then creates a desktop backend.
void HostBridge::setBackend(std::shared_ptr<HostBackend> backend) { mBackend = std::move(backend); }

// Creates the desktop backend on first use, so callers can rely on the reference without a null
// check. It holds until setBackend replaces the backend.
HostBackend& HostBridge::backend() {
    if (!mBackend) mBackend = std::make_shared<DesktopHostBackend>();
    return *mBackend;
}

bool HostBridge::isDesktop() { return platform() == PlatformKind::Desktop; }

PlatformKind HostBridge::platform() const {
    // A const method can't create the backend as backend() does, so having none reads as
    // "windows". That name and unknown ones end up as Desktop.
    std::string name = mBackend ? mBackend->platformName() : "windows";
    if (name == "ios") return PlatformKind::Ios;
    if (name == "android") return PlatformKind::Android;
    return PlatformKind::Desktop;
}

// The raw message goes along with the split fields because some bodies and login keys may contain
// '|' and must be cut from the unsplit text.
void HostBridge::platform_listener(const std::string& message) {
    dispatchHostMessage(splitFields(message), message);
}

void HostBridge::dispatchHostMessage(const std::vector<std::string>& f, const std::string& message) {
    // f must hold at least one field; the key is read without a size check.
    const std::string& key = f[0];
    // Keeps an absent field apart from an empty one: "onPayFinish" alone passes nullopt on, while
    // a field that is there but empty passes "".
    auto field = [&](size_t i) -> std::optional<std::string> {
        if (i < f.size()) return f[i];
        return std::nullopt;
    };
    if (key == "onInit") {
        // Entry i - 1 is the target of field i. The null slot belongs to field 2, the numeric
        // platform id, which the loop must handle before it dereferences. "onInit|a|7|b" sets
        // mPlatform to "a", mPlatformId to 7 and mSku to "b"; the members of fields not sent keep
        // their values, and fields after the eighth are ignored.
        std::string* texts[] = {&mPlatform, nullptr, &mSku, &mDeviceOs, &mDeviceVender,
                                &mDeviceId, &mDeviceType, &mCenterUrl};
        for (size_t i = 1; i < f.size() && i <= 8; ++i) {
            if (i == 2) mPlatformId = fieldNumber(f[i]);
            else *texts[i - 1] = f[i];
        }
        onInit(message);
    } else if (key == "onLogin") {
        // The login key may itself hold separators: it is everything after the key.
        mToken = message.size() > key.size() ? message.substr(key.size() + 1) : "";
        // Takes just the first field, whereas mToken has the whole rest: "onLogin|a|b" gives
        // account "a" and token "a|b". Both are set before onLogin() runs, so it can read them.
        mAccount = field(1).value_or("");
        onLogin();
    } else if (key == "onLogout" || key == "onRelogin") {
        onLogout();
    } else if (key == "onChangeAccount") {
        // An installed callback replaces onChangeAccount() instead of running beside it.
        if (mChangeAccountField) mChangeAccountField(field(1));
        else onChangeAccount();
    } else if (key == "onPayFinish") {
        if (mPayFinish) mPayFinish(field(1));
    } else if (key == "onSessionInvalid") {
        onSessionInvalid();
    } else if (key == "onLoginZk") {
        // Splits the raw message again, because f has already broken a body containing '|' into
        // pieces.
        if (onLoginZk) onLoginZk(keyBodyAddress(message));
    } else if (key == "onPayStart") {
        if (onPayStart) onPayStart(keyBodyAddress(message));
    } else if (key == "onBattery") {
        // A message without a value keeps the last reading; a value that isn't a number sets it to
        // 0.
        if (auto v = field(1)) mBattery = fieldNumber(*v);
    } else if (key == "onNetwork") {
        if (auto v = field(1)) mNetwork = fieldNumber(*v);
    }
    // "onAnnc", "onLoadServer", "onPay" and unknown keys: nothing.
}

namespace {

// Voice callbacks carry "channel|flag"; anything else is dropped.
std::optional<std::pair<std::string, std::string>> voiceExt(const std::string& ext) {
    auto parts = splitFields(ext);
    // Exactly two parts are required, so a flag that itself contains '|' makes the callback drop
    // the message.
    if (parts.size() != 2) return std::nullopt;
    return std::make_pair(parts[0], parts[1]);
}

}  // namespace

void HostBridge::onStopRecordLua(const std::string& filepath, double time, const std::string& ext) {
    auto e = voiceExt(ext);
    if (!e || !voiceCallback) return;
    // The stop and upload events share one callback, so "func" is what tells the receiver which of
    // them it got.
    voiceCallback(Value(ValueMap{{"func", "voiceRecordStop"}, {"filepath", filepath}, {"time", time},
                                 {"send", true}, {"channel", e->first}, {"flag", e->second}}));
}

void HostBridge::onVoiceUploadSucc(const std::string& url, const std::string& ext) {
    auto e = voiceExt(ext);
    if (!e || !voiceCallback) return;
    voiceCallback(Value(ValueMap{{"func", "voiceUploadSucc"}, {"url", url}, {"send", true},
                                 {"channel", e->first}, {"flag", e->second}}));
}

void HostBridge::onPlayVoiceFinish(const Value& result) {
    if (voiceFinish) voiceFinish(result);
}

void HostBridge::setPlatfromListener() {
    // Desktop registers no listener; there, messages come in through direct calls of
    // platform_listener.
    if (isDesktop()) return;
    // The callback captures this, so the bridge must outlive the backend's use of it.
    if (!backend().setPlatfromListener([this](const std::string& m) { platform_listener(m); }))
        plat::log::info("PlatformTool: setPlatfromListener failed");
}

// The common way out for the SDK commands below: it drops a request that isn't a map and logs a
// refused one by its "func" name.
void HostBridge::callPlatformFunc(const Value& params) {
    if (!params.isMap()) return;
    if (!backend().callPlatformFunc(params))
        plat::log::info("PlatformTool: callPlatformFunc failed: " + params.get("func").toString());
}

void HostBridge::showMsg(const std::optional<std::string>& msg, double delay) {
    if (!msg) return;
    // The delay is rounded to whole units, so 1.6 is sent as 2, unlike showWaiting, which cuts the
    // fraction off.
    if (!backend().showToast(*msg, static_cast<int>(std::lround(delay))))
        plat::log::info("PlatformTool: showToast failed");
}

void HostBridge::showWaiting(const Value& params) {
    // A request made while an indicator is up is dropped whole, including its delay and its
    // outtime callback; the first request's timer goes on.
    if (!params.isMap() || mWaiting) return;
    std::string msg = params.get("msg").isString() ? params.get("msg").asString() : "请稍候";
    double delay = params.get("delay").isNumber() ? params.get("delay").asNumber() : 10;
    Value outtime = params.get("outtime");
    // Set before the backend is asked and kept even if that fails, so the timeout below still runs
    // and reports to the player.
    mWaiting = true;
    if (!backend().showActivityIndicator(msg, static_cast<int>(delay)))
        plat::log::info("PlatformTool: showActivityIndicator failed");
    // A delay of zero or less starts no timer, and the indicator then stays until hideWaiting is
    // called. The timer keeps fractions that the host's copy loses: 2.5 waits 2.5 here but is
    // shown to the host as 2.
    if (delay > 0) {
        mWaitDelay = plat::Director::instance().getScheduler().schedule(
            [this, outtime](float) {
                // Cleared first so that hideWaiting doesn't try to unschedule the timer that is
                // running right now.
                mWaitDelay = 0;
                hideWaiting();
                // Runs after hideWaiting, so once the host has confirmed the hiding, the callback
                // can open a new indicator without being dropped as a second request.
                if (outtime.isCallback()) outtime.call();
                else showMsg(std::string("请求超时"));
            },
            static_cast<float>(delay), 1);
    }
}

void HostBridge::hideWaiting() {
    // The timer is cancelled before the flag is checked, so a finished wait can't report a timeout
    // later.
    if (mWaitDelay) {
        plat::Director::instance().getScheduler().unschedule(mWaitDelay);
        mWaitDelay = 0;
    }
    if (!mWaiting) return;
    // The flag falls only when the backend confirms. After a failure a later hideWaiting asks
    // again, and until one succeeds showWaiting ignores new requests.
    if (backend().hideActivityIndicator()) mWaiting = false;
    else plat::log::info("PlatformTool: hideActivityIndicator failed");
}

void HostBridge::openURL(const std::string& url) {
    if (url.empty()) return;
    if (!backend().openURL(url)) plat::log::info("PlatformTool: openURL failed");
}

int HostBridge::getNetState() {
    // Desktop answers 2 without asking the backend, the same value that stands in below when the
    // backend has no answer.
    if (isDesktop()) return 2;
    auto v = backend().getNetState();
    if (!v) plat::log::info("PlatformTool: getNetState failed");
    return v.value_or(2);
}

std::string HostBridge::getConfigString(const std::string& key) {
    // The caller gets an empty string for a failed lookup as well as for an empty setting; the log
    // line is what tells them apart.
    auto v = backend().getConfigString(key);
    if (!v) plat::log::info("PlatformTool: getConfigString failed: " + key);
    return v.value_or("");
}

void HostBridge::doSdkLogin() { callPlatformFunc(Value(ValueMap{{"func", "login"}})); }
void HostBridge::doSdkReLogin() { callPlatformFunc(Value(ValueMap{{"func", "relogin"}})); }
void HostBridge::doSdkExit() { callPlatformFunc(Value(ValueMap{{"func", "showExit"}})); }
void HostBridge::doSdkInit() { callPlatformFunc(Value(ValueMap{{"func", "initSdk"}})); }

void HostBridge::doTestLogin(const std::string& account, const std::string& password) {
    callPlatformFunc(Value(ValueMap{{"func", "testlogin"}, {"account", account}, {"password", password}}));
}

void HostBridge::doChangeAccount(const std::string& uid, const std::string& tk, const std::string& cid) {
    callPlatformFunc(Value(ValueMap{{"func", "ChangeAccount"}, {"uid", uid}, {"tk", tk}, {"cid", cid}}));
}

// Built from the game state at the moment of the call, so the role and zone fields must be filled
// in before it is submitted. An unset roleBalance or partyName hook gives 0 or empty text, and an
// empty vip goes out as 0 where the other figures go out as "".
Value HostBridge::extendData(int subType) const {
    return Value(ValueMap{
        {"func", "submitExtendData"},
        {"subType", subType},
        {"roleBalance", roleBalance ? roleBalance() : 0.0},
        {"roleId", game.seedName},
        {"roleName", game.chrName},
        {"roleLevel", numberOr(game.level, Value(""))},
        {"partyName", partyName ? partyName() : std::string()},
        {"zoneId", numberOr(game.zoneId, Value(""))},
        {"zoneName", game.zoneName},
        {"roleGender", numberOr(game.gender, Value(""))},
        {"roleJob", numberOr(game.job, Value(""))},
        {"roleVip", numberOr(game.vip, Value(0))},
        {"accountId", game.accountId},
        {"partyId", 0},
        {"rolePower", "100"},
        {"partyRoleId", "100"},
        {"partyRoleName", "普通"},
        {"friendlist", ""},
    });
}

void HostBridge::doSubmitExtendData(int subType) { callPlatformFunc(extendData(subType)); }

// The goods values are passed on as given, without numberOr, so their types are the caller's
// choice; the role figures are converted as in extendData.
void HostBridge::doSdkPay(const Value& goodsName, const Value& price, const Value& number) {
    callPlatformFunc(Value(ValueMap{
        {"func", "pay"},
        {"accountid", game.accountId},
        {"goodsname", goodsName},
        {"goodsprice", price},
        {"goodsnumber", number},
        {"zoneId", numberOr(game.zoneId, Value(""))},
        {"zoneName", game.zoneName},
        {"roleName", game.chrName},
        {"roleId", game.seedName},
        {"partyName", ""},
        {"roleLevel", numberOr(game.level, Value(""))},
        {"roleVip", numberOr(game.vip, Value(0))},
        {"roleBalance", roleBalance ? roleBalance() : 0.0},
    }));
}

// Drops what onInit and onLogin brought and puts back the default sku. Battery, network, callbacks
// and the waiting state are left for reset.
void HostBridge::initVar() {
    mPlatform.clear();
    mPlatformId = 0;
    mSku = "VORNIS";
    mDeviceOs.clear();
    mDeviceVender.clear();
    mDeviceId.clear();
    mDeviceType.clear();
    mCenterUrl.clear();
    mAccount.clear();
    mToken.clear();
}

// Returns the bridge to its starting state but keeps the installed backend.
void HostBridge::reset() {
    initVar();
    mBattery = mNetwork = 0;
    mPayFinish = mChangeAccountField = nullptr;
    onLoginZk = onPayStart = nullptr;
    voiceCallback = voiceFinish = nullptr;
    roleBalance = nullptr;
    partyName = nullptr;
    // Cancelled directly instead of through hideWaiting, so the backend isn't called. Without this
    // the timer would still fire after the reset and show the timeout message or run the old
    // callback.
    if (mWaitDelay) plat::Director::instance().getScheduler().unschedule(mWaitDelay);
    mWaitDelay = 0;
    mWaiting = false;
}

namespace {

// Stands behind a bridge of another kind (a test's, an embedder's): answers as the
// desktop does, but reports the installed bridge's platform.
class InstalledKindHost : public DesktopHostBackend {
public:
    // Looks at PlatformTool on each call, so the answer follows whichever bridge is installed at
    // that time.
    std::string platformName() const override {
        if (!PlatformTool) return "windows";
        switch (PlatformTool->platform()) {
        case PlatformKind::Ios: return "ios";
        case PlatformKind::Android: return "android";
        default: return "windows";
        }
    }
};

}  // namespace

HostBridge& hostBridge() {
    // The cast gives null both for an empty PlatformTool and for a bridge of another type; the
    // next test separates the two.
    if (auto bridge = std::dynamic_pointer_cast<HostBridge>(PlatformTool)) return *bridge;
    if (!PlatformTool) {
        auto bridge = std::make_shared<HostBridge>();
        // Installed before it is returned, so later calls find the same bridge. PlatformTool
        // shares its ownership, and the returned reference is good only while something still
        // holds the bridge.
        PlatformTool = bridge;
        return *bridge;
    }
    // An installed bridge stays installed: replacing it would drop the host's callbacks
    // in the middle of a login.
    static HostBridge& standIn = *new HostBridge(std::make_shared<InstalledKindHost>());
    return standIn;
}

}  // namespace app
