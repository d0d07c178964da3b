// A small printf-like formatter for label formats: only %d, %i, %f (with precision),
// %s and %% are understood; anything else is copied as written, so no format can read
// past its arguments. A missing argument reads as 0.
#pragma once

#include <string>
#include <vector>

namespace app {

std::string safeFormat(const std::string& format, const std::vector<double>& args);

}  // namespace app
