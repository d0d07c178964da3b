// The offline idling screen's battle log: a simulation the client runs for show while
// the server idles the character. It reads the idling maps of the server's reply, draws
// monsters, hits and dodges from the seedable random source, and keeps a running tally
// of gains; it holds no widget, so the screen, the tests and the benchmark share it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"

namespace app::offline {

// Caps on what one reply may make the client hold.
inline constexpr size_t kMaxMaps = 20;
inline constexpr size_t kMaxMonsters = 50;
inline constexpr size_t kMaxDrops = 6;
inline constexpr size_t kMaxSkills = 64;

struct OfflineMonsterConf {
    std::string monname;
    long long hp = 0;
    long long exp = 0;
    std::optional<long long> coinbind;
    long long prob = 0;  // chance out of 10000 of each draw
    std::optional<long long> innerpowerExp;
    bool itemid = false;  // each kill draws for one unit of the item row
};

struct OfflineMapEntry {
    std::string mapname;
    std::string condition;
    std::vector<int> dropItem;  // the first six item types
    std::vector<OfflineMonsterConf> monConf;
};

// The tally's four rows, in their fixed order.
inline constexpr std::array<int, 4> kTallyTypes = {40000001, 40000003, 40000008, 23000001};
using Tally = std::array<long long, 4>;

// The reply's `mapData`, capped; entries that are no record are skipped.
std::vector<OfflineMapEntry> readMaps(const plat::Value& mapData);
// A figure from the server: a finite number or numeric text, saturated to 64 bits and cut
// to a whole number; nothing for anything else.
std::optional<long long> figure(const plat::Value& v);

class BattleLog {
public:
    enum class Line { Taunt, Hit, Kill, MonsterHit, Dodge };

    // A new simulation: the kill count to go on from, no monster, the player's turn next,
    // the tally at 0.
    void start(long long kills);

    // One line of rich text; nothing when there is no monster or no skill to name.
    // `multiTimes` is the multiplier in force at this line's kill.
    std::optional<std::string> next(const std::vector<OfflineMonsterConf>& monsters,
                                    const std::vector<std::string>& skills, double multiTimes);

    Line lastLine() const { return mLast; }
    bool killedLast() const { return mLast == Line::Kill; }
    long long kills() const { return mKills; }
    const Tally& tally() const { return mTally; }
    // The current monster's hit points left (0 without one).
    long long hpLeft() const { return mMonster ? mMonster->left : 0; }
    bool hasMonster() const { return mMonster.has_value(); }

private:
    struct Monster {
        OfflineMonsterConf conf;
        long long left = 0;
    };
    std::string playerTurn(const std::vector<std::string>& skills, double multiTimes);
    std::string monsterTurn();
    void credit(const OfflineMonsterConf& conf, double multiTimes);

    std::optional<Monster> mMonster;
    bool mPlayerNext = true;
    long long mKills = 0;
    Tally mTally{};
    Line mLast = Line::Taunt;
};

// A whole number drawn uniformly from [lo, hi] (lo when hi is below it).
long long drawBetween(long long lo, long long hi);

}  // namespace app::offline
