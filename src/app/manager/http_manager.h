// Requests to web services beside the game server: gift codes, renames and notices.
// Each answer is turned into a notice or an alert while its owning widget exists.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/node.h"
#include "platform/core/value.h"

namespace app {

// An alert to raise: title, text, one button.
struct AlertText {
    std::string title, message, button;
    bool operator==(const AlertText&) const = default;
};

// What a rename answer asks for.
struct RenameOutcome {
    std::optional<AlertText> alert;
    bool relist = false;  // ask for the character list again
};

class HttpManagerImpl {
public:
    // Time-out of every request, in seconds.
    static constexpr double kTimeout = 8;

    void requestCDKey(const std::string& text, const plat::NodePtr& node);
    void requestRename(const std::string& oldName, const std::string& newName, const plat::NodePtr& node);
    void requestGameNotice(const std::string& url, std::function<void(const plat::Value&)> callback,
                           const plat::NodePtr& node);

    // The addresses with their percent-encoded queries.
    static std::string giftUrl(const std::string& code);
    static std::string renameUrl(const std::string& oldName, const std::string& newName);
    // The notice a gift-code answer shows.
    static std::string giftNotice(long status, const std::string& body);
    static RenameOutcome renameOutcome(long status, const std::string& body);
};

// The one instance, made by module reload.
HttpManagerImpl& HttpManager();

}  // namespace app
