/*
 * Turns the skills held by the network client into display rows and answers the page's level and
 * auto-cast questions. buildRows filters, sorts and then formats, taking the cap from levelCap and
 * the icon from skillIcon. Nothing is cached, so each call reads the client's current state;
 * without a client the list is empty and the switch reads off.
 */
#include "src/app/panels/skill/skill_rows.h"

#include <algorithm>

#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/world/game_skills.h"

namespace app::skill_page {

int levelCap(int skillId) {
    return skillId == Const::SKILL_TYPE_JiChuJianShu || skillId == Const::SKILL_TYPE_JinShenLiZhanFa ? 9 : 10;
}

// With cap 9, level 9 gives true; with cap 10 the first test fails, so even level 12 gives false.
bool atFinalLevel(int skillId, int level) { return levelCap(skillId) < 10 && level >= levelCap(skillId); }

bool isAngry(int level) { return level > 10; }

std::string skillIcon(int skillId, bool angry) {
    return "picicon/skill" + std::to_string(skillId) + (angry ? "_angry.png" : ".png");
}

std::vector<SkillRow> buildRows() {
    std::vector<std::pair<const SkillDesp*, NetSkill>> learned;
    if (!NetClient) return {};
    for (const auto& [id, skill] : NetClient->m_netSkill) {
        if (id == Const::SKILL_TYPE_YiBanGongJi) continue;
        if (const SkillDesp* d = getSkillDesp(id)) learned.emplace_back(d, skill);
    }
    std::sort(learned.begin(), learned.end(), [](const auto& a, const auto& b) {
        if (a.first->mOrderID != b.first->mOrderID) return a.first->mOrderID < b.first->mOrderID;
        // The id breaks ties because std::sort does not keep the order of equal elements.
        return a.first->skill_id < b.first->skill_id;
    });
    std::vector<SkillRow> rows;
    for (const auto& [d, s] : learned) {
        SkillRow r;
        r.id = d->skill_id;
        r.level = s.mLevel;
        r.icon = skillIcon(r.id, isAngry(s.mLevel));
        r.name = d->mName;
        r.lev = "Lv." + std::to_string(s.mLevel);
        // Zero would make the division below undefined, so 100 stands in: 50 experience then fills
        // half the bar.
        const int need = d->mNeedExp == 0 ? 100 : d->mNeedExp;
        r.percent = std::clamp(static_cast<double>(s.mExp) / need, 0.0, 1.0);
        r.barText = s.mLevel >= levelCap(r.id) ? "Max" : std::to_string(s.mExp) + "/" + std::to_string(d->mNeedExp);
        // Uses find because operator[] would insert an entry for a missing skill.
        auto red = NetClient->skillRed.find(r.id);
        r.red = red != NetClient->skillRed.end() && red->second;
        rows.push_back(std::move(r));
    }
    return rows;
}

bool inAutoSkills(int skillId) {
    if (!NetClient || !NetClient->NetAutoSkills.isList()) return false;
    for (const auto& v : NetClient->NetAutoSkills.asList())
        if (v.isNumber() && v.asInt() == skillId) return true;
    return false;
}

bool switchOn(int skillId) {
    if (!NetClient) return false;
    if (skillId == Const::SKILL_TYPE_BanYueWanDao) return NetClient->m_bBanYueOn;
    if (skillId == Const::SKILL_TYPE_CiShaJianShu) return NetClient->m_bCiShaOn;
    return inAutoSkills(skillId);
}

}  // namespace app::skill_page
