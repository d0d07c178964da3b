// The right-bottom HUD part: the host of the skill wheel, the item shortcut bar, the
// main-menu row and the news list, and of its own bag and pet buttons, the corner skill
// button with its countdown, the dark-hall boss timers and the red-packet button.
#pragma once

#include "platform/ui/widget.h"
#include "src/app/ui/screen_registry.h"

namespace app::UIRightBottom {

inline constexpr int kCornerSkill = 503;
inline constexpr int kCornerCountdown = 30;
inline constexpr float kMenuSlide = 965, kMenuSlideSeconds = 0.2f;
// A summoned creature that has not appeared (or a recalled one that has not gone) by
// then means the server refused or the reply was lost.
inline constexpr float kPetCheckSeconds = 5;
// Red-packet push texts longer than this are dropped.
inline constexpr size_t kMaxPacketText = 4096;

void init_ui(const plat::WidgetPtr& root);
// The every-tenth-frame refresh; does nothing before init_ui.
void update();
// The root of the current scene's part, or null.
plat::WidgetPtr root();
// Slides the skill wheel and the item bar up (true) or down in 0.2 s, by 965 px or, when
// that is more, the window's height and their own, so that they leave the window.
void set_Skill_Pos(bool up);
// The script-channel pushes of the part ("weiZhiAnDian", "hideWeiZhiAnDian", "showhongbao").
void handlePanelData(const plat::Value& event);
// The corner button's frame animation: frames 1 to 7 of "needload/autofight/", 0.2 s each.
void openDoorItem2(const plat::WidgetPtr& button, const plat::WidgetPtr& image);

// The part's screen rows: the part and the dark-hall panel.
void registerScreens(ScreenRegistry& screens);

}  // namespace app::UIRightBottom
