/*
 * Plays out one fight line by line for the idling screen. A caller resets the log with start(),
 * then asks next() for lines: it draws a monster when none stands, and after that the player's and
 * the monster's turns alternate until the monster falls. A kill raises the kill count and passes
 * the monster's record to credit(), which adds to the tally. readMaps() builds those records from
 * the server's reply beforehand, with figure() cleaning the numbers. The draws share one random
 * source, so their order is part of the result for a given seed.
 */
#include "src/app/panels/companions/offline/offline_battle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "src/app/ui/safe_format.h"

namespace app::offline {

namespace {

using plat::Value;

constexpr long long kMax = std::numeric_limits<long long>::max();
constexpr long long kMin = std::numeric_limits<long long>::min();

// Fixed templates; names and damage are filled in, never read as formats.
constexpr const char* kHit = "你使用<font color=#00ff00>%s</font>对<font color=#00ff00>%s</font>造成<font color=#ff0000>%d</font>点伤害!";
constexpr const char* kKill = "你使用<font color=#00ff00>%s</font>对<font color=#00ff00>%s</font>造成<font color=#ff0000>%d</font>点伤害，击败了<font color=#00ff00>%s</font>！";
constexpr const char* kMonsterHit = "<font color=#00ff00>%s</font>向你攻击，对你造成<font color=#ff0000>%d</font>点伤害。";
constexpr const char* kDodge = "<font color=#00ff00>%s</font>向你攻击，但被你躲避。";
constexpr const char* kTaunt = "<font color=#00ff00>%s</font>向你挑衅!";

// The limit is tested by subtraction before the sum is formed, since signed overflow is undefined.
// With a at kMax - 1 and b at 5, a exceeds kMax - 5 and the result is kMax.
long long addSat(long long a, long long b) {
    if (b > 0 && a > kMax - b) return kMax;
    if (b < 0 && a < kMin - b) return kMin;
    return a + b;
}

long long mulSat(long long v, double times) {
    // The product is formed as a double, so it cannot overflow like an integer; an infinite or NaN
    // result counts as 0.
    const double product = double(v) * times;
    return Value(std::isfinite(product) ? product : 0.0).asInt64();
}

// A name goes into rich text, where "<" would open a tag of the server's making: the
// angle brackets show as their full-width forms.
std::string plain(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c == '<') out += "\xef\xbc\x9c";
        else if (c == '>') out += "\xef\xbc\x9e";
        else out += c;
    }
    return out;
}

// A prob of 0 or below never passes, because the lowest roll is 1.
bool draw(long long prob) { return plat::Random::instance().range(1, 10000) < prob; }

Value damageText(long long n) { return Value(std::to_string(n)); }

}  // namespace

std::optional<long long> figure(const Value& v) {
    const auto n = v.toNumber();
    // Nothing is kept apart from 0 here: callers that need a number add value_or(0), while
    // optional gains stay unset and are skipped in credit().
    if (!n || std::isnan(*n)) return std::nullopt;
    return Value(std::trunc(*n)).asInt64();
}

std::vector<OfflineMapEntry> readMaps(const Value& mapData) {
    std::vector<OfflineMapEntry> out;
    if (!mapData.isList()) return out;
    const auto& list = mapData.asList();
    if (list.size() > kMaxMaps) plat::log::info("PanelOffline: " + std::to_string(list.size()) + " maps, the first " + std::to_string(kMaxMaps) + " kept");
    for (const auto& m : list) {
        // The cap counts kept records, so skipped entries take up no place.
        if (out.size() >= kMaxMaps) break;
        if (!m.isMap()) continue;
        OfflineMapEntry e;
        e.mapname = m["mapname"].isString() ? m["mapname"].asString() : m["mapname"].isNumber() ? m["mapname"].toString() : "";
        e.condition = m["condition"].isString() ? m["condition"].asString() : m["condition"].isNumber() ? m["condition"].toString() : "";
        if (m["dropItem"].isList())
            for (const auto& d : m["dropItem"].asList()) {
                if (e.dropItem.size() >= kMaxDrops) break;
                const auto id = d.isMap() ? d["id"].toNumber() : std::nullopt;
                // A drop without a readable id is stored as 0 and not skipped, so the later drops
                // keep their positions.
                e.dropItem.push_back(id ? Value(*id).asInt() : 0);
            }
        if (m["monConf"].isList())
            for (const auto& c : m["monConf"].asList()) {
                if (e.monConf.size() >= kMaxMonsters) break;
                if (!c.isMap()) continue;
                OfflineMonsterConf conf;
                conf.monname = c["monname"].isString() ? c["monname"].asString() : c["monname"].toNumber() ? c["monname"].toString() : "";
                conf.hp = figure(c["hp"]).value_or(0);
                conf.exp = figure(c["exp"]).value_or(0);
                conf.coinbind = figure(c["coinbind"]);
                conf.prob = figure(c["prob"]).value_or(0);
                conf.innerpowerExp = figure(c["innerpowerExp"]);
                // Only the presence of itemid is kept; its value is not read.
                conf.itemid = !c["itemid"].isNil();
                e.monConf.push_back(std::move(conf));
            }
        out.push_back(std::move(e));
    }
    return out;
}

long long drawBetween(long long lo, long long hi) {
    if (hi <= lo) return lo;
    // Both ends must fit an int before the casts below. For 0 to 4000000000 the real draw is used:
    // a unit() of 0.5 gives a step of 2000000000.
    if (lo >= std::numeric_limits<int>::min() && hi <= std::numeric_limits<int>::max())
        return plat::Random::instance().range(int(lo), int(hi));
    // Beyond an int: a real draw over the span (its size may not fit 64 bits either).
    const double span = double(hi) - double(lo) + 1;
    const long long step = Value(std::floor(plat::Random::instance().unit() * span)).asInt64();
    const long long v = addSat(lo, step);
    // Rounding in the double span can carry the sum past the upper end, so it is cut back to hi.
    return v > hi ? hi : v;
}

void BattleLog::start(long long kills) {
    mMonster.reset();
    mPlayerNext = true;
    mKills = kills;
    mTally = {};
    mLast = Line::Taunt;
}

std::optional<std::string> BattleLog::next(const std::vector<OfflineMonsterConf>& monsters,
                                           const std::vector<std::string>& skills, double multiTimes) {
    // Both empty checks come before any draw, so a call that yields nothing leaves the random
    // sequence untouched.
    if (skills.empty()) return std::nullopt;
    if (!mMonster) {
        if (monsters.empty()) return std::nullopt;
        const auto& conf = monsters[size_t(plat::Random::instance().range(1, int(monsters.size())) - 1)];
        // The record is copied, so a fight under way goes on even if the caller passes another or
        // an empty monster list next time.
        mMonster = Monster{conf, conf.hp};
        mPlayerNext = true;
        // Rolls 51 to 100, half of them, make the monster taunt first; otherwise the player
        // strikes within this same call.
        if (plat::Random::instance().range(1, 100) > 50) {
            mLast = Line::Taunt;
            return safeFormatValues(kTaunt, {plain(conf.monname)});
        }
    }
    return mPlayerNext ? playerTurn(skills, multiTimes) : monsterTurn();
}

std::string BattleLog::playerTurn(const std::vector<std::string>& skills, double multiTimes) {
    const std::string skill = plain(skills[size_t(plat::Random::instance().range(1, int(skills.size())) - 1)]);
    Monster& m = *mMonster;
    const std::string name = plain(m.conf.monname);
    // A tenth to four tenths of the full hp, both bounds rounded down (no product that
    // could overflow); at least 1, or a monster below 3 hp would never fall.
    const long long hp = m.conf.hp;
    // For 37 hp the bounds are 3 and 12 + 2 = 14; for 2 hp both are 1.
    const long long lo = std::max(1LL, hp / 10), hi = std::max(lo, (hp / 10) * 4 + ((hp % 10) * 4) / 10);
    long long damage = hp > 0 ? drawBetween(lo, hi) : 0;
    // A hit equal to what is left kills. At 100 hp a hit takes 10 to 40, so a monster lasts three
    // to ten hits.
    if (m.left > damage) {
        m.left -= damage;
        mPlayerNext = false;
        mLast = Line::Hit;
        return safeFormatValues(kHit, {skill, name, damageText(damage)});
    }
    // An hp of 0 or below falls to the first hit.
    damage = m.left > 0 ? m.left : 0;
    // m refers into mMonster, so the record is copied out before the reset; the credit below needs
    // it. The damage shown on a kill is what was left: 5 left against a draw of 12 reads 5.
    const OfflineMonsterConf conf = m.conf;
    mMonster.reset();
    mPlayerNext = true;
    mKills = addSat(mKills, 1);
    credit(conf, multiTimes);
    mLast = Line::Kill;
    return safeFormatValues(kKill, {skill, name, damageText(damage), name});
}

// Needs a standing monster, which next() ensures. The damage is only text: no health of the player
// is kept, so the player cannot fall.
std::string BattleLog::monsterTurn() {
    const std::string name = plain(mMonster->conf.monname);
    mPlayerNext = true;
    if (plat::Random::instance().range(1, 100) > 50) {
        mLast = Line::MonsterHit;
        return safeFormatValues(kMonsterHit, {name, damageText(plat::Random::instance().range(20, 60))});
    }
    mLast = Line::Dodge;
    return safeFormatValues(kDodge, {name});
}

void BattleLog::credit(const OfflineMonsterConf& conf, double multiTimes) {
    // The multiplier applies to the experience row alone: 200 at 1.5 adds 300, while the other
    // rows add their plain amounts.
    mTally[0] = addSat(mTally[0], mulSat(conf.exp, multiTimes));
    // The coin and the item are rolled separately against the same prob, and a record without one
    // of them spends no roll on it.
    if (conf.coinbind && draw(conf.prob)) mTally[1] = addSat(mTally[1], *conf.coinbind);
    if (conf.innerpowerExp) mTally[2] = addSat(mTally[2], *conf.innerpowerExp);
    if (conf.itemid && draw(conf.prob)) mTally[3] = addSat(mTally[3], 1);
}

}  // namespace app::offline
