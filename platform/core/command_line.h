// Command lines of the project's programs: a flag's value goes after a space or after '='.
#pragma once

#include <string>
#include <vector>

namespace plat {

// "--flag=value" as "--flag", "value"; every other argument as it is.
std::vector<std::string> splitFlagValues(const std::vector<std::string>& args);

}  // namespace plat
