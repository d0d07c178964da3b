// A JSON reader that builds the Value straight from the text, for the hot paths (the
// script channel's replies, a reply per screen per frame): the library's reader builds
// its own tree first and takes several times as long. It accepts exactly what the
// library's strict reader accepts, and reads it into the Value that Value::fromJson gives.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/value.h"

namespace plat {

// Nesting deeper than this is refused (bounded recursion on text from outside).
inline constexpr int kJsonMaxDepth = 512;

// The Value of `text`, or nullopt when it is not one JSON value (with white space around
// it; a leading byte-order mark is skipped): bad syntax, text that is not UTF-8, a lone
// surrogate escape, a number beyond a double, or nesting beyond kJsonMaxDepth. A key
// given twice keeps its last value.
std::optional<Value> readJson(std::string_view text);

}  // namespace plat
