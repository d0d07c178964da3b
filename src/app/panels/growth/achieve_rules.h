// The achievement screens' rules that need no widget: the order of the achievement list
// and the summed bonus text of the bonus overlay.
#pragma once

#include <string>
#include <vector>

#include "platform/core/value.h"

namespace app::achieve {

// Rows not yet activated first, previews last, the most advanced first, then by id:
// a total order (a need of 0 or below reads as no progress), so the sort is stable.
bool rowBefore(const plat::Value& a, const plat::Value& b);
void sortRows(plat::ValueList& rows);

// The figures of a text: runs of digits with an optional decimal part, in order; a run
// too long for a double saturates.
std::vector<double> figures(const std::string& text);
// The first text with its k-th figure replaced by the sum of the k-th figures of all
// texts (a text without a k-th figure adds 0), each sum in shortest form.
std::string summedText(const std::vector<std::string>& texts);

// Entries grouped by their `type` (a number and a text are different kinds), the groups
// in order of first appearance, each keeping its entries in reply order.
std::vector<plat::ValueList> groupByType(const plat::ValueList& entries);

}  // namespace app::achieve
