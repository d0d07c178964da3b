// `utilapp`: the helpers that exist from the first moments of the run: JSON coding, a
// plain text splitter, the "\u" escape conversion and the backend reply decoder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/value.h"

namespace app::utilapp {

// Parts between plain occurrences of the delimiter, empty ones included; nothing
// for an empty delimiter.
std::optional<std::vector<std::string>> split(const std::string& text, const std::string& delimiter);
std::optional<plat::Value> decode(std::string_view text);
std::string encode(const plat::Value& v);

// Converts "\uXXXX" escapes to UTF-8 (surrogate pairs combined); every other byte,
// including UTF-8 already in the text, is copied as it is. A "\u" without four hex
// digits stays as written.
std::string unicode_to_utf8(std::string_view text);

}  // namespace app::utilapp
