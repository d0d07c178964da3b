// The guild screen's shared rules: title codes and their names, the script path with every
// request and reply it knows, the help lines, the own guild read off the avatar, and the
// sorted member and guild rows every page draws from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"

namespace app::guild {

// Guild title codes (TAG_GUILD); the same numbers are the avatar's title attribute and a
// member's title.
enum TAG_GUILD : int {
    GUILD_TITLE_NONE = 0,
    GUILD_TITLE_TYPE_OUT = 100,
    GUILD_TITLE_TYPE_ENTERING = 101,
    GUILD_TITLE_TYPE_NORMAL = 102,
    GUILD_TITLE_TYPE_ADV = 200,
    GUILD_TITLE_TYPE_VICEADMIN = 300,
    GUILD_TITLE_TYPE_ADMIN = 1000,
};
// The member list kinds (MEMBER_TYPE): the list argument of ListGuildMember and the
// memberType of its answer.
enum MEMBER_TYPE : int { ENTERING = 100, REALMEMBER = 101 };
inline constexpr int LIST_TYPE_ENTERING_MEMBER = ENTERING, LIST_TYPE_REAL_MEMBER = REALMEMBER;

// GUILD_TITLE: the display name of a title; "" for a code without one.
std::string guildTitleName(int title);

// Seconds a war declaration lasts.
inline constexpr int GUILD_WAR_TIME = 1440;
// Fight power shows multiplied by this.
inline constexpr long long kFightFactor = 10008;

// The one script path of the screen and the type of its replies.
inline constexpr char kGuildScript[] = "gui.PanelGuild.onPanelData";
inline constexpr char kReplyType[] = "PanelGuild";

// Every actionid the screen and its pages send.
namespace action {
inline constexpr char checkRedPacket[] = "checkRedPacket";
inline constexpr char dismissGuild[] = "dismissGuild";
inline constexpr char guildAssets[] = "guildAssets";
inline constexpr char guildDonate[] = "guildDonate";  // param
inline constexpr char demiseAdmin[] = "demiseAdmin";  // memberName (the five below too)
inline constexpr char appointVice[] = "appointVice";
inline constexpr char appointAdv[] = "appointAdv";
inline constexpr char dismissPost[] = "dismissPost";
inline constexpr char kickOut[] = "kickOut";
inline constexpr char donateItem[] = "donateItem";  // pos, typeID
inline constexpr char myGuildDonate[] = "myGuildDonate";
inline constexpr char convertItem[] = "convertItem";  // pos, typeID
inline constexpr char destoryItem[] = "destoryItem";  // pos, typeID
inline constexpr char guildWar[] = "guildWar";  // guildId
inline constexpr char guildWarAll[] = "guildWarAll";
inline constexpr char agreeJoin[] = "agreeJoin";  // memberName
inline constexpr char refuseJoin[] = "refuseJoin";  // memberName
inline constexpr char agreeAll[] = "agreeAll";  // applicants
inline constexpr char refuseAll[] = "refuseAll";  // applicants
inline constexpr char hongbaoInfo[] = "hongbaoInfo";
inline constexpr char grabHongbao[] = "grabHongbao";
inline constexpr char sendHongbao[] = "sendHongbao";  // vcoin, num
}  // namespace action

// Every reply cmd of the type "PanelGuild".
namespace reply {
inline constexpr char redPacket[] = "redPacket";  // showRedPoint
inline constexpr char createGuild[] = "createGuild";
inline constexpr char guildAssets[] = "guildAssets";  // guildLevel, guildExp, needExp, memberNum, memberMax
inline constexpr char contribute[] = "contribute";  // contribute
inline constexpr char converSucceed[] = "converSucceed";
inline constexpr char guildHongbao[] = "guildHongbao";  // numRemain, timeRemain
inline constexpr char getHongBao[] = "getHongBao";  // vcoin
}  // namespace reply

// Sends {actionid, fields...} on the guild script.
void sendAction(const std::string& actionid, std::vector<std::pair<std::string, plat::Value>> fields = {});

// The help lines by key ("info", "hongbao"), each list headed by its title line; an
// unknown key gives an empty list.
plat::Value guildHint(const std::string& key);

// The own avatar's guild title when it has a guild name, else 100.
int getMyGuildTitle();
// Title above 101: member, elder, vice-leader or leader.
bool hasGuild();
bool isGuildAdmin();
// The avatar's guild name; nothing without an avatar.
std::optional<std::string> getMyGuildName();
// The avatar's raw attribute (0 when absent), as the creation check reads it.
int ownTitleAttr();
int ownLevel();
std::string ownName();

// One member row (getSortedMemebrs).
struct MemberRow {
    std::string name;
    int title = 0, com = 0, level = 0, online = 0, gender = 0, job = 0;
    long long guildpt = 0, fight = 0;  // fight already multiplied by the display factor
    long long entertime = 0;
    plat::Value toValue() const;
};
struct SortedMembers {
    std::vector<MemberRow> rows;
    int online = 0, total = 0;
};
// The own guild's members (101) or applicants (100), higher title first, then higher
// level; nothing when the own guild or its list is not cached. With `onlineOnly` (members
// only) the rows are the online ones; the counts count every row.
std::optional<SortedMembers> getSortedMemebrs(int listType, bool onlineOnly);

// One entry of the guild depot answer, in the reader's field order.
struct GuildDepotEntry {
    int pos = 0, typeID = 0, level = 0, zlevel = 0, price = 0, job = 0;
};

// One guild row (getSortedGuilds).
struct GuildRow {
    std::string mName, mLeader, mGuildSeedId;
    int mMemberNumber = 0, mLevelGuild = 0, entering = 0, mWarStatus = 0;
    long long mWarStartTime = 0;
    int chartIndex = 0;
};
// The cached guild list, higher level first, then more members, ranked from 1.
std::vector<GuildRow> getSortedGuilds();

// Seconds left of a war window started at `start` (epoch seconds) seen at `now`:
// 0 for a start of 0 or less, never below 0 nor above GUILD_WAR_TIME.
long long warTimeLeft(long long start, long long now);
// The display width of a guild name: two per wide character, one per ASCII one.
int nameWidth(const std::string& name);

}  // namespace app::guild
