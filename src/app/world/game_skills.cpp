/*
 * Answers questions about skills, guild limits, menu buttons and the main task from NetClient's
 * caches, the game flags and the constant tables below. The skill checks go through getSkillDesp
 * or the net layer's functions; those that need NetClient give false or nothing while it is null,
 * and the ones that judge the skill type alone do not look at it. The joystick flag is the only
 * changing state held here, and installGameSkillHooks lets a lower layer clear it. stopAutoFight
 * reaches the controller through hooks rather than through its type.
 */
#include "src/app/world/game_skills.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/native/pixes_main_avatar.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/net/main_role_hooks.h"
#include "src/app/net/net_client.h"

namespace app {

namespace {

bool gTouchingRocker = false;

// Member limit by guild level: it falls as the level rises.
const std::map<int, int> guildInfo = {{1, 100}, {2, 90}, {3, 80}, {4, 70}, {5, 60}, {6, 55}, {7, 50}};

// isMainButton returns positions in this list, so inserting or reordering names changes the
// numbers its callers get.
const std::vector<std::string> basic_func = {
    "btn_main_avatar", "btn_main_skill",  "btn_main_equip",    "btn_main_wing",    "btn_main_puzzle",
    "btn_main_achieve", "btn_main_social", "btn_main_rank",    "btn_main_system",  "btn_main_forge",
    "btn_main_furnace", "btn_main_official", "btn_main_compose", "btn_main_convert", "btn_main_friend",
    "btn_main_group",  "btn_main_mail",   "btn_main_consign",
};

}  // namespace

const SkillDesp* getSkillDesp(int skillType) { return NetClient ? findSkillDesp(*NetClient, skillType) : nullptr; }

bool checkMpEnough(int skillType) { return NetClient && skillMpEnough(*NetClient, skillType); }

std::optional<std::pair<int, int>> getSkillCDTime(int skillType) {
    const SkillDesp* d = getSkillDesp(skillType);
    if (!d) return std::nullopt;
    return std::make_pair(d->mSKillCD, d->mPublicCD);
}

bool checkSkillCD(int skillType, bool alert) {
    // Switch skills pass before the client is looked at, so they are allowed even while NetClient
    // is null.
    if (isSwitchSkill(skillType)) return true;
    return NetClient && skillCDAllows(*NetClient, skillType, alert);
}

bool IsPassiveSkill(int skillType) {
    const SkillDesp* d = getSkillDesp(skillType);
    // A skill without a description counts as not passive.
    return d && d->mCastWay == 3;
}

bool IsSwitchSkill(int skillType) { return isSwitchSkill(skillType); }

bool IsLieHuoTypeSkill(int skillType) { return isLieHuoTypeSkill(skillType); }

bool isWarriorSkill(int skillType) {
    // Both bounds are exclusive, so neither of the two named types counts.
    return skillType > Const::SKILL_TYPE_YiBanGongJi && skillType < Const::SKILL_TYPE_ZhaoHuanYueLing;
}

bool getSkillUseState(int skillId) {
    if (!NetClient || !NetClient->NetAutoSkills.isList()) return false;
    for (const plat::Value& v : NetClient->NetAutoSkills.asList())
        if (v.toNumber() == double(skillId)) return true;
    return false;
}

int getGuildMemberMax(int level) {
    auto it = guildInfo.find(level);
    return it == guildInfo.end() ? 0 : it->second;
}

std::optional<int> isMainButton(const std::string& name) {
    auto it = std::find(basic_func.begin(), basic_func.end(), name);
    if (it == basic_func.end()) return std::nullopt;
    // "btn_main_avatar" at index 0 gives 1, "btn_main_equip" at index 2 gives 3.
    return int(it - basic_func.begin()) + 1;
}

void setTouchingRocker(bool touching) { gTouchingRocker = touching; }

bool isTouchingRocker() { return gTouchingRocker; }

void stopAutoFight() {
    if (plat::PixesMainAvatar* a = own::avatar()) a->clearAutoMove();
    auto& hooks = mainRoleHooks();
    if (hooks.setMoveToNearAttack) hooks.setMoveToNearAttack(false);
    if (hooks.stopAutoFight) hooks.stopAutoFight();
}

// The task table is kept by the script channel keyed by task id; a record there carries
// its state as mState.
bool checkMainTaskUsable() {
    if (!NetClient || !NetClient->mTasks.isMap()) return false;
    const plat::Value& task = NetClient->mTasks.get("1000");
    if (!task.isMap()) return false;
    // Only the last decimal digit counts: 12 leaves 2 and is usable, 21 leaves 1 and is not.
    return task.get("mState").asInt() % 10 > 1;
}

bool checkMainTaskPaused() {
    return game.guiding || game.isNewFunc || game.isNewSkill || game.equipsTipsOn || game.isStoryLine ||
           game.isQiangHua || game.rechargeOn;
}

void installGameSkillHooks() {
    gameHooks().clearJoystickFlag = [] { setTouchingRocker(false); };
}

}  // namespace app
