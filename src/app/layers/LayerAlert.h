// The alert layer: the topmost dialog layer of the game scene. Shows a welcome box, an
// input box, a hint box and a small information box on `EVENT_PANEL_ON_ALERT`; a tap on
// the dim background closes every alert. Boxes are built on first use and live with the
// layer's scene. A request's callbacks run only while its "owner" node (or, without one,
// the scene that was running when it was asked) still exists.
#pragma once

#include "src/app/ui/screen_registry.h"
#include <cstddef>
#include <functional>
#include <string>

#include "platform/core/value.h"
#include "platform/ui/widget.h"

namespace app::LayerAlert {

// Lines a hint or information box shows at most; a longer push loses the rest.
inline constexpr size_t kMaxLines = 20;

// Builds the layer and subscribes it; the game scene adds the root at z-order 110.
plat::WidgetPtr init();
// Declares the alert boxes and their widgets.
void registerScreens(ScreenRegistry& screens);
void exit();
void handlePanelOnAlert(const plat::Value& request);
// Closes every alert without running any box's callback.
void handleAlertClose();
void handleAttrPlus(const plat::Value& event);
// Who shows the attribute gain floaters on the floater layer; none until it is installed.
void setAttrPlusHandler(std::function<void(plat::Node& floaterLayer, const plat::Value& event)> handler);

// The layer's parts, for the game scene and tests.
plat::WidgetPtr root();
plat::WidgetPtr background();
plat::WidgetPtr box(const std::string& kind);  // "Welcome", "Editbox", "Hint", "Tips"; null until built
plat::WidgetPtr floaterLayer();

}  // namespace app::LayerAlert
