// The right-top HUD part: eight shortcut buttons, the collapsible box of activity entries
// with its toggle (which the server can lock), the boss shortcut the server can withhold,
// slide-in notices of refreshed bosses with a fly-to button, the bag-nearly-full mark, the
// slide with the HUD mode, the minimap, and the enhancement-level and server-day pushes.
#pragma once

#include <deque>

#include "platform/core/value.h"
#include "platform/ui/widget.h"

namespace app::UIRightTop {

inline constexpr size_t kMaxBossNotices = 8;
inline constexpr float kNoticeInSeconds = 0.3f, kNoticeStaySeconds = 5;
inline constexpr float kSlideSeconds = 0.5f;
inline constexpr int kSlideTag = 5;
inline constexpr float kBoxXWithBoss = 400, kBoxXWithoutBoss = 520;

void init_ui(const plat::WidgetPtr& root);
// The every-tenth-frame refresh; does nothing before init_ui.
void update();
// The toggle's tap.
void pushControlButton(plat::Node* sender);
void handleExtendVisible(bool visible);
// EVENT_EXTEND_VISIBLE: {visible, lock}.
void onExtendVisible(const plat::Value& event);
void handleGuiButtons();
// EVENT_SWITCH_UI_MODE: {mode}.
void onSwitchUiMode(const plat::Value& event);
void onRefreshBoss(const plat::Value& event);
void showBagFull(const plat::Value& event);
void handlePanelData(const plat::Value& event);
void onekeyShow(const plat::Value& event = {});
// The boss records waiting or shown, oldest first.
const std::deque<plat::Value>& refreshBoss();
bool isLocked();
// The root of the current scene's part, or null.
plat::WidgetPtr root();

}  // namespace app::UIRightTop
