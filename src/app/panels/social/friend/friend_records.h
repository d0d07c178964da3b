// The friends screen's records: the three device stores of contacts last seen online,
// the order of a contact list, the death records of one killer and their row markup.
// Everything read from the device or the server is checked here: a store that is not a
// table reads as empty, fields of the wrong kind are ignored, every text that reaches
// markup is escaped.
#pragma once

#include <string>
#include <vector>

#include "platform/core/value.h"
#include "src/app/net/social_records.h"

namespace app::friend_records {

inline constexpr size_t kMaxStored = 500;      // names in one store
inline constexpr int kRecentPage = 99;         // the recent-contacts page's number

// The store of a relation code ("FriendList", "EnemyList", "BlackList"); "" for others.
const char* storeOf(int relation);

// The stored record of `name`, as a contact; nothing when the store has none that reads.
std::optional<FriendInfo> stored(const std::string& group, const std::string& name);
// Writes a contact seen online under its name (not saved: the caller saves once), unless
// its record is over the settings store's record bound. A store at its cap first drops
// names no longer in that relation, then the first names.
void remember(const std::string& group, const FriendInfo& contact);
void save(const std::string& group);

// A contact from a record of any shape (the fields of the right kind taken).
FriendInfo contactOf(const plat::Value& record, const std::string& name = "");

// Online before offline, then level, highest first; equal ones keep their order.
void sortContacts(std::vector<FriendInfo>& contacts);

// The contacts of a page (2 to 4): the relation entries of its code, online ones as they
// are (and remembered, the store saved once), offline ones from the store when it holds
// them, marked offline; sorted.
std::vector<FriendInfo> pageContacts(int relation);

// The death records of a killer, oldest first (maps only).
std::vector<plat::Value> deathRecords(const std::string& killer);
// Writes the power read from the killer in view into the newest record (saved with the
// death records' next save).
void setNewestPower(const std::string& killer, int power);
// "%Y-%m-%d %H时%M分" in local time; "" for a time that is not a plain number of seconds.
std::string deathTime(const plat::Value& seconds);
// One row of the death list: the time in green, then in gold 在, map, 被, killer, 击杀！.
std::string deathRow(const plat::Value& record, const std::string& killer);

// The job text of the enemy card: the job name for 100 to 102, "" for other numbers, a
// text as stored.
std::string cardJob(const plat::Value& job);
// A card label's value: a text as stored, a number as a whole one, "" for anything else.
std::string cardText(const plat::Value& v);
// A label's value: missing, empty, 0 or "0" show the unknown text.
std::string orUnknown(const std::string& text);

}  // namespace app::friend_records
