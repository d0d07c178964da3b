/*
 * Turns a press on a widget into a pair of alert events: help lines on touch began, a close on
 * ended or cancelled. The overload with fixed lines wraps them in a function and forwards to the
 * other, so one listener serves both.
 */
#include "src/app/panels/kit/held_help.h"

#include <utility>

#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/layers/LayerAlert.h"

namespace app {

namespace {

void closeHelp(HelpClose close) {
    if (close == HelpClose::AlertLayer) {
        LayerAlert::handleAlertClose();
        return;
    }
    // Without a bus this form does nothing, while the one above calls the layer directly.
    if (AppBus) AppBus->dispatchEvent(EVENT_PANEL_ON_ALERT, {{"panel", "all"}, {"visible", false}});
}

}  // namespace

void bindHeldHelp(const plat::WidgetPtr& widget, std::function<plat::Value()> infoTable, HelpClose close,
                  HeldCall onHold) {
    if (!widget) return;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener([lines = std::move(infoTable), close, onHold = std::move(onHold)](
                                      plat::Widget*, plat::Widget::TouchEventType t) {
        using T = plat::Widget::TouchEventType;
        // The hold callback runs before the event is raised, and runs even without a bus. An empty
        // line function sends a nil infoTable.
        if (t == T::BEGAN) {
            if (onHold) onHold(true);
            if (AppBus)
                AppBus->dispatchEvent(EVENT_PANEL_ON_ALERT,
                                      {{"panel", "tips"}, {"visible", true}, {"infoTable", lines ? lines() : plat::Value()}});
        } else if (t == T::ENDED || t == T::CANCELED) {
            if (onHold) onHold(false);
            closeHelp(close);
        }
    });
}

void bindHeldHelp(const plat::WidgetPtr& widget, plat::Value infoTable, HelpClose close, HeldCall onHold) {
    bindHeldHelp(widget, std::function<plat::Value()>([lines = std::move(infoTable)] { return lines; }), close,
                 std::move(onHold));
}

}  // namespace app
