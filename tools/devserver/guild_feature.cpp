#include "tools/devserver/guild_feature.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/core/log.h"
#include "platform/core/value.h"
#include "platform/native/world_constants.h"
#include "platform/native/world_messages.h"
#include "protocol/message_table.h"
#include "tools/devserver/bots_feature.h"
#include "tools/devserver/role_store.h"
#include "tools/devserver/scenario.h"
#include "tools/devserver/social_feature.h"
#include "tools/devserver/wire.h"

namespace devserver {

namespace msg = plat::msg;
using plat::ByteArray;
using plat::Value;
using plat::ValueMap;
using Guild = SocialFeature::Guild;

namespace {

constexpr char kScript[] = "gui.PanelGuild.onPanelData";
constexpr int kCreateCost = 1000, kCreateLevel = 70, kDonateUnit = 10000, kMaxDonate = 1000000;
constexpr int kParamCreate = 19;

// Member limit by guild level, as the client shows it.
int memberMax(int level) {
    static const int kRows[] = {100, 90, 80, 70, 60, 55, 50};
    return level >= 1 && level <= 7 ? kRows[level - 1] : 0;
}
int needExp(int level) { return 1000 * level * level; }

// The role's money as the character feature starts it.
struct Purse {
    double gold = 10000, goldBind = 500;
    int vcoin = 100, vcoinBind = 20;
    int level = 1;
    bool param = false;  // server parameter 19 above 0
    bool warOnEnter = false;  // a scenario's leader finds its guild at war with the others
};

class GuildFeature : public Feature {
public:
    explicit GuildFeature(SocialFeature* social) : mSocial(social) {}
    const char* name() const override { return "guild"; }

    void setWorld(GameWorld* world) override { mWorld = world; }

    void useScenario(const Scenario& s) override {
        Purse& p = mPurses.of(s.role.name);
        p = Purse{};
        p.level = s.role.level;
        p.param = s.vip > 0;
        p.warOnEnter = s.title == kLeader;
        for (const auto& [kind, amount] : s.money) {
            if (kind == kGold) p.gold = double(amount);
            if (kind == kGoldBind) p.goldBind = double(amount);
            if (kind == kDiamonds) p.vcoin = int(std::clamp<long long>(amount, 0, 1 << 30));
            if (kind == kDiamondsBind) p.vcoinBind = int(std::clamp<long long>(amount, 0, 1 << 30));
        }
    }

    void onEnterGame(Session& s, Answers& out) override {
        Purse& p = purse(s);
        if (p.warOnEnter && mSocial) {
            p.warOnEnter = false;
            startWar(mSocial->guildOf(s.role), "");
        }
        if (!p.param) return;
        ByteArray b = reply(msg::cNotifyParamData);
        b.writeInt(int(roleGhostId(s)));
        b.writeInt(kParamCreate);
        b.writeString("1");
        out.push_back(std::move(b));
    }

    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        RequestFn script = out.count(msg::cReqPushLuaTable) ? out[msg::cReqPushLuaTable] : RequestFn();
        out[msg::cReqPushLuaTable] = [this, script](Session& s, ByteArray& in) {
            ByteArray copy = in;
            if (auto own = onScript(s, in)) return *own;
            return script ? script(s, copy) : Answers{};
        };
        out[msg::cReqCreateGuild] = [this](Session& s, ByteArray& in) { return create(s, in); };
        // Leaving is the social feature's; the avatar's guild attributes go first.
        RequestFn leave = out.count(msg::cReqLeaveGuild) ? out[msg::cReqLeaveGuild] : RequestFn();
        out[msg::cReqLeaveGuild] = [this, leave](Session& s, ByteArray& in) {
            Answers a = leave ? leave(s, in) : Answers{};
            if (!mSocial || mSocial->guildOf(s.role)) return a;
            a.insert(a.begin(), ownAttrs(s, "", 0));
            return a;
        };
    }

private:
    Purse& purse(const Session& s) {
        Purse& p = mPurses.of(s.role);
        if (mWorld)
            if (auto v = mWorld->vitalsOf(s)) p.level = v->level;
        return p;
    }
    static int titleOf(const Guild& g, const std::string& role) {
        auto it = g.titles.find(role);
        return it == g.titles.end() ? int(kMember) : it->second;
    }
    static ByteArray push(ValueMap body) { return scriptPushBody("PanelGuild", Value(std::move(body))); }
    static ByteArray ownAttrs(const Session& s, const std::string& guild, int title) {
        return plat::wmsg::write(plat::wmsg::GhostAttr{
            roleGhostId(s), {{plat::world::net_guild_name, Value(guild)}, {plat::world::net_guild_title, Value(title)}}});
    }
    // The own guild as it stands now: the attributes, then the notice.
    void ownChange(const Session& s, Answers& out) {
        const Guild* g = mSocial ? mSocial->guildOf(s.role) : nullptr;
        const int title = g ? titleOf(*g, s.role) : 0;
        out.push_back(ownAttrs(s, g ? g->name : "", title));
        ByteArray b = reply(msg::cNotifyGuildInfo);
        b.writeString(g ? g->name : "");
        b.writeInt(title);
        b.writeString(g ? g->id : "");
        out.push_back(std::move(b));
    }
    ByteArray money(const Purse& p) const {
        ByteArray b = reply(msg::cNotifyGameMoneyChange);
        b.writeDouble(p.gold);
        b.writeDouble(p.goldBind);
        b.writeInt(p.vcoin);
        b.writeInt(p.vcoinBind);
        b.writeDouble(0);
        b.writeInt(0);
        b.writeDouble(0);
        b.writeInt(0);
        return b;
    }
    ByteArray assets(const Guild& g) const {
        return push({{"cmd", "guildAssets"}, {"guildLevel", g.level}, {"guildExp", g.exp}, {"needExp", needExp(g.level)},
                     {"memberNum", int(g.members.size())}, {"memberMax", memberMax(g.level)}});
    }

    std::optional<Answers> onScript(Session& s, ByteArray& in) {
        const std::string path = in.readString();
        const std::string text = in.readString();
        if (in.isShort() || path != kScript || !mSocial) return std::nullopt;
        auto body = Value::fromJson(text);
        if (!body || !body->isMap()) return std::nullopt;
        const std::string action = (*body)["actionid"].toString();
        Guild* g = mSocial->guildOf(s.role);
        Answers out;
        if (action == "checkRedPacket") {
            out.push_back(push({{"cmd", "redPacket"}, {"showRedPoint", g != nullptr && g->level >= 2}}));
        } else if (action == "guildAssets") {
            if (g) out.push_back(assets(*g));
        } else if (action == "guildDonate") {
            donate(s, g, (*body)["param"], out);
        } else if (action == "dismissGuild") {
            dismiss(s, g, out);
        } else if (action == "demiseAdmin" || action == "appointVice" || action == "appointAdv" ||
                   action == "dismissPost" || action == "kickOut") {
            manage(s, g, action, (*body)["memberName"].toString(), out);
        } else if (action == "guildWar" || action == "guildWarAll") {
            declare(s, g, action == "guildWar" ? (*body)["guildId"].toString() : std::string(), out);
        } else {
            return std::nullopt;
        }
        return out;
    }

    void donate(Session& s, Guild* g, const Value& param, Answers& out) {
        const double units = param.isNumber() ? std::floor(param.asNumber()) : 0;
        Purse& p = purse(s);
        if (!g || !(units >= 1) || units > kMaxDonate) return out.push_back(notice("捐献数量不正确"));
        if (p.gold < units * kDonateUnit) return out.push_back(notice("金币不足"));
        p.gold -= units * kDonateUnit;
        g->exp += int(units);
        while (g->level < 7 && g->exp >= needExp(g->level)) g->exp -= needExp(g->level++);
        out.push_back(money(p));
        out.push_back(notice("捐献成功，帮会财富+" + std::to_string(int(units))));
        out.push_back(assets(*g));
    }

    void dismiss(Session& s, Guild* g, Answers& out) {
        if (!g || g->leader != s.role) return out.push_back(notice("只有帮主才能解散帮会"));
        auto& all = mSocial->guilds();
        const std::string name = g->name;
        all.erase(std::remove_if(all.begin(), all.end(), [&](const Guild& x) { return x.name == name; }), all.end());
        out.push_back(notice("帮会[" + name + "]已解散"));
        ownChange(s, out);
    }

    // The title rules: the leader hands over and appoints vice-leaders; vice-leaders and
    // the leader appoint elders, remove posts and expel, each only below their own title.
    void manage(Session& s, Guild* g, const std::string& action, const std::string& member, Answers& out) {
        if (!g || member == s.role || !g->members.count(member)) return out.push_back(notice("该玩家不是本帮成员"));
        const int own = titleOf(*g, s.role), theirs = titleOf(*g, member);
        const bool leader = own == kLeader, officer = own >= kDeputy && theirs < own;
        bool allowed = false;
        if (action == "demiseAdmin" && leader) {
            g->titles[s.role] = kDeputy;
            g->titles[member] = kLeader;
            g->leader = member;
            allowed = true;
        } else if (action == "appointVice" && leader && theirs != kDeputy) {
            g->titles[member] = kDeputy, allowed = true;
        } else if (action == "appointAdv" && officer && theirs != kElder) {
            g->titles[member] = kElder, allowed = true;
        } else if (action == "dismissPost" && officer && theirs > kMember) {
            g->titles[member] = kMember, allowed = true;
        } else if (action == "kickOut" && officer) {
            g->members.erase(member);
            g->titles.erase(member);
            allowed = true;
        }
        if (!allowed) return out.push_back(notice("权限不足，无法操作"));
        out.push_back(reply(msg::cNotifyGuildMemberChange));
        if (action == "demiseAdmin") ownChange(s, out);
    }

    void declare(Session& s, Guild* g, const std::string& targetId, Answers& out) {
        if (!g || titleOf(*g, s.role) < kDeputy) return out.push_back(notice("副帮主以上才能宣战"));
        if (!startWar(g, targetId)) return out.push_back(notice("没有可以宣战的帮会"));
        out.push_back(notice("宣战成功"));
        out.push_back(reply(msg::cNotifyGuildWar));
    }

    // Both sides' windows start now; false when no other guild matched.
    bool startWar(Guild* g, const std::string& targetId) {
        if (!g) return false;
        const int now = int(std::time(nullptr));
        bool any = false;
        for (Guild& other : mSocial->guilds()) {
            if (other.name == g->name || (!targetId.empty() && other.id != targetId)) continue;
            other.warStart = now;
            any = true;
        }
        if (any) g->warStart = now;
        return any;
    }

    Answers create(Session& s, ByteArray& in) {
        const std::string name = in.readString();
        in.readInt();
        if (in.isShort() || !mSocial) return {};
        Purse& p = purse(s);
        if (mSocial->guildOf(s.role)) return {notice("当前已加入帮会，不能创建新帮会！")};
        if (p.vcoinBind < kCreateCost) return {notice("创建帮会需要1000元宝！")};
        if (p.level < kCreateLevel) return {notice("创建帮会需要70级！")};
        auto& all = mSocial->guilds();
        if (name.empty() || name.size() > 36 || mSocial->guildNamed(name) || all.size() >= SocialFeature::kMaxGuilds)
            return {notice("无法创建帮会")};
        all.push_back({name, "g" + std::to_string(all.size() + 1), "", "", "", {}, {}, 1, 0, {}, 0});
        mSocial->join(all.back(), s.role, kLeader);
        p.vcoinBind -= kCreateCost;
        Answers out{money(p), push({{"cmd", "createGuild"}})};
        ownChange(s, out);
        plat::log::debug("devserver guild: " + s.role + " founds " + name);
        return out;
    }

    SocialFeature* mSocial;
    GameWorld* mWorld = nullptr;
    RoleStore<Purse> mPurses;
};

}  // namespace

std::unique_ptr<Feature> makeGuildFeature(const std::vector<std::unique_ptr<Feature>>& before) {
    SocialFeature* social = nullptr;
    for (const auto& f : before)
        if (auto* s = dynamic_cast<SocialFeature*>(f.get())) social = s;
    return std::make_unique<GuildFeature>(social);
}

}  // namespace devserver
