// Host and dialog services the network client uses, behind one seam so tests can watch
// what the user was told.
#pragma once

#include <functional>
#include <string>

namespace app::net_host {

// The host's numeric channel id (0 before the host reports it).
int getPlatformId();
// A host configuration string by key ("" when the host has none).
std::string getConfigString(const std::string& key);
// A host toast (the desktop prints it).
void showMsg(const std::string& text, double seconds = 3);
// The platform alert box with one button.
void showAlert(const std::string& title, const std::string& message, const std::string& button);

// What the user was told, handed to the observer (none in a real run).
struct Record {
    std::string kind;  // "toast" or "alert"
    std::string text;
};
std::function<void(const Record&)>& observer();

}  // namespace app::net_host
