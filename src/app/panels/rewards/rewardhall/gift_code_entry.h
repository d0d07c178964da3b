// The gift-code input that the gift-code screen and the reward hall's code page share:
// the edit box made inside `label_input_bg` and the rule of the confirm press. The code
// goes by HTTP to the gift address, which also shows every outcome as a notice.
#pragma once

#include <functional>
#include <string>

#include "platform/core/node.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/widget.h"

namespace app::rewardhall {

inline constexpr const char* kCodeBoxName = "editCDKey";

// Sends a code for `owner` (its answer is dropped once the owner is gone). The HTTP
// manager sits beside the screens, so start-up hands it over; unset, nothing is sent.
using GiftCodeSender = std::function<void(const std::string& code, const plat::NodePtr& owner)>;
GiftCodeSender& giftCodeSender();

// The edit box inside `holder`: its size, transparent, font and placeholder size 22, the
// input prompt as placeholder, empty; null without a holder.
plat::EditBoxPtr addCodeBox(const plat::WidgetPtr& holder);

// The confirm press: an empty code and a full bag only show their notices (the typed
// code stays); any other code is sent as typed and the box is emptied, so the prompt
// shows again as the placeholder and a second press without typing sends nothing.
void confirmCode(const plat::EditBoxPtr& box, const plat::NodePtr& owner);

}  // namespace app::rewardhall
