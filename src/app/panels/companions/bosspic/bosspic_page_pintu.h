// The picture page of the boss picture collection: the boss picture with its nine covers,
// the bonus figures, the arrows with their red dots, activation and its burst.
#pragma once

#include <vector>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/ui/screen_registry.h"

namespace app {
class PanelBossPictrue;
}

namespace app::bosspic_pintu {

inline constexpr int kBurstEffect = 6552000;
inline constexpr float kBurstX = 246, kBurstY = 296;
inline constexpr float kPictureW = 434, kPictureH = 394;
inline constexpr int kFadeFrom = 100, kFadeStep = 5, kFadeSteps = 31;
inline constexpr float kFadeInterval = 0.05f;

std::vector<WidgetNeed> widgets();
// Builds the page on first use (later only shows it), asks for the picture on show and
// answers the page.
plat::WidgetPtr init(PanelBossPictrue& screen);
void requestPicture(PanelBossPictrue& screen, int index);
void changePinTu(PanelBossPictrue& screen, int step);
void setBtnRedShow(PanelBossPictrue& screen);
void update(PanelBossPictrue& screen, const plat::Value& data);

}  // namespace app::bosspic_pintu
