#include "tools/devserver/bots_feature.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "platform/native/world_constants.h"
#include "platform/native/world_messages.h"
#include "protocol/message_table.h"
#include "tools/devserver/scenario.h"
#include "tools/devserver/social_feature.h"
#include "tools/devserver/wire.h"

namespace devserver {

namespace msg = plat::msg;
namespace wmsg = plat::wmsg;
using plat::ByteArray;
using namespace plat::world;

namespace {

constexpr const char kTown[] = "v001";
constexpr int kBotHp = 500;
constexpr int kWarrior = 100, kMage = 101, kTaoist = 102, kMale = 200, kFemale = 201;
constexpr size_t kMaxPlayers = 256;

// A voice message as players' clients send it: "<voice>|" + the remote path in Base64 +
// "|" + flag + "|" + the sender's device path in Base64 + "|" + milliseconds.
constexpr const char kVoiceLine[] = "<voice>|aHR0cHM6Ly92b2ljZS5leGFtcGxlL2JvdHMvcWluZ2xvbmcuYW1y|1||3200";

// The guild member's lines, then the other guild's: every kind the chat screen shows.
std::vector<BotLine> qinglongSays() {
    return {{BotLine::World, "有人一起去打牛魔王吗？/01"},
            {BotLine::Guild, "今晚八点帮会集合，准备攻城！"},
            {BotLine::Near, "这里的怪刷得好快"},
            {BotLine::World, kVoiceLine},
            {BotLine::World, "刚打到 <item src=\"炼狱,12,3\"/> 在 "
                             "<a underline=00ff00 color=#00ff00 href='event:local_goto_v001_35_26'>比奇城 35,26</a> 来看"},
            {BotLine::Private, "你好，要不要加入我们帮会？"}};
}
std::vector<BotLine> zhuqueSays() {
    return {{BotLine::Horn, "凤舞帮会招人，待遇从优！"},
            {BotLine::World, "<a href='event:guild_凤舞'>点此直接加入凤舞</a> <font color=#ff0000>红字</font>"},
            {BotLine::Near, "有没有道士组队？/05"}};
}

// Worn sets of the catalogue's pieces.
std::vector<BotPiece> warriorSet(int plus, int z) {
    return {{-2, 10002, plus, z}, {-4, 11002, plus, z}, {-10, 13001, plus / 2, 0}, {-11, 13001, plus / 2, 0},
            {-12, 12001, plus / 2, 0}, {-13, 12001, plus / 2, 0}};
}
// A warrior set with eight of the second set's ten pieces (type 15000 + slot tag).
std::vector<BotPiece> withSecondSet(std::vector<BotPiece> worn) {
    const int pieces[][3] = {{-302, 151, 15}, {-304, 152, 12}, {-306, 153, 8}, {-308, 154, 6},
                             {-310, 155, 6},  {-312, 156, 0},  {-314, 157, 4}, {-320, 160, 9}};
    for (const auto& [pos, tag, plus] : pieces) worn.push_back({pos, 15000 + tag, plus, plus > 10 ? 2 : 0});
    return worn;
}
std::vector<BotPiece> mageSet(int plus, int z) { return {{-2, 10101, plus, z}, {-4, 11101, plus, z}, {-12, 12001, plus / 2, 0}}; }
std::vector<BotPiece> taoistSet(int plus, int z) { return {{-2, 10201, plus, z}, {-4, 11201, plus, z}, {-10, 13001, plus / 2, 0}}; }

}  // namespace

const std::vector<Bot>& bots() {
    // name, job, gender, level, guild, title, online, x, y, dir, cloth, weapon, wing, vip,
    // rebirth, power, mount, worn, joins teams, trades, guild contribution, lines, market listings,
    // relation, team
    static const std::vector<Bot> table = {
        {"龙王", kWarrior, kMale, 80, kGuildLongteng, kLeader, true, 35, 26, 5, 1103, 2105, 70015, 8, 4, 98000, 905,
         withSecondSet(warriorSet(12, 3)), false, true, 5200, {},
         {{10002, 1, 880, 2, 47 * 60}, {40002002, 20, 300, 3, 25}, {33070023, 1, 1500, 1, 3 * 60 + 20}}},
        {"青龙", kMage, kFemale, 62, kGuildLongteng, kDeputy, true, 37, 29, 6, 1202, 2203, 70008, 5, 2, 64000, 603,
         mageSet(9, 1), true, false, 3100, qinglongSays(), {{11101, 1, 420, 1, 11 * 60 + 5}, {20001002, 20, 60, 1, 40}},
         100},
        {"白虎", kTaoist, kMale, 45, kGuildLongteng, kElder, true, 34, 31, 7, 1301, 2302, 70003, 2, 0, 31000, 0,
         taoistSet(6, 0), true, true, 1800, {{BotLine::Private, "一起组队刷副本吗？"}},
         {{10201, 1, 350, 1, 23 * 60}, {40001001, 50, 120, 2, 12}}, 0, 1},
        {"陪练木人", kWarrior, kMale, 45, kGuildLongteng, kMember, true, 28, 31, 2, 1101, 2102, 70003, 2, 0, 3200, 305,
         warriorSet(3, 0), true, true, 260, {}, {}, 0, 1},
        {"小虎", kWarrior, kFemale, 12, kGuildLongteng, kApplicant, true, 26, 31, 2, 1100, 2100, 0, 0, 0, 900, 0,
         {{-2, 10001, 1, 0}, {-4, 11001, 0, 0}}, false, false, 0, {}, {}, 102},
        {"朱雀", kTaoist, kFemale, 30, kGuildFengwu, kMember, true, 26, 25, 3, 1300, 2301, 70001, 1, 0, 12000, 101,
         taoistSet(4, 0), false, true, 90, zhuqueSays(), {{20001001, 10, 25, 1, 5 * 60 + 45}, {24060001, 3, 90, 2, 30 * 60}},
         101},
        {"凤后", kMage, kFemale, 70, kGuildFengwu, kLeader, false, 0, 0, 4, 1203, 2204, 70012, 7, 3, 81000, 704,
         mageSet(11, 2), true, true, 4000, {}, {{12001, 1, 2600, 3, 44 * 60}, {40002001, 99, 990, 3, 8}}},
        // Members away from the game: the member page greys them out.
        {"霸刀", kWarrior, kMale, 58, kGuildLongteng, kMember, false, 0, 0, 4, 1102, 2103, 70005, 3, 1, 42000, 0,
         warriorSet(7, 1), true, true, 720, {}, {}, 100},
        {"灵儿", kMage, kFemale, 51, kGuildLongteng, kElder, false, 0, 0, 4, 1201, 2202, 70004, 1, 0, 36000, 0,
         mageSet(5, 0), true, true, 1500},
        {"玄武", kWarrior, kMale, 1, "", 0, false, 0, 0, 4, 1100, 0, 0, 0, 0, 100, 0, {{-4, 11001, 0, 0}}, true, true},
        {kTraderBot, kTaoist, kMale, 38, "", 0, true, 31, 27, 4, 1301, 2301, 0, 1, 0, 15000, 0, taoistSet(2, 0), false, true},
    };
    return table;
}

const Bot* findBot(std::string_view name) {
    for (const Bot& b : bots())
        if (name == b.name) return &b;
    return nullptr;
}

bool isScenarioRole(std::string_view role, std::string_view name) {
    if (role.substr(0, name.size()) != name) return false;
    for (char c : role.substr(name.size()))
        if (c < '0' || c > '9') return false;
    return true;
}

uint32_t botEntityId(const Bot& bot) { return kFirstBotId + uint32_t(&bot - bots().data()); }

std::string teamRefusal(const std::string& bot) { return "[" + bot + "]的组队邀请被拒绝"; }
std::string tradeRefusal(const std::string& bot) { return "[" + bot + "]拒绝了您的交易请求"; }

namespace {

// Fields after the owner id: position, type, durability max, durability, flags,
// strengthen level, zlevel, number; 14 shorts; creation time.
ByteArray inspectedPiece(uint32_t owner, const BotPiece& p) {
    ByteArray b = reply(msg::cNotifyInfoItemChange);
    b.writeUInt(owner);
    for (int v : {p.pos, p.type, 100, 100, 0, p.strengthen, p.zlevel, 1}) b.writeInt(v);
    for (int k = 0; k < 14; ++k) b.writeShort(0);
    b.writeInt(0);
    return b;
}

// Fields: id, name, partner, guild, job, gender, fight power, level, VIP level, mount,
// wing level.
ByteArray playerInfo(const Bot& bot) {
    ByteArray b = reply(msg::cResInfoPlayer);
    b.writeInt(int(botEntityId(bot)));
    b.writeString(bot.name);
    b.writeString("");
    b.writeString(bot.guild);
    for (int v : {bot.job, bot.gender, bot.power, bot.level, bot.vip, bot.mount, bot.wing > 70000 ? bot.wing - 70000 : 0})
        b.writeInt(v);
    return b;
}

// What a role arriving in the town is sent about a bot: the entity, then its VIP mark.
std::vector<ByteArray> arrivalOf(const Bot& bot) {
    const uint32_t id = botEntityId(bot);
    wmsg::GhostEnter e{id, GHOST_PLAYER, bot.name, bot.x, bot.y, bot.dir, {}};
    // Each value built in place: an initializer list of values trips a false warning of
    // the compiler.
    const int numbers[][2] = {{net_job, bot.job},        {net_gender, bot.gender},   {net_level, bot.level},
                              {net_hp, kBotHp},          {net_maxhp, kBotHp},        {net_cloth, bot.cloth},
                              {net_weapon, bot.weapon},  {net_wing, bot.wing},       {net_zslevel, bot.rebirth},
                              {net_fight_point, bot.power}, {net_state, bot.vip}};
    e.attrs.emplace_back(net_name, bot.name);
    for (const auto& [attr, v] : numbers) e.attrs.emplace_back(attr, v);
    if (*bot.guild) {
        e.attrs.emplace_back(net_guild_name, bot.guild);
        e.attrs.emplace_back(net_guild_title, bot.title);
    }
    std::vector<ByteArray> out{wmsg::write(e)};
    if (bot.vip > 0) {
        ByteArray vip = reply(msg::cNotifySetModel);
        vip.writeUInt(id);
        vip.writeInt(5);
        vip.writeInt(bot.vip);
        out.push_back(std::move(vip));
    }
    return out;
}

class BotsFeature : public Feature {
public:
    explicit BotsFeature(SocialFeature* social) : mSocial(social) {}
    const char* name() const override { return "bots"; }

    void setWorld(GameWorld* world) override {
        if (!world) return;
        for (const Bot& b : bots())
            if (b.online) world->addResident(kTown, arrivalOf(b));
    }

    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        mRequests = &out;  // the bots act through the same table as the players
        RequestFn before = out.count(msg::cReqInfoPlayer) ? out[msg::cReqInfoPlayer] : RequestFn();
        out[msg::cReqInfoPlayer] = [before](Session& s, ByteArray& in) {
            ByteArray copy = in;
            const Bot* bot = findBot(in.readString());
            if (in.isShort() || !bot) return before ? before(s, copy) : Answers{};
            Answers a;
            for (const BotPiece& p : bot->worn) a.push_back(inspectedPiece(botEntityId(*bot), p));
            a.push_back(playerInfo(*bot));
            return a;
        };
    }

    // Each bot reads what others sent it and answers as its row says; the rest it drops,
    // so its box never fills. The trader deals at each of its tables. Now and then the
    // next bot line is spoken.
    void tick(double nowMs) override {
        for (const Bot& b : bots())
            for (ByteArray& m : postbox().take(b.name)) react(b, m);
        if (const Bot* trader = findBot(kTraderBot)) {
            invite(*trader, nowMs);
            deal(*trader);
        }
        if (mNextLineAt == 0) mNextLineAt = nowMs + kBotLineEveryMs;
        if (nowMs < mNextLineAt) return;
        mNextLineAt = nowMs + kBotLineEveryMs;
        speakNext();
    }

    void onEnterGame(Session& s, Answers&) override {
        if (mPlayers.size() < kMaxPlayers) mPlayers.insert(s.role);
        // Invited a little later, once its client shows the game scene; each trade role
        // on its own clock, so roles entering together are all invited.
        if (isScenarioRole(s.role, kTradeRole) && mToInvite.size() < kMaxPlayers) mToInvite[s.role] = 0;
    }
    void onLeave(Session& s) override {
        mPlayers.erase(s.role);
        mToInvite.erase(s.role);
    }

    // A scenario that sends its role private lines of its own keeps the bots' private lines
    // from that role, so the conversations it shows are the ones the scenario prepared.
    void useScenario(const Scenario& sc) override {
        for (ByteArray m : sc.afterEnter) {
            m.rewind();
            const uint16_t id = m.readUShort();
            if (id == msg::cNotifyPrivateChat || id == msg::cResPrivateChat) mOwnConversations.insert(sc.role.name);
        }
    }

private:
    // The bots' lines in turn: the first line of each speaking bot, then the second...
    void speakNext() {
        std::vector<std::pair<const Bot*, const BotLine*>> rota;
        size_t longest = 0;
        for (const Bot& b : bots()) longest = std::max(longest, b.says.size());
        for (size_t i = 0; i < longest; ++i)
            for (const Bot& b : bots())
                if (i < b.says.size()) rota.emplace_back(&b, &b.says[i]);
        if (rota.empty()) return;
        const auto [bot, line] = rota[mNextLine++ % rota.size()];
        say(*bot, *line);
    }

    void say(const Bot& bot, const BotLine& line) {
        static const uint16_t kIds[] = {msg::cReqWorldChat, msg::cReqNormalChat, msg::cReqGuildChat, msg::cReqHornChat};
        if (line.channel == BotLine::Private) {
            for (const std::string& player : std::set<std::string>(mPlayers))
                if (!hasOwnConversations(player)) privateLine(bot, player, line.text);
            return;
        }
        act(bot, kIds[line.channel], [&](ByteArray& r) { r.writeString(line.text); });
    }

    void invite(const Bot& trader, double nowMs) {
        for (auto it = mToInvite.begin(); it != mToInvite.end();) {
            if (it->second == 0) it->second = nowMs + kTraderInviteDelayMs;
            if (nowMs < it->second) {
                ++it;
                continue;
            }
            const std::string role = it->first;
            act(trader, msg::cReqTradeInvite, [&](ByteArray& r) { r.writeString(role); }, role);
            it = mToInvite.erase(it);
        }
    }

    // At each table the trader holds: its goods go on a bare side, and it confirms once
    // the player has offered something.
    void deal(const Bot& trader) {
        if (!mSocial) return;
        std::vector<std::pair<std::string, bool>> moves;  // partner, stock (else confirm)
        for (const SocialFeature::Trade& t : mSocial->trades()) {
            if (t.a != trader.name && t.b != trader.name) continue;
            const bool first = t.a == trader.name;
            const SocialFeature::TradeSide& mine = first ? t.sa : t.sb;
            const SocialFeature::TradeSide& theirs = first ? t.sb : t.sa;
            const std::string& partner = first ? t.b : t.a;
            if (mine.items.empty() && mine.gold == 0 && mine.vcoin == 0) moves.emplace_back(partner, true);
            else if (!theirs.items.empty() && mine.submit == 0) moves.emplace_back(partner, false);
        }
        // The requests change the trades, so they go once the tables were looked at.
        for (const auto& [partner, stock] : moves) {
            if (!stock) {
                act(trader, msg::cReqTradeSubmit, [](ByteArray&) {}, partner);
                continue;
            }
            act(trader, msg::cReqTradeAddItem, [](ByteArray& r) {
                for (int v : {0, kTraderItem, 0, 0}) r.writeInt(v);
            }, partner);
            act(trader, msg::cReqTradeAddVcoin, [](ByteArray& r) { r.writeInt(kTraderVcoin); }, partner);
            act(trader, msg::cReqTradeAddGameMoney, [](ByteArray& r) { r.writeInt(kTraderGold); }, partner);
        }
    }

    bool hasOwnConversations(const std::string& role) const {
        for (const std::string& name : mOwnConversations)
            if (isScenarioRole(role, name)) return true;
        return false;
    }

    void react(const Bot& bot, ByteArray& m) {
        const uint16_t id = m.readUShort();
        if (id == msg::cNotifyInviteGroupToMember) {
            const std::string leader = m.readString();
            const int team = m.readInt();
            if (m.isShort()) return;
            if (bot.joinsTeams) act(bot, msg::cReqAgreeInviteGroup, [&](ByteArray& r) {
                r.writeString(leader);
                r.writeInt(team);
            });
            else privateLine(bot, leader, teamRefusal(bot.name));
        } else if (id == msg::cNotifyTradeInvite) {
            const std::string inviter = m.readString();
            if (m.isShort()) return;
            if (bot.trades) act(bot, msg::cReqAgreeTradeInvite, [&](ByteArray& r) { r.writeString(inviter); }, inviter);
            else privateLine(bot, inviter, tradeRefusal(bot.name));
        }
    }

    void privateLine(const Bot& bot, const std::string& to, const std::string& text) {
        act(bot, msg::cReqPrivateChat, [&](ByteArray& r) {
            r.writeString(to);
            r.writeString(text);
        });
    }

    // Sends a request as the bot (in its trade with `partner`, when it names one); what
    // answers the bot itself is dropped.
    template <class Fill>
    void act(const Bot& bot, uint16_t id, Fill fill, const std::string& partner = "") {
        auto handler = mRequests ? mRequests->find(id) : decltype(mRequests->end()){};
        if (!mRequests || handler == mRequests->end()) return;
        Session s;
        s.account = "bots";
        s.role = bot.name;
        s.job = bot.job;
        s.id = -int(botEntityId(bot));  // never a connection's number
        s.tradePartner = partner;
        ByteArray r;
        r.writeShort(id);
        fill(r);
        r.rewind();
        r.readUShort();
        handler->second(s, r);
    }

    SocialFeature* mSocial = nullptr;
    std::map<uint16_t, RequestFn>* mRequests = nullptr;
    std::set<std::string> mPlayers;  // roles in the game, the private lines' addressees
    double mNextLineAt = 0;
    size_t mNextLine = 0;
    std::map<std::string, double> mToInvite;  // trade roles that entered -> when invited (0: not yet timed)
    std::set<std::string> mOwnConversations;  // scenario roles whose private lines are prepared
};

}  // namespace

std::unique_ptr<Feature> makeBotsFeature(const std::vector<std::unique_ptr<Feature>>& before) {
    SocialFeature* social = nullptr;
    for (const auto& f : before)
        if (auto* s = dynamic_cast<SocialFeature*>(f.get())) social = s;
    return std::make_unique<BotsFeature>(social);
}

}  // namespace devserver
