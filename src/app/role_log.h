// Per-role text logs kept in the settings store: a group of `UserConfig` maps each role
// name to its list of lines, oldest first, written to the device after every change.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace app {

class RoleLog {
public:
    // `cap` 0 keeps every line; otherwise the oldest lines beyond it are dropped.
    RoleLog(std::string group, size_t cap) : mGroup(std::move(group)), mCap(cap) {}

    // The role's lines; nullopt while the store holds no list for it. Entries that are
    // not text are skipped, so a damaged store shows what it still can.
    std::optional<std::vector<std::string>> read(const std::string& role) const;
    // Appends a line (trimming to the cap) and writes the group to the device.
    void append(const std::string& role, const std::string& line) const;
    // Empties the role's list and writes the group to the device.
    void clear(const std::string& role) const;

private:
    void store(const std::string& role, const std::vector<std::string>& lines) const;

    std::string mGroup;
    size_t mCap;
};

// The personal treasure-hunt record: the last 30 lines.
RoleLog lotteryLog();
// The merit-box opening log: every line until the server's daily clear.
RoleLog meritLog();

// The own character's name (`net_name`, "" when absent); nullopt while there is no avatar.
std::optional<std::string> ownRoleName();

}  // namespace app
