// The town's own people on the local test server: one table of bot roles that every
// feature reads (jobs, genders, levels, guilds and titles, online or not, worn
// equipment, looks, where they stand). Online bots stand in the town as other players;
// any bot answers an inspection with its records; an online bot answers a team or trade
// invitation as its row says, through the same requests a player would send (the
// refusal is the private line a player's client sends). Later features extend the rows
// (chat lines, mail, guild pages) rather than keep people of their own.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tools/devserver/feature.h"

namespace devserver {

// The server's two guilds, which the bots fill.
inline constexpr const char kGuildLongteng[] = "龙腾";
inline constexpr const char kGuildFengwu[] = "凤舞";

// Guild title codes.
enum GuildTitle : int { kApplicant = 101, kMember = 102, kElder = 200, kDeputy = 300, kLeader = 1000 };

struct BotPiece {
    int pos = 0, type = 0, strengthen = 0, zlevel = 0;  // a worn position and an item of the catalogue
};

// A listing the bot has on the consignment market: an item of the catalogue, its level
// band (1 below 80, 2 from 80 to the second rebirth, 3 above) and the minutes it has left.
struct BotSale {
    int type = 0, number = 1, price = 1, band = 1, minutesLeft = 60;
};

// What a bot says now and then, and on which channel (a private line goes to every player
// in the game, a voice line on the world channel).
struct BotLine {
    enum Channel { World, Near, Guild, Horn, Private } channel;
    const char* text;
};

struct Bot {
    const char* name;
    int job, gender, level;
    const char* guild;  // "" outside a guild
    int title;          // its guild title code (0 outside a guild)
    bool online;        // an offline bot is listed (guilds, inspection) but stands nowhere
    int x, y, dir;      // its tile in the town
    int cloth, weapon, wing;  // the look; a wing above 70000 is of level wing - 70000
    int vip, rebirth, power, mount;  // mount: grade x 100 + star
    std::vector<BotPiece> worn;
    bool joinsTeams, trades;  // how it answers a team or a trade invitation
    int guildpt = 0;          // its contribution points in its guild
    std::vector<BotLine> says = {};  // spoken in turn with the other bots' lines
    std::vector<BotSale> sales = {};  // its listings on the market (an offline bot sells too)
    // What the friends scenarios' roles hold it as (100 friend, 101 enemy, 102 blacklisted,
    // 0 none), and its team (bots of one number form a team, the first listed leads; 0 none).
    int relation = 0, team = 0;
};

// The trader: it invites the `trade` scenario's role when that role enters, puts an item,
// diamonds and gold on the table once the trade opens, and confirms once the player has
// offered something; it trades with several such roles at once.
inline constexpr const char kTraderBot[] = "行商";
inline constexpr const char kTradeRole[] = "交易客";
inline constexpr int kTraderItem = 10002, kTraderVcoin = 100, kTraderGold = 5000;
inline constexpr double kTraderInviteDelayMs = 1500;

// Whether `role` is a scenario's role of that name: the file's own account keeps the
// name, other accounts' copies end in digits.
bool isScenarioRole(std::string_view role, std::string_view name);

// A bot speaks one line every this many milliseconds of the server's clock.
inline constexpr double kBotLineEveryMs = 15000;

// The one table, in a fixed order; a bot's entity id is kFirstBotId + its index.
const std::vector<Bot>& bots();
inline constexpr uint32_t kFirstBotId = 960001;
const Bot* findBot(std::string_view name);
uint32_t botEntityId(const Bot& bot);

// The private lines a refused invitation sends the inviter.
std::string teamRefusal(const std::string& bot);
std::string tradeRefusal(const std::string& bot);

// The trader reads its tables from the social feature made before it.
std::unique_ptr<Feature> makeBotsFeature(const std::vector<std::unique_ptr<Feature>>& before);

}  // namespace devserver
