#include "tools/devserver/social_feature.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "platform/core/value.h"
#include "protocol/message_table.h"
#include "src/app/const.h"
#include "src/app/mix_data.h"
#include "tools/devserver/bots_feature.h"
#include "tools/devserver/character_feature.h"
#include "tools/devserver/items_feature.h"
#include "tools/devserver/scenario.h"
#include "tools/devserver/wire.h"

namespace devserver {

using plat::ByteArray;
namespace msg = plat::msg;

void Postbox::post(const std::string& role, ByteArray m) {
    auto& box = mBoxes[role];
    if (box.size() >= kMaxPerRole) box.pop_front();  // a role that never reads loses the oldest
    box.push_back(std::move(m));
}

Answers Postbox::take(const std::string& role) {
    auto it = mBoxes.find(role);
    if (it == mBoxes.end()) return {};
    Answers out(std::make_move_iterator(it->second.begin()), std::make_move_iterator(it->second.end()));
    mBoxes.erase(it);
    return out;
}

Postbox& postbox() {
    static Postbox box;
    return box;
}

namespace {

enum Scope { kMap, kAll, kGuild, kTeam };

// A stand-in entity id per role name, stable for the run (the world keeps no ids here);
// a bot's is the id it stands in the town with, so its team reaches its entity.
int entityIdOf(const std::string& role) {
    if (const Bot* bot = findBot(role)) return int(botEntityId(*bot));
    return static_cast<int>(std::hash<std::string>{}(role) % 100000) + 1000;
}

// A bot's line carries the bot's own details, so its name opens a card that reads right.
ByteArray chatNotice(uint16_t id, const std::string& from, const std::string& text) {
    ByteArray b = reply(id);
    b.writeInt(entityIdOf(from));
    b.writeString(from);
    const Bot* bot = findBot(from);
    for (int v : {bot ? bot->level : 1, bot ? bot->gender : 200, bot ? bot->job : 100, bot ? bot->vip : 0})
        b.writeInt(v);
    b.writeString(bot ? bot->guild : "");
    b.writeString(text);
    return b;
}

}  // namespace

SocialFeature::SocialFeature(ItemsFeature* items) : mItems(items) {
    postbox().clear();
    mGuilds.push_back({kGuildLongteng, "g1", "欢迎加入", "周末攻城", "", {}, {}, 3, 1200, {}, 0});
    mGuilds.push_back({kGuildFengwu, "g2", "休闲帮会", "", "", {}, {}, 2, 100, {}, 0});
    // The guilds' people and the online state are the bots'.
    for (const Bot& b : bots()) {
        if (b.online) mOnline.insert(b.name);
        if (Guild* g = guildNamed(b.guild)) join(*g, b.name, b.title);
    }
}

SocialFeature::Guild* SocialFeature::guildNamed(const std::string& name) {
    for (Guild& g : mGuilds)
        if (g.name == name) return &g;
    return nullptr;
}

SocialFeature::Guild* SocialFeature::guildOf(const std::string& role) {
    for (Guild& g : mGuilds)
        if (g.members.count(role)) return &g;
    return nullptr;
}

void SocialFeature::setPerson(const std::string& role, Person p) {
    if (mPeople.size() < kMaxRoles || mPeople.count(role)) mPeople[role] = p;
}

// An applicant waits; a member has a title; a new leader makes the old one a deputy.
void SocialFeature::join(Guild& g, const std::string& role, int title) {
    if (title == kApplicant) {
        if (g.applicants.size() < kMaxGuildMembers) g.applicants.insert(role);
        return;
    }
    if (g.members.size() >= kMaxGuildMembers && !g.members.count(role)) return;
    g.applicants.erase(role);
    g.members.insert(role);
    if (title == kLeader) {
        if (!g.leader.empty() && g.leader != role) g.titles[g.leader] = kDeputy;
        g.leader = role;
    }
    g.titles[role] = title;
}

std::string SocialFeature::scenarioError(const Scenario& s) const {
    if (s.guild.empty()) return "";
    std::string known;
    for (const Guild& g : mGuilds) {
        if (g.name == s.guild) return "";
        known += (known.empty() ? "" : ", ") + g.name;
    }
    return "role.guild: no guild '" + s.guild + "' (" + known + ")";
}

void SocialFeature::useScenario(const Scenario& s) {
    setPerson(s.role.name, {s.role.job, s.role.gender, s.role.level});
    seedMarket(s.role.name);
    if (Guild* g = guildNamed(s.guild)) join(*g, s.role.name, s.title);
}

SocialFeature::RoleState& SocialFeature::stateOf(const std::string& role) {
    if (mRoles.size() >= kMaxRoles && !mRoles.count(role)) mRoles.erase(mRoles.begin());
    return mRoles[role];
}

// A message for `role`: straight into the answers when it is the requester, else into
// the postbox for its connection.
void SocialFeature::sendTo(const std::string& role, const std::string& self, Answers& out, ByteArray m) {
    if (role == self) out.push_back(std::move(m));
    else if (online(role)) postbox().post(role, std::move(m));
}

void SocialFeature::addRequests(std::map<uint16_t, RequestFn>& out) {
    auto bind = [&](uint16_t id, auto fn) { out[id] = [this, fn](Session& s, ByteArray& in) { return fn(this, s, in); }; };
    bind(msg::cReqNormalChat, [](SocialFeature* f, Session& s, ByteArray& in) { return f->chat(s, in, msg::cResNormalChat, msg::cNotifyNoramlChat, kMap); });
    bind(msg::cReqMapChat, [](SocialFeature* f, Session& s, ByteArray& in) { return f->chat(s, in, msg::cResMapChat, msg::cNotifyMapChat, kMap); });
    bind(msg::cReqWorldChat, [](SocialFeature* f, Session& s, ByteArray& in) { return f->chat(s, in, msg::cResWorldChat, msg::cNotifyWorldChat, kAll); });
    bind(msg::cReqHornChat, [](SocialFeature* f, Session& s, ByteArray& in) { return f->chat(s, in, msg::cResHornChat, msg::cNotifyHornChat, kAll); });
    bind(msg::cReqGuildChat, [](SocialFeature* f, Session& s, ByteArray& in) { return f->chat(s, in, msg::cResGuildChat, msg::cNotifyGuildChat, kGuild); });
    bind(msg::cReqGroupChat, [](SocialFeature* f, Session& s, ByteArray& in) { return f->chat(s, in, msg::cResGroupChat, msg::cNotifyGroupChat, kTeam); });
    bind(msg::cReqPrivateChat, [](SocialFeature* f, Session& s, ByteArray& in) { return f->privateChat(s, in); });
    bind(msg::cReqFriendChange, [](SocialFeature* f, Session& s, ByteArray& in) { return f->friendChange(s, in); });
    bind(msg::cReqFriendApplyAgree, [](SocialFeature* f, Session& s, ByteArray& in) { return f->friendApplyAgree(s, in); });
    bind(msg::cReqFriendFresh, [](SocialFeature* f, Session& s, ByteArray&) { return f->friendFresh(s); });
    for (uint16_t id : {msg::cReqCreateGroup, msg::cReqLeaveGroup, msg::cReqInviteGroup, msg::cReqJoinGroup,
                        msg::cReqGroupKickMember, msg::cReqGroupSetLeader, msg::cReqAgreeInviteGroup,
                        msg::cReqAgreeJoinGroup})
        out[id] = [this, id](Session& s, ByteArray& in) { return teamRequest(s, id, in); };
    for (uint16_t id : {msg::cReqTradeInvite, msg::cReqAgreeTradeInvite, msg::cReqTradeAddItem, msg::cReqTradeAddVcoin,
                        msg::cReqTradeAddGameMoney, msg::cReqTradeSubmit, msg::cReqCloseTrade})
        out[id] = [this, id](Session& s, ByteArray& in) { return tradeRequest(s, id, in); };
    for (uint16_t id : {msg::cReqGetMails, msg::cReqOpenMail, msg::cReqReceiveMailItems, msg::cReqDeleteMail})
        out[id] = [this, id](Session& s, ByteArray& in) { return mailRequest(s, id, in); };
    for (uint16_t id : {msg::cReqConsignItem, msg::cReqGetConsignableItems, msg::cReqBuyConsignableItem,
                        msg::cReqTakeBackConsignableItem, msg::cReqTakeBackVCoin})
        out[id] = [this, id](Session& s, ByteArray& in) { return marketRequest(s, id, in); };
    // The market's red point: takings waiting. Other script requests pass on.
    RequestFn script = out.count(msg::cReqPushLuaTable) ? out[msg::cReqPushLuaTable] : RequestFn();
    out[msg::cReqPushLuaTable] = [this, script](Session& s, ByteArray& in) {
        ByteArray copy = in;
        const std::string path = in.readString();
        const auto body = plat::Value::fromJson(in.readString());
        if (!in.isShort() && path == "gui.moduleRedPoint.handlePanelData" && body &&
            (*body)["actionid"].toString() == "ConsignRedPoint")
            return Answers{scriptPushBody("PanelConsignRedPoint",
                                          plat::Value(plat::ValueMap{{"visible", stateOf(s.role).income > 0}}))};
        return script ? script(s, copy) : Answers{};
    };
    for (uint16_t id : {msg::cReqListGuild, msg::cReqGetGuildInfo, msg::cReqCreateGuild, msg::cReqJoinGuild,
                        msg::cReqLeaveGuild, msg::cReqListGuildMember, msg::cReqSetGuildInfo, msg::cReqListGuildDepot,
                        msg::cReqGuildRedPacketLog, msg::cReqGuildItemLog})
        out[id] = [this, id](Session& s, ByteArray& in) { return guildRequest(s, id, in); };
    for (uint16_t id : {msg::cReqInfoPlayer, msg::cReqGetChartInfo})
        out[id] = [this, id](Session& s, ByteArray& in) { return othersRequest(s, id, in); };
}

void SocialFeature::onEnterGame(Session& s, Answers& out) {
    if (mOnline.size() < kMaxRoles) mOnline.insert(s.role);
    // A role without a scenario is known by what it entered with.
    if (!mPeople.count(s.role)) setPerson(s.role, {s.job, Person{}.gender, s.level});
    RoleState& me = stateOf(s.role);
    const bool mailRole = isScenarioRole(s.role, kMailRole);
    if (!me.mailsGiven && (mailRole || isScenarioRole(s.role, kNoMailRole))) {
        me.mailsGiven = true;
        if (mailRole) preparedMailbox(me, int(std::time(nullptr)));
    }
    if (!me.mailsGiven) {
        me.mailsGiven = true;
        int id = mNextMail;
        mNextMail += 3;
        me.mails.push_back({"m" + std::to_string(id), "欢迎", "欢迎来到玛法大陆", 1700000000, 0, 0, {{1001, 2}, {1002, 1}}});
        me.mails.push_back({"m" + std::to_string(id + 1), "公告", "今晚八点攻城", 1700000100, 0, 0, {}});
        me.mails.push_back({"m" + std::to_string(id + 2), "旧信", "已读的信", 1699990000, 1, 1, {}});
    }
    // Relations with their online states, and this role's arrival to those who list it.
    for (const auto& [name, rel] : me.relations) relationLine(out, s.role, s.role, name, rel);
    for (const auto& [other, st] : mRoles)
        if (other != s.role && st.relations.count(s.role)) {
            Answers none;
            ByteArray b = reply(msg::cResFriendChange);
            b.writeString(s.role);
            for (int v : {st.relations.at(s.role), 1, 100, 200, 1}) b.writeInt(v);
            b.writeString("");
            sendTo(other, s.role, none, std::move(b));
        }
    // The escort list: one cart of this role, robbed once.
    ByteArray dart = reply(msg::cNotifyListChargeDart);
    dart.writeInt(1);
    dart.writeString(s.role);
    for (int v : {1, 600, 1800, 3000, 1, 1000, 800, 1}) dart.writeInt(v);
    dart.writeString(",劫匪");
    out.push_back(std::move(dart));
}

void SocialFeature::onLeave(const std::string& role) {
    mOnline.erase(role);
    for (const auto& [other, st] : mRoles)
        if (st.relations.count(role)) {
            Answers none;
            ByteArray b = reply(msg::cResFriendChange);
            b.writeString(role);
            for (int v : {st.relations.at(role), 0, 100, 200, 1}) b.writeInt(v);
            b.writeString("");
            sendTo(other, "", none, std::move(b));
        }
    if (Trade* t = tradeOf(role)) tradeInfo(*t, 0, true);
}

// ---- Chat ----

Answers SocialFeature::chat(Session& s, ByteArray& in, uint16_t echo, uint16_t notice, int scope) {
    std::string text = in.readString();
    if (in.isShort() || text.size() > 511) return {};
    Answers out;
    ByteArray e = reply(echo);
    e.writeString(text);
    out.push_back(std::move(e));
    std::vector<std::string> to;
    if (scope == kMap || scope == kAll) to.assign(mOnline.begin(), mOnline.end());
    if (scope == kTeam)
        if (Team* t = teamOf(s.role)) to = t->members;
    if (scope == kGuild)
        for (const Guild& g : mGuilds)
            if (g.members.count(s.role)) to.assign(g.members.begin(), g.members.end());
    for (const std::string& r : to)
        if (r != s.role) sendTo(r, s.role, out, chatNotice(notice, s.role, text));
    // Now and then a monster near the town gate speaks up.
    if (++mChatCount % 5 == 0) {
        ByteArray m = reply(msg::cNotifyMonsterChat);
        m.writeInt(9001);
        m.writeString("嗷呜！");
        out.push_back(std::move(m));
    }
    return out;
}

Answers SocialFeature::privateChat(Session& s, ByteArray& in) {
    std::string target = in.readString();
    std::string text = in.readString();
    if (in.isShort() || text.size() > 511) return {};
    if (!online(target) || target == s.role) return {notice("[" + target + "]不在线")};
    Answers out;
    ByteArray e = reply(msg::cResPrivateChat);
    e.writeString(target);
    e.writeString(text);
    out.push_back(std::move(e));
    sendTo(target, s.role, out, chatNotice(msg::cNotifyPrivateChat, s.role, text));
    return out;
}

// ---- Relations ----

void SocialFeature::relationLine(Answers& out, const std::string& requester, const std::string& viewer,
                                 const std::string& name, int relation) {
    // A bot is described by its row; a player by what the member lists know of it.
    const Bot* bot = findBot(name);
    const Person p = personOf(name);
    ByteArray b = reply(msg::cResFriendChange);
    b.writeString(name);
    for (int v : {relation, online(name) ? 1 : 0, bot ? bot->job : p.job, bot ? bot->gender : p.gender,
                  bot ? bot->level : p.level})
        b.writeInt(v);
    b.writeString(bot ? bot->guild : "");
    sendTo(viewer, requester, out, std::move(b));
}

Answers SocialFeature::friendChange(Session& s, ByteArray& in) {
    std::string name = in.readString();
    int relation = in.readInt();
    if (in.isShort() || name.empty() || name == s.role) return {};
    Answers out;
    RoleState& me = stateOf(s.role);
    if (relation == 100) {
        // A friend needs the other side's consent: the application goes there.
        if (!online(name)) return {notice("[" + name + "]不在线")};
        RoleState& other = stateOf(name);
        if (other.applications.size() < kMaxRelations) other.applications.insert(s.role);
        ByteArray b = reply(msg::cResFriendApply);
        b.writeString(s.role);
        sendTo(name, s.role, out, std::move(b));
        return out;
    }
    if (relation == 0) me.relations.erase(name);
    else if (me.relations.size() < kMaxRelations || me.relations.count(name)) me.relations[name] = relation;
    relationLine(out, s.role, s.role, name, relation);
    return out;
}

// A team member as its team sees it: a bot by its row, a player by what it entered with
// (every role enters with the same fight power).
SocialFeature::Member SocialFeature::memberOf(const std::string& role) const {
    if (const Bot* bot = findBot(role)) return {bot->job, bot->level, bot->power};
    const Person p = personOf(role);
    return {p.job, p.level, kEnterAttributes[kFightPointField]};
}

SocialFeature::Person SocialFeature::personOf(const std::string& role) const {
    auto it = mPeople.find(role);
    return it == mPeople.end() ? Person{} : it->second;
}

int SocialFeature::relationOf(const std::string& role, const std::string& name) {
    const auto& r = stateOf(role).relations;
    auto it = r.find(name);
    return it == r.end() ? 0 : it->second;
}

void SocialFeature::relate(const std::string& role, const std::string& name, int relation, Answers& out) {
    RoleState& me = stateOf(role);
    if (relation == 0) me.relations.erase(name);
    else if (me.relations.size() < kMaxRelations || me.relations.count(name)) me.relations[name] = relation;
    relationLine(out, role, role, name, relation);
}

void SocialFeature::applyFriend(const std::string& from, const std::string& to) {
    RoleState& other = stateOf(to);
    if (other.applications.size() < kMaxRelations) other.applications.insert(from);
    ByteArray b = reply(msg::cResFriendApply);
    b.writeString(from);
    postbox().post(to, std::move(b));
}

SocialFeature::Team* SocialFeature::formTeam(const std::string& leader, const std::vector<std::string>& members,
                                             bool ownBots) {
    if (teamOf(leader) || mTeams.size() >= kMaxTeams) return nullptr;
    for (const std::string& m : members)
        if (!(ownBots && findBot(m)) && teamOf(m)) return nullptr;
    Team t{mNextTeam++, leader, {leader}, ownBots};
    for (const std::string& m : members)
        if (m != leader && t.members.size() < kMaxTeamMembers) t.members.push_back(m);
    mTeams.push_back(std::move(t));
    teamChanged(mTeams.back());
    return &mTeams.back();
}

void SocialFeature::leaveTeam(const std::string& role, int team) {
    Team* mine = teamOf(role);
    if (team != 0) {
        mine = nullptr;
        for (Team& t : mTeams)
            if (t.id == team && std::find(t.members.begin(), t.members.end(), role) != t.members.end()) mine = &t;
    }
    if (!mine) return;
    std::erase(mine->members, role);
    if (mine->leader == role && !mine->members.empty()) mine->leader = mine->members.front();
    teamChanged(*mine, role);
}

Answers SocialFeature::friendApplyAgree(Session& s, ByteArray& in) {
    std::string applicant = in.readString();
    int agree = in.readInt();
    RoleState& me = stateOf(s.role);
    if (in.isShort() || !me.applications.erase(applicant) || agree != 1) return {};
    RoleState& other = stateOf(applicant);
    if (me.relations.size() >= kMaxRelations || other.relations.size() >= kMaxRelations) return {notice("好友已满")};
    me.relations[applicant] = 100;
    other.relations[s.role] = 100;
    Answers out;
    relationLine(out, s.role, s.role, applicant, 100);
    relationLine(out, s.role, applicant, s.role, 100);
    return out;
}

Answers SocialFeature::friendFresh(Session& s) {
    Answers out;
    for (const auto& [name, rel] : stateOf(s.role).relations) relationLine(out, s.role, s.role, name, rel);
    out.push_back(reply(msg::cResFriendFresh));
    return out;
}

// ---- Teams ----

SocialFeature::Team* SocialFeature::teamOf(const std::string& role) {
    const bool bot = findBot(role) != nullptr;
    for (Team& t : mTeams)
        if (!(bot && t.ownBots) && std::find(t.members.begin(), t.members.end(), role) != t.members.end()) return &t;
    return nullptr;
}

// Every member gets the new list and the members' states; a removed role gets the
// empty list. Teams left empty are dissolved.
void SocialFeature::teamChanged(Team& t, const std::string& removed) {
    auto info = [&](const Team* team) {
        ByteArray b = reply(msg::cNotifyGroupInfoChange);
        b.writeInt(team ? team->id : 0);
        b.writeInt(0);
        b.writeString(team ? team->leader + "的队伍" : "");
        b.writeString(team ? team->leader : "");
        b.writeInt(team ? int(team->members.size()) : 0);
        if (team)
            for (const std::string& m : team->members) {
                b.writeInt(entityIdOf(m));
                b.writeString(m);
            }
        return b;
    };
    Answers none;
    if (!removed.empty()) sendTo(removed, "", none, info(nullptr));
    for (const std::string& m : t.members) {
        sendTo(m, "", none, info(&t));
        ByteArray st = reply(msg::cNotifyGroupState);
        st.writeInt(t.id);
        st.writeInt(int(t.members.size()));
        for (const std::string& who : t.members) {
            const Member m = memberOf(who);
            for (int v : {online(who) ? 1 : 0, 100, 100, m.job, m.level, m.power}) st.writeInt(v);
            st.writeString("比奇城");
            st.writeInt(200);
        }
        sendTo(m, "", none, std::move(st));
    }
    // Everyone in the game sees the members' team on their name plates; the bots of a
    // team of their own only its players do.
    std::set<std::string> players;
    for (const std::string& m : t.members)
        if (!findBot(m)) players.insert(m);
    if (!removed.empty() && !findBot(removed)) players.insert(removed);
    auto nearby = [&](const std::string& who, const Team* team) {
        for (const std::string& viewer : t.ownBots && findBot(who) ? players : mOnline) {
            ByteArray b = reply(msg::cNotifyGroupInfo);
            b.writeInt(entityIdOf(who));
            b.writeInt(team ? team->id : 0);
            b.writeString(team ? team->leader + "的队伍" : "");
            b.writeString(team ? team->leader : "");
            sendTo(viewer, "", none, std::move(b));
        }
    };
    if (!removed.empty()) nearby(removed, nullptr);
    for (const std::string& m : t.members) nearby(m, &t);
    if (t.members.empty()) std::erase_if(mTeams, [&](const Team& x) { return x.id == t.id; });
}

Answers SocialFeature::teamRequest(Session& s, uint16_t id, ByteArray& in) {
    Answers out;
    Team* mine = teamOf(s.role);
    auto addMember = [&](Team& t, const std::string& who) {
        if (teamOf(who) || t.members.size() >= kMaxTeamMembers) return;
        t.members.push_back(who);
        teamChanged(t);
    };
    if (id == msg::cReqCreateGroup) {
        in.readInt();
        if (mine || mTeams.size() >= kMaxTeams) return {};
        mTeams.push_back({mNextTeam++, s.role, {s.role}});
        teamChanged(mTeams.back());
    } else if (id == msg::cReqLeaveGroup) {
        if (!mine) return {};
        leaveTeam(s.role);
    } else if (id == msg::cReqInviteGroup) {
        std::string name = in.readString();
        if (in.isShort() || !mine || mine->leader != s.role) return {};
        if (!online(name)) return {notice("[" + name + "]不在线")};
        ByteArray b = reply(msg::cNotifyInviteGroupToMember);
        b.writeString(s.role);
        b.writeInt(mine->id);
        sendTo(name, s.role, out, std::move(b));
    } else if (id == msg::cReqJoinGroup) {
        int team = in.readInt();
        for (Team& t : mTeams)
            if (t.id == team && !in.isShort()) {
                ByteArray b = reply(msg::cNotifyJoinGroupToLeader);
                b.writeString(s.role);
                sendTo(t.leader, s.role, out, std::move(b));
            }
    } else if (id == msg::cReqAgreeInviteGroup) {
        std::string leader = in.readString();
        int team = in.readInt();
        for (Team& t : mTeams)
            if (t.id == team && t.leader == leader && !in.isShort()) {
                addMember(t, s.role);
                break;
            }
    } else if (id == msg::cReqAgreeJoinGroup) {
        std::string applicant = in.readString();
        if (!in.isShort() && mine && mine->leader == s.role && online(applicant)) addMember(*mine, applicant);
    } else if (id == msg::cReqGroupKickMember || id == msg::cReqGroupSetLeader) {
        std::string name = in.readString();
        if (in.isShort() || !mine || mine->leader != s.role) return {};
        if (std::find(mine->members.begin(), mine->members.end(), name) == mine->members.end()) return {};
        if (id == msg::cReqGroupKickMember && name != s.role) {
            std::erase(mine->members, name);
            teamChanged(*mine, name);
        } else if (id == msg::cReqGroupSetLeader) {
            mine->leader = name;
            teamChanged(*mine);
        }
    }
    // What the team change put in the requester's own box goes out with the answer.
    for (ByteArray& m : postbox().take(s.role)) out.push_back(std::move(m));
    return out;
}

// ---- Trade ----

SocialFeature::Trade* SocialFeature::tradeOf(const std::string& role, const std::string& partner) {
    for (Trade& t : mTrades)
        if ((t.a == role && (partner.empty() || t.b == partner)) || (t.b == role && (partner.empty() || t.a == partner)))
            return &t;
    return nullptr;
}

bool SocialFeature::trading(const std::string& role, const std::string& with) {
    return findBot(role) ? tradeOf(role, with) != nullptr : tradeOf(role) != nullptr;
}

void SocialFeature::tradeInfo(Trade& t, int result, bool closed) {
    auto one = [&](const std::string& self, const TradeSide& mine, const std::string& partner, const TradeSide& theirs) {
        ByteArray b = reply(msg::cNotifyTradeInfo);
        for (int v : {mine.gold, mine.vcoin, mine.submit}) b.writeInt(v);
        b.writeString(closed ? "" : partner);
        for (int v : {theirs.gold, theirs.vcoin, theirs.submit, 1, result}) b.writeInt(v);
        Answers none;
        sendTo(self, "", none, std::move(b));
    };
    one(t.a, t.sa, t.b, t.sb);
    one(t.b, t.sb, t.a, t.sa);
    if (closed) {
        const std::string a = t.a, b = t.b;
        std::erase_if(mTrades, [&](const Trade& x) { return x.a == a && x.b == b; });
    }
}

Answers SocialFeature::tradeRequest(Session& s, uint16_t id, ByteArray& in) {
    Answers out;
    Trade* t = tradeOf(s.role, s.tradePartner);
    if (id == msg::cReqTradeInvite) {
        std::string name = in.readString();
        if (in.isShort() || t || name == s.role || trading(name, s.role)) return {};
        if (!online(name)) return {notice("[" + name + "]不在线")};
        ByteArray b = reply(msg::cNotifyTradeInvite);
        b.writeString(s.role);
        sendTo(name, s.role, out, std::move(b));
        return out;
    }
    if (id == msg::cReqAgreeTradeInvite) {
        std::string inviter = in.readString();
        if (in.isShort() || t || trading(inviter, s.role) || !online(inviter) || mTrades.size() >= kMaxRoles) return {};
        mTrades.push_back({inviter, s.role, {}, {}});
        tradeInfo(mTrades.back(), 0);
    } else if (id == msg::cReqCloseTrade) {
        in.readString();
        if (t) tradeInfo(*t, 0, true);
    } else if (t) {
        TradeSide& mine = t->a == s.role ? t->sa : t->sb;
        TradeSide& theirs = t->a == s.role ? t->sb : t->sa;
        const std::string& partner = t->a == s.role ? t->b : t->a;
        if (id == msg::cReqTradeAddItem) {
            int pos = in.readInt();
            int type = in.readInt();
            in.readInt();
            int flag = in.readInt();
            if (in.isShort() || flag != 0 || mine.items.size() >= 5) return {};
            int slot = static_cast<int>(mine.items.size());
            mine.items[slot] = type;
            mine.submit = theirs.submit = 0;
            for (int side : {100, 101}) {
                ByteArray b = reply(msg::cNotifyTradeItemChange);
                b.writeInt(side);
                b.writeInt(slot);
                for (int v : {type, 10, 10, 0, 0, 1}) b.writeInt(v);
                for (int i = 0; i < 11; ++i) b.writeShort(0);
                b.writeInt(0);
                for (int i = 0; i < 3; ++i) b.writeShort(0);
                for (int v : {0, 0, 0, 0}) b.writeInt(v);
                sendTo(side == 100 ? s.role : partner, s.role, out, std::move(b));
            }
            (void)pos;
        } else if (id == msg::cReqTradeAddVcoin || id == msg::cReqTradeAddGameMoney) {
            int amount = in.readInt();
            if (in.isShort()) return {};
            int& field = id == msg::cReqTradeAddVcoin ? mine.vcoin : mine.gold;
            field = std::clamp(field + amount, 0, 1000000);
            mine.submit = theirs.submit = 0;
            tradeInfo(*t, 0);
        } else if (id == msg::cReqTradeSubmit) {
            mine.submit = 1;
            if (theirs.submit == 1) {
                // Both confirmed: the goods change hands (the one report of the result),
                // then the table closes.
                tradeInfo(*t, 1);
                tradeInfo(*t, 0, true);
            } else {
                tradeInfo(*t, 0);
            }
        }
    }
    for (ByteArray& m : postbox().take(s.role)) out.push_back(std::move(m));
    return out;
}

// ---- Mail ----

void SocialFeature::preparedMailbox(RoleState& me, int now) {
    const int day = 86400;
    std::vector<std::pair<int, int>> seven;
    for (int i = 0; i < 7; ++i) seven.push_back({i % 2 ? 20001001 : 40002001, i + 1});
    std::string story = "<font color=#E7BA52>龙王</font>的宣战书：";
    for (int i = 0; i < 12; ++i) story += "今夜子时，比奇城外，不见不散。";
    story += "战利品 <item src=\"炼狱,12,3\"/> 归胜者所有。";
    me.mails = {
        {"p1", "七件附件", "攻城奖励已发放，请查收附件。", now - day, 0, 0, seven},
        {"p2", "十四天半", "这封信快到期了。", now - day * 29 / 2, 0, 0, {}},
        {"p3", "十六天", "这封信已过期，等待服务器清理。", now - day * 16, 1, 1, {}},
        {"p4", "明日来信", "日期在设备时钟之后。", now + day * 3 / 2, 1, 0, {}},
        {"p5", "宣战书", story, now - day * 2, 0, 0, {{40002002, 3}}},
    };
    me.lateMails = {
        {"p6", "旧友来信", "好久不见。", now - day * 3, 1, 0, {}},
        {"p7", "新附件", "刚刚收到的附件。", now - day * 4, 0, 0, {{40002001, 5}}},
    };
}

Answers SocialFeature::mailRequest(Session& s, uint16_t id, ByteArray& in) {
    RoleState& me = stateOf(s.role);
    if (id == msg::cReqGetMails) {
        ByteArray b = reply(msg::cResGetMails);
        b.writeInt(int(me.mails.size()));
        for (const Mail& m : me.mails) {
            b.writeString(m.id);
            b.writeString(m.title);
            b.writeString(m.content);
            for (int v : {m.date, m.isOpen, m.isReceive, int(m.items.size())}) b.writeInt(v);
            for (auto [type, n] : m.items) {
                b.writeInt(type);
                b.writeInt(n);
            }
        }
        if (me.lateMails.empty()) return {b};
        // New mail after the first list: the count changes, the client asks again and
        // queues the unread ones at the bottom bar.
        for (Mail& m : me.lateMails)
            if (me.mails.size() < kMaxMails) me.mails.push_back(std::move(m));
        me.lateMails.clear();
        ByteArray n = reply(msg::cNotifyMailNum);
        n.writeInt(int(me.mails.size()));
        return {b, n};
    }
    if (id == msg::cReqDeleteMail) in.readInt();
    std::string mailId = in.readString();
    if (in.isShort()) return {};
    auto it = std::find_if(me.mails.begin(), me.mails.end(), [&](const Mail& m) { return m.id == mailId; });
    if (it == me.mails.end()) return {};
    if (id == msg::cReqOpenMail) it->isOpen = 1;
    if (id == msg::cReqDeleteMail) {
        me.mails.erase(it);
        ByteArray b = reply(msg::cNotifyMailNum);
        b.writeInt(int(me.mails.size()));
        return {b};
    }
    if (id == msg::cReqReceiveMailItems && !it->items.empty() && it->isReceive == 0) {
        it->isReceive = 1;
        ByteArray b = reply(msg::cNotifyMailReceiveSuccess);
        b.writeString(mailId);
        return {b};
    }
    return {};
}

// ---- Consignment ----

namespace {

long long nowSeconds() { return static_cast<long long>(std::time(nullptr)); }

// The item class of the market's filter: 1 equipment, 2 drugs, 3 materials, 4 other.
int classOf(const app::ItemDef* d) {
    if (!d) return 4;
    if (d->SubType == app::Const::ITEM_TYPE_EQUIP) return 1;
    if (d->SubType == app::Const::ITEM_TYPE_DRUG) return 2;
    if (d->SubType == app::Const::ITEM_TYPE_MATERIAL) return 3;
    return 4;
}

// The gold and diamonds the client shows, from the items' purse.
ByteArray moneyOf(const ItemsFeature::RoleItems& r) {
    ByteArray b = reply(msg::cNotifyGameMoneyChange);
    b.writeDouble(double(r.money));
    b.writeDouble(500);
    b.writeInt(int(std::clamp<long long>(r.vcoin, 0, 1 << 30)));
    b.writeInt(20);
    b.writeDouble(0);
    b.writeInt(0);
    b.writeDouble(0);
    b.writeInt(0);
    return b;
}

// The first free bag cell, or -1.
int freeCell(const ItemsFeature::RoleItems& r) {
    for (int pos = 0; pos < ItemsFeature::kBagCells; ++pos)
        if (!r.items.count(pos) || r.items.at(pos).mTypeID == 0) return pos;
    return -1;
}

}  // namespace

SocialFeature::Listing SocialFeature::listingOf(int typeId, int number, int price, long long expires,
                                                const std::string& seller) const {
    const app::ItemDef* d = ItemsFeature::definition(typeId);
    Listing l;
    l.typeId = typeId;
    l.number = number;
    l.price = price;
    l.expires = expires;
    l.seller = seller;
    l.cls = classOf(d);
    l.job = d ? d->mJob : 0;
    l.band = d && d->mNeedParam >= 80 ? 2 : 1;
    return l;
}

void SocialFeature::seedMarket(const std::string& role) {
    const long long now = nowSeconds();
    if (!mBotSales) {
        mBotSales = true;
        for (const Bot& b : bots())
            for (const BotSale& sale : b.sales) {
                if (mListings.size() >= kMaxListings) break;
                Listing l = listingOf(sale.type, sale.number, sale.price, now + sale.minutesLeft * 60LL, b.name);
                l.band = sale.band;
                l.seed = mNextListing++;
                mListings.push_back(l);
            }
    }
    RoleState& me = stateOf(role);
    if (me.marketGiven || mListings.size() + 2 > kMaxListings) return;
    me.marketGiven = true;
    // One listing ran out an hour ago, one has most of a day; one more sold already.
    for (Listing l : {listingOf(20001001, 5, 30, now - 3600, role), listingOf(11002, 1, 660, now + 20 * 3600 + 600, role)}) {
        l.seed = mNextListing++;
        mListings.push_back(l);
    }
    me.income = std::min(me.income + 880, 1000000000);
}

Answers SocialFeature::marketRequest(Session& s, uint16_t id, ByteArray& in) {
    if (id == msg::cReqConsignItem) return listItem(s, in);
    if (id == msg::cReqGetConsignableItems) return listingsFor(s, in);
    if (id == msg::cReqTakeBackVCoin) {
        int amount = std::exchange(stateOf(s.role).income, 0);
        Answers out{result(msg::cResTakeBackVCoin, amount)};
        if (ItemsFeature::RoleItems* r = mItems ? mItems->roleItems(s.role) : nullptr) {
            r->vcoin += amount;
            out.push_back(moneyOf(*r));
        }
        return out;
    }
    return buyOrTakeBack(s, id, in);
}

// Codes: 0 listed, -1 no such count or too many listings, 1 the fee is not covered, 2 bound.
Answers SocialFeature::listItem(Session& s, ByteArray& in) {
    int pos = in.readInt();
    int num = in.readInt();
    int price = in.readInt();
    int hours = in.readInt();
    if (in.isShort()) return {};
    const auto fee = app::mixData::value(hours == 12 ? 301 : hours == 24 ? 302 : hours == 48 ? 303 : 0);
    if (num <= 0 || price <= 0 || !fee || mListings.size() >= kMaxListings) return {result(msg::cResConsignItem, -1)};
    ItemsFeature::RoleItems* r = mItems ? mItems->roleItems(s.role) : nullptr;
    if (!r) {
        Listing l = listingOf(10000 + pos, num, price, nowSeconds() + hours * 3600LL, s.role);
        l.seed = mNextListing++;
        mListings.push_back(l);
        return {result(msg::cResConsignItem, 0)};
    }
    auto it = r->items.find(pos);
    if (it == r->items.end() || it->second.mTypeID == 0 || it->second.mNumber < num) return {result(msg::cResConsignItem, -1)};
    if (it->second.mItemFlags & app::Const::ITEM_FLAG_BIND) return {result(msg::cResConsignItem, 2)};
    if (r->money < *fee) return {result(msg::cResConsignItem, 1)};
    Listing l = listingOf(it->second.mTypeID, num, price, nowSeconds() + hours * 3600LL, s.role);
    l.level = it->second.mLevel;
    l.zlevel = it->second.mZLevel;
    l.seed = mNextListing++;
    mListings.push_back(l);
    r->money -= *fee;
    if ((it->second.mNumber -= num) <= 0) r->items.erase(it);
    return {result(msg::cResConsignItem, 0), ItemsFeature::changeMessage(*r, pos), moneyOf(*r)};
}

Answers SocialFeature::listingsFor(Session& s, ByteArray& in) {
    int type = in.readInt();
    in.readInt();
    int job = in.readInt();
    int band = in.readInt();
    std::string filter = in.readString();
    if (in.isShort()) return {};
    std::vector<const Listing*> hits;
    for (const Listing& l : mListings) {
        if ((type == 5) != (l.seller == s.role)) continue;
        if (type != 5) {
            const app::ItemDef* d = ItemsFeature::definition(l.typeId);
            if (type != 0 && l.cls != type) continue;
            if (job != 0 && l.job != 0 && l.job != job) continue;
            if (band != 0 && l.band != band) continue;
            if (!filter.empty() && (!d || d->mName.find(filter) == std::string::npos)) continue;
        }
        hits.push_back(&l);
        if (hits.size() == kMaxListingsPerAnswer) break;  // one answer stays a small frame
    }
    const long long now = nowSeconds();
    ByteArray b = reply(msg::cResGetConsignableItems);
    for (int v : {type, job, band, int(hits.size())}) b.writeInt(v);
    int index = 0;
    for (const Listing* l : hits) {
        const int left = int(std::clamp<long long>(l->expires - now, -86400, 1 << 30));
        for (int v : {l->seed, index++, l->price, left, l->typeId, 10, 10, l->flags}) b.writeInt(v);
        b.writeShort(0);
        b.writeInt(l->level);
        b.writeInt(l->number);
        for (int i = 0; i < 13; ++i) b.writeShort(0);
        for (int v : {0, 0, l->zlevel, 0}) b.writeInt(v);
    }
    return {b};
}

// A purchase (codes: 0, -1 gone, 1 no free bag cell, 2 diamonds short) or a take-back.
Answers SocialFeature::buyOrTakeBack(Session& s, uint16_t id, ByteArray& in) {
    int seed = in.readInt();
    if (in.isShort()) return {};
    auto it = std::find_if(mListings.begin(), mListings.end(), [&](const Listing& l) { return l.seed == seed; });
    const bool buying = id == msg::cReqBuyConsignableItem;
    const bool found = it != mListings.end() && (buying ? it->seller != s.role : it->seller == s.role);
    ItemsFeature::RoleItems* r = mItems ? mItems->roleItems(s.role) : nullptr;
    int code = found ? 0 : -1;
    int cell = -1;
    if (found && r) {
        cell = freeCell(*r);
        if (cell < 0) code = 1;
        else if (buying && r->vcoin < it->price) code = 2;
    }
    Answers extra;
    if (code == 0) {
        if (buying) {
            RoleState& seller = stateOf(it->seller);
            seller.income = std::min(seller.income + it->price, 1000000000);
        }
        if (r) {
            if (buying) r->vcoin -= it->price;
            app::NetItem n;
            n.position = cell;
            n.mTypeID = it->typeId;
            n.mNumber = it->number;
            n.mLevel = it->level;
            n.mZLevel = it->zlevel;
            n.mDuraMax = n.mDuration = 10;
            r->items[cell] = n;
            extra.push_back(ItemsFeature::changeMessage(*r, cell));
            if (buying) extra.push_back(moneyOf(*r));
        }
        mListings.erase(it);
    }
    ByteArray b = result(buying ? msg::cResBuyConsignableItem : msg::cResTakeBackConsignableItem, code);
    b.writeInt(seed);
    Answers out{b};
    for (ByteArray& m : extra) out.push_back(std::move(m));
    return out;
}

// ---- Guilds ----

Answers SocialFeature::guildRequest(Session& s, uint16_t id, ByteArray& in) {
    auto find = [&](const std::string& name) -> Guild* {
        for (Guild& g : mGuilds)
            if (g.name == name) return &g;
        return nullptr;
    };
    auto ownInfo = [&]() {
        ByteArray b = reply(msg::cNotifyGuildInfo);
        const Guild* own = nullptr;
        for (const Guild& g : mGuilds)
            if (g.members.count(s.role)) own = &g;
        b.writeString(own ? own->name : "");
        b.writeInt(own ? (own->titles.count(s.role) ? own->titles.at(s.role) : int(kMember)) : 0);
        b.writeString(own ? own->id : "");
        return b;
    };
    if (id == msg::cReqListGuild) {
        Answers out{reply(msg::cNotifyListGuildBegin)};
        for (const Guild& g : mGuilds) {
            ByteArray b = reply(msg::cNotifyListGuildItem);
            b.writeString(g.name);
            b.writeString(g.id);
            b.writeInt(int(g.members.size()));
            b.writeString(g.desp);
            b.writeInt(30);
            b.writeInt(g.applicants.count(s.role) ? 1 : 0);
            b.writeString(g.leader);
            for (int v : {g.level, g.exp, g.warStart > 0 ? 1 : 0, g.warStart}) b.writeInt(v);
            out.push_back(std::move(b));
        }
        out.push_back(reply(msg::cNotifyListGuildEnd));
        return out;
    }
    if (id == msg::cReqListGuildDepot) {
        ByteArray b = reply(msg::cResListGuildDepot);
        b.writeInt(1);
        for (int v : {0, 1001, 0, 0, 50, 0}) b.writeInt(v);
        return {b};
    }
    if (id == msg::cReqGuildRedPacketLog) {
        ByteArray b = reply(msg::cResGuildRedPacketLog);
        b.writeInt(1);
        b.writeString("龙王");
        for (int v : {1, 100, 10}) b.writeInt(v);
        return {b};
    }
    if (id == msg::cReqGuildItemLog) {
        ByteArray b = reply(msg::cResGuildItemLog);
        b.writeInt(1);
        b.writeString("青龙");
        b.writeString("屠龙刀");
        for (int v : {1, 1700000000}) b.writeInt(v);
        return {b};
    }
    std::string name = in.readString();
    if (in.isShort()) return {};
    Guild* g = find(name);
    if (id == msg::cReqGetGuildInfo) {
        if (!g) return {};
        ByteArray b = reply(msg::cResGetGuildInfo);
        b.writeString(g->name);
        b.writeInt(int(g->members.size()));
        b.writeString(g->desp);
        b.writeString(g->notice);
        b.writeString(g->leader);
        b.writeInt(g->level);
        b.writeInt(g->exp);
        b.writeString(g->id);
        return {b};
    }
    if (id == msg::cReqListGuildMember) {
        int type = in.readInt();
        ByteArray b = reply(msg::cResListGuildMember);
        b.writeString(name);
        b.writeInt(type);
        const std::set<std::string> none;
        const std::set<std::string>& list = !g ? none : type == 100 ? g->applicants : g->members;
        b.writeInt(int(list.size()));
        for (const std::string& m : list) {
            b.writeString(m);
            const int title = !g ? 0 : g->titles.count(m) ? g->titles.at(m) : type == 100 ? int(kApplicant) : int(kMember);
            // A bot shows its row of the bots' table; a player what its scenario said.
            const Bot* bot = findBot(m);
            const Person p = bot ? Person{bot->job, bot->gender, bot->level} : mPeople.count(m) ? mPeople.at(m) : Person{};
            for (int v : {title, online(m) ? 1 : 0, p.gender, p.job, p.level}) b.writeShort(v);
            for (int v : {bot ? bot->power / 100 : 10, bot ? bot->guildpt : 0, 1700000000}) b.writeInt(v);
        }
        return {b};
    }
    bool inAGuild = std::any_of(mGuilds.begin(), mGuilds.end(), [&](const Guild& x) { return x.members.count(s.role); });
    if (id == msg::cReqCreateGuild) {
        if (g || inAGuild || mGuilds.size() >= kMaxGuilds || name.empty() || name.size() > 36) return {notice("无法创建帮会")};
        mGuilds.push_back({name, "g" + std::to_string(mGuilds.size() + 1), "", "", s.role, {s.role}, {}, 1, 0, {{s.role, kLeader}}, 0});
        return {ownInfo()};
    }
    if (id == msg::cReqJoinGuild) {
        if (!g || inAGuild || g->applicants.size() >= kMaxGuildMembers) return {};
        g->applicants.insert(s.role);
        return {notice("已申请加入[" + name + "]")};
    }
    if (id == msg::cReqLeaveGuild) {
        if (!g) return {};
        g->applicants.erase(s.role);
        g->titles.erase(s.role);
        if (g->members.erase(s.role) && g->leader == s.role && !g->members.empty()) {
            g->leader = *g->members.begin();
            g->titles[g->leader] = kLeader;
        }
        return {ownInfo()};
    }
    if (id == msg::cReqSetGuildInfo) {
        std::string key = in.readString();
        std::string text = in.readString();
        if (in.isShort() || !g || g->leader != s.role) return {};
        (key == "desp" ? g->desp : g->notice) = text.substr(0, 300);
        return {};
    }
    return {};
}

// ---- Other players ----

Answers SocialFeature::othersRequest(Session& s, uint16_t id, ByteArray& in) {
    if (id == msg::cReqInfoPlayer) {
        std::string name = in.readString();
        if (in.isShort() || !mRoles.count(name)) return {};
        ByteArray b = reply(msg::cResInfoPlayer);
        b.writeInt(entityIdOf(name));
        b.writeString(name);
        b.writeString("");
        b.writeString("");
        for (int v : {100, 200, 1000, 1, 0, 305, 1}) b.writeInt(v);
        return {b};
    }
    int type = in.readInt();
    int page = in.readInt();
    if (in.isShort()) return {};
    ByteArray b = reply(msg::cResGetChartInfo);
    b.writeInt(type);
    b.writeInt(page);
    const std::vector<ChartRow> rows = chart(type, s.role);
    b.writeInt(int(rows.size()));
    for (const ChartRow& r : rows) {
        b.writeString(r.name);
        b.writeInt(r.param);
        b.writeString(r.guild);
        b.writeString("");
        b.writeInt(r.job);
        b.writeInt(r.level);
        b.writeByte(online(r.name) ? 1 : 0);
        b.writeInt(0);
        b.writeInt(r.gender);
    }
    return {b};
}

// One chart for every type: the bots, the other roles and filler rows by the type's
// figure (level; fight power in display units; stars), the requester at kChartOwnRow.
std::vector<SocialFeature::ChartRow> SocialFeature::chart(int type, const std::string& self) {
    auto figure = [type](int level, int power) {
        if (type == 109) return power / 10008;
        if (type == 112) return level / 2;
        return level;
    };
    std::vector<ChartRow> rows;
    for (const Bot& bot : bots())
        rows.push_back({bot.name, bot.guild, bot.job, bot.gender, bot.level, figure(bot.level, bot.power)});
    for (const auto& [name, st] : mRoles) {
        if (name == self || findBot(name) || rows.size() >= size_t(kChartRows)) continue;
        const Person p = mPeople.count(name) ? mPeople.at(name) : Person{};
        rows.push_back({name, "", p.job, p.gender, p.level, figure(p.level, p.level * 1000)});
    }
    for (int i = 1; rows.size() + 1 < size_t(kChartRows); ++i) {
        const int level = 75 - i;
        rows.push_back({"侠客" + std::to_string(i), i % 3 ? kGuildFengwu : "", 100 + i % 3, 200 + i % 2, level,
                        figure(level, level * 900)});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const ChartRow& a, const ChartRow& b) { return a.param > b.param; });
    const Person me = mPeople.count(self) ? mPeople.at(self) : Person{};
    ChartRow own{self, "", me.job, me.gender, me.level, 0};
    const size_t at = std::min(rows.size(), size_t(kChartOwnRow - 1));
    own.param = at < rows.size() ? rows[at].param : 0;
    rows.insert(rows.begin() + long(at), own);
    return rows;
}

}  // namespace devserver
