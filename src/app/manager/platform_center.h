// The central backend requests the client makes on the host's behalf: the central login,
// which stores the announcements and the server list and raises the host login, and the
// payment order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"

namespace app::PlatformCenter {

// Fields of the host message: key, JSON body, address.
void onLoginZk(const std::vector<std::string>& paramsTab);
void onPayStart(const std::vector<std::string>& paramsTab);

// Handles a central login reply (HTTP status and body).
void handleLoginReply(long status, const std::string& body);
// Handles a payment-order reply.
void handleOrderReply(long status, const std::string& body);

// The order body with the client's login key set; nothing for a body that is no object.
std::optional<std::string> orderBody(const std::string& json);

// Installs both requests as the host bridge's handlers of "onLoginZk" and "onPayStart".
void install();

}  // namespace app::PlatformCenter
