// The game's mixed-data table: small numbers the server and the client agree on, by id.
// The table is compiled in; a module reload puts back the built-in values (a test may
// replace them). Readers ask when they need a value, never once at load, so the order
// of a reload cannot leave them empty.
#pragma once

#include <map>
#include <optional>

namespace app::mixData {

struct Entry {
    long long value = 0;
};

// The ids the consignment market reads.
inline constexpr int kFee12h = 301, kFee24h = 302, kFee48h = 303;
inline constexpr int MIN_PRICE = 305, MAX_PRICE = 306, MAXSELLNUM = 307;

// The value of an id; nullopt for an id the table lacks.
std::optional<long long> value(int id);

// The built-in table.
const std::map<int, Entry>& builtIn();
// Replaces the table (tests) or puts the built-in one back (module reload).
void setTable(std::map<int, Entry> table);
void reset();

}  // namespace app::mixData
