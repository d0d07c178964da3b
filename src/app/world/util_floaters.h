// Attribute-change floaters: the changes of a burst of attribute messages are summed
// per attribute and, 0.2 s after the latest one, each non-zero sum becomes one floater
// text in the queue `msgMid`, announced by EVENT_MAIN_ATTR_PLUS.
#pragma once

#include <cstddef>
#include <string>

#include "platform/core/value.h"

namespace app::util {

// Rows {char, value, value2} in the fixed order of the thirteen attributes; more rows
// are ignored. Does nothing without the game scene's notice layer.
void handleAttrChange(const plat::Value& changes);
// The floater queue keeps only the latest texts: it may have no reader yet.
inline constexpr size_t kMsgMidCap = 64;

// The text of one summed row, "" when it shows nothing.
std::string floaterText(const std::string& name, double value, double value2, bool ranged);

}  // namespace app::util
