// The own team, nearby teams and team requests. Notices name other players, so each
// name is escaped before it goes into notice markup.
#include "src/app/net/team.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "platform/native/pixes_ghost.h"
#include "protocol/message_table.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/user_config.h"
#include "src/app/util_text.h"

namespace app {

using namespace plat::msg;

// Sends the player's team requests and applies the server's team messages to the client's team
// state. A request only writes its arguments and sends; no team field changes until a notification
// comes back through the handlers that teamGroup registers. Each handler reads its whole message,
// returns without touching anything if it ran short, then updates the shared NetClientImpl fields
// and redraws name plates or raises an event. The member list has to arrive before the member
// states, because the state rows carry no names and are matched by position.
void NetClientImpl::CreateGroup(int flags) {
    ByteArray ba = BuildBA(cReqCreateGroup);
    ba.writeInt(flags);
    sendMsg(ba);
}

void NetClientImpl::LeaveGroup() {
    ByteArray ba = BuildBA(cReqLeaveGroup);
    sendMsg(ba);
}

void NetClientImpl::InviteGroup(const std::string& name) {
    // A team id of 0 means no team, so a create request goes out first. The invitation follows at
    // once without waiting for the answer, which makes the sending order matter.
    if (mGroupID == 0) CreateGroup(0);
    ByteArray ba = BuildBA(cReqInviteGroup);
    ba.writeString(name);
    sendMsg(ba);
}

void NetClientImpl::JoinGroup(int groupId) {
    ByteArray ba = BuildBA(cReqJoinGroup);
    ba.writeInt(groupId);
    sendMsg(ba);
}

void NetClientImpl::GroupKickMember(const std::string& name) {
    ByteArray ba = BuildBA(cReqGroupKickMember);
    ba.writeString(name);
    sendMsg(ba);
}

void NetClientImpl::GroupSetLeader(const std::string& name) {
    ByteArray ba = BuildBA(cReqGroupSetLeader);
    ba.writeString(name);
    sendMsg(ba);
}

void NetClientImpl::AgreeInviteGroup(const std::string& leader, int groupId) {
    ByteArray ba = BuildBA(cReqAgreeInviteGroup);
    ba.writeString(leader);
    ba.writeInt(groupId);
    sendMsg(ba);
}

void NetClientImpl::AgreeJoinGroup(const std::string& applicant) {
    ByteArray ba = BuildBA(cReqAgreeJoinGroup);
    ba.writeString(applicant);
    sendMsg(ba);
}

// Compares the exact name against the last member list received; with no team the list is empty
// and the answer is false.
bool NetClientImpl::isGroupMember(const std::string& name) const {
    return std::any_of(mGroupMembers.begin(), mGroupMembers.end(), [&](const GroupMember& m) { return m.name == name; });
}

namespace {

// An id without a matching avatar is skipped, so callers may pass members who are not on the
// current scene.
void redrawPlate(int id) {
    if (plat::PixesGhost* avatar = plat::CCGhostManager::instance().getPixesGhostByID(id)) avatar->updateName(true);
}

// The message type goes along so that a listener can tell a member list change from new member
// states or a nearby team's change.
void raiseChanged(NetClientImpl& c, uint16_t type) { c.dispatchEvent(EVENT_GROUP_LIST_CHANGED, {{"type", int(type)}}); }

// Fields: team id, loot mode, team name, leader name, count, count x (entity id, name).
void on_cNotifyGroupInfoChange(NetClientImpl& c, ByteArray& msg) {
    int groupId = msg.readInt();
    int pickMode = msg.readInt();
    std::string groupName = msg.readString();
    std::string leader = msg.readString();
    // The smallest possible row is 6 bytes: a 4-byte id and the 2-byte length of an empty name.
    int count = readCount(msg, 4 + 2, "team member");
    std::vector<GroupMember> fresh;
    for (int i = 0; i < count && !msg.isShort(); ++i) {
        GroupMember m;
        m.srcid = msg.readInt();
        m.name = msg.readString();
        // Rows beyond the cap are still read and then dropped, so the short check below judges the
        // whole message.
        if (fresh.size() < social_caps::kGroupMembers) fresh.push_back(std::move(m));
    }
    if (msg.isShort()) return;
    c.mGroupID = groupId;
    c.mGroupPickMode = pickMode;
    c.mGroupName = groupName;
    // Must be worked out before mGroupLeader is overwritten below, since it compares the new
    // leader with the stored one. When true, one notice naming the leader replaces the separate
    // joining notices for each member.
    bool ownJoining = game.GetMainRole() && !leader.empty() && leader != game.chrName && leader != c.mGroupLeader;
    if (ownJoining) c.alertLocalMsg("您成功加入[" + util::escapeMarkup(leader) + "]的队伍", "alert");
    c.mGroupLeader = leader;
    std::vector<GroupMember> old = std::move(c.mGroupMembers);
    if (fresh.empty() && !old.empty()) c.alertLocalMsg("您已离开队伍", "alert");
    for (GroupMember& m : fresh) {
        auto was = std::find_if(old.begin(), old.end(), [&](const GroupMember& o) { return o.name == m.name; });
        // A member already known keeps the state, hp, map and other values from earlier state
        // messages; only the entity id is taken from this message. With old A, B and new A, B, C,
        // the first two keep their values and only C is announced.
        if (was != old.end()) {
            int srcid = m.srcid;
            m = *was;
            m.srcid = srcid;
        } else if (!ownJoining) {
            c.alertLocalMsg(util::escapeMarkup(m.name) + "加入了队伍", "alert");
        }
    }
    // An empty new list is left out because the own departure was already announced above.
    if (!fresh.empty() && fresh.size() < old.size()) {
        for (const GroupMember& o : old)
            if (std::none_of(fresh.begin(), fresh.end(), [&](const GroupMember& m) { return m.name == o.name; }))
                c.alertLocalMsg(util::escapeMarkup(o.name) + "离开了队伍", "alert");
    }
    // Stored before the event is raised, so listeners that read the list see the new members.
    c.mGroupMembers = std::move(fresh);
    raiseChanged(c, cNotifyGroupInfoChange);
    if (ownJoining)
        for (const GroupMember& m : c.mGroupMembers) redrawPlate(m.srcid);
}

// Fields: team id, count, count x (state, hp, mp, job, level, power, map name, gender).
void on_cNotifyGroupState(NetClientImpl& c, ByteArray& msg) {
    int groupId = msg.readInt();
    // Seven ints and an empty map name make 30 bytes, the smallest row.
    int count = readCount(msg, 7 * 4 + 2, "team state");
    struct Row { int state, hp, mp, job, level, power; std::string map; int gender; };
    std::vector<Row> rows;
    for (int i = 0; i < count && !msg.isShort(); ++i) {
        Row r;
        r.state = msg.readInt();
        r.hp = msg.readInt();
        r.mp = msg.readInt();
        r.job = msg.readInt();
        r.level = msg.readInt();
        r.power = msg.readInt();
        r.map = msg.readString();
        r.gender = msg.readInt();
        // Capping the rows at the member count keeps the index into mGroupMembers below in range.
        // With 3 members and 5 rows, the last two are dropped; with 2 rows, the third member keeps
        // its old values.
        if (rows.size() < c.mGroupMembers.size()) rows.push_back(std::move(r));
    }
    if (msg.isShort()) return;
    c.mGroupID = groupId;
    for (size_t i = 0; i < rows.size(); ++i) {
        GroupMember& m = c.mGroupMembers[i];
        const Row& r = rows[i];
        m.state = r.state;
        m.hp = r.hp;
        m.mp = r.mp;
        m.job = r.job;
        m.level = r.level;
        m.power = r.power;
        m.locateMap = r.map;
        m.gender = r.gender;
    }
    raiseChanged(c, cNotifyGroupState);
}

// Fields: entity id, team id, team name, leader name.
void on_cNotifyGroupInfo(NetClientImpl& c, ByteArray& msg) {
    int id = msg.readInt();
    int groupId = msg.readInt();
    std::string name = msg.readString();
    std::string leader = msg.readString();
    if (msg.isShort()) return;
    // Team id 0 says the entity has no team, so its entry is removed. At the cap an entity already
    // listed can still be updated; only new ones are turned away.
    if (groupId == 0) {
        c.nearByGroupInfo.erase(id);
    } else if (c.nearByGroupInfo.size() < social_caps::kNearByGroups || c.nearByGroupInfo.count(id)) {
        c.nearByGroupInfo[id] = NearByGroup{groupId, leader, name};
    } else {
        plat::log::debug("net: nearby teams at their cap");
    }
    redrawPlate(id);
    raiseChanged(c, cNotifyGroupInfo);
}

// Fields: entity id, team id, team name. The native layer keeps the data itself.
void on_cNotifyTeamInfo(NetClientImpl&, ByteArray& msg) {
    int id = msg.readInt();
    // The team id and name are read only to move past them and let the short check cover the full
    // message.
    msg.readInt();
    msg.readString();
    if (msg.isShort()) return;
    redrawPlate(id);
}

// A team request record from the other player's visible entity.
plat::Value requestRecord(const std::string& name, const plat::NetGhost& ghost, const char* kind) {
    // Copies the attributes as they stand when the request arrives. Invitations and applications
    // share the "tip_group" tip, and msgType tells them apart.
    return plat::Value(plat::ValueMap{{"name", name},
                                      {"job", ghost.NetAttr(Const::net_job)},
                                      {"level", ghost.NetAttr(Const::net_level)},
                                      {"power", ghost.NetAttr(Const::net_fight_point)},
                                      {"gender", ghost.NetAttr(Const::net_gender)},
                                      {"state", ghost.NetAttr(Const::net_state)},
                                      {"msgType", kind}});
}

// Fields: leader name, team id.
void on_cNotifyInviteGroupToMember(NetClientImpl& c, ByteArray& msg) {
    std::string leader = msg.readString();
    int groupId = msg.readInt();
    if (msg.isShort()) return;
    const plat::NetGhost* ghost = plat::NetCC::instance().findGhostByName(leader);
    // The record is built from the sender's entity, and this check comes before GroupType is
    // looked at, so without an entity even automatic acceptance does not happen.
    if (!ghost) return;
    // GroupType: 1 accept at once, 3 refuse silently, anything else asks.
    int mode = static_cast<int>(G_["GroupType"]);
    if (mode == 3) return;
    if (mode == 1) return c.AgreeInviteGroup(leader, groupId);
    plat::Value record = requestRecord(leader, *ghost, "invite");
    // Accepting an invitation needs the team id as well as the leader's name, while accepting an
    // application needs only the applicant's name, so only this record carries an id.
    record.set("group_id", groupId);
    c.addTipsMsg("tip_group", record);
}

// Fields: applicant name.
void on_cNotifyJoinGroupToLeader(NetClientImpl& c, ByteArray& msg) {
    std::string applicant = msg.readString();
    if (msg.isShort()) return;
    // Set before the entity lookup, so it names the latest applicant even when no tip is added.
    c.m_strApplyerName = applicant;
    const plat::NetGhost* ghost = plat::NetCC::instance().findGhostByName(applicant);
    if (!ghost) return;
    c.addTipsMsg("tip_group", requestRecord(applicant, *ghost, "apply"));
}

}  // namespace

const MessageGroup& teamGroup() {
    // Built once on the first call and kept for the life of the program, so the returned reference
    // stays valid. A new handler takes effect only when it is listed here with its message type.
    static const MessageGroup group{"team",
                                    {
                                        {cNotifyGroupInfoChange, on_cNotifyGroupInfoChange},
                                        {cNotifyGroupState, on_cNotifyGroupState},
                                        {cNotifyGroupInfo, on_cNotifyGroupInfo},
                                        {cNotifyTeamInfo, on_cNotifyTeamInfo},
                                        {cNotifyInviteGroupToMember, on_cNotifyInviteGroupToMember},
                                        {cNotifyJoinGroupToLeader, on_cNotifyJoinGroupToLeader},
                                    }};
    return group;
}

}  // namespace app
