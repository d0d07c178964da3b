// Host and dialog services the network client uses, behind one seam so tests can read
// what the user was told.
#pragma once

#include <string>
#include <vector>

namespace app::net_host {

// The host's numeric channel id (0 before the host reports it).
int getPlatformId();
// A host configuration string by key ("" when the host has none).
std::string getConfigString(const std::string& key);
// A host toast (the desktop prints it).
void showMsg(const std::string& text, double seconds = 3);
// The platform alert box with one button.
void showAlert(const std::string& title, const std::string& message, const std::string& button);

struct Record {
    std::string kind;  // "toast" or "alert"
    std::string text;
};
// The latest kRecordsKept things the user was told, oldest first: a record for tests
// and traces that must not grow for ever in a long session.
inline constexpr size_t kRecordsKept = 64;
std::vector<Record>& records();

}  // namespace app::net_host
