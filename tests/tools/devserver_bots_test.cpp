// The town's bots on the local test server: who they are, where they stand and what a
// role meets of them, their answer to an inspection, the rule by which they answer team
// and trade invitations, and the guilds they fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/native/world_constants.h"
#include "platform/native/world_messages.h"
#include "protocol/message_table.h"
#include "tests/tools/devserver_session.h"
#include "tools/devserver/bots_feature.h"
#include "tools/devserver/items_feature.h"
#include "tools/devserver/scenario.h"
#include "tools/devserver/social_feature.h"
#include "tools/devserver/world.h"
#include "tools/devserver/world_feature.h"
#include "tools/devserver/world_maps.h"

namespace {

using devserver::Bot;
using devserver::bots;
using devserver::Session;
using devserver::World;
using plat::ByteArray;
namespace msg = plat::msg;
namespace wmsg = plat::wmsg;
using namespace plat::world;

// Talks to the test world in raw protocol messages and checks how the town's bots appear and
// answer. A message is built with request and passed to send, which returns the direct answers;
// what the bots do in their own time shows up through afterTick, which moves the clock and reads
// the postbox of the current role. The filters of and players then pick messages by id. The member
// session decides who is speaking, so tests with several roles swap it before they send or read.
class DevserverBots : public devserver_test::DevserverWorldTest {
protected:
    ByteArray request(uint16_t id) {
        ByteArray b;
        b.writeShort(id);
        return b;
    }
    // The buffer is rewound first because writing leaves its position at the end. The answers are
    // rewound as well, so a reader starts at the message id.
    std::vector<ByteArray> send(ByteArray b) {
        b.rewind();
        auto out = world->handle(session, b);
        for (auto& m : out) m.rewind();
        return out;
    }
    // A role of the account, from a scenario text or plain, entered on a fresh session.
    std::vector<ByteArray> enter(const std::string& name, const std::string& scenario = "",
                                 const std::string& account = "acc") {
        devserver::Scenario s;
        s.role.name = name;
        // A scenario text replaces the whole Scenario, role name included, so the text must name
        // the same role as the name argument, which is the one entered below.
        if (!scenario.empty()) s = devserver::parseScenario(scenario)->front();
        EXPECT_TRUE(world->addScenario(account, s));
        // The earlier session is overwritten without any leave request. A test that still needs it
        // must copy it before calling enter again.
        session = Session{};
        session.id = ++lastSession;
        auto out = devserver_test::enterRole(*world, session, account, name);
        for (auto& m : out) m.rewind();
        return out;
    }
    // What the bots sent this role once the server's clock moved on.
    std::vector<ByteArray> afterTick() {
        // tick takes the absolute time, so now has to keep growing; one call moves it on by 25
        // milliseconds.
        world->tick(now += 25);
        auto out = devserver::postbox().take(session.role);
        for (auto& m : out) m.rewind();
        return out;
    }
    static std::vector<ByteArray> of(std::vector<ByteArray> all, uint16_t id) {
        std::vector<ByteArray> out;
        // Reading the id moves the position past it, so the messages returned start at their first
        // payload field. Callers must not read the id again.
        for (ByteArray& m : all)
            if (m.readUShort() == id) out.push_back(m);
        return out;
    }
    static std::vector<wmsg::GhostEnter> players(std::vector<ByteArray> all) {
        std::vector<wmsg::GhostEnter> out;
        for (ByteArray& m : of(std::move(all), msg::cNotifyGhostEnter))
            if (auto e = wmsg::readGhostEnter(m); e && e->kind == GHOST_PLAYER) out.push_back(*e);
        return out;
    }

    Session session;
    int lastSession = 0;
    double now = 0;
};

TEST_F(DevserverBots, ThePeopleCoverJobsGendersLevelsGuildTitlesAndTheOffline) {
    std::set<int> jobs, genders, titles;
    int offline = 0, low = 999, high = 0;
    for (const Bot& b : bots()) {
        jobs.insert(b.job);
        genders.insert(b.gender);
        // Titles count for bots in a guild only; a bot with an empty guild name is left out.
        if (*b.guild) titles.insert(b.title);
        offline += !b.online;
        low = std::min(low, b.level);
        high = std::max(high, b.level);
        EXPECT_FALSE(b.worn.empty()) << b.name;
    }
    EXPECT_GE(bots().size(), 6u);
    EXPECT_EQ(jobs, (std::set<int>{100, 101, 102}));
    EXPECT_EQ(genders, (std::set<int>{200, 201}));
    const std::set<int> ranks{102, 200, 300, 1000};
    // includes needs both ranges sorted, which std::set guarantees. Other titles may occur as
    // well, such as 101, which the guild test finds on 小虎.
    EXPECT_TRUE(std::includes(titles.begin(), titles.end(), ranks.begin(), ranks.end()));
    EXPECT_GT(offline, 0);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 80);
}

TEST_F(DevserverBots, EachStandsOnItsOwnWalkableTownTileWearingWhatTheCatalogueHas) {
    auto maps = devserver::loadWorldMaps(std::string(SOURCE_ROOT) + "/res");
    ASSERT_TRUE(maps);
    const devserver::MapDef& town = maps->front();
    auto* items = static_cast<devserver::ItemsFeature*>(world->feature("items"));
    // Starts with the tile where roles enter and those of the NPCs, so a bot may stand on none of
    // them, nor on another bot's tile.
    std::set<std::pair<int, int>> taken{{town.enterX, town.enterY}};
    for (const auto& n : town.npcs) taken.insert({n.x, n.y});
    for (const Bot& b : bots()) {
        SCOPED_TRACE(b.name);
        // The worn set must be one a scenario could give: catalogue items on their slots.
        devserver::Scenario asWorn;
        // worn is optional in a scenario; emplace makes the list present before pieces are added
        // to it.
        asWorn.worn.emplace();
        for (const auto& p : b.worn) asWorn.worn->push_back({p.pos, p.type, 1, p.strengthen, p.zlevel});
        EXPECT_EQ(items->scenarioError(asWorn), "");
        // Offline bots are not shown in the town, so their position is not checked, but their worn
        // set was.
        if (!b.online) continue;
        EXPECT_TRUE(town.grid.isWalkable(b.x, b.y));
        // insert reports false in second when the tile is already in the set.
        EXPECT_TRUE(taken.insert({b.x, b.y}).second) << "tile shared";
    }
}

TEST_F(DevserverBots, ARoleSeesTheOnlineBotsInTheTownAndNotInTheField) {
    // The entry answers themselves carry the players in view, so no tick is needed here.
    auto town = players(enter("游客"));
    std::set<std::string> seen;
    for (const auto& e : town) seen.insert(e.name);
    // Checks both directions: an online bot must be seen and an offline one must not.
    for (const Bot& b : bots()) EXPECT_EQ(seen.count(b.name), b.online ? 1u : 0u) << b.name;
    const Bot& leader = *devserver::findBot("龙王");
    auto it = std::find_if(town.begin(), town.end(), [](const auto& e) { return e.name == "龙王"; });
    ASSERT_NE(it, town.end());
    EXPECT_EQ(it->id, devserver::botEntityId(leader));
    EXPECT_EQ(std::make_pair(it->x, it->y), std::make_pair(leader.x, leader.y));
    // Copied from a list of pairs into a map so that attributes can be looked up by id, whatever
    // order they were sent in.
    std::map<int, plat::Value> attrs(it->attrs.begin(), it->attrs.end());
    EXPECT_EQ(attrs[net_guild_name].toString(), devserver::kGuildLongteng);
    EXPECT_EQ(attrs[net_guild_title].asInt(), 1000);
    EXPECT_EQ(attrs[net_wing].asInt(), leader.wing);
    EXPECT_EQ(attrs[net_level].asInt(), 80);

    auto field = players(enter("猎人", R"({"role": {"name": "猎人"}, "map": "v002", "x": 8, "y": 8})"));
    EXPECT_TRUE(field.empty());
}

TEST_F(DevserverBots, AnInspectionAnswersTheWornPiecesWithTheirLevelsThenTheRecord) {
    enter("观者");
    const Bot& bot = *devserver::findBot("龙王");
    ByteArray ask = request(msg::cReqInfoPlayer);
    ask.writeString(bot.name);
    auto out = send(ask);
    // One message for each worn piece, in the order of bot.worn, and the player record last.
    ASSERT_EQ(out.size(), bot.worn.size() + 1);
    for (size_t i = 0; i < bot.worn.size(); ++i) {
        ASSERT_EQ(out[i].readUShort(), msg::cNotifyInfoItemChange);
        EXPECT_EQ(out[i].readUInt(), devserver::botEntityId(bot));
        // Eight integers follow the entity id. Position, type, strengthening and zlevel sit at
        // indexes 0, 1, 5 and 6; the others are read only to be passed over.
        int f[8];
        for (int& v : f) v = out[i].readInt();
        EXPECT_EQ(f[0], bot.worn[i].pos);
        EXPECT_EQ(f[1], bot.worn[i].type);
        EXPECT_EQ(f[5], bot.worn[i].strengthen);
        EXPECT_EQ(f[6], bot.worn[i].zlevel);
    }
    ByteArray& info = out.back();
    ASSERT_EQ(info.readUShort(), msg::cResInfoPlayer);
    EXPECT_EQ(info.readInt(), int(devserver::botEntityId(bot)));
    EXPECT_EQ(info.readString(), "龙王");
    // The string between the name and the guild is not checked, but it has to be read to reach the
    // guild.
    info.readString();
    EXPECT_EQ(info.readString(), devserver::kGuildLongteng);
    int f[7];
    for (int& v : f) v = info.readInt();
    EXPECT_EQ(f[0], 100);    // job
    EXPECT_EQ(f[3], 80);     // level
    EXPECT_EQ(f[4], 8);      // VIP
    EXPECT_EQ(f[6], 15);     // wing level of wing 70015
    EXPECT_FALSE(info.isShort());

    // Anyone else goes on to the players' own inspection (an unknown name: nothing).
    ByteArray other = request(msg::cReqInfoPlayer);
    other.writeString("无此人");
    EXPECT_TRUE(send(other).empty());
}

TEST_F(DevserverBots, InvitationsAreAnsweredByTheRule) {
    enter("邀请者");
    ByteArray create = request(msg::cReqCreateGroup);
    create.writeInt(0);
    send(create);
    // Lets the messages about the new group arrive before the cases start, so they do not mix with
    // the first bot's answer.
    afterTick();
    enum Outcome { Joined, Traded, Refused, Offline };
    struct Case {
        const char* bot;
        uint16_t invite;
        Outcome outcome;
    } cases[] = {
        {"青龙", msg::cReqInviteGroup, Joined},  {"龙王", msg::cReqInviteGroup, Refused},
        {"凤后", msg::cReqInviteGroup, Offline}, {"龙王", msg::cReqTradeInvite, Traded},
        {"青龙", msg::cReqTradeInvite, Refused}, {"玄武", msg::cReqTradeInvite, Offline},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bot) + (c.invite == msg::cReqInviteGroup ? " team" : " trade"));
        ByteArray invite = request(c.invite);
        invite.writeString(c.bot);
        auto answers = send(invite);
        auto later = afterTick();
        // For an offline bot the notice is in the direct answers; the other outcomes are looked
        // for in what arrives after the tick.
        if (c.outcome == Offline) {
            auto notices = of(answers, msg::cNotifyAlert);
            ASSERT_EQ(notices.size(), 1u);
            notices[0].readInt();
            notices[0].readInt();
            EXPECT_EQ(notices[0].readString(), "[" + std::string(c.bot) + "]不在线");
        }
        auto lines = of(later, msg::cNotifyPrivateChat);
        // Checked for all outcomes, so a bot that joins, trades or is offline must not send a
        // private line as well.
        ASSERT_EQ(lines.size(), c.outcome == Refused ? 1u : 0u);
        if (c.outcome == Refused) {
            lines[0].readInt();
            EXPECT_EQ(lines[0].readString(), c.bot);
            // Between the sender and the text lie four integers and a string, which are skipped.
            for (int k = 0; k < 4; ++k) lines[0].readInt();
            lines[0].readString();
            EXPECT_EQ(lines[0].readString(), c.invite == msg::cReqInviteGroup ? devserver::teamRefusal(c.bot)
                                                                              : devserver::tradeRefusal(c.bot));
        }
        if (c.outcome == Joined) {
            auto team = of(later, msg::cNotifyGroupInfoChange);
            ASSERT_FALSE(team.empty());
            // The last group message is the one that reflects the bot's joining.
            ByteArray& t = team.back();
            t.readInt();
            t.readInt();
            t.readString();
            EXPECT_EQ(t.readString(), "邀请者");
            // Two members, the inviter and the bot. A member starts with an integer and a name, so
            // one such pair is skipped to reach the bot's name.
            ASSERT_EQ(t.readInt(), 2);
            t.readInt();
            t.readString();
            t.readInt();
            EXPECT_EQ(t.readString(), c.bot);
        }
        auto trade = of(later, msg::cNotifyTradeInfo);
        ASSERT_EQ(trade.size(), c.outcome == Traded ? 1u : 0u);
        if (c.outcome == Traded) {
            for (int k = 0; k < 3; ++k) trade[0].readInt();
            EXPECT_EQ(trade[0].readString(), c.bot);
            // Ends the trade before the next case, so that the following trade invitations do not
            // meet a table that is still open.
            ByteArray close = request(msg::cReqCloseTrade);
            close.writeString(c.bot);
            send(close);
            afterTick();
        }
    }
}

TEST_F(DevserverBots, TheGuildsListTheBotsWithTheirTitlesAndAScenarioLeaderTakesOver) {
    auto members = [&](const char* guild, int type) {
        ByteArray ask = request(msg::cReqListGuildMember);
        ask.writeString(guild);
        ask.writeInt(type);
        auto out = send(ask);
        std::map<std::string, std::pair<int, int>> rows;  // name -> title, online
        // An unexpected reply gives an empty map, and the comparison with the expected rows then
        // fails.
        if (out.size() != 1 || out[0].readUShort() != msg::cResListGuildMember) return rows;
        ByteArray& b = out[0];
        b.readString();
        b.readInt();
        // The count comes from the message; the isShort test stops the loop when the data runs out
        // before the count does.
        for (int n = b.readInt(); n > 0 && !b.isShort(); --n) {
            std::string name = b.readString();
            // The two declarators are evaluated from left to right, so the title is read before
            // the online flag.
            int title = b.readShort(), online = b.readShort();
            // Three shorts and three integers end a row. They must be consumed, or the next name
            // would be read from the wrong place.
            for (int k = 0; k < 3; ++k) b.readShort();
            for (int k = 0; k < 3; ++k) b.readInt();
            rows[name] = {title, online};
        }
        return rows;
    };
    enter("新帮主", R"({"role": {"name": "新帮主", "guild": "凤舞", "title": 1000}})");
    using Rows = std::map<std::string, std::pair<int, int>>;
    // The whole map is compared, so a missing, extra or changed member fails the test, while the
    // order of the rows does not matter.
    EXPECT_EQ(members(devserver::kGuildLongteng, 101),
              (Rows{{"龙王", {1000, 1}}, {"青龙", {300, 1}}, {"白虎", {200, 1}}, {"陪练木人", {102, 1}},
                    {"霸刀", {102, 0}}, {"灵儿", {200, 0}}}));
    EXPECT_EQ(members(devserver::kGuildLongteng, 100), (Rows{{"小虎", {101, 1}}}));
    // The bot that led the guild steps down to deputy; it is offline.
    EXPECT_EQ(members(devserver::kGuildFengwu, 101),
              (Rows{{"新帮主", {1000, 1}}, {"凤后", {300, 0}}, {"朱雀", {102, 1}}}));
}

}  // namespace

namespace {

// The trade scenario's role: the trader invites it, stocks the table once the invitation
// is taken and confirms after the player's first offer; cancelling ends it for both.
TEST_F(DevserverBots, TheTraderInvitesStocksTheTableAndConfirmsAfterAnOffer) {
    enter(devserver::kTradeRole);
    // No invitation may come before the delay has passed. This tick also lets the server run once
    // with the role present before the clock jumps.
    EXPECT_TRUE(of(afterTick(), msg::cNotifyTradeInvite).empty());
    now += devserver::kTraderInviteDelayMs;
    auto invites = of(afterTick(), msg::cNotifyTradeInvite);
    ASSERT_EQ(invites.size(), 1u);
    EXPECT_EQ(invites[0].readString(), devserver::kTraderBot);
    ByteArray agree = request(msg::cReqAgreeTradeInvite);
    agree.writeString(devserver::kTraderBot);
    send(agree);
    // The agreement is acted on at the next tick, so the stocked items and the trade state are
    // read from there and not from the reply to send.
    auto later = afterTick();
    afterTick();
    auto stocked = of(later, msg::cNotifyTradeItemChange);
    ASSERT_FALSE(stocked.empty());
    EXPECT_EQ(stocked[0].readInt(), 101);  // the partner's side
    stocked[0].readInt();
    EXPECT_EQ(stocked[0].readInt(), devserver::kTraderItem);
    auto info = of(later, msg::cNotifyTradeInfo);
    ASSERT_FALSE(info.empty());
    // The state may be pushed several times while the table is being filled; the last push holds
    // the final amounts.
    ByteArray& last = info.back();
    // The first three integers are the role's own gold, vcoin and confirmation. The partner's name
    // and the same three values for the partner follow.
    for (int k = 0; k < 3; ++k) last.readInt();
    EXPECT_EQ(last.readString(), devserver::kTraderBot);
    EXPECT_EQ(last.readInt(), devserver::kTraderGold);
    EXPECT_EQ(last.readInt(), devserver::kTraderVcoin);
    EXPECT_EQ(last.readInt(), 0);  // not confirmed before an offer
    ByteArray offer = request(msg::cReqTradeAddItem);
    for (int v : {0, 10001, 0, 0}) offer.writeInt(v);
    send(offer);
    // The trader reacts to the offer on the tick after it, not in the reply to the request.
    auto confirmed = of(afterTick(), msg::cNotifyTradeInfo);
    ASSERT_FALSE(confirmed.empty());
    ByteArray& c = confirmed.back();
    for (int k = 0; k < 3; ++k) c.readInt();
    c.readString();
    c.readInt();
    c.readInt();
    EXPECT_EQ(c.readInt(), 1);
    ByteArray close = request(msg::cReqCloseTrade);
    close.writeString(devserver::kTraderBot);
    // Closing is answered directly, so this looks at the result of send without a tick.
    auto closed = of(send(close), msg::cNotifyTradeInfo);
    ASSERT_EQ(closed.size(), 1u);
    for (int k = 0; k < 3; ++k) closed[0].readInt();
    EXPECT_EQ(closed[0].readString(), "");
}

// Trade roles that enter together are each invited and dealt with at a table of their
// own: an offer at one table is confirmed there only, and a cancel ends only its table.
TEST_F(DevserverBots, TheTraderDealsWithSeveralRolesAtOnce) {
    // The fields stand in the order in which the message carries them: own side, partner name,
    // partner's side.
    struct Info {
        int gold, vcoin, submit;
        std::string partner;
        int theirGold, theirVcoin, theirSubmit;
    };
    auto infos = [](std::vector<ByteArray> all) {
        std::vector<Info> out;
        for (ByteArray& m : of(std::move(all), msg::cNotifyTradeInfo)) {
            Info i{};
            // The comma operator evaluates from left to right, which keeps the reads in message
            // order.
            i.gold = m.readInt(), i.vcoin = m.readInt(), i.submit = m.readInt();
            i.partner = m.readString();
            i.theirGold = m.readInt(), i.theirVcoin = m.readInt(), i.theirSubmit = m.readInt();
            out.push_back(i);
        }
        return out;
    };
    enter(devserver::kTradeRole);
    // A copy, because the next enter overwrites session. The copies let the test speak for either
    // role later on.
    const Session first = session;
    enter(std::string(devserver::kTradeRole) + "2", "", "acc2");
    const Session second = session;
    // Ticks without reading a postbox, so both roles are present for one server turn and nothing
    // of theirs is taken early.
    world->tick(now += 25);
    now += devserver::kTraderInviteDelayMs;
    for (const Session* s : {&first, &second}) {
        session = *s;
        // The tick serves both roles, so the second one's invitation can already be waiting when
        // its turn comes; exactly one must be there in either case.
        auto invites = of(afterTick(), msg::cNotifyTradeInvite);
        ASSERT_EQ(invites.size(), 1u) << s->role;
        ByteArray agree = request(msg::cReqAgreeTradeInvite);
        agree.writeString(devserver::kTraderBot);
        send(agree);
    }
    world->tick(now += 25);
    for (const Session* s : {&first, &second}) {
        session = *s;
        auto seen = infos(afterTick());
        ASSERT_FALSE(seen.empty()) << s->role;
        EXPECT_EQ(seen.back().partner, devserver::kTraderBot);
        EXPECT_EQ(seen.back().theirGold, devserver::kTraderGold) << s->role << ": the table is stocked";
        EXPECT_EQ(seen.back().theirVcoin, devserver::kTraderVcoin) << s->role;
    }
    session = first;
    ByteArray offer = request(msg::cReqTradeAddItem);
    for (int v : {0, 10001, 0, 0}) offer.writeInt(v);
    send(offer);
    auto confirmed = infos(afterTick());
    ASSERT_FALSE(confirmed.empty());
    EXPECT_EQ(confirmed.back().theirSubmit, 1);
    session = second;
    // Read after the first role's offer was confirmed; a push here would mean that the trader's
    // confirmation reached the wrong table.
    EXPECT_TRUE(infos(afterTick()).empty()) << "the other table is left alone";
    ByteArray close = request(msg::cReqCloseTrade);
    close.writeString(devserver::kTraderBot);
    // The second role closes its table. The first role's postbox is checked next and must hold no
    // trade push.
    auto closed = infos(send(close));
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].partner, "");
    session = first;
    EXPECT_TRUE(infos(afterTick()).empty()) << "the first table stays open";
    ByteArray submit = request(msg::cReqTradeSubmit);
    // The trader has already confirmed, so the role's submit completes the deal within this one
    // request: the first push is the confirmation, the second the closing.
    auto done = infos(send(submit));
    ASSERT_EQ(done.size(), 2u) << "both confirmed: the goods change hands and the table closes";
    EXPECT_EQ(done[1].partner, "");
}

TEST_F(DevserverBots, TheRankingsPutTheRoleAtRowTwelveOfAboutForty) {
    enter("榜上客");
    for (int type : {100, 109, 112}) {
        SCOPED_TRACE(type);
        ByteArray ask = request(msg::cReqGetChartInfo);
        ask.writeInt(type);
        // The second integer of the request comes back in the reply after the chart type, where it
        // is checked.
        ask.writeInt(1);
        auto out = send(ask);
        ASSERT_EQ(out.size(), 1u);
        ByteArray& b = out[0];
        ASSERT_EQ(b.readUShort(), msg::cResGetChartInfo);
        EXPECT_EQ(b.readInt(), type);
        EXPECT_EQ(b.readInt(), 1);
        const int n = b.readInt();
        EXPECT_EQ(n, devserver::kChartRows);
        std::vector<std::string> names;
        std::vector<int> params;
        for (int i = 0; i < n && !b.isShort(); ++i) {
            names.push_back(b.readString());
            // The name and the value ranked by are kept. The other seven fields of the row are
            // read only to reach the next one.
            params.push_back(b.readInt());
            b.readString();
            b.readString();
            b.readInt();
            b.readInt();
            b.readByte();
            b.readInt();
            b.readInt();
        }
        EXPECT_FALSE(b.isShort());
        // Guards the lookup below, which would run past the end if the chart were cut short.
        // kChartOwnRow counts from 1, hence the subtraction.
        ASSERT_GE(names.size(), size_t(devserver::kChartOwnRow));
        EXPECT_EQ(names[devserver::kChartOwnRow - 1], "榜上客");
        // Sorted when read backwards means the values never rise from the top down; equal
        // neighbours are allowed, as in 9, 7, 7.
        EXPECT_TRUE(std::is_sorted(params.rbegin(), params.rend()));
        EXPECT_NE(std::find(names.begin(), names.end(), "龙王"), names.end());
    }
}

}  // namespace

namespace {

// The mail scenario's mailbox, then the two mails that come with a new count after the
// first list; the empty scenario's role has none.
TEST_F(DevserverBots, TheMailScenarioHasItsMailboxAndTwoLateMails) {
    auto list = [&] {
        auto out = send(request(msg::cReqGetMails));
        std::vector<std::pair<std::string, int>> mails;  // id, attachments
        EXPECT_FALSE(out.empty());
        // Both returns build the same pair type, as the lambda's deduced return type requires. The
        // number of answers goes with the mails because the test checks that too.
        if (out.empty() || out[0].readUShort() != msg::cResGetMails) return std::make_pair(mails, out.size());
        for (int n = out[0].readInt(); n > 0 && !out[0].isShort(); --n) {
            std::string id = out[0].readString();
            out[0].readString();
            out[0].readString();
            for (int k = 0; k < 3; ++k) out[0].readInt();
            const int items = out[0].readInt();
            // An attachment takes two integers, so the 7 attachments of mail p1 mean 14 reads
            // before the next mail starts.
            for (int k = 0; k < 2 * items; ++k) out[0].readInt();
            mails.push_back({id, items});
        }
        return std::make_pair(mails, out.size());
    };
    enter(devserver::kMailRole);
    auto [first, answers] = list();
    EXPECT_EQ(first.size(), 5u);
    EXPECT_EQ(answers, 2u);  // the list and the new count
    EXPECT_EQ(first[0], (std::pair<std::string, int>{"p1", 7}));
    // No tick lies between the two lists, so the first list request is itself what brings in the
    // late mails: 5 become 7. This time the list comes without a count push.
    auto [second, again] = list();
    EXPECT_EQ(second.size(), 7u);
    EXPECT_EQ(again, 1u);
    enter(devserver::kNoMailRole);
    EXPECT_TRUE(list().first.empty());
}

}  // namespace
