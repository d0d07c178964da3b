#include "src/app/net/host_link.h"

#include <cstddef>

#include "src/app/host_bridge.h"
#include "src/app/util_widget.h"

namespace app::net_host {

std::vector<Record>& records() {
    static std::vector<Record> r;
    return r;
}

namespace {
void record(const char* kind, const std::string& text) {
    auto& r = records();
    if (r.size() >= kRecordsKept) r.erase(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(r.size() - kRecordsKept + 1));
    r.push_back({kind, text});
}
}  // namespace

int getPlatformId() { return plat::Value(hostBridge().getPlatformId()).asInt(); }

std::string getConfigString(const std::string& key) { return hostBridge().getConfigString(key); }

void showMsg(const std::string& text, double seconds) {
    if (text.empty()) return;
    record("toast", text);
    hostBridge().showMsg(text, seconds);
}

void showAlert(const std::string& title, const std::string& message, const std::string& button) {
    record("alert", message);
    util::showAlert(title, message, {button}, nullptr);
}

}  // namespace app::net_host
