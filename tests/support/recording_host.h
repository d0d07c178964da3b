// The host transport of the tests: records every call the client makes to the host.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "src/app/host_bridge.h"

namespace app {

// A host for tests: records every call, answers configuration strings
// from a table, and sends host messages to the listener the client handed over.
class RecordingHost : public HostBackend {
public:
    struct Call {
        std::string method;  // "callPlatformFunc", "showToast", "showActivityIndicator"...
        plat::Value args;    // the command record, or {msg, delay, url, key}
    };
    std::string platform = "windows";
    plat::Value config = plat::Value::map();  // key -> text
    bool failCalls = false;                   // every call reports failure
    std::vector<Call> calls;

    std::string platformName() const override { return platform; }
    bool setPlatfromListener(std::function<void(const std::string&)> listener) override;
    bool callPlatformFunc(const plat::Value& command) override;
    bool showToast(const std::string& msg, int seconds) override;
    bool showActivityIndicator(const std::string& msg, int delaySeconds) override;
    bool hideActivityIndicator() override;
    bool openURL(const std::string& url) override;
    std::optional<int> getNetState() override;
    std::optional<std::string> getConfigString(const std::string& key) override;

    // Delivers a host message as the phone would (needs setPlatfromListener first, like a
    // phone; `deliver` goes straight to the bridge's entry instead).
    bool send(const std::string& message);
    // The `func` of every command sent, in order.
    std::vector<std::string> commandNames() const;
    std::vector<plat::Value> commands(const std::string& func) const;
    std::vector<std::string> toasts() const;
    void clear() { calls.clear(); }

private:
    bool record(std::string method, plat::Value args);
    std::function<void(const std::string&)> mListener;
};

}  // namespace app
