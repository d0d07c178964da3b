// Three parts of the left-centre HUD beside the dungeon trackers: the escort box that
// takes the task frame's place during an escort, the equipment-source buttons the server
// fills, and the function buttons (rebirth hall, two-state guardian).
#pragma once

#include "platform/core/value.h"

namespace app::UILeftCenterDart {

// At build: the HP box's place and the three escort requests.
void setupDartBox();
// The escort arrow and the function buttons.
void bindButtons();
// "dartInfo": a push leaves what it does not mention.
void updateDartInfo(const plat::Value& data);
// True: ask the server for the equipment sources; false: hide the box.
void initGetEquip(bool show);
// "equipGetButtons": ignored before the box was set up or without `buttons`.
void updateEquipGetButtons(const plat::Value& data);

// "PanelHuWei" replies: those that set the guardian pair set it and end a pending
// swap-back of a tap.
void onGuardianReply(const plat::Value& data);

// Equipment-source buttons kept from one reply.
inline constexpr size_t kMaxEquipButtons = 12;

}  // namespace app::UILeftCenterDart
