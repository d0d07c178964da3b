// The picture collection's rules over the server's data and the bag, without view state:
// entries of the server's lists read safely, figures scaled in 64 bits, the moves between
// the two recycle lists and the positions a recycle may still name.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"

namespace app::bosspic {

// Entry i (from 1) of a server list: a finite number, or 0 for a missing entry, one of
// another kind, or a `list` that is no list.
double entry(const plat::Value& list, size_t i);
// Entries 1 to n of a server list as above; later entries are ignored.
std::vector<double> entries(const plat::Value& list, size_t n);
// A figure times the display factor, saturated to 64 bits; nothing for a non-number.
std::optional<long long> scaled(const plat::Value& figure, long long factor);
// A number or a numeric text; anything else 0.
double loose(const plat::Value& v);
// A whole number of 0 or more (the soul level), else nothing.
std::optional<long long> level(const plat::Value& v);

// Takes the first `pos` out of `from` and appends it to `to`; false (nothing moved) when
// `from` does not hold it.
bool move(std::vector<int>& from, std::vector<int>& to, int pos);
// The positions of `chosen` that still hold a picture piece, each once, in their order.
std::vector<int> stillPieces(const std::vector<int>& chosen);

}  // namespace app::bosspic
