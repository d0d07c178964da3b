// Touch behaviours of `util`: a layer that reports touches anywhere without taking them
// (to close pop-ups), single versus double taps, repeating long presses, and a screen
// the player drags sideways and flings away.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/node.h"
#include "platform/ui/touch.h"
#include "platform/ui/widget.h"

namespace app::util {

using TouchPhaseHandler = std::function<void(plat::Touch& touch, plat::TouchPhase phase)>;
// A full-screen layer at `zOrder` in `layer` that passes began, moved and ended to the
// handler and never swallows, so the widget under the finger still gets the touch.
plat::NodePtr clickOtherPlace(const plat::NodePtr& layer, int zOrder, TouchPhaseHandler handler);

using WidgetCallback = std::function<void(plat::Widget* widget)>;

inline constexpr float kDoubleTapSeconds = 0.25f;
inline constexpr float kTapSlop = 50;  // a finger that moves further is no tap
// Replaces the widget's touch listener. A release reports a single tap 0.25 s later
// unless a second release comes first, which reports a double tap instead. A widget
// property "hitTestCall" (a callback answering false) makes it ignore touches.
void addMutilClickListener(const plat::WidgetPtr& widget, WidgetCallback single, WidgetCallback doubleTap);

inline constexpr float kLongPressSeconds = 1;
// Calls back once a second while the widget is held, first after a second.
void addLongClickListener(const plat::WidgetPtr& widget, WidgetCallback longPress);

inline constexpr const char kDragAreaName[] = "dragArea";
// Adds a "dragArea" over the screen: the screen follows a sideways drag 100 points
// behind the finger and, released, slides out (far or fast enough) or back to its
// "defaultPos" property ({x, y}; the position at install time when absent).
void addSlideMove(const plat::NodePtr& screen, std::function<void()> slidOut);
// Switches the screen's drag area on or off; nothing without one.
void setPanelMoveEnabled(const plat::NodePtr& screen, bool movable);

}  // namespace app::util
