// The social features of the local test server: chat routed between the roles in the
// game, relations with applications and online states, teams, face-to-face trade, a
// mailbox per role, a shared consignment market, two guilds, inspection, a level
// ranking and an escort list. Messages for other roles than the requester wait in a
// postbox until the server hands them to that role's connection. Every store is capped.
#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/devserver/feature.h"

namespace devserver {

class ItemsFeature;

// Messages queued for roles other than the one whose request made them.
class Postbox {
public:
    static constexpr size_t kMaxPerRole = 256;
    void post(const std::string& role, plat::ByteArray msg);
    // Takes what waits for the role, oldest first.
    Answers take(const std::string& role);
    void clear() { mBoxes.clear(); }

private:
    std::map<std::string, std::deque<plat::ByteArray>> mBoxes;
};
// The server's one postbox; a connection of a role in the game drains it.
Postbox& postbox();

// The `mail` scenario's role finds a prepared mailbox (dates relative to the server's
// clock), two of its mails arriving just after its first list; the `mail_empty`
// scenario's role has none.
inline constexpr const char kMailRole[] = "收信人";
inline constexpr const char kNoMailRole[] = "空信人";
// Rankings hold about this many rows; the requester stands at kChartOwnRow.
inline constexpr int kChartRows = 40, kChartOwnRow = 12;

class SocialFeature : public Feature {
public:
    // `items`: the bags the market takes listed items from and puts bought ones into,
    // with the gold and diamonds it charges (none: listings take nothing from a bag).
    explicit SocialFeature(ItemsFeature* items = nullptr);
    const char* name() const override { return "social"; }
    void addRequests(std::map<uint16_t, RequestFn>& out) override;
    void onEnterGame(Session& session, Answers& out) override;
    // The role's connection closed: its friends see it go offline, its trade ends.
    void onLeave(const std::string& role);
    void onLeave(Session& session) override { onLeave(session.role); }
    // A scenario's guild must be one of the server's; its role joins it with its title.
    std::string scenarioError(const Scenario& s) const override;
    void useScenario(const Scenario& s) override;

    static constexpr size_t kMaxRoles = 256, kMaxRelations = 100, kMaxMails = 50, kMaxListings = 1000,
                            kMaxListingsPerAnswer = 200,
                            kMaxGuilds = 16, kMaxGuildMembers = 100, kMaxTeams = 64, kMaxTeamMembers = 5;

    struct Mail {
        std::string id, title, content;
        int date = 0, isOpen = 0, isReceive = 0;
        std::vector<std::pair<int, int>> items;
    };
    struct Listing {
        int seed = 0, price = 0, typeId = 0, number = 0;
        long long expires = 0;  // epoch seconds; the time left may be 0 or below
        std::string seller;
        int cls = 4, band = 1, job = 0, level = 0, zlevel = 0, flags = 0;
    };
    struct Guild {
        std::string name, id, desp, notice, leader;
        std::set<std::string> members, applicants;
        int level = 1, exp = 0;
        std::map<std::string, int> titles;  // member -> guild title code
        int warStart = 0;  // epoch seconds of the last war declaration on or by it; 0 none
    };
    struct Team {
        int id = 0;
        std::string leader;
        std::vector<std::string> members;
        // Made for one scenario role: its bots stand in it for its players alone, and may
        // stand in other such teams too, so roles that run side by side each get theirs.
        bool ownBots = false;
    };
    struct TradeSide {
        std::map<int, int> items;  // slot -> type id
        int gold = 0, vcoin = 0, submit = 0;
    };
    struct Trade {
        std::string a, b;
        TradeSide sa, sb;
    };
    struct RoleState {
        std::map<std::string, int> relations;  // name -> 100/101/102
        std::vector<Mail> mails;
        std::vector<Mail> lateMails;  // delivered with a new mail count after the next list
        bool mailsGiven = false;
        int income = 0;  // market income waiting to be collected
        bool marketGiven = false;  // a scenario role's own listings were made
        std::set<std::string> applications;  // friend applications received
    };

    // The guilds, for the guild screens' feature that acts on them.
    std::vector<Guild>& guilds() { return mGuilds; }
    Guild* guildNamed(const std::string& name);
    Guild* guildOf(const std::string& role);  // the guild the role is a member of
    void join(Guild& g, const std::string& role, int title);
    // What the member list shows of a role that is not a bot: job, gender, level.
    struct Person {
        int job = 100, gender = 200, level = 1;
    };
    void setPerson(const std::string& role, Person p);
    bool online(const std::string& role) const { return mOnline.count(role) != 0; }
    Person personOf(const std::string& role) const;
    struct Member {
        int job, level, power;
    };
    Member memberOf(const std::string& role) const;

    // For the friends feature: relations, friend applications and teams as the requests
    // would leave them. `relate` also tells the role (into `out`).
    int relationOf(const std::string& role, const std::string& name);
    void relate(const std::string& role, const std::string& name, int relation, Answers& out);
    // `from` applies to become `to`'s friend; the application reaches `to`'s box.
    void applyFriend(const std::string& from, const std::string& to);
    std::vector<Team>& teams() { return mTeams; }
    const std::vector<Trade>& trades() const { return mTrades; }
    // A team of `leader` and `members` (none already in a team, bots aside with
    // `ownBots`); null when none formed.
    Team* formTeam(const std::string& leader, const std::vector<std::string>& members, bool ownBots = false);
    // The role leaves team `team`, or its team when 0.
    void leaveTeam(const std::string& role, int team = 0);

private:
    RoleState& stateOf(const std::string& role);
    Answers chat(Session& s, plat::ByteArray& in, uint16_t echo, uint16_t notice, int scope);
    Answers privateChat(Session& s, plat::ByteArray& in);
    Answers friendChange(Session& s, plat::ByteArray& in);
    Answers friendApplyAgree(Session& s, plat::ByteArray& in);
    Answers friendFresh(Session& s);
    void relationLine(Answers& out, const std::string& requester, const std::string& viewer, const std::string& name,
                      int relation);
    // The team the role is in; a bot's teams of its own for scenario roles do not count.
    Team* teamOf(const std::string& role);
    void teamChanged(Team& t, const std::string& removed = "");
    Answers teamRequest(Session& s, uint16_t id, plat::ByteArray& in);
    // The role's trade; a bot's with `partner` (a bot trades with several players at once).
    Trade* tradeOf(const std::string& role, const std::string& partner = "");
    // A player is busy in any trade, a bot only in one with `with`.
    bool trading(const std::string& role, const std::string& with);
    void tradeInfo(Trade& t, int result, bool closed = false);
    Answers tradeRequest(Session& s, uint16_t id, plat::ByteArray& in);
    Answers mailRequest(Session& s, uint16_t id, plat::ByteArray& in);
    Answers marketRequest(Session& s, uint16_t id, plat::ByteArray& in);
    Answers listItem(Session& s, plat::ByteArray& in);
    Answers listingsFor(Session& s, plat::ByteArray& in);
    Answers buyOrTakeBack(Session& s, uint16_t id, plat::ByteArray& in);
    // The bots' listings, once, and a scenario role's own: one expired, one sold.
    void seedMarket(const std::string& role);
    Listing listingOf(int typeId, int number, int price, long long expires, const std::string& seller) const;
    Answers guildRequest(Session& s, uint16_t id, plat::ByteArray& in);
    Answers othersRequest(Session& s, uint16_t id, plat::ByteArray& in);
    struct ChartRow {
        std::string name, guild;
        int job = 100, gender = 200, level = 1, param = 0;
    };
    std::vector<ChartRow> chart(int type, const std::string& self);
    static void preparedMailbox(RoleState& me, int now);
    void sendTo(const std::string& role, const std::string& self, Answers& out, plat::ByteArray msg);

    std::map<std::string, RoleState> mRoles;
    std::set<std::string> mOnline;
    std::vector<Team> mTeams;
    std::vector<Trade> mTrades;
    std::vector<Listing> mListings;
    std::vector<Guild> mGuilds;
    std::map<std::string, Person> mPeople;
    ItemsFeature* mItems = nullptr;
    bool mBotSales = false;
    int mNextTeam = 1, mNextListing = 1, mNextMail = 1, mChatCount = 0;
};

}  // namespace devserver
