// The item tip card: a plain card with the item's cell, name and level, built once per
// kind and refilled for every later tip. With `compare` the worn item of the same slot
// gets a card of its own at the left, named "selfEquiptip".
#pragma once

#include <functional>

#include "platform/core/value.h"
#include "platform/ui/widget.h"

namespace app::UITips {

inline constexpr float kCardWidth = 300;
inline constexpr float kCardHeight = 160;

// `param`: itemPos, typeId, mLevel (or mUpdLevel), tipsType, customCallFunc,
// destoryCallFunc, enmuPos, enmuItemType, compare, and `tips` (a card to refill).
// Null when neither gives a type or its definition is not known yet (it is requested).
plat::WidgetPtr showTips(const plat::Value& param);

// The full card reads the world layer (the player, the item rules), which sits above
// this toolkit: the screens' layer installs it here, and showTips then answers with it.
// An empty builder brings the plain card back.
using CardBuilder = std::function<plat::WidgetPtr(const plat::Value& param)>;
void installCardBuilder(CardBuilder builder);

}  // namespace app::UITips
