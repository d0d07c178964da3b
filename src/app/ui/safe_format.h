// A small printf-like formatter for label formats: only %d, %i, %f (with precision),
// %s and %% are understood; anything else is copied as written, so no format can read
// past its arguments. A missing argument reads as 0.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/value.h"

namespace app {

std::string safeFormat(const std::string& format, const std::vector<double>& args);
// The same with texts among the arguments: %s writes a text argument as it stands (never
// read as a format, so a "%" in it shows as written) and a number in its shortest form;
// %d and %f read a numeric argument, anything else as 0.
std::string safeFormatValues(const std::string& format, const std::vector<plat::Value>& args);

// True for a file name from outside the client that may be opened under the game's data:
// non-empty, relative, no "..", no backslash, no NUL or control character, not over-long.
// The platform's rule for outside file names (plat::isPlainFileName), so both agree.
bool isPlainFileName(std::string_view name);

}  // namespace app
