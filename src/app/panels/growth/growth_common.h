// What the growth screens share for figures from the server: whole numbers in a range,
// 64-bit amounts that saturate, and labels that keep their text for anything that is
// neither a text nor a number.
#pragma once

#include <optional>
#include <string>

#include "platform/core/node.h"
#include "platform/core/value.h"

namespace app::growth {

// A whole number within [lo, hi]; anything else (fractions, texts, out of range) is absent.
std::optional<int> wholeIn(const plat::Value& v, int lo, int hi);
// A number as a 64-bit integer, truncated and saturated; absent or not a number: 0.
long long int64Of(const plat::Value& v);
// A text as sent, a number in its shortest form; anything else leaves the label.
void showValue(const plat::NodePtr& root, const std::string& label, const plat::Value& v);
// Entry `index` (0-based) of a list, shown as above; a missing entry leaves the label.
void showEntry(const plat::NodePtr& root, const std::string& label, const plat::Value& list, size_t index);

}  // namespace app::growth
