// What the friend-request and summon dialogs share: the summon cooldown and the requests
// to the friends server script.
#pragma once

#include <string>

namespace app::friend_call {

inline constexpr int kCooldownSeconds = 120;
inline constexpr int kAnswerSeconds = 30;
inline constexpr const char* kScript = "gui.PanelFriend.onPanelData";

// Whole seconds left of the cooldown since the server's last word that a summon went
// out: 0 when a summon may go, else 1 to 120 (a time in the future counts as just now).
int cooldownLeft();
void sendCall(const std::string& friendName);
// decision: "agree", "refuse" or "noOperate".
void sendAnswer(const std::string& friendName, const std::string& decision);

}  // namespace app::friend_call
