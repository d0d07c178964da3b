#include "src/app/net/host_link.h"

#include "platform/core/log.h"
#include "src/app/host_bridge.h"

namespace app::net_host {

std::vector<Record>& records() {
    static std::vector<Record> r;
    return r;
}

int getPlatformId() { return static_cast<int>(hostBridge().getPlatformId()); }

std::string getConfigString(const std::string& key) { return hostBridge().getConfigString(key); }

void showMsg(const std::string& text, double seconds) {
    if (text.empty()) return;
    records().push_back({"toast", text});
    hostBridge().showMsg(text, seconds);
}

// Stand-in until the helper library offers its alert box.
void showAlert(const std::string& title, const std::string& message, const std::string& button) {
    plat::log::info("alert: " + title + " " + message + " [" + button + "]");
    records().push_back({"alert", message});
}

}  // namespace app::net_host
