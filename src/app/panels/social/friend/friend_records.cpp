/*
 * Keeps the last seen data of contacts in one settings table per relation and combines it with the
 * live relation list to fill a contact page. Writing has two steps: remember changes the table,
 * and save is called once after a batch. The death records sit in the same settings under a group
 * of their own, keyed by killer, and are turned into display text here. Raw values pass through
 * small converters first, so a field of the wrong kind becomes a default.
 */
#include "src/app/panels/social/friend/friend_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/social/guild/guild_view.h"
#include "src/app/user_config.h"
#include "src/app/util_text.h"

namespace app::friend_records {

namespace {

constexpr char kDeaths[] = "DieRecords";
constexpr uint32_t kTimeColour = 0x18d129, kTextColour = 0xedb846;
// Seconds of the years 1 to 9999, the range the date text can show.
constexpr double kMinTime = -62135596800.0, kMaxTime = 253402300799.0;

// Truncates toward zero and clamps before the cast, because casting a double outside the int range
// is undefined. 2.9 gives 2, 1e12 gives 2147483647, and NaN or infinity gives nothing.
std::optional<int> intOf(const plat::Value& v) {
    if (!v.isNumber() || !std::isfinite(v.asNumber())) return std::nullopt;
    return static_cast<int>(std::clamp(std::trunc(v.asNumber()), -2147483648.0, 2147483647.0));
}

std::string textOf(const plat::Value& v) { return v.isString() ? v.asString() : ""; }

// Writes the keys that contactOf reads back; a field added to one must be added to the other.
plat::Value recordOf(const FriendInfo& c) {
    return plat::Value(plat::ValueMap{{"name", c.name},           {"title", c.title}, {"online_state", c.online_state},
                                      {"gender", c.gender},       {"job", c.job},     {"level", c.level},
                                      {"guild", c.guild}});
}

// The result is a map in every case, empty without settings or for a malformed table, so callers
// can index and iterate without a test.
plat::Value groupOf(const std::string& group) {
    if (!UserConfig) return plat::Value::map();
    plat::Value g = UserConfig->group(group);
    return g.isMap() ? g : plat::Value::map();
}

// The inverse of storeOf, -1 for a group that is none of the three stores.
int relationCode(const std::string& group) {
    for (int code : {100, 101, 102})
        if (group == storeOf(code)) return code;
    return -1;
}

// Makes room for one more name: names no longer in the store's relation go first.
void makeRoom(const std::string& group, const std::string& name) {
    const plat::Value g = groupOf(group);
    // Overwriting a name already stored does not grow the table, so nothing has to go.
    if (g.has(name) || g.asMap().size() < kMaxStored) return;
    const int code = relationCode(group);
    std::string drop;
    for (const auto& [key, _] : g.asMap()) {
        // Without a network client no relation can be confirmed, so the first key is taken.
        if (!NetClient || NetClient->getRelation(key) != code) {
            drop = key;
            break;
        }
    }
    // Every stored name still belongs to the relation, so the first key goes. The table holds at
    // least kMaxStored names here, so begin() is valid. One name is dropped per call, matching the
    // one that remember adds.
    if (drop.empty()) drop = g.asMap().begin()->first;
    plat::log::debug("friends: store " + group + " full, \"" + drop + "\" dropped");
    UserConfig->setInfos(drop, plat::Value(), group);
}

}  // namespace

// The empty string for other codes makes remember and save do nothing.
const char* storeOf(int relation) {
    switch (relation) {
    case 100: return "FriendList";
    case 101: return "EnemyList";
    case 102: return "BlackList";
    default: return "";
    }
}

// A name passed in wins over the one in the record. If the record is no map, the contact has just
// its name and default fields; inside a map, a level stored as the text "12" reads as 0.
FriendInfo contactOf(const plat::Value& record, const std::string& name) {
    FriendInfo c;
    c.name = name.empty() ? textOf(record["name"]) : name;
    if (!record.isMap()) return c;
    c.title = intOf(record["title"]).value_or(0);
    c.online_state = intOf(record["online_state"]).value_or(0);
    c.gender = intOf(record["gender"]).value_or(0);
    c.job = intOf(record["job"]).value_or(0);
    c.level = intOf(record["level"]).value_or(0);
    c.guild = textOf(record["guild"]);
    return c;
}

std::optional<FriendInfo> stored(const std::string& group, const std::string& name) {
    const plat::Value& rec = groupOf(group)[name];
    if (!rec.isMap()) return std::nullopt;
    return contactOf(rec, name);
}

void remember(const std::string& group, const FriendInfo& contact) {
    if (!UserConfig || group.empty() || contact.name.empty()) return;
    plat::Value record = recordOf(contact);
    // Tested before makeRoom, so a record that is refused does not cost another contact its place.
    if (!UserConfigStore::recordFits(group, record)) return;
    makeRoom(group, contact.name);
    UserConfig->setInfos(contact.name, record, group);
}

void save(const std::string& group) {
    if (UserConfig && !group.empty()) UserConfig->save(group);
}

// Only state 1 counts as online. An offline level 80 with online levels 30 and 50 comes out as 50,
// 30, 80.
void sortContacts(std::vector<FriendInfo>& contacts) {
    std::stable_sort(contacts.begin(), contacts.end(), [](const FriendInfo& a, const FriendInfo& b) {
        const bool ao = a.online_state == 1, bo = b.online_state == 1;
        if (ao != bo) return ao;
        return a.level > b.level;
    });
}

// Goes through the client's relation entries, whose title field holds the relation code. Online
// entries refresh the store on the way; offline ones show what the store last held, or the live
// entry if it has nothing.
std::vector<FriendInfo> pageContacts(int relation) {
    std::vector<FriendInfo> out;
    if (!NetClient) return out;
    const std::string group = storeOf(relation);
    bool wrote = false;
    for (const auto& [name, entry] : NetClient->mFriends) {
        if (!entry || entry->title != relation) continue;
        if (entry->online_state == 1) {
            out.push_back(*entry);
            remember(group, *entry);
            wrote = true;
            continue;
        }
        FriendInfo shown = stored(group, name).value_or(*entry);
        // The stored copy was written while the contact was online, so its state would still say
        // online. Both fields are set again from what is known now.
        shown.title = relation;
        shown.online_state = 0;
        out.push_back(std::move(shown));
    }
    // One save after the loop covers every contact remembered in it.
    if (wrote) save(group);
    sortContacts(out);
    return out;
}

std::vector<plat::Value> deathRecords(const std::string& killer) {
    std::vector<plat::Value> out;
    if (!UserConfig || killer.empty()) return out;
    const plat::Value list = UserConfig->getInfos(killer, kDeaths);
    if (!list.isList()) return out;
    for (const auto& r : list.asList())
        if (r.isMap()) out.push_back(r);
    return out;
}

// The newest record is the last in the list. The list and that record are copied, changed and
// written back whole; if the last entry is no map, nothing is written.
void setNewestPower(const std::string& killer, int power) {
    if (!UserConfig) return;
    plat::Value list = UserConfig->getInfos(killer, kDeaths);
    if (!list.isList() || list.asList().empty() || !list.asList().back().isMap()) return;
    plat::ValueList copy = list.asList();
    plat::ValueMap newest = copy.back().asMap();
    newest["power"] = power;
    copy.back() = plat::Value(std::move(newest));
    UserConfig->setInfos(killer, plat::Value(std::move(copy)), kDeaths);
}

std::string deathTime(const plat::Value& seconds) {
    if (!seconds.isNumber() || !std::isfinite(seconds.asNumber())) return "";
    const double s = seconds.asNumber();
    // The range test comes before the integer cast and keeps the year within the four digits of
    // the format.
    if (s < kMinTime || s > kMaxTime) return "";
    const std::tm t = plat::Director::instance().getClock().localDate(static_cast<int64_t>(s));
    char buf[64];
    // tm_year counts from 1900 and tm_mon from 0: 124 and 0 print as 2024-01.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d时%02d分", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min);
    return buf;
}

// The map and killer names are escaped before they join the markup, so a name containing tags
// shows as plain text. An unusable time leaves its part empty, and the rest of the row is still
// built.
std::string deathRow(const plat::Value& record, const std::string& killer) {
    const std::string map = util::escapeMarkup(textOf(record["map"]));
    return guild_view::coloured(kTimeColour, deathTime(record["time"])) + " " +
           guild_view::coloured(kTextColour, "在" + map + "被" + util::escapeMarkup(killer) + "击杀！");
}

std::string cardJob(const plat::Value& job) {
    if (job.isNumber()) {
        // A fractional number is cut to a whole one before the lookup, and NaN is looked up as 0.
        auto it = Const::job_name.find(intOf(job).value_or(0));
        return it == Const::job_name.end() ? "" : it->second;
    }
    return job.isString() ? job.asString() : "";
}

std::string cardText(const plat::Value& v) {
    if (v.isString()) return v.asString();
    auto n = intOf(v);
    return n ? std::to_string(*n) : "";
}

// cardText turns the number 0 into "0", so comparing text covers numeric and textual zeros alike.
std::string orUnknown(const std::string& text) { return text.empty() || text == "0" ? Const::str_unknown : text; }

}  // namespace app::friend_records
