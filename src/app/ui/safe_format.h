// A small printf-like formatter for label formats: only %d, %i, %f (with precision),
// %s and %% are understood; anything else is copied as written, so no format can read
// past its arguments. A missing argument reads as 0.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

std::string safeFormat(const std::string& format, const std::vector<double>& args);

// True for a file name from outside the client that may be opened under the game's data:
// non-empty, relative, no "..", no backslash, no NUL or control character, not over-long.
// The platform's rule for outside file names (plat::isPlainFileName), so both agree.
bool isPlainFileName(std::string_view name);

}  // namespace app
