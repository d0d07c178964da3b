/*
 * Converts reply values to integers and label text without failing on a wrong kind: the integer
 * readers give nothing, 0 or a clamped value, and the label writers leave the label alone.
 */
#include "src/app/panels/growth/growth_common.h"

#include <cmath>
#include <limits>

#include "src/app/panels/avatar/avatar_common.h"

namespace app::growth {

std::optional<int> wholeIn(const plat::Value& v, int lo, int hi) {
    if (!v.isNumber()) return std::nullopt;
    const double n = v.asNumber();
    // The range test comes before the cast, so 1e12 is refused and does not overflow the int.
    if (!std::isfinite(n) || std::floor(n) != n || n < lo || n > hi) return std::nullopt;
    return int(n);
}

long long int64Of(const plat::Value& v) {
    if (!v.isNumber()) return 0;
    const double n = v.asNumber();
    if (std::isnan(n)) return 0;
    // Just under 2^63 (about 9.223e18), so the cast below stays in range; 9.2e18 itself already
    // becomes the largest long long.
    constexpr double kMax = 9.2e18;
    if (n >= kMax) return std::numeric_limits<long long>::max();
    if (n <= -kMax) return std::numeric_limits<long long>::min();
    return static_cast<long long>(n);
}

void showValue(const plat::NodePtr& root, const std::string& label, const plat::Value& v) {
    if (v.isString()) avatar::setText(root, label, v.asString());
    else if (v.isNumber() && std::isfinite(v.asNumber())) avatar::setText(root, label, avatar::numText(v.asNumber()));
}

void showEntry(const plat::NodePtr& root, const std::string& label, const plat::Value& list, size_t index) {
    if (list.isList() && index < list.asList().size()) showValue(root, label, list.asList()[index]);
}

}  // namespace app::growth
