// The central backend requests the client makes on the host's behalf: the central login,
// which stores the announcements and the server list and raises the host login, and the
// payment order.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"

namespace app::PlatformCenter {

// The longest announcement text stored: many screens of text, laid out within a frame.
inline constexpr size_t kMaxAnnouncementBytes = 64 * 1024;
// The largest central login reply read: over a thousand servers and the announcements.
// A larger one is refused unread (one log line), as a reply that is no JSON: reading it
// would hold the frame.
inline constexpr size_t kMaxLoginReplyBytes = 256 * 1024;

// Fields of the host message: key, JSON body, address.
void onLoginZk(const std::vector<std::string>& paramsTab);
void onPayStart(const std::vector<std::string>& paramsTab);

// Handles a central login reply (HTTP status and body).
void handleLoginReply(long status, const std::string& body);
// Handles a payment-order reply.
void handleOrderReply(long status, const std::string& body);

// The order body with the client's login key set; nothing for a body that is no object.
std::optional<std::string> orderBody(const std::string& json);

// Where the desktop test login posts, below the login backend's base address.
inline constexpr const char* kTestLoginPath = "/center/login";
// The desktop's stand-in for the host's central login: posts the account to the test
// backend and stores the announcements of a successful reply (nothing else: the desktop
// keeps its own server list), then calls `done`, also when no reply comes.
void testLogin(const std::string& url, const std::string& account, std::function<void()> done);

// Installs both requests as the host bridge's handlers of "onLoginZk" and "onPayStart".
void install();

}  // namespace app::PlatformCenter
