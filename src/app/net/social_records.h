// Records of the social message groups (chat, relations, team, trade, mail, consignment,
// guild, other players), each in its message's wire order, and the group states that
// NetClient's init recreates. Records that travel in events convert to a Value map.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "src/app/net/record_ring.h"

namespace app {

// Caps of the keyed stores filled from outside; a store at its cap drops what it cannot
// hold (a debug line says so), so a hostile or chatty server cannot grow memory.
namespace social_caps {
inline constexpr size_t kChatHistory = 200;      // the history the screens show
inline constexpr size_t kHornLines = 200;        // horn lines, oldest dropped first
inline constexpr size_t kFriends = 2000;         // relation entries, strangers included
inline constexpr size_t kChatRecent = 50;        // recent private contacts
inline constexpr size_t kNearByGroups = 1000;    // nearby players' teams
inline constexpr size_t kGroupMembers = 64;      // own team members
inline constexpr size_t kMails = 500;            // the mailbox
inline constexpr size_t kMailItems = 32;         // attachments of one mail
inline constexpr size_t kGuilds = 500;           // the guild list
inline constexpr size_t kGuildMembers = 1000;    // one guild's member or applicant map
inline constexpr size_t kGuildLogRows = 1000;    // depot entries, log lines
inline constexpr size_t kChartRows = 500;        // one ranking page
inline constexpr size_t kChartTypes = 64;        // ranking types kept
inline constexpr size_t kDartRows = 500;         // escort rows
inline constexpr size_t kTradeHistory = 100;     // trade history lines
inline constexpr size_t kInspected = 64;         // inspected players' summaries
inline constexpr size_t kTipsPerKey = 100;       // entries of one bottom-tip queue
inline constexpr size_t kConsignRows = 500;      // one consignment list answer
}  // namespace social_caps

// One line of the chat history. `m_uSrcId` tells whose words it holds: the sender's
// entity id for other players, 0 for system lines, absent on the player's own echoes.
// Every line with a sender name is player text, to be shown in the untrusted mode.
struct NetChat {
    std::optional<int> m_uSrcId;
    std::optional<std::string> m_strName;
    std::optional<int> m_lv, m_gender, m_job, m_vip;
    std::optional<std::string> m_guild;
    std::string m_strMsg;
    std::optional<std::string> localPath, httpPath;
    double duration = 0;
    plat::Value flag = 0;  // the voice flag as sent (a text), 0 for text lines
    std::string m_strType;
    std::optional<std::string> m_MyName;

    plat::Value toValue() const;
    // The line back from its record (an event's `msg`); fields of the wrong kind are absent.
    static NetChat fromValue(const plat::Value& v);
};

// One relation entry, keyed by player name (title: 100 friend, 101 enemy, 102
// blacklisted, 0 none).
struct FriendInfo {
    std::string name;
    int title = 0;
    int online_state = 0;
    int gender = 0, job = 0, level = 0;
    std::string guild;

    plat::Value toValue() const;
};
using FriendPtr = std::shared_ptr<FriendInfo>;

struct GroupMember {
    int srcid = 0;
    std::string name;
    int state = 0, hp = 0, mp = 0, job = 0, level = 0, power = 0;
    std::string locateMap;
    int gender = 0;
};

struct NearByGroup {
    int group_id = 0;
    std::string group_leader, group_name;
};

// An item on the trade table or a chat-trade listing, fields after side and position.
struct TradeItem {
    int position = 0;
    int mTypeID = 0, mDuraMax = 0, mDuration = 0, mItemFlags = 0, mLevel = 0, mNumber = 0;
    int mAddAC = 0, mAddMAC = 0, mAddDC = 0, mAddMC = 0, mAddSC = 0;
    int mUpdAC = 0, mUpdMAC = 0, mUpdDC = 0, mUpdMC = 0, mUpdSC = 0, mLuck = 0;
    int mProtect = 0, mAddHp = 0, mAddMp = 0;
    int mCreateTime = 0, mSellPrice = 0, mZLevel = 0, mLock = 0;

    plat::Value toValue() const;
};

struct TradeInfo {
    int mTradeGameMoney = 0, mTradeVcoin = 0;
    int mTradeSubmit = 0;
    std::string mTradeTarget;
    int mTradeDesGameMoney = 0, mTradeDesVcoin = 0;
    int mTradeDesSubmit = 0, mTradeDesLevel = 0, mTradeResult = 0;
};

// The running trade's amounts and partner for the history line.
struct TradeRecord {
    int mTradeVcoin = 0, mTradeDesVcoin = 0;
    std::string mTradeTarget;
};

struct MailItem {
    int id = 0, count = 0;
};

struct NetMail {
    std::string id, title, content;
    int date = 0, isOpen = 0, isReceive = 0, itemCount = 0;
    std::vector<MailItem> item;

    plat::Value toValue() const;
};

struct ConsignItem {
    int mSeedId = 0, mIndex = 0, mPrice = 0, mTimeLeft = 0;
    int mTypeID = 0, mDuraMax = 0, mDuration = 0, mItemFlags = 0;
    int mLuck = 0;
    int mLevel = 0, mNumber = 0;
    int mAddAC = 0, mAddMAC = 0, mAddDC = 0, mAddMC = 0, mAddSC = 0;
    int mAddHp = 0, mAddMp = 0;
    int mUpdAC = 0, mUpdMAC = 0, mUpdDC = 0, mUpdMC = 0, mUpdSC = 0;
    int mProtect = 0;
    int mUpdMaxCount = 0, mUpdFailedCount = 0, mZLevel = 0, mLock = 0;

    plat::Value toValue() const;
};

struct GuildMember {
    std::string nick_name;
    int title = 0, online = 0, gender = 0, job = 0, level = 0;
    int fight = 0, guildpt = 0, entertime = 0;

    plat::Value toValue() const;
};

// One guild; each field is set by whichever message described it last (absent when
// none did).
struct NetGuild {
    std::string mName;
    std::optional<std::string> mGuildSeedId;
    std::optional<int> mMemberNumber;
    std::optional<std::string> mDesp;
    std::optional<int> mMasterLevel, entering;
    std::optional<std::string> mLeader;
    std::optional<int> mLevelGuild, mGuildExp, mWarStatus, mWarStartTime;
    std::optional<std::string> mNotice;
    std::map<std::string, GuildMember> mRealMembers, mEnteringMembers;

    plat::Value toValue() const;
};

// The summary of an inspected player.
struct PlayerEquip {
    int player_id = 0;
    std::string name, loverName, guild;
    int job = 0, gender = 0, fightpoint = 0, level = 0, vipLv = 0;
    int mountJie = 0, mountXing = 0;
    int wingLv = 0;
};

struct ChartItem {
    std::string name;
    int param = 0;
    std::string guild, title;
    int job = 0, lv = 0, state = 0, zslv = 0, gender = 0;
};

struct ChartPage {
    std::vector<ChartItem> rows;
    std::optional<int> chartRank;  // 1-based row of the own character
};

struct DartRow {
    std::string charName;
    int icon = 0, remainTime = 0, duration = 0, fightForce = 0, stolenTimes = 0;
    int totalAwards = 0, remainAward = 0, state = 0;
    std::string robName;

    plat::Value toValue() const;
};

// ---- Group states, recreated by init ----

// Other players and rankings.
struct OthersState {
    std::map<int, ChartPage> mChartData;
    int mChartType = -1;
    // Name -> summary; an entry without a value was requested and not answered yet.
    std::map<std::string, std::optional<PlayerEquip>> m_PlayerEquip;
};

// Chat, relations and the team.
struct ChatState {
    std::map<std::string, FriendPtr> mFriends;
    RecordRing<NetChat> mChatHistroy{social_caps::kChatHistory};
    NetChat mChatIncoming;  // the line being read: the room of the last line dropped
    std::deque<std::string> mHornChat;
    std::string m_strPrivateChatTarget;
    std::vector<FriendPtr> chatRecent;  // most recent first, shared with mFriends
    std::vector<GroupMember> mGroupMembers;
    std::string m_strApplyerName;
    // The own team (kept beside the character record; init recreates both).
    int mGroupID = 0;
    int mGroupPickMode = 0;
    std::string mGroupName;
    std::string mGroupLeader;
};

// Guild, trade and consignment.
struct GuildTradeState {
    std::vector<NetGuild> mGuildList;
    // The own guild (kept beside the character record; unset until the first notice).
    std::optional<std::string> mGuildName;
    std::optional<int> mGuildTitle;
    std::optional<std::string> mGuildSeedId;
    std::optional<int> num_enter;

    std::string mTradeInviter;
    std::map<int, bool> mThisChangeItems, mDesChangeItems;
    std::map<int, TradeItem> mThisTradeItems, mDesTradeItems;
    std::map<int, TradeItem> mChatTradeItemList;
    TradeInfo mTradeInfo;
    TradeRecord mTradeRecord;
    std::deque<std::string> mTradeLocalRecord;  // newest first
};

}  // namespace app

namespace plat {
class ByteArray;
}

namespace app {

// Reads a count field and checks it against the bytes left (each entry at least
// `minBytes`): a negative count or one the message cannot hold marks the message short
// with a debug line and answers 0, so no loop or reservation is sized from it.
int readCount(plat::ByteArray& msg, size_t minBytes, const char* what);

// Floor modulo and division, for numbers from outside that may be negative.
inline int floorMod(int a, int m) { int r = a % m; return r < 0 ? r + m : r; }
// The difference is taken in 64 bits: near the int minimum it would overflow.
inline int floorDiv(int a, int m) { return int((int64_t(a) - floorMod(a, m)) / m); }

}  // namespace app
