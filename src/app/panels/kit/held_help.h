// Help lines shown while a widget is held: the alert layer's tips box comes up when the
// touch begins and goes when it ends or is cancelled.
#pragma once

#include <functional>

#include "platform/core/value.h"
#include "platform/ui/widget.h"

namespace app {

// How the help box goes when the finger lifts.
enum class HelpClose {
    All,         // EVENT_PANEL_ON_ALERT {panel "all", visible false}
    AlertLayer,  // LayerAlert::handleAlertClose(): every box and the dim background at once
};

// Makes `widget` take touches and binds its one touch listener (replacing any earlier
// one, so a click binder on the same widget is gone): touch began raises
// EVENT_PANEL_ON_ALERT {panel "tips", visible true, infoTable}; a moved finger changes
// nothing; ended or cancelled closes in the form asked. No click sound plays.
// `infoTable` is a text or a list of rich-text lines. `onHold`, when given, is told true
// as the help shows and false as it closes (a screen that shrinks the pressed button).
using HeldCall = std::function<void(bool held)>;
void bindHeldHelp(const plat::WidgetPtr& widget, plat::Value infoTable, HelpClose close, HeldCall onHold = {});
// The lines computed at each touch began (help that follows the screen's state).
void bindHeldHelp(const plat::WidgetPtr& widget, std::function<plat::Value()> infoTable, HelpClose close,
                  HeldCall onHold = {});

}  // namespace app
