/*
 * Runs the guild screens on top of guilds that the social feature owns: members, titles, levels
 * and wars are changed there, while depot, contribution, logs and red packets are kept here per
 * guild name and money per role. The guild panel's script push arrives in onScript, which picks a
 * handler by action; depot, log, founding and leaving requests have their own messages. Handlers
 * check first, then change state, then append answers built from the new state. A guild's store is
 * made and filled on first use, which is also when a scenario's starting contribution and packets
 * are paid in.
 */
#include "tools/devserver/guild_feature.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>
#include <set>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/value.h"
#include "platform/native/world_constants.h"
#include "platform/native/world_messages.h"
#include "protocol/message_table.h"
#include "tools/devserver/bots_feature.h"
#include "tools/devserver/items_feature.h"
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
// Founding is paid in bound diamonds. A donation counts in units of 10000 gold, each worth one
// guild exp, and the maximum is in units, not gold.
constexpr int kCreateCost = 1000, kCreateLevel = 70, kDonateUnit = 10000, kMaxDonate = 1000000;
constexpr int kParamCreate = 19;
// The depot and its logs per guild, each capped (the oldest go first).
constexpr size_t kMaxDepot = 200, kMaxLog = 50;
constexpr int kMinDonateNeed = 70, kPacketSeconds = 24 * 3600;
constexpr int kMinPackets = 10, kMaxPackets = 50, kMinPacketVcoin = 1000;

// `pos` is a running number, not an index: removing an entry does not renumber the rest.
// depotAnswer sends the fields in this order.
struct DepotEntry {
    int pos, type, level, zlevel, price, job;
};
// `op` is 0 for an item given, 1 for one taken out, 2 for one destroyed; `time` is in epoch
// seconds.
struct ItemLogLine {
    std::string name, item;
    int op, time;
};
// With `op` 0 a batch was sent, and `vcoin` is its total and `num` its packets; with 1 a role took
// one packet, and `vcoin` is that share.
struct PacketLine {
    std::string sender;
    int op, vcoin, num;
};
// One guild's depot, contributions and red packets.
struct GuildStore {
    std::vector<DepotEntry> depot;
    int nextPos = 1;
    // Points by role name: donating items adds them, taking items from the depot spends them.
    std::map<std::string, long long> contribution;
    std::vector<ItemLogLine> itemLog;
    std::vector<PacketLine> packetLog;
    // One batch at a time: sending a new one replaces this list.
    std::vector<int> packets;  // the diamonds of each packet left
    long long packetsEnd = 0;  // epoch seconds the packets stay valid to
    // Roles that have had a packet of the present batch; emptied with each new batch.
    std::set<std::string> grabbed;
};

// Adds at the back and then drops from the front, so the newest lines survive. The item is taken
// by value because callers may go on using theirs.
template <class T>
void capped(std::vector<T>& v, T item, size_t cap) {
    v.push_back(std::move(item));
    if (v.size() > cap) v.erase(v.begin(), v.begin() + std::ptrdiff_t(v.size() - cap));
}

// Member limit by guild level, as the client shows it.
int memberMax(int level) {
    static const int kRows[] = {100, 90, 80, 70, 60, 55, 50};
    return level >= 1 && level <= 7 ? kRows[level - 1] : 0;
}
// Exp needed to leave a level: 1000 at level 1, 4000 at level 2, 36000 at level 6.
int needExp(int level) { return 1000 * level * level; }

// The role's money as the character feature starts it.
struct Purse {
    double gold = 10000, goldBind = 500;
    int vcoin = 100, vcoinBind = 20;
    // A cached value; purse() refreshes it from the world whenever the world knows the role.
    int level = 1;
    bool param = false;  // server parameter 19 above 0
    bool warOnEnter = false;  // a scenario's leader finds its guild at war with the others
    // Here 0 is a real start that overwrites the book, so "none" has to be negative.
    long long contribution = -1;  // a scenario's start in the guild's book; -1 none
    bool packetWaiting = false;   // a scenario's guild starts with a batch of packets open
};

class GuildFeature : public Feature {
public:
    GuildFeature(SocialFeature* social, ItemsFeature* items) : mSocial(social), mItems(items) {}
    const char* name() const override { return "guild"; }

    void setWorld(GameWorld* world) override { mWorld = world; }

    void useScenario(const Scenario& s) override {
        Purse& p = mPurses.of(s.role.name);
        // Starts from a fresh purse, so nothing of an earlier scenario for the same role is left.
        // The tests below rely on titles being ordered by rank.
        p = Purse{};
        p.level = s.role.level;
        p.param = s.vip > 0;
        p.warOnEnter = s.title == kLeader;
        p.contribution = s.title >= kDeputy ? 500 : 0;
        p.packetWaiting = s.title > 0;
        for (const auto& [kind, amount] : s.money) {
            if (kind == kGold) p.gold = double(amount);
            if (kind == kGoldBind) p.goldBind = double(amount);
            // Clamped while still a long long, so that the conversion to int cannot overflow; the
            // top is 1073741824.
            if (kind == kDiamonds) p.vcoin = int(std::clamp<long long>(amount, 0, 1 << 30));
            if (kind == kDiamondsBind) p.vcoinBind = int(std::clamp<long long>(amount, 0, 1 << 30));
        }
    }

    // The war flag is cleared before use, so a leader who enters again does not restart the war.
    // The empty target stands for every other guild.
    void onEnterGame(Session& s, Answers& out) override {
        Purse& p = purse(s);
        if (p.warOnEnter && mSocial) {
            p.warOnEnter = false;
            startWar(mSocial->guildOf(s.role), "");
            // ...and two players waiting for an answer to their applications.
            if (Guild* g = mSocial->guildOf(s.role); g && g->applicants.empty()) g->applicants = {"云游客", "小白龙"};
        }
        if (!p.param) return;
        ByteArray b = reply(msg::cNotifyParamData);
        b.writeInt(int(roleGhostId(s)));
        b.writeInt(kParamCreate);
        b.writeString("1");
        out.push_back(std::move(b));
    }

    // The script and leave handlers wrap what was there before; founding, the depot list and the
    // two logs replace it. A role without a guild gets no answer to the last three.
    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        RequestFn script = out.count(msg::cReqPushLuaTable) ? out[msg::cReqPushLuaTable] : RequestFn();
        out[msg::cReqPushLuaTable] = [this, script](Session& s, ByteArray& in) {
            // onScript reads from `in` even when it declines, so the earlier handler needs this
            // unread copy.
            ByteArray copy = in;
            if (auto own = onScript(s, in)) return *own;
            return script ? script(s, copy) : Answers{};
        };
        out[msg::cReqCreateGuild] = [this](Session& s, ByteArray& in) { return create(s, in); };
        out[msg::cReqListGuildDepot] = [this](Session& s, ByteArray&) {
            GuildStore* st = store(s);
            return st ? Answers{depotAnswer(*st)} : Answers{};
        };
        out[msg::cReqGuildItemLog] = [this](Session& s, ByteArray&) {
            GuildStore* st = store(s);
            return st ? Answers{itemLogAnswer(*st)} : Answers{};
        };
        out[msg::cReqGuildRedPacketLog] = [this](Session& s, ByteArray&) {
            GuildStore* st = store(s);
            return st ? Answers{packetLogAnswer(*st)} : Answers{};
        };
        // Leaving is the social feature's; the avatar's guild attributes go first.
        RequestFn leave = out.count(msg::cReqLeaveGuild) ? out[msg::cReqLeaveGuild] : RequestFn();
        out[msg::cReqLeaveGuild] = [this, leave](Session& s, ByteArray& in) {
            Answers a = leave ? leave(s, in) : Answers{};
            // Asked after the earlier handler has run: a role still in a guild has not left, and
            // the answer goes out unchanged.
            if (!mSocial || mSocial->guildOf(s.role)) return a;
            a.insert(a.begin(), ownAttrs(s, "", 0));
            return a;
        };
    }

private:
    // Go through this rather than mPurses, or the level may be out of date when founding is
    // checked.
    Purse& purse(const Session& s) {
        Purse& p = mPurses.of(s.role);
        if (mWorld)
            if (auto v = mWorld->vitalsOf(s)) p.level = v->level;
        return p;
    }
    // A member with no entry in `titles` counts as a plain member.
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
        // Looks the guild up again instead of taking it from the caller, so call it after the
        // change. A role without a guild sends an empty name and title 0.
        const Guild* g = mSocial ? mSocial->guildOf(s.role) : nullptr;
        const int title = g ? titleOf(*g, s.role) : 0;
        out.push_back(ownAttrs(s, g ? g->name : "", title));
        ByteArray b = reply(msg::cNotifyGuildInfo);
        b.writeString(g ? g->name : "");
        b.writeInt(title);
        b.writeString(g ? g->id : "");
        out.push_back(std::move(b));
    }
    // The order and widths are the message's layout; the last four fields are sent as zero.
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

    // No value means the request is not for this feature and goes to the earlier handler. An empty
    // list is different: handled, with nothing to say.
    std::optional<Answers> onScript(Session& s, ByteArray& in) {
        const std::string path = in.readString();
        const std::string text = in.readString();
        if (in.isShort() || path != kScript || !mSocial) return std::nullopt;
        auto body = Value::fromJson(text);
        if (!body || !body->isMap()) return std::nullopt;
        const std::string action = (*body)["actionid"].toString();
        // May be null for a role without a guild; each branch below has to allow for that.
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
        } else if (!depotAction(s, g, action, *body, out)) {
            return std::nullopt;
        }
        return out;
    }

    // The depot, the applications and the red packets.
    bool depotAction(Session& s, Guild* g, const std::string& action, const Value& body, Answers& out) {
        // The store is fetched before the action is looked at, so even an unknown action can
        // create and fill it. A store here implies a guild, which makes `*g` valid wherever `st`
        // has been tested.
        GuildStore* st = g ? store(s) : nullptr;
        const int pos = body["pos"].asInt(), type = body["typeID"].asInt();
        if (action == "myGuildDonate") {
            if (st) out.push_back(contribute(*st, s.role));
        } else if (action == "donateItem") {
            if (st) donateItem(s, *st, pos, type, out);
        } else if (action == "convertItem") {
            if (st) convertItem(s, *st, pos, type, out);
        } else if (action == "destoryItem") {
            // The comma sends the notice and still returns true, "handled"; false would pass the
            // request on.
            if (!st || titleOf(*g, s.role) < kDeputy) return out.push_back(notice("副帮主以上才能摧毁物品")), true;
            auto it = findEntry(*st, pos, type);
            if (it == st->depot.end()) return out.push_back(notice("物品已不在仓库中")), true;
            // Logged before the erase, because the iterator is no longer valid afterwards.
            logItem(*st, s.role, it->type, 2);
            st->depot.erase(it);
            out.push_back(depotAnswer(*st));
        } else if (action == "agreeJoin" || action == "refuseJoin" || action == "agreeAll" || action == "refuseAll") {
            if (g) applications(s, *g, action, body, out);
        } else if (action == "hongbaoInfo") {
            if (st) out.push_back(packetInfo(*st));
        } else if (action == "sendHongbao") {
            if (st) sendPackets(s, *st, body["vcoin"].asInt(), body["num"].asInt(), out);
        } else if (action == "grabHongbao") {
            if (st) grab(s, *st, out);
        } else {
            return false;
        }
        return true;
    }

    // Null without a guild. The pointer stays good while other guilds' stores are added, since map
    // elements do not move.
    GuildStore* store(const Session& s) {
        Guild* g = mSocial ? mSocial->guildOf(s.role) : nullptr;
        if (!g) return nullptr;
        auto [it, fresh] = mStores.try_emplace(g->name);
        GuildStore& st = it->second;
        if (fresh) seedDepot(st);
        Purse& p = purse(s);
        // The exchange leaves -1 behind, so the scenario's start is written once and later gains
        // are not reset.
        if (p.contribution >= 0) st.contribution[s.role] = std::exchange(p.contribution, -1);
        // A scenario's guild starts with one batch open, made by the first of its roles to ask.
        if (std::exchange(p.packetWaiting, false) && st.packetLog.empty()) {
            // Ten shares adding up to 3000, as the first log line below says. The end is set 90
            // seconds short of a day, leaving 86310.
            st.packets = {300, 200, 500, 100, 400, 150, 250, 350, 450, 300};
            st.packetsEnd = std::time(nullptr) + kPacketSeconds - 90;
            capped(st.packetLog, {"龙王", 0, 3000, 10}, kMaxLog);
            capped(st.packetLog, {"青龙", 1, 260, 1}, kMaxLog);
        }
        return &st;
    }
    // Pieces of the guild gear for every job and gender, at prices 100 to 600.
    static void seedDepot(GuildStore& st) {
        for (int type : guildGearTypes()) {
            const app::ItemDef* d = ItemsFeature::definition(type);
            // Gear without a contribution value is left out, as donateItem would refuse it too.
            if (!d || d->mEquipContribute <= 0) continue;
            // The price follows the remainder of the type number by 6: remainder 0 costs 100,
            // remainder 5 costs 600.
            st.depot.push_back({st.nextPos++, type, 0, 0, 100 * (1 + (type % 6)), d->mJob});
        }
        const int now = int(std::time(nullptr));
        st.itemLog = {{"青龙", "圣战头盔", 0, now - 86400}, {"白虎", "裁决之杖", 1, now - 3600}};
    }
    ByteArray contribute(GuildStore& st, const std::string& role) {
        // The lookup adds a zero entry for a role not yet in the book, so a newcomer is told 0.
        return push({{"cmd", "contribute"}, {"contribute", double(st.contribution[role])}});
    }
    static ByteArray depotAnswer(const GuildStore& st) {
        ByteArray b = reply(msg::cResListGuildDepot);
        b.writeInt(int(st.depot.size()));
        for (const DepotEntry& e : st.depot)
            for (int v : {e.pos, e.type, e.level, e.zlevel, e.price, e.job}) b.writeInt(v);
        return b;
    }
    static ByteArray itemLogAnswer(const GuildStore& st) {
        ByteArray b = reply(msg::cResGuildItemLog);
        b.writeInt(int(st.itemLog.size()));
        for (const ItemLogLine& l : st.itemLog) {
            b.writeString(l.name);
            b.writeString(l.item);
            b.writeInt(l.op);
            b.writeInt(l.time);
        }
        return b;
    }
    // Used for the whole log and for the notice of a single new line, which keeps the two layouts
    // the same.
    static void writePacket(ByteArray& b, const PacketLine& l) {
        b.writeString(l.sender);
        for (int v : {l.op, l.vcoin, l.num}) b.writeInt(v);
    }
    static ByteArray packetLogAnswer(const GuildStore& st) {
        ByteArray b = reply(msg::cResGuildRedPacketLog);
        b.writeInt(int(st.packetLog.size()));
        for (const PacketLine& l : st.packetLog) writePacket(b, l);
        return b;
    }
    // Both must match: the number finds the entry, and the type confirms that the client means the
    // same item.
    static std::vector<DepotEntry>::iterator findEntry(GuildStore& st, int pos, int type) {
        return std::find_if(st.depot.begin(), st.depot.end(),
                            [&](const DepotEntry& e) { return e.pos == pos && e.type == type; });
    }
    static void logItem(GuildStore& st, const std::string& role, int type, int op) {
        const app::ItemDef* d = ItemsFeature::definition(type);
        capped(st.itemLog, {role, d ? d->mName : "物品", op, int(std::time(nullptr))}, kMaxLog);
    }

    // Checks run from the cell to the item itself, and nothing is changed until they have passed.
    // The position must lie in the bag, so worn items cannot be given.
    void donateItem(Session& s, GuildStore& st, int pos, int type, Answers& out) {
        ItemsFeature::RoleItems* r = mItems ? mItems->roleItems(s.role) : nullptr;
        auto it = r && pos >= 0 && pos < ItemsFeature::kBagCells ? r->items.find(pos) : decltype(r->items.end()){};
        if (!r || it == r->items.end() || it->second.mTypeID != type) return out.push_back(notice("物品不存在"));
        const app::ItemDef* d = ItemsFeature::definition(type);
        if (it->second.mItemFlags & 0x1) return out.push_back(notice("绑定物品不能捐献"));
        if (!d || d->SubType != 1 || d->mNeedParam < kMinDonateNeed || d->mEquipContribute <= 0)
            return out.push_back(notice("该物品不能捐献"));
        // Kept as a copy because the erase ends the iterator, while the depot entry still needs
        // both levels.
        const app::NetItem given = it->second;
        r->items.erase(it);
        out.push_back(ItemsFeature::changeMessage(*r, pos));
        st.contribution[s.role] += d->mEquipContribute;
        if (st.depot.size() < kMaxDepot)
            st.depot.push_back({st.nextPos++, type, given.mLevel, given.mZLevel, d->mEquipContribute * 2, d->mJob});
        logItem(st, s.role, type, 0);
        out.push_back(contribute(st, s.role));
        out.push_back(depotAnswer(st));
    }

    // The entry, the points and a free bag cell are checked before anything changes, so a refusal
    // costs nothing.
    void convertItem(Session& s, GuildStore& st, int pos, int type, Answers& out) {
        auto it = findEntry(st, pos, type);
        if (it == st.depot.end()) return out.push_back(notice("物品已不在仓库中"));
        long long& own = st.contribution[s.role];
        if (it->price > own) return out.push_back(notice("贡献值不足"));
        ItemsFeature::RoleItems* r = mItems ? mItems->roleItems(s.role) : nullptr;
        int cell = 0;
        while (r && cell < ItemsFeature::kBagCells && r->items.count(cell)) ++cell;
        // Without an items store the loop does not run, and the role gets the same notice as for a
        // full bag.
        if (!r || cell == ItemsFeature::kBagCells) return out.push_back(notice("背包已满"));
        app::NetItem n;
        n.position = cell;
        n.mTypeID = it->type;
        n.mNumber = 1;
        // The depot keeps just the type and the two levels, so the item comes out at full
        // durability, 100 of 100.
        n.mDuraMax = n.mDuration = 100;
        n.mLevel = it->level;
        n.mZLevel = it->zlevel;
        r->items[cell] = n;
        own -= it->price;
        logItem(st, s.role, it->type, 1);
        // Erased last, since price, type and levels are read through this iterator up to here.
        st.depot.erase(it);
        out.push_back(ItemsFeature::changeMessage(*r, cell));
        out.push_back(push({{"cmd", "converSucceed"}}));
        out.push_back(contribute(st, s.role));
        out.push_back(depotAnswer(st));
    }

    // One applicant or, with an empty or missing list, every one of them.
    void applications(Session& s, Guild& g, const std::string& action, const Value& body, Answers& out) {
        const bool agree = action == "agreeJoin" || action == "agreeAll";
        if (titleOf(g, s.role) < (agree ? int(kElder) : int(kDeputy)) && action.find("All") != std::string::npos)
            return out.push_back(notice("权限不足，无法操作"));
        std::vector<std::string> names;
        if (action == "agreeJoin" || action == "refuseJoin") names.push_back(body["memberName"].toString());
        else if (body["applicants"].isList())
            for (const Value& v : body["applicants"].asList()) names.push_back(v.toString());
        // The names are copied out of the guild's applicants because the loop below erases from
        // that same collection.
        if (names.empty() && action.find("All") != std::string::npos) names.assign(g.applicants.begin(), g.applicants.end());
        for (const std::string& n : names) {
            // A name that is not waiting is skipped, so a list cannot bring in someone who did not
            // apply, and a name listed twice joins once.
            if (!g.applicants.erase(n)) continue;
            if (agree) mSocial->join(g, n, kMember);
        }
        out.push_back(reply(msg::cNotifyGuildMemberChange));
    }

    ByteArray packetInfo(GuildStore& st) {
        const long long now = std::time(nullptr);
        // Expiry is noticed when somebody asks, not by a timer; grab makes the same test for
        // itself.
        if (st.packetsEnd <= now) st.packets.clear();
        return push({{"cmd", "guildHongbao"}, {"numRemain", int(st.packets.size())},
                     {"timeRemain", st.packets.empty() ? 0.0 : double(st.packetsEnd - now)}});
    }

    void sendPackets(Session& s, GuildStore& st, int vcoin, int num, Answers& out) {
        Purse& p = purse(s);
        // These limits also protect the split below: there are at least 10 packets to divide by,
        // and a share is at least 1000 / 50 = 20.
        if (num < kMinPackets || num > kMaxPackets || vcoin < kMinPacketVcoin) return out.push_back(notice("红包数量或金额不正确"));
        if (p.vcoin < vcoin) return out.push_back(notice("钻石不足"));
        p.vcoin -= vcoin;
        // Equal shares, the remainder in the first packet.
        st.packets.assign(size_t(num), vcoin / num);
        // For 1005 diamonds in 10 packets each holds 100 and the first 105, so the sum matches
        // what was paid.
        st.packets[0] += vcoin % num;
        st.packetsEnd = std::time(nullptr) + kPacketSeconds;
        st.grabbed.clear();
        const PacketLine line{s.role, 0, vcoin, num};
        capped(st.packetLog, line, kMaxLog);
        out.push_back(money(p));
        out.push_back(notice("红包发放成功"));
        out.push_back(packetInfo(st));
        ByteArray b = reply(msg::cNotifyGuildRedPacketLog);
        writePacket(b, line);
        out.push_back(std::move(b));
    }

    void grab(Session& s, GuildStore& st, Answers& out) {
        // Stale packets go first, so an expired batch gets the same notice as an empty one.
        if (st.packetsEnd <= std::time(nullptr)) st.packets.clear();
        if (st.packets.empty()) return out.push_back(notice("红包已被抢完"));
        if (st.grabbed.count(s.role)) return out.push_back(notice("你已经抢过红包了"));
        // A share picked by the clock: random enough for a test server, the same per second.
        const size_t i = size_t(std::time(nullptr)) % st.packets.size();
        const int got = st.packets[i];
        st.packets.erase(st.packets.begin() + std::ptrdiff_t(i));
        st.grabbed.insert(s.role);
        Purse& p = purse(s);
        p.vcoin += got;
        const PacketLine line{s.role, 1, got, 1};
        capped(st.packetLog, line, kMaxLog);
        out.push_back(money(p));
        out.push_back(push({{"cmd", "getHongBao"}, {"vcoin", got}}));
        out.push_back(packetInfo(st));
        ByteArray b = reply(msg::cNotifyGuildRedPacketLog);
        writePacket(b, line);
        out.push_back(std::move(b));
    }

    void donate(Session& s, Guild* g, const Value& param, Answers& out) {
        // Part units are dropped: 3.7 becomes 3, which costs 30000 gold and adds 3 exp. Anything
        // but a number counts as 0 and is refused.
        const double units = param.isNumber() ? std::floor(param.asNumber()) : 0;
        Purse& p = purse(s);
        // Written as "not at least 1" so that a NaN is refused too. The upper limit keeps the
        // later conversion to int in range.
        if (!g || !(units >= 1) || units > kMaxDonate) return out.push_back(notice("捐献数量不正确"));
        if (p.gold < units * kDonateUnit) return out.push_back(notice("金币不足"));
        p.gold -= units * kDonateUnit;
        // One gift can raise several levels, the rest carrying over: level 1 with 900 exp given
        // 5200 has 6100, pays 1000 and then 4000, and stands at level 3 with 1100. At level 7 exp
        // just adds up.
        g->exp += int(units);
        while (g->level < 7 && g->exp >= needExp(g->level)) g->exp -= needExp(g->level++);
        out.push_back(money(p));
        out.push_back(notice("捐献成功，帮会财富+" + std::to_string(int(units))));
        out.push_back(assets(*g));
    }

    void dismiss(Session& s, Guild* g, Answers& out) {
        if (!g || g->leader != s.role) return out.push_back(notice("只有帮主才能解散帮会"));
        auto& all = mSocial->guilds();
        // The name is copied because `g` points into the vector being changed; after the erase it
        // must not be used, and ownChange looks the guild up afresh.
        const std::string name = g->name;
        all.erase(std::remove_if(all.begin(), all.end(), [&](const Guild& x) { return x.name == name; }), all.end());
        out.push_back(notice("帮会[" + name + "]已解散"));
        ownChange(s, out);
    }

    // The title rules: the leader hands over and appoints vice-leaders; vice-leaders and
    // the leader appoint elders, remove posts and expel, each only below their own title.
    void manage(Session& s, Guild* g, const std::string& action, const std::string& member, Answers& out) {
        // Refusing oneself as target means a leader cannot hand over to themselves or be expelled
        // by their own request.
        if (!g || member == s.role || !g->members.count(member)) return out.push_back(notice("该玩家不是本帮成员"));
        const int own = titleOf(*g, s.role), theirs = titleOf(*g, member);
        // An officer is a vice-leader or the leader, and must stand strictly above the target, so
        // two vice-leaders cannot touch each other.
        const bool leader = own == kLeader, officer = own >= kDeputy && theirs < own;
        bool allowed = false;
        if (action == "demiseAdmin" && leader) {
            // Both titles and `leader` change together: this method goes by the titles, while
            // dismiss goes by `leader`.
            g->titles[s.role] = kDeputy;
            g->titles[member] = kLeader;
            g->leader = member;
            allowed = true;
        } else if (action == "appointVice" && leader && theirs != kDeputy) {
            g->titles[member] = kDeputy, allowed = true;
        } else if (action == "appointAdv" && officer && theirs != kElder) {
            // Used by the leader on a vice-leader, this lowers them to elder.
            g->titles[member] = kElder, allowed = true;
        } else if (action == "dismissPost" && officer && theirs > kMember) {
            g->titles[member] = kMember, allowed = true;
        } else if (action == "kickOut" && officer) {
            // The title goes with the membership, so that no rank is left behind for someone
            // outside the guild.
            g->members.erase(member);
            g->titles.erase(member);
            allowed = true;
        }
        if (!allowed) return out.push_back(notice("权限不足，无法操作"));
        out.push_back(reply(msg::cNotifyGuildMemberChange));
        // Handing over is the one action here that changes the sender's own title, so the others
        // need no update of it.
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
            // The own guild is skipped by name before the id is compared, so naming oneself as
            // target matches nothing and returns false.
            if (other.name == g->name || (!targetId.empty() && other.id != targetId)) continue;
            other.warStart = now;
            any = true;
        }
        // Set only once an opponent was found, and with the same `now`, so both sides' wars begin
        // at the same second.
        if (any) g->warStart = now;
        return any;
    }

    Answers create(Session& s, ByteArray& in) {
        const std::string name = in.readString();
        // The value is not used, but it has to be read for isShort to cover the whole message.
        in.readInt();
        if (in.isShort() || !mSocial) return {};
        Purse& p = purse(s);
        if (mSocial->guildOf(s.role)) return {notice("当前已加入帮会，不能创建新帮会！")};
        if (p.vcoinBind < kCreateCost) return {notice("创建帮会需要1000元宝！")};
        if (p.level < kCreateLevel) return {notice("创建帮会需要70级！")};
        auto& all = mSocial->guilds();
        // The limit is in bytes, so 36 means 12 Chinese characters in UTF-8. Names must be unique
        // because stores are kept by guild name.
        if (name.empty() || name.size() > 36 || mSocial->guildNamed(name) || all.size() >= SocialFeature::kMaxGuilds)
            return {notice("无法创建帮会")};
        all.push_back({name, "g" + std::to_string(all.size() + 1), "", "", "", {}, {}, 1, 0, {}, 0});
        // Taken from the vector after push_back, which may have moved the guilds; a pointer from
        // before it could be stale.
        mSocial->join(all.back(), s.role, kLeader);
        p.vcoinBind -= kCreateCost;
        // The money is already reduced and the founder already joined, so both the amounts and
        // ownChange show the new state.
        Answers out{money(p), push({{"cmd", "createGuild"}})};
        ownChange(s, out);
        plat::log::debug("devserver guild: " + s.role + " founds " + name);
        return out;
    }

    // Both pointers are borrowed from the feature list and may be null. Without the social
    // feature, founding and script actions do nothing here; without the items feature, gear cannot
    // move between bag and depot.
    SocialFeature* mSocial;
    ItemsFeature* mItems;
    std::map<std::string, GuildStore> mStores;  // by guild name; guilds are capped by the social feature
    GameWorld* mWorld = nullptr;
    RoleStore<Purse> mPurses;
};

}  // namespace

// Call it after the social and items features are in the list, as they are looked up just once,
// here.
std::unique_ptr<Feature> makeGuildFeature(const std::vector<std::unique_ptr<Feature>>& before) {
    SocialFeature* social = nullptr;
    ItemsFeature* items = nullptr;
    for (const auto& f : before) {
        if (auto* s = dynamic_cast<SocialFeature*>(f.get())) social = s;
        if (auto* i = dynamic_cast<ItemsFeature*>(f.get())) items = i;
    }
    return std::make_unique<GuildFeature>(social, items);
}

}  // namespace devserver
