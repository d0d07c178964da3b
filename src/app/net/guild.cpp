// Guilds as the server lists them; details and member maps hang on the list records and
// go with the next listing.
#include "src/app/net/guild.h"

#include <algorithm>

#include "platform/core/log.h"
#include "protocol/message_table.h"
#include "src/app/net/host_link.h"
#include "src/app/net/net_client.h"
#include "src/app/util_text.h"

namespace app {

using namespace plat::msg;

void NetClientImpl::ListGuild(int tag) {
    ByteArray ba = BuildBA(cReqListGuild);
    ba.writeInt(tag);
    sendMsg(ba);
}

// Needs no listed guild: on_cResGetGuildInfo adds a record for a name it does not find.
void NetClientImpl::GetGuildInfo(const std::string& guildName, int flags) {
    ByteArray ba = BuildBA(cReqGetGuildInfo);
    ba.writeString(guildName);
    ba.writeInt(flags);
    sendMsg(ba);
}

// The checks run before BuildBA, so a refused text sends nothing and the caller gets false. True
// means that the request went to sendMsg, not that the server accepted it.
bool NetClientImpl::SetGuildInfo(const std::string& guildName, const std::string& desp, const std::string& notice) {
    if (util::checkInvalidChar(guildName)) {
        net_host::showAlert("", "名称中包含非法字符", "确定");
        return false;
    }
    // Descriptions and notices are prose: symbols are allowed there, not in names.
    if (util::checkInvalidChar(desp, true) || util::checkInvalidChar(notice, true)) {
        net_host::showAlert("", "文字中包含非法字符", "确定");
        return false;
    }
    ByteArray ba = BuildBA(cReqSetGuildInfo);
    ba.writeString(guildName);
    ba.writeString(desp);
    ba.writeString(notice);
    sendMsg(ba);
    return true;
}

// The name passes the same strict check as in SetGuildInfo. flags go out unchecked, and no local
// record is made here.
bool NetClientImpl::CreateGuild(const std::string& guildName, int flags) {
    if (util::checkInvalidChar(guildName)) {
        net_host::showAlert("", "名称中包含非法字符", "确定");
        return false;
    }
    ByteArray ba = BuildBA(cReqCreateGuild);
    ba.writeString(guildName);
    ba.writeInt(flags);
    sendMsg(ba);
    return true;
}

void NetClientImpl::JoinGuild(const std::string& guildName, int flags) {
    ByteArray ba = BuildBA(cReqJoinGuild);
    ba.writeString(guildName);
    ba.writeInt(flags);
    sendMsg(ba);
}

void NetClientImpl::LeaveGuild(const std::string& guildName) {
    // Lowers the local count of pending applications at once, without waiting for an answer. An
    // unset count stays unset and zero stays zero.
    if (num_enter && *num_enter > 0) --*num_enter;
    ByteArray ba = BuildBA(cReqLeaveGuild);
    ba.writeString(guildName);
    sendMsg(ba);
}

// List type 101 members, 100 applicants.
void NetClientImpl::ListGuildMember(const std::string& guildName, int listType) {
    // The answer is filed by guild name, so the guild must be in mGuildList when it arrives or the
    // members are not kept.
    ByteArray ba = BuildBA(cReqListGuildMember);
    ba.writeString(guildName);
    ba.writeInt(listType);
    sendMsg(ba);
}

void NetClientImpl::ChangeGuildMemberTitle(const std::string& guildName, const std::string& nickName, int dir) {
    ByteArray ba = BuildBA(cReqChangeGuildMemberTitle);
    ba.writeString(guildName);
    ba.writeString(nickName);
    ba.writeInt(dir);
    sendMsg(ba);
}

// This request and the two log requests below carry no fields. Their answers are not stored but
// handed to listeners as event data.
void NetClientImpl::GuildReperotry() {
    ByteArray ba = BuildBA(cReqListGuildDepot);
    sendMsg(ba);
}

void NetClientImpl::reqGuildRedPacketLog() {
    ByteArray ba = BuildBA(cReqGuildRedPacketLog);
    sendMsg(ba);
}

void NetClientImpl::reqGuildItemLog() {
    ByteArray ba = BuildBA(cReqGuildItemLog);
    sendMsg(ba);
}

// The pointer leads into the vector mGuildList, and an append, a clear or a new list can leave it
// dangling: use it at once and do not keep it. With two records of one name the first wins.
NetGuild* NetClientImpl::getGuildByName(const std::string& name) {
    auto it = std::find_if(mGuildList.begin(), mGuildList.end(), [&](const NetGuild& g) { return g.mName == name; });
    return it == mGuildList.end() ? nullptr : &*it;
}

namespace {

// The record of that name, or a new one appended; null when the list is at its cap.
NetGuild* guildRecord(NetClientImpl& c, const std::string& name) {
    // The lookup comes before the cap test, so a guild already listed can still be updated when
    // the list is full.
    if (NetGuild* g = c.getGuildByName(name)) return g;
    if (c.mGuildList.size() >= social_caps::kGuilds) {
        plat::log::debug("net: guild list at its cap");
        return nullptr;
    }
    // The new record holds just its name; the caller fills in the rest.
    c.mGuildList.push_back(NetGuild{});
    c.mGuildList.back().mName = name;
    return &c.mGuildList.back();
}

// Fields: guild name, title, guild id.
void on_cNotifyGuildInfo(NetClientImpl& c, ByteArray& msg) {
    // All fields go into locals first and nothing is stored until isShort has been asked, so a
    // truncated message leaves the state as it was. The handlers below that store fields keep to
    // the same order.
    std::string name = msg.readString();
    int title = msg.readInt();
    std::string id = msg.readString();
    if (msg.isShort()) return;
    // Compared before the assignments below, which would otherwise make both flags false. While
    // the fields are unset, both count as changed. Going from title 1 to 2 in the same guild gives
    // guildChanged false and titleChanged true.
    bool guildChanged = !c.mGuildName || *c.mGuildName != name;
    bool titleChanged = !c.mGuildTitle || *c.mGuildTitle != title;
    c.mGuildName = name;
    c.mGuildTitle = title;
    c.mGuildSeedId = id;
    c.dispatchEvent(EVENT_GUILD_MSG, {{"guildChanged", guildChanged}, {"titleChanged", titleChanged}});
}

// Start of a three-part listing: this empties the list, the items append or update records, and
// the end raises the one event. Code that reads mGuildList between the parts sees a partial list.
void on_cNotifyListGuildBegin(NetClientImpl& c, ByteArray&) {
    c.mGuildList.clear();
    c.num_enter = 0;
}

// Fields: name, guild id, members, description, leader level, application pending,
// leader, guild level, guild experience, war state, war start time.
void on_cNotifyListGuildItem(NetClientImpl& c, ByteArray& msg) {
    std::string name = msg.readString();
    std::string id = msg.readString();
    int members = msg.readInt();
    std::string desp = msg.readString();
    int masterLevel = msg.readInt();
    int entering = msg.readInt();
    std::string leader = msg.readString();
    int level = msg.readInt();
    int exp = msg.readInt();
    int war = msg.readInt();
    int warStart = msg.readInt();
    if (msg.isShort()) return;
    NetGuild* g = guildRecord(c, name);
    // A new guild beyond the cap ends here, before num_enter is touched, so its pending
    // application is not counted.
    if (!g) return;
    g->mGuildSeedId = id;
    g->mMemberNumber = members;
    g->mDesp = desp;
    g->mMasterLevel = masterLevel;
    g->entering = entering;
    g->mLeader = leader;
    g->mLevelGuild = level;
    g->mGuildExp = exp;
    g->mWarStatus = war;
    g->mWarStartTime = warStart;
    // Adds one per item, not the value of entering. Without a begin message the count may be
    // unset; value_or then starts it at 0 and this makes it 1.
    if (entering > 0) c.num_enter = c.num_enter.value_or(0) + 1;
}

void on_cNotifyListGuildEnd(NetClientImpl& c, ByteArray&) { c.dispatchEvent(EVENT_GUILD_LIST); }

// Fields: count, count x (name, members, description, leader level, leader).
void on_cResListGuild(NetClientImpl& c, ByteArray& msg) {
    // The smallest entry is three empty strings at 2 bytes each and two ints at 4, so 14 bytes.
    // This sum must change along with the fields read below.
    int count = readCount(msg, 3 * 2 + 2 * 4, "guild");
    std::vector<NetGuild> list;
    for (int i = 0; i < count && !msg.isShort(); ++i) {
        NetGuild g;
        g.mName = msg.readString();
        g.mMemberNumber = msg.readInt();
        g.mDesp = msg.readString();
        g.mMasterLevel = msg.readInt();
        g.mLeader = msg.readString();
        // Entries past the cap are still read, so a message cut off later on is noticed and
        // refused whole.
        if (list.size() < social_caps::kGuilds) list.push_back(std::move(g));
    }
    if (msg.isShort()) return;
    // Replaces the whole list in one step. The new records carry no guild id, notice or member
    // maps, num_enter stays as it was, and no event is raised.
    c.mGuildList = std::move(list);
}

// Fields: name, members, description, notice, leader, guild level, guild experience,
// guild id.
void on_cResGetGuildInfo(NetClientImpl& c, ByteArray& msg) {
    std::string name = msg.readString();
    int members = msg.readInt();
    std::string desp = msg.readString();
    std::string notice = msg.readString();
    std::string leader = msg.readString();
    int level = msg.readInt();
    int exp = msg.readInt();
    std::string id = msg.readString();
    if (msg.isShort()) return;
    // An unlisted guild gets a record here. At the cap its details are dropped but the event below
    // still goes out, so a listener must cope with getGuildByName answering null.
    if (NetGuild* g = guildRecord(c, name)) {
        g->mMemberNumber = members;
        g->mDesp = desp;
        g->mNotice = notice;
        g->mLeader = leader;
        g->mLevelGuild = level;
        g->mGuildExp = exp;
        g->mGuildSeedId = id;
    }
    c.dispatchEvent(EVENT_GUILD_INFO);
}

// Fields: guild name, list type (101 members, 100 applicants), count, count x (nick
// name; title, online, gender, job, level as shorts; fight, contribution, join time).
void on_cResListGuildMember(NetClientImpl& c, ByteArray& msg) {
    std::string name = msg.readString();
    int type = msg.readInt();
    int count = readCount(msg, 2 + 5 * 2 + 3 * 4, "guild member");
    std::map<std::string, GuildMember> members;
    for (int i = 0; i < count && !msg.isShort(); ++i) {
        GuildMember m;
        m.nick_name = msg.readString();
        m.title = msg.readShort();
        m.online = msg.readShort();
        m.gender = msg.readShort();
        m.job = msg.readShort();
        m.level = msg.readShort();
        m.fight = msg.readInt();
        m.guildpt = msg.readInt();
        m.entertime = msg.readInt();
        // At the cap a new nick name is dropped, while a repeated one still replaces its earlier
        // entry.
        if (members.size() < social_caps::kGuildMembers || members.count(m.nick_name))
            members[m.nick_name] = std::move(m);
    }
    if (msg.isShort()) return;
    // Looks up without appending, so members of an unlisted guild are not stored. The chosen map
    // is replaced whole, which removes people no longer in the list; a type other than 101 or 100
    // stores nothing.
    NetGuild* g = c.getGuildByName(name);
    if (g && type == 101) g->mRealMembers = std::move(members);
    else if (g && type == 100) g->mEnteringMembers = std::move(members);
    // Raised for an unknown guild too, with an empty Value as data, so a listener must check data
    // before using it.
    c.dispatchEvent(EVENT_GUILD_MEMBER, {{"data", g ? g->toValue() : plat::Value()}, {"memberType", type}});
}

// This and the next handler raise a bare event; it carries no data about what changed.
void on_cNotifyGuildMemberChange(NetClientImpl& c, ByteArray&) { c.dispatchEvent(EVENT_GUILD_MEMBER_CHANGE); }
void on_cNotifyGuildWar(NetClientImpl& c, ByteArray&) { c.dispatchEvent(EVENT_GUILD_WAR_CHANGE); }
// Reads the one string and drops it, with no change of state and no event.
void on_cNotifyGuildCondition(NetClientImpl&, ByteArray& msg) { msg.readString(); }

// Fields: count, count x (pos, type id, level, second level, price, job).
void on_cResListGuildDepot(NetClientImpl& c, ByteArray& msg) {
    int count = readCount(msg, 6 * 4, "guild depot entry");
    plat::Value data = plat::Value::list();
    for (int i = 0; i < count && !msg.isShort(); ++i) {
        plat::Value e = plat::Value::map();
        // Each key takes the next int, so the order of the keys is the wire order. Moving one
        // would file values under the wrong names without any error.
        for (const char* key : {"pos", "typeID", "level", "zlevel", "price", "job"}) e.set(key, msg.readInt());
        if (data.size() < social_caps::kGuildLogRows) data.push(e);
    }
    if (msg.isShort()) return;
    c.dispatchEvent(EVENT_GUILD_REPERTORY, {{"data", data}});
}

// One red-packet log line: sender, op code, diamonds, count.
plat::Value readRedPacketLine(ByteArray& msg) {
    // Does not ask isShort itself, so a caller has to before it uses the line.
    std::string sender = msg.readString();
    int op = msg.readInt();
    int vcoin = msg.readInt();
    int num = msg.readInt();
    return plat::Value(plat::ValueMap{{"sender", sender}, {"opCode", op}, {"vcoin", vcoin}, {"num", num}});
}

void on_cResGuildRedPacketLog(NetClientImpl& c, ByteArray& msg) {
    int count = readCount(msg, 2 + 3 * 4, "red-packet log line");
    plat::Value logs = plat::Value::list();
    for (int i = 0; i < count && !msg.isShort(); ++i) {
        plat::Value line = readRedPacketLine(msg);
        // A line cut short may be pushed here, but the isShort test after the loop then drops the
        // whole list.
        if (logs.size() < social_caps::kGuildLogRows) logs.push(line);
    }
    if (msg.isShort()) return;
    c.dispatchEvent(EVENT_GUILD_HONGBAO_LOGS, {{"logs", logs}});
}

void on_cNotifyGuildRedPacketLog(NetClientImpl& c, ByteArray& msg) {
    plat::Value line = readRedPacketLine(msg);
    if (msg.isShort()) return;
    c.dispatchEvent(EVENT_GUILD_HONGBAO_LOG, {{"log", line}});
}

// Fields: count, count x (player, item name, op code, time).
void on_cResGuildItemLog(NetClientImpl& c, ByteArray& msg) {
    int count = readCount(msg, 2 * 2 + 2 * 4, "depot log line");
    plat::Value logs = plat::Value::list();
    for (int i = 0; i < count && !msg.isShort(); ++i) {
        std::string name = msg.readString();
        std::string item = msg.readString();
        int op = msg.readInt();
        int time = msg.readInt();
        // Depot log rows share their cap with the red-packet log and the depot listing; rows past
        // it are read and dropped.
        if (logs.size() < social_caps::kGuildLogRows)
            logs.push(plat::Value(plat::ValueMap{{"name", name}, {"itemName", item}, {"opCode", op}, {"time", time}}));
    }
    if (msg.isShort()) return;
    c.dispatchEvent(EVENT_GUILD_ITEM_LOGS, {{"logs", logs}});
}

}  // namespace

const MessageGroup& guildGroup() {
    // Built on the first call and kept until the program ends, so the reference may be held.
    // HandlerTable::add refuses a row whose id already has a handler.
    static const MessageGroup group{"guild",
                                    {
                                        {cNotifyGuildInfo, on_cNotifyGuildInfo},
                                        {cNotifyListGuildBegin, on_cNotifyListGuildBegin},
                                        {cNotifyListGuildItem, on_cNotifyListGuildItem},
                                        {cNotifyListGuildEnd, on_cNotifyListGuildEnd},
                                        {cResListGuild, on_cResListGuild},
                                        {cResGetGuildInfo, on_cResGetGuildInfo},
                                        {cResListGuildMember, on_cResListGuildMember},
                                        {cNotifyGuildMemberChange, on_cNotifyGuildMemberChange},
                                        {cNotifyGuildWar, on_cNotifyGuildWar},
                                        {cNotifyGuildCondition, on_cNotifyGuildCondition},
                                        {cResListGuildDepot, on_cResListGuildDepot},
                                        {cResGuildRedPacketLog, on_cResGuildRedPacketLog},
                                        {cNotifyGuildRedPacketLog, on_cNotifyGuildRedPacketLog},
                                        {cResGuildItemLog, on_cResGuildItemLog},
                                    }};
    return group;
}

}  // namespace app
