/*
 * Cuts double-dash arguments at their first '=', keeping the list's order.
 */
#include "platform/core/command_line.h"

namespace plat {

std::vector<std::string> splitFlagValues(const std::vector<std::string>& args) {
    std::vector<std::string> out;
    for (const auto& a : args) {
        auto eq = a.find('=');
        if (a.rfind("--", 0) != 0 || eq == std::string::npos) {
            out.push_back(a);
            continue;
        }
        // "--a=b=c" gives "--a" and "b=c"; "--a=" gives "--a" and an empty value.
        out.push_back(a.substr(0, eq));
        out.push_back(a.substr(eq + 1));
    }
    return out;
}

}  // namespace plat
