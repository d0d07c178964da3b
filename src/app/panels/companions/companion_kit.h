// What the companion screens share: a server value written into a text the way the text
// widget takes it (a text or a number; anything else leaves the text as it was), and a
// number's text without a fraction when it is whole.
#pragma once

#include <string>

#include "platform/core/node.h"
#include "platform/core/value.h"

namespace app::companion {

std::string numberText(double v);
// The text of a text or number value; nothing for any other value.
bool valueText(const plat::Value& v, std::string& out);
// Sets the named text below `root` from `v` (prefix first), or leaves it as it was.
void setValue(const plat::NodePtr& root, const std::string& name, const plat::Value& v, const std::string& prefix = "");
// A flag of a reply: present and not false (0 counts as set).
bool flag(const plat::Value& v);

}  // namespace app::companion
