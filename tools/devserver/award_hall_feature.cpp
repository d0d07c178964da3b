/*
 * Answers the script requests of three reward pages: monthly sign-in, fifteen-day login and
 * online-time boxes. One chained request handler picks the page by script path, and that page's
 * method reads or changes the role's record and returns script pushes, with a notice when a claim
 * succeeds or is refused. The pages share one record per role, fetched through an accessor that
 * also starts a new month's sign-in count. Entering and leaving the game feed the login-day
 * counter and the online time, so the online page depends on the entry time noted for the
 * connection.
 */
#include "tools/devserver/award_hall_feature.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <optional>
#include <set>
#include <string>

#include "platform/core/value.h"
#include "tools/devserver/role_store.h"
#include "tools/devserver/scenario.h"
#include "tools/devserver/wire.h"

namespace devserver {

using plat::ByteArray;
using plat::Value;
using plat::ValueList;
using plat::ValueMap;

namespace {

constexpr const char* kType = "PanelRewardHall";
constexpr std::array<int, 6> kSignRows = {2, 5, 10, 15, 20, 25};  // sign-ins this month a row needs
constexpr std::array<int, 5> kBoxMinutes = {1, 5, 15, 30, 60};
constexpr int kDays = 15;
constexpr int kWeekPerHour = 30;  // bound diamonds an online hour adds to this week

struct Role {
    int month = 0, signedDay = 0;  // the month counted (year * 12 + month) and the day signed today
    int signIns = 0;
    // Holds 1-based row numbers, not the sign-in counts: claiming the row that needs 10 sign-ins
    // stores 3.
    std::set<int> signRowsClaimed;
    int loginDays = 1, lastLoginDay = 0;  // fifteen-day counter, by calendar day
    std::set<int> daysClaimed;
    long long onlineBefore = 0;  // seconds online today before this connection
    std::set<int> boxesClaimed;
    // The amount offered for last week, and whether it was taken (0 or 1).
    int oldWeek = 120, weekLing = 0;
};

// Local calendar: the day's number since the epoch, the month's number and the day of the month.
struct Today {
    int day, month, dayOfMonth;
};
Today today() {
    // The wall clock supplies calendar values only; online time is measured with the steady clock
    // below, so setting the system time does not distort it.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Multiplying the year by 12 gives the same month of two different years different numbers, so
    // a plain inequality detects a month change.
    localtime_r(&now, &local);
    return {int(now / 86400), (local.tm_year + 1900) * 12 + local.tm_mon, local.tm_mday};
}

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Builds a list with a single award entry; callers may push more entries onto it.
Value awards(int typeId, int num) { return Value(ValueList{Value(ValueMap{{"typeId", typeId}, {"num", num}})}); }

class AwardHallFeature : public Feature {
public:
    const char* name() const override { return "award hall"; }

    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        // The handler keeps a pointer to this feature, so the feature must outlive the request
        // map. An empty optional means the request was not handled here; empty Answers mean it was
        // handled with nothing to send.
        chainScriptRequest(out, [this](Session& s, const std::string& path, const Value& body) -> std::optional<Answers> {
            // Checked before the role lookup, so a connection without a role never reaches the
            // store.
            if (s.role.empty()) return std::nullopt;
            const std::string action = body.get("actionid").toString();
            Role& r = role(s);
            if (path == "gui.PanelDailySignIn.onPanelData") return daily(r, action, body);
            if (path == "gui.PanelFifteenSignIn.onPanelData") return fifteen(r, action, body);
            if (path == "gui.AwardHall_online.handlePanelData") return online(s, r, action, body);
            return std::nullopt;
        });
    }

    void onEnterGame(Session& s, Answers&) override {
        Role& r = role(s);
        const Today t = today();
        // Zero marks a role that has not entered before and keeps its starting count of 1.
        // Entering again on the same day adds nothing, and a gap of several days still adds just
        // one: last day 100, now 103, count 4 becomes 5. The count stops at 15.
        if (r.lastLoginDay != 0 && r.lastLoginDay != t.day) r.loginDays = std::min(kDays, r.loginDays + 1);
        r.lastLoginDay = t.day;
        mEntered[s.id] = steadySeconds();
    }
    void onLeave(Session& s) override {
        auto it = mEntered.find(s.id);
        if (it == mEntered.end()) return;
        // Banks this connection's time in the role's total. The entry must then be erased, because
        // the online total adds the running time to the banked time and would count it twice.
        if (!s.role.empty()) role(s).onlineBefore += (long long)(steadySeconds() - it->second);
        mEntered.erase(it);
    }

    // A scenario's role has signed in on six days this month, logged in on four days with
    // the first two claimed, and was online six and a half minutes earlier today.
    void useScenario(const Scenario& s) override {
        Role& r = mRoles.of(s.role.name);
        // Drops all earlier progress and claims, so the scenario gives the same start each time it
        // is used.
        r = Role{};
        // Without the current month here, the next role lookup would see a month change and clear
        // the six sign-ins.
        r.month = today().month;
        r.signIns = 6;
        r.loginDays = 4;
        // Marking today as already counted keeps the login count at 4 when the role enters today.
        r.lastLoginDay = today().day;
        r.daysClaimed = {1, 2};
        // 390 seconds open the 1 and 5 minute boxes (60 and 300) but not the 15 minute one (900).
        r.onlineBefore = 390;
    }

private:
    Role& role(const Session& s) {
        Role& r = mRoles.of(s.role);
        const Today t = today();
        if (r.month != t.month) {  // a new month starts the count again
            r.month = t.month;
            r.signIns = 0;
            r.signRowsClaimed.clear();
        }
        return r;
    }

    // --- Daily sign-in ---
    static Value signRows(const Role& r) {
        ValueList rows;
        for (size_t i = 0; i < kSignRows.size(); ++i) {
            const int need = kSignRows[i];
            // State 1 is claimed, 2 claimable, 0 not reached. With 6 sign-ins and no claims, rows
            // 2 and 5 get 2 and the rest get 0. The login page uses different codes.
            const int state = r.signRowsClaimed.count(int(i + 1)) ? 1 : r.signIns >= need ? 2 : 0;
            Value awardList = awards(20001001, need);
            awardList.push(Value(ValueMap{{"typeId", 40002001}, {"num", int(i + 1)}}));
            rows.push_back(Value(ValueMap{{"day", need}, {"state", state}, {"awards", awardList}}));
        }
        return Value(std::move(rows));
    }
    static ByteArray dailyPush(const char* child, ValueMap fields) {
        fields["cmd"] = "daily";
        fields["childCmd"] = child;
        return scriptPushBody(kType, Value(std::move(fields)));
    }
    static Answers dailyState(const Role& r, bool noReplace) {
        const bool signedToday = r.signedDay == today().day;
        return {dailyPush("updateList", {{"table", signRows(r)}, {"noReplace", noReplace}}),
                dailyPush("updateReceive", {{"receiveNum", r.signIns}}),
                dailyPush("updatereceiveBtn", {{"receiveBtn", signedToday ? 1 : 0}})};
    }
    std::optional<Answers> daily(Role& r, const std::string& action, const Value& body) {
        if (action == "init") return dailyState(r, false);
        if (action == "receiveToday") {
            if (r.signedDay == today().day) return Answers{notice("今日已签到")};
            r.signedDay = today().day;
            // Capped at 31, the longest month.
            r.signIns = std::min(31, r.signIns + 1);
            Answers out = dailyState(r, true);
            out.push_back(notice("签到成功"));
            return out;
        }
        if (action == "receiveCumulative") {
            const int tag = body["tag"].isNumber() ? body["tag"].asInt() : 0;
            // Tags count from 1, and a missing or non-numeric tag has become 0, so this check also
            // guards the array index below.
            if (tag < 1 || tag > int(kSignRows.size())) return Answers{};
            if (r.signRowsClaimed.count(tag) || r.signIns < kSignRows[size_t(tag - 1)])
                return Answers{notice("未达到领取条件")};
            r.signRowsClaimed.insert(tag);
            return Answers{dailyPush("updateListBtn", {{"tag", tag}, {"state", 1}}), notice("领取成功")};
        }
        return std::nullopt;
    }

    // --- Fifteen-day login ---
    static int dayState(const Role& r, int d) { return r.daysClaimed.count(d) ? 1 : d <= r.loginDays ? -1 : 0; }
    std::optional<Answers> fifteen(Role& r, const std::string& action, const Value& body) {
        auto push = [](const char* child, ValueMap fields) {
            fields["cmd"] = "fifteen";
            fields["childCmd"] = child;
            return scriptPushBody(kType, Value(std::move(fields)));
        };
        if (action == "init") {
            ValueList days;
            int jump = r.loginDays;
            // Walking down from day 15 leaves the lowest claimable day in place: 4 login days with
            // 1 and 2 claimed give 3. With nothing claimable, the login count itself stays.
            for (int d = kDays; d >= 1; --d)
                if (dayState(r, d) == -1) jump = d;  // the first claimable day
            for (int d = 1; d <= kDays; ++d)
                days.push_back(Value(ValueMap{{"state", dayState(r, d)}, {"aType", d}, {"awards", awards(20001001 + d % 3, d)}}));
            return Answers{push("updateList", {{"table", Value(std::move(days))}, {"jumpNum", jump}})};
        }
        if (action == "receive") {
            const int tag = body["tag"].isNumber() ? body["tag"].asInt() : 0;
            if (tag < 1 || tag > kDays) return Answers{};
            if (dayState(r, tag) != -1) return Answers{notice("登录天数不足")};
            r.daysClaimed.insert(tag);
            return Answers{push("updateListOnce", {{"tag", tag}, {"state", 1}}), notice("领取成功")};
        }
        return std::nullopt;
    }

    // --- Online boxes ---
    long long onlineSeconds(const Session& s, const Role& r) const {
        auto it = mEntered.find(s.id);
        // Adds the running connection's time to the banked time; without a noted entry only the
        // banked part counts.
        return r.onlineBefore + (it == mEntered.end() ? 0 : (long long)(steadySeconds() - it->second));
    }
    Answers onlineData(const Session& s, const Role& r) const {
        const long long now = onlineSeconds(s, r);
        ValueList rows;
        for (size_t i = 0; i < kBoxMinutes.size(); ++i)
            rows.push_back(Value(ValueMap{{"needTime", kBoxMinutes[i] * 60}, {"ling", r.boxesClaimed.count(int(i + 1)) ? 1 : 0}}));
        // This week's award counts a started hour as whole: 390 seconds give 30, 3600 seconds give
        // 60.
        return {scriptPushBody(kType, Value(ValueMap{{"cmd", "updateOnlineData"},
                                                     {"dataTable", Value(std::move(rows))},
                                                     {"onlineTime", now},
                                                     {"oldWeekAward", r.oldWeek},
                                                     {"newWeekAward", kWeekPerHour * (1 + now / 3600)},
                                                     {"weekLing", r.weekLing}}))};
    }
    std::optional<Answers> online(const Session& s, Role& r, const std::string& action, const Value& body) {
        if (action == "reqOnlineData") return onlineData(s, r);
        if (action == "reqOnlineAward") {
            // The index is nested under the params here, unlike the top-level tag of the other two
            // pages.
            const Value& index = body["params"]["index"];
            const int i = index.isNumber() ? index.asInt() : 0;
            if (i < 1 || i > int(kBoxMinutes.size())) return Answers{};
            // Box 3 needs 15 * 60 = 900 seconds; a box already claimed gets the same notice as one
            // not reached.
            if (r.boxesClaimed.count(i) || onlineSeconds(s, r) < kBoxMinutes[size_t(i - 1)] * 60)
                return Answers{notice("在线时间不足")};
            r.boxesClaimed.insert(i);
            Answers out = onlineData(s, r);
            out.push_back(notice("领取成功"));
            return out;
        }
        if (action == "reqOldWeekAward") {
            if (r.weekLing == 1 || r.oldWeek <= 0) return Answers{notice("没有可领取的奖励")};
            r.weekLing = 1;
            Answers out = onlineData(s, r);
            out.push_back(notice("领取成功"));
            return out;
        }
        return std::nullopt;
    }

    RoleStore<Role> mRoles;
    std::map<int, double> mEntered;  // connection -> when its role entered (steady seconds)
};

}  // namespace

std::unique_ptr<Feature> makeAwardHallFeature() { return std::make_unique<AwardHallFeature>(); }

}  // namespace devserver
