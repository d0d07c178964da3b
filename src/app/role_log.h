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
    // Longest role name used as a key; a longer one is cut before a character.
    static constexpr size_t kMaxRoleNameBytes = 64;

    // The oldest lines beyond `cap` are dropped; `noteDrops` logs each drop, for a log
    // that should never reach its cap in play.
    RoleLog(std::string group, size_t cap, bool noteDrops = false)
        : mGroup(std::move(group)), mCap(cap), mNoteDrops(noteDrops) {}

    // The role's lines; nullopt while the store holds no list for it (also when the
    // group is not a table). Entries that are not text are skipped, so a damaged store
    // shows what it still can.
    std::optional<std::vector<std::string>> read(const std::string& role) const;
    // Appends a line (trimming to the cap) and writes the group to the device; a line
    // over the settings store's record bound is not kept.
    void append(const std::string& role, const std::string& line) const;
    // Empties the role's list and writes the group to the device.
    void clear(const std::string& role) const;

    // The key a role name is kept under.
    static std::string keyOf(const std::string& role);

private:
    void store(const std::string& role, const std::vector<std::string>& lines) const;

    std::string mGroup;
    size_t mCap;
    bool mNoteDrops;
};

// The personal treasure-hunt record: the last 30 lines.
RoleLog lotteryLog();
// The merit-box opening log: every line until the server's daily clear, at most 500.
RoleLog meritLog();

// The own character's name (`net_name`, "" when absent); nullopt while there is no avatar.
std::optional<std::string> ownRoleName();

}  // namespace app
