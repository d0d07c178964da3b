// What the phone host sends the client: its "key|field|..." messages (init fields, the
// login token, payment start, battery, network ...) and the voice callbacks with a file,
// an upload address and a play result. Any bytes must leave the bridge, the host-centre
// readers it hands them to and the voice layer standing, with the voice list capped.
//   byte 0: the entry (low 3 bits) and, for a keyed message, the key (upper bits)
//   rest:   the message, or the callback's fields split at '\n'
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_env.h"
#include "platform/core/value.h"
#include "src/app/host_bridge.h"
#include "src/app/hud/LayerVoice.h"
#include "src/app/manager/platform_center.h"

namespace {

const char* const kKeys[] = {"onInit", "onLogin", "onLogout", "onRelogin", "onChangeAccount", "onPayFinish",
                             "onSessionInvalid", "onLoginZk", "onPayStart", "onBattery", "onNetwork",
                             "onAnnc", "onLoadServer", "onPay", "", "onUnknown"};

// A host that accepts everything and keeps nothing.
class QuietHost : public app::HostBackend {
public:
    std::string platformName() const override { return "android"; }
    bool setPlatfromListener(std::function<void(const std::string&)>) override { return true; }
    bool callPlatformFunc(const plat::Value&) override { return true; }
    bool showToast(const std::string&, int) override { return true; }
    bool showActivityIndicator(const std::string&, int) override { return true; }
    bool hideActivityIndicator() override { return true; }
    bool openURL(const std::string&) override { return true; }
    std::optional<int> getNetState() override { return 2; }
    std::optional<std::string> getConfigString(const std::string&) override { return std::nullopt; }
};

app::HostBridge& bridge() {
    static app::HostBridge& b = [] () -> app::HostBridge& {
        auto& made = app::hostBridge();
        made.setBackend(std::make_shared<QuietHost>());
        app::PlatformCenter::install();
        // The centre's handlers post to the address the host names; here the message's
        // body goes straight to the readers of their replies, so nothing leaves the machine.
        made.onLoginZk = [](const std::vector<std::string>& f) {
            if (f.size() >= 3) app::PlatformCenter::handleLoginReply(200, f[1]);
        };
        made.onPayStart = [](const std::vector<std::string>& f) {
            if (f.size() >= 3) (void)app::PlatformCenter::orderBody(f[1]);
        };
        app::LayerVoice::init();
        return made;
    }();
    return b;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\n') out.emplace_back();
        else out.back() += c;
    }
    out.resize(3);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& env = fuzzenv::quietEnv(true);
    auto& host = bridge();
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto f = lines(rest);
    switch (data[0] & 7) {
    case 0: host.platform_listener(std::string(kKeys[(data[0] >> 3) % 16]) + "|" + rest); break;
    case 1: host.platform_listener(rest); break;
    case 2: host.onStopRecordLua(f[0], std::strtod(f[1].c_str(), nullptr), f[2]); break;
    case 3: host.onVoiceUploadSucc(f[0], f[1]); break;
    default: host.onPlayVoiceFinish(plat::Value::fromJson(rest).value_or(plat::Value(rest))); break;
    }
    if (app::LayerVoice::records().size() > app::LayerVoice::kMaxRecords) std::abort();
    env.step(data[0] >> 6);  // the waiting indicator's delay
    return 0;
}
