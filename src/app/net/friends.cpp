// Relations by player name, mirrored from the server, plus strangers the client met;
// recent contacts share the same entries, most recent first.
#include "src/app/net/friends.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/native/net_cc.h"
#include "protocol/message_table.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/user_config.h"

namespace app {

using namespace plat::msg;

namespace {

void raiseRecent(NetClientImpl& c) { c.dispatchEvent(EVENT_CHAT_RECENT, {{"str", "private"}}); }

// Adds an entry unless the store is full; when full, a stranger who is not a recent
// contact makes room, so relations from the server are kept before met strangers.
FriendPtr storeEntry(NetClientImpl& c, FriendInfo info) {
    if (c.mFriends.size() >= social_caps::kFriends) {
        // The first match in the container's own order goes, not the oldest. Skipping recent
        // contacts keeps each chatRecent entry the same object as the one in mFriends.
        auto evict = std::find_if(c.mFriends.begin(), c.mFriends.end(), [&](const auto& kv) {
            return kv.second->title == 0 &&
                   std::find(c.chatRecent.begin(), c.chatRecent.end(), kv.second) == c.chatRecent.end();
        });
        if (evict == c.mFriends.end()) {
            plat::log::debug("net: relation entries at their cap; " + info.name + " not kept");
            return nullptr;
        }
        c.mFriends.erase(evict);
    }
    auto entry = std::make_shared<FriendInfo>(std::move(info));
    // info has been moved from by now, so the key comes from the new entry.
    c.mFriends[entry->name] = entry;
    return entry;
}

}  // namespace

// Only sends the request. mFriends changes when on_cResFriendChange handles a message from the
// server.
void NetClientImpl::FriendChange(const std::string& name, int relation) {
    ByteArray ba = BuildBA(cReqFriendChange);
    ba.writeString(name);
    ba.writeInt(relation);
    sendMsg(ba);
}

void NetClientImpl::FriendApplyAgree(const std::string& name, int agree) {
    ByteArray ba = BuildBA(cReqFriendApplyAgree);
    ba.writeString(name);
    ba.writeInt(agree);
    sendMsg(ba);
}

void NetClientImpl::FriendFresh() {
    ByteArray ba = BuildBA(cReqFriendFresh);
    sendMsg(ba);
}

// 0 means either an unknown name or a stored stranger.
int NetClientImpl::getRelation(const std::string& name) const {
    if (name.empty()) return 0;
    auto it = mFriends.find(name);
    return it == mFriends.end() ? 0 : it->second->title;
}

// A lookup that can also store: a name found only among the ghosts in view becomes an entry with
// title 0. Null for an empty name, for a player neither stored nor in view, or when storeEntry
// finds no room.
FriendPtr NetClientImpl::getPlayerInfo(const std::string& name) {
    if (name.empty()) return nullptr;
    // A stored entry wins over the ghost, so its level, job and guild are not refreshed from the
    // view.
    if (auto it = mFriends.find(name); it != mFriends.end()) return it->second;
    const plat::NetGhost* ghost = plat::NetCC::instance().findGhostByName(name);
    if (!ghost) return nullptr;
    FriendInfo info;
    info.name = name;
    info.level = ghost->NetAttr(Const::net_level).asInt();
    info.job = ghost->NetAttr(Const::net_job).asInt();
    info.gender = ghost->NetAttr(Const::net_gender).asInt();
    plat::Value guild = ghost->NetAttr(Const::net_guild_name);
    info.guild = guild.isString() ? guild.asString() : "";
    info.title = 0;
    info.online_state = 1;
    return storeEntry(*this, std::move(info));
}

void NetClientImpl::addChatRecentPlayer(const std::string& name) {
    // Set before the early return and the lookup, so the target changes even if the player is
    // already in front or can't be found.
    m_strPrivateChatTarget = name;
    if (!chatRecent.empty() && chatRecent.front()->name == name) return;
    if (FriendPtr entry = getPlayerInfo(name)) {
        auto at = std::find_if(chatRecent.begin(), chatRecent.end(), [&](const FriendPtr& f) { return f->name == name; });
        // Moved to the front, the others keep their order (A, B, C + C gives C, A, B).
        if (at != chatRecent.end()) chatRecent.erase(at);
        chatRecent.insert(chatRecent.begin(), entry);
        // The contact dropped here stays in mFriends; with title 0 it may now be evicted by
        // storeEntry.
        if (chatRecent.size() > social_caps::kChatRecent) chatRecent.pop_back();
    }
    raiseRecent(*this);
}

void NetClientImpl::removeChatRecentPlayer(const std::string& name) {
    // Cleared before the event goes out, so listeners no longer see the removed player as the
    // target.
    if (m_strPrivateChatTarget == name) m_strPrivateChatTarget.clear();
    auto at = std::find_if(chatRecent.begin(), chatRecent.end(), [&](const FriendPtr& f) { return f->name == name; });
    if (at != chatRecent.end()) chatRecent.erase(at);
    raiseRecent(*this);
}

namespace {

// Fields: name, relation, online state (2: offline, relation data unsure), job, gender,
// level, guild.
void on_cResFriendChange(NetClientImpl& c, ByteArray& msg) {
    std::string name = msg.readString();
    // Only the last three digits count: 1102 is handled as 102.
    int relation = floorMod(msg.readInt(), 1000);
    int online = msg.readInt();
    int job = msg.readInt();
    int gender = msg.readInt();
    int level = msg.readInt();
    std::string guild = msg.readString();
    if (msg.isShort()) return;
    int shownOnline = online == 2 ? 0 : online;
    auto it = c.mFriends.find(name);
    if (relation > 0 && (online == 0 || online == 1)) {
        FriendInfo info{name, relation, online, gender, job, level, guild};
        // Written into the existing object rather than replaced, because chatRecent may share it.
        if (it != c.mFriends.end()) *it->second = info;
        else storeEntry(c, info);
    } else if (it != c.mFriends.end()) {
        // Reached with relation 0 or an online state such as 2. The entry stays, keeping its
        // level, job and guild; relation 0 turns it back into a stranger. An unknown name is not
        // added.
        it->second->title = relation;
        it->second->online_state = shownOnline;
    }
    auto recent = std::find_if(c.chatRecent.begin(), c.chatRecent.end(), [&](const FriendPtr& f) { return f->name == name; });
    if (recent != c.chatRecent.end()) {
        (*recent)->online_state = shownOnline;
        raiseRecent(c);
    }
    // Relation 102 also takes the player out of the recent contacts and clears a matching private
    // chat target; the entry itself keeps title 102.
    if (relation == 102) c.removeChatRecentPlayer(name);
    c.dispatchEvent(EVENT_FRIEND_FRESH);
}

// Fields: applicant name.
void on_cResFriendApply(NetClientImpl& c, ByteArray& msg) {
    std::string name = msg.readString();
    if (msg.isShort()) return;
    // The lookup comes before the ShieldAddFriend test, so an applicant in view may be stored even
    // when no tip is shown.
    FriendPtr entry = c.getPlayerInfo(name);
    if (!entry || G_["ShieldAddFriend"] != 0) return;
    c.addTipsMsg("tip_friend", entry->toValue());
}

// Changes no entry; the action field sets this event apart from the one on_cResFriendChange sends.
void on_cResFriendFresh(NetClientImpl& c, ByteArray&) { c.dispatchEvent(EVENT_FRIEND_FRESH, {{"action", "fresh"}}); }

}  // namespace

const MessageGroup& friendsGroup() {
    static const MessageGroup group{"friends",
                                    {
                                        {cResFriendChange, on_cResFriendChange},
                                        {cResFriendApply, on_cResFriendApply},
                                        {cResFriendFresh, on_cResFriendFresh},
                                    }};
    return group;
}

}  // namespace app
