/*
 * Passes the network client's host, toast and alert calls on to the host bridge and the widget
 * helpers, and first reports toasts and alerts to the observer if one is set.
 */
#include "src/app/net/host_link.h"

#include <cstddef>

#include "src/app/host_bridge.h"
#include "src/app/util_widget.h"

namespace app::net_host {

// Returned by reference, so assigning to the result installs the watcher.
std::function<void(const Record&)>& observer() {
    static std::function<void(const Record&)> watch;
    return watch;
}

namespace {
void tell(const char* kind, const std::string& text) {
    if (auto& watch = observer()) watch({kind, text});
}
}  // namespace

int getPlatformId() { return plat::Value(hostBridge().getPlatformId()).asInt(); }

std::string getConfigString(const std::string& key) { return hostBridge().getConfigString(key); }

void showMsg(const std::string& text, double seconds) {
    // Empty text gives the observer no record either.
    if (text.empty()) return;
    tell("toast", text);
    hostBridge().showMsg(text, seconds);
}

void showAlert(const std::string& title, const std::string& message, const std::string& button) {
    tell("alert", message);
    util::showAlert(title, message, {button}, nullptr);
}

}  // namespace app::net_host
