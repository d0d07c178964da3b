// The guardian's summon and recall pair, shown both on the guardian screen and in the
// HUD: a tap swaps the two buttons at once, before the server answers. When no answer
// has set the pair within the wait, the swap is taken back, so a refused summon or
// recall does not leave the wrong button on show.
#pragma once

#include <functional>
#include <string>

#include "platform/core/node.h"

namespace app::guardian_pair {

inline constexpr const char* kPath = "gui.PanelHuWei.handlePanelData";
inline constexpr const char* kReplyType = "PanelHuWei";
inline constexpr float kSwapBackSeconds = 5;

// True for the replies that set the pair: "huWeiZhaoHuan", "huWeiZhaoHui", "updateHuWei".
bool setsPair(const std::string& cmd);
// After a tap's swap: `swapBack` runs on `owner`'s clock after the wait unless settle()
// comes first; a new tap starts the wait again.
void armSwapBack(const plat::NodePtr& owner, std::function<void()> swapBack);
// A reply set the pair: the pending swap-back is dropped.
void settle(const plat::NodePtr& owner);
bool pending(const plat::NodePtr& owner);

}  // namespace app::guardian_pair
