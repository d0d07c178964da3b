// The left-bottom HUD part (the chat strip): the least the game scene needs until the
// chat strip is built.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/value.h"
#include "platform/ui/widget.h"

namespace app::UILeftBottom {

void init_ui(const plat::WidgetPtr& root);
// EVENT_ADD_ALERT: the three centre gain notices on the part's own anchors; other types
// are the notice layer's.
void handleMsg(const plat::Value& event);
// True when a screen point lies on the chat strip "chat_bg" (taps there open the chat).
bool hitTestCall(plat::Vec2 screenPoint);
void set_chat_visible(bool visible);
// The fight/menu layout switch of the strip's button.
void btn_show();
plat::WidgetPtr root();

}  // namespace app::UILeftBottom
