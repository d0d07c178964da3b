#include "src/app/tips/social/friend_call.h"

#include <algorithm>
#include <cmath>

#include "platform/core/director.h"
#include "src/app/net/net_client.h"

namespace app::friend_call {

int cooldownLeft() {
    if (!NetClient) return 0;
    const double now = static_cast<double>(plat::Director::instance().getClock().wallSeconds());
    const double elapsed = std::floor(now - NetClient->lastCallFriendTime);
    if (elapsed >= kCooldownSeconds) return 0;
    return static_cast<int>(std::clamp(kCooldownSeconds - elapsed, 1.0, double(kCooldownSeconds)));
}

namespace {

// The dialogs sit below the screens' request builder, so the body is written here from
// a value (the client's JSON writer), never by joining texts.
void send(const char* action, plat::ValueList param) {
    if (!NetClient) return;
    plat::Value body = plat::Value::map();
    body.set("actionid", action);
    body.set("param", plat::Value(std::move(param)));
    NetClient->PushLuaTable(kScript, body.toJson());
}

}  // namespace

void sendCall(const std::string& friendName) { send("callFriend", {plat::Value(friendName)}); }

void sendAnswer(const std::string& friendName, const std::string& decision) {
    send("gotoFriend", {plat::Value(friendName), plat::Value(decision)});
}

}  // namespace app::friend_call
