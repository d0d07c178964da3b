// The button binder every screen uses: one click sound and one rule for when a
// handler runs. The red-dot drawing of this module comes with the red-dot system.
#pragma once

#include <functional>

#include "platform/ui/widget.h"

namespace app::UIRedPoint {

using TouchType = plat::Widget::TouchEventType;
using BindCallback = std::function<void(plat::Widget* sender, TouchType type)>;

// Calls back when a touch is released on the widget, after its click sound
// ("sound/btnclose.mp3" for "panel_close", else "sound/btnclick.mp3"); with `moreEvent`
// also, silently, on began, moved and cancelled. Binding again replaces the callback.
// Whether the widget takes touches is left to the caller.
void addUIPoint(const plat::WidgetPtr& widget, BindCallback callback, bool moreEvent = false);
void addUIPoint(plat::Widget* widget, BindCallback callback, bool moreEvent = false);

}  // namespace app::UIRedPoint
