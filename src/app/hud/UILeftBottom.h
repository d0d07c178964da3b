// The left-bottom HUD part: the newest chat lines in a small strip (double tap or the
// arrow opens the chat screen), the voice buttons, five shortcut buttons, the
// return-to-town button, the experience bar with its glow, and the anchors of the three
// centre gain notices. The chat screen locks the strip to a channel.
#pragma once

#include <optional>
#include <string>

#include "platform/core/geometry.h"
#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/bus/event_records.h"
#include "src/app/net/social_records.h"

namespace app::UILeftBottom {

void init_ui(const plat::WidgetPtr& root);
// EVENT_ADD_ALERT: the three centre gain notices on the part's own anchors; other types
// are the notice layer's.
void handleMsg(const AddAlertRecord& event);
// True when a screen point lies on the chat strip "chat_bg" (taps there open the chat).
bool hitTestCall(plat::Vec2 screenPoint);
// Slides the strip 200 px up (true) or down (false).
void set_chat_visible(bool visible);
// The fight/menu layout switch of the strip's button.
void btn_show();
plat::WidgetPtr root();

// Locks the strip to a channel number (2 to 5); other numbers lift the lock only.
void changeChatChannel(int index);
// The strip line of a chat line; null when its label has no colours.
plat::WidgetPtr newChatMsg(const NetChat& chat);
// The markup of a chat line (what newChatMsg renders), and whether it holds player words.
std::optional<std::pair<std::string, bool>> chatMarkup(const NetChat& chat);
// EVENT_CHAT_MSG with the line as a record.
void onChatMsg(const plat::Value& event);
void clickArrow();
// EVENT_EXP_CHANGE: the bar from the character record.
void updateExp();

// Voice lines queued for playback at most.
inline constexpr size_t kMaxVoiceQueue = 30;
// Lines of the history read for a channel lock.
inline constexpr size_t kHistoryLines = 200;

}  // namespace app::UILeftBottom
