/*
 * Turns the own avatar's attributes and the network client's cached guild data into the answers
 * and rows the guild pages draw, and sends their requests through a single script path. The own
 * guild name is the key to the rest: getMyGuildTitle trusts the title attribute only when there is
 * a name, the membership tests build on that title, and the member lookup finds the guild by the
 * same name. No state is kept here, so a result reflects the cache at the moment of the call. Rows
 * are copies and stay valid when the cache changes afterwards.
 */
#include "src/app/panels/social/guild/guild_rules.h"

#include <algorithm>

#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/util_text.h"
#include "src/app/world/game_items.h"
#include "src/app/world/main_role.h"

namespace app::guild {

// Matches exact codes, not ranges: 200 gives a name while 250 gives "". The codes 100 and 101 have
// no name either, so an applicant's title shows as empty text.
std::string guildTitleName(int title) {
    switch (title) {
    case GUILD_TITLE_TYPE_NORMAL: return "普通会员";
    case GUILD_TITLE_TYPE_ADV: return "长老";
    case GUILD_TITLE_TYPE_VICEADMIN: return "副帮主";
    case GUILD_TITLE_TYPE_ADMIN: return "帮主";
    default: return "";
    }
}

// The actionid goes in first, then the extra fields in the caller's order. The fields arrive by
// value, which is why they can be moved out.
void sendAction(const std::string& actionid, std::vector<std::pair<std::string, plat::Value>> fields) {
    ScriptFields all{{"actionid", actionid}};
    for (auto& f : fields) all.push_back(std::move(f));
    pushScript(kGuildScript, all);
}

plat::Value guildHint(const std::string& key) {
    if (key == "info")
        return plat::Value(plat::ValueList{"<font color=#E7BA52 size=18>帮会说明</font>",
                                           "1．捐献金币或装备会增加帮会财富",
                                           "2．帮会财富满后自动升级；升级帮会后容纳人数减少",
                                           "3．每日通过捐献装备获得的帮会财富有上限",
                                           "4．捐献金币可获得帮会财富，捐献金币无每日上限",
                                           "5．连续14天无帮会成员在线，帮会自动解散"});
    if (key == "hongbao")
        return plat::Value(plat::ValueList{"<font color=#E7BA52 size=18>帮会红包说明</font>",
                                           "1．所有本帮成员均可发放红包，也可参与抢红包",
                                           "2．所抢红包金额随机发放",
                                           "3．红包有效时间为：<font color=#ff0000>24小时</font>",
                                           "4．红包过期后剩余钻石通过邮件返还"});
    return plat::Value::list();
}

namespace {

plat::Value attr(int index) { return mainAvatarAttr(index); }

// An attribute that is not a string reads as "", so a caller cannot tell a missing text from an
// empty one.
std::string attrText(int index) {
    const plat::Value v = attr(index);
    return v.isString() ? v.asString() : std::string();
}

}  // namespace

// There are two ways to have no guild name: nullopt when there is no role or updateAttr fails, and
// an empty string when the attribute holds no text. Callers have to test for both.
std::optional<std::string> getMyGuildName() {
    if (!MainRole || !MainRole->updateAttr()) return std::nullopt;
    return attrText(Const::net_guild_name);
}

int ownTitleAttr() {
    const plat::Value v = attr(Const::net_guild_title);
    return v.isNumber() ? v.asInt() : 0;
}

int ownLevel() {
    const plat::Value v = attr(Const::net_level);
    return v.isNumber() ? v.asInt() : 0;
}

std::string ownName() { return attrText(Const::net_name); }

// A title left on the avatar without a guild name does not count: title 200 with an empty name
// gives 100.
int getMyGuildTitle() {
    const auto name = getMyGuildName();
    return name && !name->empty() ? ownTitleAttr() : GUILD_TITLE_TYPE_OUT;
}

// The comparison is strict, so an applicant (101) has no guild yet while an ordinary member (102)
// does.
bool hasGuild() { return getMyGuildTitle() > GUILD_TITLE_TYPE_ENTERING; }
bool isGuildAdmin() { return getMyGuildTitle() == GUILD_TITLE_TYPE_ADMIN; }

plat::Value MemberRow::toValue() const {
    return plat::Value(plat::ValueMap{{"name", name},     {"title", title},     {"com", com},
                                      {"level", level},   {"online", online},   {"gender", gender},
                                      {"job", job},       {"guildpt", double(guildpt)}, {"fight", double(fight)},
                                      {"entertime", double(entertime)}});
}

std::optional<SortedMembers> getSortedMemebrs(int listType, bool onlineOnly) {
    if (!NetClient) return std::nullopt;
    const auto name = getMyGuildName();
    const NetGuild* g = name ? NetClient->getGuildByName(*name) : nullptr;
    if (!g || (listType != REALMEMBER && listType != ENTERING)) return std::nullopt;
    const auto& members = listType == REALMEMBER ? g->mRealMembers : g->mEnteringMembers;
    SortedMembers out;
    out.rows.reserve(members.size());
    for (const auto& [nick, m] : members) {
        // Entries titled 100 or lower are dropped before anything is counted, so they are missing
        // from the total as well. Applicants are kept whatever their title.
        if (listType == REALMEMBER && m.title <= GUILD_TITLE_TYPE_OUT) continue;
        MemberRow r;
        r.name = m.nick_name.empty() ? nick : m.nick_name;
        r.title = r.com = m.title;
        r.level = m.level;
        r.online = m.online;
        r.gender = m.gender;
        r.job = m.job;
        r.guildpt = m.guildpt;
        r.fight = static_cast<long long>(m.fight) * kFightFactor;  // 64 bits: no overflow
        r.entertime = m.entertime;
        out.rows.push_back(std::move(r));
    }
    // Both counts are taken before the online filter. With 10 members of whom 4 are online, the
    // filtered result has 4 rows but still reports a total of 10.
    out.total = static_cast<int>(out.rows.size());
    out.online = static_cast<int>(std::count_if(out.rows.begin(), out.rows.end(), [](const MemberRow& r) { return r.online == 1; }));
    if (listType == REALMEMBER && onlineOnly)
        std::erase_if(out.rows, [](const MemberRow& r) { return r.online != 1; });
    // Title outranks level: title 1000 at level 50 comes before title 200 at level 80. The sort is
    // stable, so full ties keep the order of the cached list.
    std::stable_sort(out.rows.begin(), out.rows.end(), [](const MemberRow& a, const MemberRow& b) {
        return a.com != b.com ? a.com > b.com : a.level > b.level;
    });
    return out;
}

std::vector<GuildRow> getSortedGuilds() {
    std::vector<GuildRow> rows;
    if (!NetClient) return rows;
    rows.reserve(NetClient->mGuildList.size());
    for (const NetGuild& g : NetClient->mGuildList) {
        GuildRow r;
        r.mName = g.mName;
        // Fields that hold no value in the cache become "" or 0, so a guild without a known level
        // sorts among those of level 0.
        r.mLeader = g.mLeader.value_or("");
        r.mGuildSeedId = g.mGuildSeedId.value_or("");
        r.mMemberNumber = g.mMemberNumber.value_or(0);
        r.mLevelGuild = g.mLevelGuild.value_or(0);
        r.entering = g.entering.value_or(0);
        r.mWarStatus = g.mWarStatus.value_or(0);
        r.mWarStartTime = g.mWarStartTime.value_or(0);
        rows.push_back(std::move(r));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const GuildRow& a, const GuildRow& b) {
        return a.mLevelGuild != b.mLevelGuild ? a.mLevelGuild > b.mLevelGuild : a.mMemberNumber > b.mMemberNumber;
    });
    // Ranks are numbered after the sort, so guilds tied on level and member count still get
    // different ranks.
    for (size_t i = 0; i < rows.size(); ++i) rows[i].chartIndex = static_cast<int>(i + 1);
    return rows;
}

// With start 1000 and now 1600, 1440 - 600 leaves 840 seconds; at now 3000 the difference is -560
// and clamps to 0.
long long warTimeLeft(long long start, long long now) {
    if (start <= 0) return 0;
    // A start in the future (a clock ahead of ours) shows the whole window, not more.
    return std::clamp<long long>(GUILD_WAR_TIME - (now - start), 0, GUILD_WAR_TIME);
}

// Two wide characters and one ASCII letter give 2 * 2 + 1 = 5.
int nameWidth(const std::string& name) {
    const auto [wide, ascii] = util::getStrLen(name);
    return 2 * wide + ascii;
}

}  // namespace app::guild
