/*
 * Turns loosely typed server values into label text and yes/no answers; setValue goes through
 * valueText, which leaves numbers to numberText.
 */
#include "src/app/panels/companions/companion_kit.h"

#include <cmath>
#include <cstdio>

#include "src/app/panels/crafting/craft_kit.h"

namespace app::companion {

std::string numberText(double v) {
    // The 9e18 bound keeps the cast within long long (about 9.22e18): 3.0 gives "3", while 2.5,
    // infinities and NaN go on to %g.
    if (std::isfinite(v) && std::floor(v) == v && std::fabs(v) < 9e18) return std::to_string(static_cast<long long>(v));
    char buf[48];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

bool valueText(const plat::Value& v, std::string& out) {
    if (v.isString()) out = v.asString();
    else if (v.isNumber()) out = numberText(v.asNumber());
    else return false;
    return true;
}

void setValue(const plat::NodePtr& root, const std::string& name, const plat::Value& v, const std::string& prefix) {
    std::string text;
    if (valueText(v, text)) craft::setText(root, name, prefix + text);
}

bool flag(const plat::Value& v) { return !v.isNil() && !(v.isBool() && !v.asBool()); }

}  // namespace app::companion
