/*
 * Holds alerts in a first-in, first-out queue: show() adds at the back, and answer() takes the
 * front one and runs its callback.
 */
#include "platform/core/native_alert.h"

#include "platform/core/log.h"
#include "platform/core/node.h"

namespace plat {

NativeAlert& NativeAlert::instance() {
    // Never destroyed: nodes and hooks may still reach it while the process exits.
    static NativeAlert& a = *new NativeAlert;
    return a;
}

int NativeAlert::show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                      Callback callback, const std::shared_ptr<Node>& guard) {
    if (buttons.empty()) buttons.push_back("确定");
    // guarded is kept apart because an empty weak_ptr also reads as expired, which would drop
    // every unguarded answer.
    Alert alert{mNextId++, title, message, std::move(buttons), std::move(callback), guard, guard != nullptr};
    mPending.push_back(std::move(alert));
    log::debug("alert: " + title + " / " + message);
    return mPending.back().id;
}

bool NativeAlert::answer(int index) {
    if (mPending.empty()) return false;
    if (index < 1 || index > static_cast<int>(mPending.front().buttons.size())) return false;
    // Taken off the queue first, so the callback can show or answer other alerts.
    Alert alert = std::move(mPending.front());
    mPending.pop_front();
    if (alert.guarded && alert.guard.expired()) return true;
    if (alert.callback) alert.callback(index);
    return true;
}

}  // namespace plat
