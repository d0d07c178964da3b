#include "src/app/net/host_link.h"

#include "src/app/host_bridge.h"
#include "src/app/util_widget.h"

namespace app::net_host {

std::vector<Record>& records() {
    static std::vector<Record> r;
    return r;
}

int getPlatformId() { return plat::Value(hostBridge().getPlatformId()).asInt(); }

std::string getConfigString(const std::string& key) { return hostBridge().getConfigString(key); }

void showMsg(const std::string& text, double seconds) {
    if (text.empty()) return;
    records().push_back({"toast", text});
    hostBridge().showMsg(text, seconds);
}

void showAlert(const std::string& title, const std::string& message, const std::string& button) {
    records().push_back({"alert", message});
    util::showAlert(title, message, {button}, nullptr);
}

}  // namespace app::net_host
