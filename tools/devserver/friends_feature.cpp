/*
 * Answers the friend and team panel requests that come over the script channel, and stages
 * relations, teams and requests when certain scenario roles enter. Entering records the role's job
 * and level, which later searches and recommendations read, while relations and teams themselves
 * live in the social feature. Script requests run through one dispatcher that either answers or
 * passes the request on. Output for the requesting role goes into its answers, and output for
 * other roles, or from the timer, goes through the postbox. Without a social feature only the
 * recording of roles remains.
 */
#include "tools/devserver/friends_feature.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "platform/core/system_util.h"
#include "platform/core/value.h"
#include "protocol/message_table.h"
#include "tools/devserver/bots_feature.h"
#include "tools/devserver/social_feature.h"
#include "tools/devserver/wire.h"

namespace devserver {

namespace msg = plat::msg;
using plat::ByteArray;
using plat::Value;
using plat::ValueMap;

namespace {

// The count is cast to an unsigned size, so n must not be negative.
std::string utf8Chars(const std::string& text, int n) {
    return std::string(plat::SystemUtil::utf8Prefix(text, size_t(n)));
}

constexpr const char kFriendScript[] = "gui.PanelFriend.onPanelData";
constexpr const char kGroupScript[] = "gui.PanelGroup.handlePanelData";
constexpr const char kTown[] = "v001";
constexpr const char kInviter[] = "白虎";      // the bots' team leader
constexpr const char kApplicant[] = "行商";    // applies to the inbox role's team
constexpr const char kFriendAsker[] = "龙王";  // asks the inbox role for friendship
constexpr const char kTeamMate[] = "青龙";     // in the team role's own team
constexpr size_t kMaxRoles = 256;

// An id outside this table gives an empty name, which the tracking answer then carries as its map.
const char* mapName(const std::string& id) {
    if (id == "v001") return "比奇城";
    if (id == "v002") return "比奇郊外";
    return "";
}

bool friendsRole(const std::string& role) {
    for (const char* r : {kFriendsRole, kEnemiesRole, kTeamRole, kInboxRole})
        if (isScenarioRole(role, r)) return true;
    return false;
}

Value record(const std::string& name, int level, int job, int gender) {
    return Value(ValueMap{{"name", name}, {"level", level}, {"job", job}, {"gender", gender}});
}

ByteArray friendReply(ValueMap body) { return scriptPushBody("PanelFriend", Value(std::move(body))); }

class FriendsFeature : public Feature {
public:
    explicit FriendsFeature(SocialFeature* social) : mSocial(social) {}
    const char* name() const override { return "friends"; }
    void setWorld(GameWorld* world) override { mWorld = world; }

    // The handler holds a pointer to this feature, so the feature must outlive the request map.
    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        chainScriptRequest(out, [this](Session& s, const std::string& path, const Value& body) {
            return onScript(s, path, body);
        });
    }

    void onEnterGame(Session& s, Answers& out) override {
        // Every role is recorded, not just the scenario ones, because search and recommendation
        // look here. Once the map is full a newcomer is not recorded and cannot be found by name.
        if (mInGame.size() < kMaxRoles) mInGame[s.role] = {s.job, s.level};
        if (!mSocial || !friendsRole(s.role)) return;
        // A bot is related only where no relation stands yet, so one the role already has is kept
        // when it enters again.
        for (const Bot& b : bots())
            if (b.relation != 0 && mSocial->relationOf(s.role, b.name) == 0)
                mSocial->relate(s.role, b.name, b.relation, out);
        // The bot teams must be formed before the loop below, which reads the social feature's
        // list of teams.
        formBotTeams();
        // The team role leads a team of its own with a bot beside it, whichever other
        // team role has the same bot beside it.
        if (isScenarioRole(s.role, kTeamRole)) mSocial->formTeam(s.role, {kTeamMate}, true);
        // The teams that stand in the town, on the arriving role's name plates and lists.
        for (const SocialFeature::Team& t : mSocial->teams())
            for (const std::string& m : t.members) {
                // The break leaves the member loop, so a team marked ownBots is skipped whole for
                // a role that is not in it.
                if (t.ownBots && std::find(t.members.begin(), t.members.end(), s.role) == t.members.end()) break;
                const Bot* bot = findBot(m);
                if (!bot) continue;
                // Only bots are announced here, since the message starts with an entity id taken
                // from the bot. The client reads the fields in this order: entity, team id, team
                // name, leader.
                ByteArray b = reply(msg::cNotifyGroupInfo);
                b.writeInt(int(botEntityId(*bot)));
                b.writeInt(t.id);
                b.writeString(t.leader + "的队伍");
                b.writeString(t.leader);
                out.push_back(std::move(b));
            }
        // No clock is at hand here, so 0 marks the entry and the next tick sets its time.
        if (isScenarioRole(s.role, kInboxRole)) mInbox[s.role] = 0;
    }
    // Leaving before the delay is over cancels the waiting requests. The revenge text is kept for
    // the role's next visit.
    void onLeave(Session& s) override {
        mInGame.erase(s.role);
        mInbox.erase(s.role);
    }

    void tick(double nowMs) override {
        for (auto it = mInbox.begin(); it != mInbox.end();) {
            // If the first tick after entering comes at 10000 ms, the entry is due at 11500, and
            // the first tick at or past that sends it.
            if (it->second == 0) it->second = nowMs + kInboxDelayMs;
            if (nowMs < it->second) {
                ++it;
                continue;
            }
            sendInbox(it->first);
            // The entry goes once sent, so the requests come once per entry into the game; erase
            // hands back the next iterator, which keeps the loop valid.
            it = mInbox.erase(it);
        }
    }

private:
    // Names keep the order of the bot list, so the first online bot of a team number becomes its
    // leader. A team number with a single online bot forms no team.
    void formBotTeams() {
        std::map<int, std::vector<std::string>> teams;
        for (const Bot& b : bots())
            if (b.team != 0 && b.online) teams[b.team].push_back(b.name);
        for (const auto& [_, names] : teams)
            if (names.size() >= 2) mSocial->formTeam(names.front(), names);
    }

    // The social feature is present here, because an inbox entry is made only after that was
    // checked on entering. The invitation goes out only if the inviter leads a team at this
    // moment.
    void sendInbox(const std::string& role) {
        for (const SocialFeature::Team& t : mSocial->teams())
            if (t.leader == kInviter) {
                ByteArray b = reply(msg::cNotifyInviteGroupToMember);
                b.writeString(t.leader);
                b.writeInt(t.id);
                postbox().post(role, std::move(b));
            }
        ByteArray apply = reply(msg::cNotifyJoinGroupToLeader);
        apply.writeString(kApplicant);
        postbox().post(role, std::move(apply));
        mSocial->applyFriend(kFriendAsker, role);
    }

    // The answers to a friends or team script request; nullopt passes it on.
    std::optional<Answers> onScript(Session& s, const std::string& path, const Value& body) {
        // This check lets every handler below use the social feature without testing it again.
        if ((path != kFriendScript && path != kGroupScript) || !mSocial) return std::nullopt;
        const std::string action = body["actionid"].toString();
        Answers out;
        if (path == kGroupScript) {
            if (action != "dissolveGroup") return std::nullopt;
            dissolve(s, out);
        } else if (action == "searchFriends") {
            const Value& param = body["param"];
            // A missing or empty parameter list searches for the empty name, which is answered as
            // not found.
            search(s, param.isList() && param.size() > 0 ? param[size_t(0)].toString() : "", out);
        } else if (action == "recommendPlayer") {
            recommend(s, out);
        } else if (action == "getRevenge") {
            out.push_back(friendReply({{"cmd", "getRevenge"}, {"str", mRevenge[s.role]}}));
        } else if (action == "revengeChange" && body["str"].isString()) {
            // Nothing is sent back for a change. When the map is full, a role that already has an
            // entry may still replace its text.
            if (mRevenge.size() < kMaxRoles || mRevenge.count(s.role))
                mRevenge[s.role] = utf8Chars(body["str"].asString(), kMaxRevengeChars);
        } else if (action == "enemyTrack") {
            track(s, body["enemyName"].toString(), out);
        } else if (action == "gotoEnemy") {
            go(s, body["enemyName"].toString(), out);
        } else {
            return std::nullopt;
        }
        // An empty list still means the request was handled; only nullopt lets another handler see
        // it.
        return out;
    }

    // Bots are looked up first, so a bot hides a role of the same name, and offline bots are found
    // too. The stored pair is job then level, hence the swapped order in the call.
    std::optional<Value> person(const std::string& name) const {
        if (const Bot* b = findBot(name)) return record(b->name, b->level, b->job, b->gender);
        auto it = mInGame.find(name);
        if (it == mInGame.end()) return std::nullopt;
        return record(name, it->second.second, it->second.first, mSocial->personOf(name).gender);
    }

    void search(Session&, const std::string& name, Answers& out) {
        auto found = name.empty() ? std::nullopt : person(name);
        ValueMap body{{"cmd", "searchFriends"}, {"isFind", found.has_value()}};
        if (found) body["data"] = *found;
        out.push_back(friendReply(std::move(body)));
    }

    // Online bots and roles the requester is not related to, up to six.
    void recommend(Session& s, Answers& out) {
        plat::ValueList rows;
        // Bots are offered before roles, so with four suitable bots online at most two roles fit
        // into the six rows.
        auto offer = [&](const std::string& name) {
            if (int(rows.size()) >= kMaxRecommended || name == s.role || mSocial->relationOf(s.role, name) != 0) return;
            if (auto p = person(name)) rows.push_back(*p);
        };
        for (const Bot& b : bots())
            if (b.online) offer(b.name);
        for (const auto& [role, _] : mInGame) offer(role);
        out.push_back(friendReply({{"cmd", "recommendPlayer"}, {"data", Value(std::move(rows))}}));
    }

    // A bot stands at its listed coordinates in the town, while a role's place is asked from the
    // world, which therefore must be set.
    std::optional<GameWorld::RolePlace> placeOf(const std::string& name) const {
        if (const Bot* b = findBot(name)) {
            if (!b->online) return std::nullopt;
            return GameWorld::RolePlace{kTown, b->x, b->y};
        }
        if (!mInGame.count(name) || !mWorld) return std::nullopt;
        return mWorld->whereIs(name);
    }

    void track(Session&, const std::string& enemy, Answers& out) {
        auto place = placeOf(enemy);
        if (!place) {
            out.push_back(notice("[" + enemy + "]不在线，无法追踪"));
            return;
        }
        const ValueMap where{{"map", mapName(place->map)}, {"x", place->x}, {"y", place->y}};
        out.push_back(scriptPushBody("enemyTrack", Value(where)));
    }

    void go(Session& s, const std::string& enemy, Answers& out) {
        auto place = placeOf(enemy);
        if (!place || !mWorld) {
            out.push_back(notice("[" + enemy + "]已不在原地"));
            return;
        }
        // The four neighbouring cells come before the enemy's own. For an enemy at 100,50 the
        // tries are 101,50, then 99,50, 100,51, 100,49 and last 100,50, ending at the first
        // teleport that succeeds.
        const int steps[][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0, 0}};
        for (const auto& d : steps)
            if (mWorld->teleport(s, place->map, std::pair{place->x + d[0], place->y + d[1]}, out)) return;
    }

    // Every member is told; their clients leave the team themselves, the bots leave here.
    void dissolve(Session& s, Answers& out) {
        const SocialFeature::Team* team = nullptr;
        for (const SocialFeature::Team& t : mSocial->teams())
            if (t.leader == s.role) team = &t;
        // A role that leads no team gets an empty answer, and the request still counts as handled.
        if (!team) return;
        // Members and id are copied because the bots' leaving below may change the team list this
        // pointer looks into.
        const std::vector<std::string> members = team->members;
        const int id = team->id;
        for (const std::string& m : members) {
            if (findBot(m)) continue;
            if (m == s.role) out.push_back(scriptPush("dissolveGroup", "{}"));
            else postbox().post(m, scriptPush("dissolveGroup", "{}"));
        }
        for (const std::string& m : members)
            if (findBot(m)) mSocial->leaveTeam(m, id);
        // Whatever waits in the postbox for the requester goes out with this answer, behind its
        // own dissolve push.
        for (ByteArray& m : postbox().take(s.role)) out.push_back(std::move(m));
    }

    SocialFeature* mSocial = nullptr;
    GameWorld* mWorld = nullptr;
    std::map<std::string, std::pair<int, int>> mInGame;  // role -> job, level
    std::map<std::string, std::string> mRevenge;
    std::map<std::string, double> mInbox;     // inbox role -> when its requests go (0: not yet timed)
};

}  // namespace

// The social feature must already be in the list. It is borrowed, not owned, so it has to outlive
// this feature.
std::unique_ptr<Feature> makeFriendsFeature(const std::vector<std::unique_ptr<Feature>>& before) {
    SocialFeature* social = nullptr;
    for (const auto& f : before)
        if (auto* s = dynamic_cast<SocialFeature*>(f.get())) social = s;
    return std::make_unique<FriendsFeature>(social);
}

}  // namespace devserver
