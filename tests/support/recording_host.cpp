/*
 * Plays the host's side of the bridge in memory. Calls from the client pass through record, which
 * logs them and decides whether they report success, and the query methods later filter that log
 * in call order. Traffic the other way goes through send to the listener stored by
 * setPlatfromListener, and leaves no entry in the log.
 */
#include "tests/support/recording_host.h"

namespace app {

using plat::Value;
using plat::ValueMap;

// The entry is added before the result is decided, so a call that fails through failCalls is still
// in the log.
bool RecordingHost::record(std::string method, Value args) {
    calls.push_back({std::move(method), std::move(args)});
    return !failCalls;
}

bool RecordingHost::setPlatfromListener(std::function<void(const std::string&)> listener) {
    // Stored even when failCalls makes this call report failure, so send works afterwards.
    mListener = std::move(listener);
    return record("setPlatfromListener", {});
}

bool RecordingHost::callPlatformFunc(const Value& command) {
    // A copy, so a later change of the caller's record does not rewrite the history.
    auto copy = Value::fromJson(command.toJson());
    // A command that cannot be parsed back from its JSON is logged with an empty Value, so the
    // call still counts.
    return record("callPlatformFunc", copy ? *copy : Value());
}

bool RecordingHost::showToast(const std::string& msg, int seconds) {
    return record("showToast", ValueMap{{"msg", msg}, {"delay", seconds}});
}

bool RecordingHost::showActivityIndicator(const std::string& msg, int delaySeconds) {
    return record("showActivityIndicator", ValueMap{{"msg", msg}, {"delay", delaySeconds}});
}

bool RecordingHost::hideActivityIndicator() { return record("hideActivityIndicator", {}); }

bool RecordingHost::openURL(const std::string& url) { return record("openURL", ValueMap{{"url", url}}); }

std::optional<int> RecordingHost::getNetState() {
    if (!record("getNetState", {})) return std::nullopt;
    return 5;
}

// nullopt means only that the call failed. A key absent from `config` still gets a default, and
// "version" has one of its own.
std::optional<std::string> RecordingHost::getConfigString(const std::string& key) {
    if (!record("getConfigString", ValueMap{{"key", key}})) return std::nullopt;
    const Value& v = config.get(key);
    if (!v.isNil()) return v.toString();
    return key == "version" ? "1.0" : "";
}

// Runs the listener before returning. True says that a listener was there, not what it made of the
// message, and failCalls has no effect here.
bool RecordingHost::send(const std::string& message) {
    if (!mListener) return false;
    mListener(message);
    return true;
}

std::vector<std::string> RecordingHost::commandNames() const {
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (c.method == "callPlatformFunc") out.push_back(c.args.get("func").toString());
    return out;
}

std::vector<Value> RecordingHost::commands(const std::string& func) const {
    std::vector<Value> out;
    for (const auto& c : calls)
        if (c.method == "callPlatformFunc" && c.args.get("func").toString() == func) out.push_back(c.args);
    return out;
}

std::vector<std::string> RecordingHost::toasts() const {
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (c.method == "showToast") out.push_back(c.args.get("msg").toString());
    return out;
}

}  // namespace app
