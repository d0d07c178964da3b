/*
 * Keeps capped lists of text lines per role in the settings store. An append reads the whole list,
 * adds the line, trims from the front and writes everything back; a clear writes an empty list by
 * the same path. Without a store, reads give nullopt and writes do nothing.
 */
#include "src/app/role_log.h"

#include "platform/core/log.h"
#include "platform/core/value.h"
#include "platform/native/net_ghost.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/user_config.h"

namespace app {

std::optional<std::vector<std::string>> RoleLog::read(const std::string& role) const {
    if (!UserConfig) return std::nullopt;
    const plat::Value stored = UserConfig->getInfos(keyOf(role), mGroup);
    if (!stored.isList()) return std::nullopt;
    std::vector<std::string> lines;
    for (const plat::Value& line : stored.asList())
        if (line.isString()) lines.push_back(line.asString());
    return lines;
}

void RoleLog::append(const std::string& role, const std::string& line) const {
    if (!UserConfigStore::recordFits(mGroup, plat::Value(line))) return;
    std::vector<std::string> lines = read(role).value_or(std::vector<std::string>{});
    lines.push_back(line);
    if (lines.size() > mCap) {
        // With a cap of 30 and 30 lines stored, the new line makes 31 and one is dropped; a stored
        // list of 35 would lose six.
        const size_t dropped = lines.size() - mCap;
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(dropped));
        if (mNoteDrops)
            plat::log::info("settings: " + mGroup + " holds " + std::to_string(mCap) + " lines for a role; the oldest " +
                            std::to_string(dropped) + " dropped");
    }
    store(role, lines);
}

void RoleLog::clear(const std::string& role) const { store(role, {}); }

void RoleLog::store(const std::string& role, const std::vector<std::string>& lines) const {
    if (!UserConfig) return;
    plat::Value list = plat::Value::list();
    for (const std::string& line : lines) list.push(line);
    UserConfig->setInfos(keyOf(role), list, mGroup);
    UserConfig->save(mGroup);
}

// Backs up over UTF-8 continuation bytes so that no character is split. With 22 three-byte
// characters (66 bytes), byte 64 lies inside the last one, so the cut moves to 63 and keeps 21.
// Long names that agree up to the cut share one log.
std::string RoleLog::keyOf(const std::string& role) {
    if (role.size() <= kMaxRoleNameBytes) return role;
    size_t end = kMaxRoleNameBytes;
    while (end > 0 && (static_cast<unsigned char>(role[end]) & 0xC0) == 0x80) --end;
    return role.substr(0, end);
}

RoleLog lotteryLog() { return RoleLog("LotteryList", 30); }
RoleLog meritLog() { return RoleLog("GongXunOpenAward", 500, true); }

std::optional<std::string> ownRoleName() {
    const plat::NetGhost* avatar = game.GetMainRole();
    if (!avatar) return std::nullopt;
    const plat::Value name = avatar->NetAttr(Const::net_name);
    return name.isString() ? name.asString() : "";
}

}  // namespace app
