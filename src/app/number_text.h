// The one reader of numbers and colours written as text: layout directives, rich-text
// markup, layout records and shader arguments all read through it, so every caller agrees
// on what "12", " 0x1f ", "#ff00aa" and "253|245|234" mean. Nothing here throws or reads
// past the text; a text that is not what was asked for answers nullopt.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/geometry.h"

namespace app::numtext {

// The whole text is one finite decimal number ("12", "-0.5", "1e3", "+2"); blanks around
// it are allowed.
std::optional<double> readNumber(std::string_view text);

// The whole text is one integer, decimal or hexadecimal after "0x"/"0X"; blanks around it
// are allowed. Out of the 64-bit range answers nullopt.
std::optional<long long> readInteger(std::string_view text);

// The decimal integer the text starts with, after blanks; what follows is ignored
// ("12px" -> 12).
std::optional<long long> readLeadingInteger(std::string_view text);

// The hexadecimal number the text starts with, after blanks and an optional "0x"; what
// follows is ignored ("ff00zz" -> 0xff00).
std::optional<unsigned long long> readLeadingHex(std::string_view text);

// The whole text is 1 to 16 hexadecimal digits, no prefix, no sign.
std::optional<unsigned long long> readHexDigits(std::string_view text);

// The text split on `sep`, every part a whole decimal number; nullopt when any part is not.
std::optional<std::vector<double>> readNumberList(std::string_view text, char sep);

// An RGB colour of three integer parts separated by `sep` ("253|245|234"), each clamped to
// 0..255; nullopt for any other number of parts or a part that is no integer.
std::optional<plat::Color3B> readRgb(std::string_view text, char sep);

// An RGB colour of three parts in 0..1 separated by `sep` ("1,0.5,0").
std::optional<plat::Color3B> readUnitRgb(std::string_view text, char sep);

}  // namespace app::numtext
