// The top-centre HUD part: the dungeon layer (countdown and sliding banner of the
// clearing condition), the star result of a cleared dungeon, and the collect or cast
// progress bar the server starts and stops.
#pragma once

#include <string>

#include "platform/core/value.h"
#include "platform/ui/widget.h"

namespace app::UITopCenter {

inline constexpr float kBannerSlideSeconds = 0.5f, kBannerStaySeconds = 5, kStarSeconds = 4;
inline constexpr int kMaxCountdown = 24 * 3600;
inline constexpr size_t kMaxInfoBytes = 256;
// A longer run time from the server is held at this.
inline constexpr double kMaxProgressSeconds = 3600;

void init_ui(const plat::WidgetPtr& root);
// EVENT_FRESH_FUBEN: {visible, second, imgindex}.
void freshLayerFuBen(const plat::Value& event);
void handlePanelData(const plat::Value& event);
// {passStar}: a number or numeric text from 0 to 3; anything else is ignored.
void showPassStar(const plat::Value& data);
// The whole EVENT_START_PROGRESS record ({time, info}).
void showProgressBar(const plat::Value& event);
void hideProgressBar();
// Server text shown as written by a label format: every '%' doubled.
std::string literalFormat(const std::string& text);
plat::WidgetPtr root();

}  // namespace app::UITopCenter
