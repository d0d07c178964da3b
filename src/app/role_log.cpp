#include "src/app/role_log.h"

#include "platform/core/value.h"
#include "platform/native/net_ghost.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/user_config.h"

namespace app {

std::optional<std::vector<std::string>> RoleLog::read(const std::string& role) const {
    if (!UserConfig) return std::nullopt;
    const plat::Value stored = UserConfig->getInfos(role, mGroup);
    if (!stored.isList()) return std::nullopt;
    std::vector<std::string> lines;
    for (const plat::Value& line : stored.asList())
        if (line.isString()) lines.push_back(line.asString());
    return lines;
}

void RoleLog::append(const std::string& role, const std::string& line) const {
    std::vector<std::string> lines = read(role).value_or(std::vector<std::string>{});
    lines.push_back(line);
    if (mCap > 0 && lines.size() > mCap) lines.erase(lines.begin(), lines.end() - mCap);
    store(role, lines);
}

void RoleLog::clear(const std::string& role) const { store(role, {}); }

void RoleLog::store(const std::string& role, const std::vector<std::string>& lines) const {
    if (!UserConfig) return;
    plat::Value list = plat::Value::list();
    for (const std::string& line : lines) list.push(line);
    UserConfig->setInfos(role, list, mGroup);
    UserConfig->save(mGroup);
}

RoleLog lotteryLog() { return RoleLog("LotteryList", 30); }
RoleLog meritLog() { return RoleLog("GongXunOpenAward", 0); }

std::optional<std::string> ownRoleName() {
    const plat::NetGhost* avatar = game.GetMainRole();
    if (!avatar) return std::nullopt;
    const plat::Value name = avatar->NetAttr(Const::net_name);
    return name.isString() ? name.asString() : "";
}

}  // namespace app
