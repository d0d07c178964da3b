// The next-function preview near the top right of the game screen: the icon, name and
// level image of the function the server says opens next. It slides out of view in the
// menu layout and back in the fight layout.
#pragma once

#include <string>

#include "platform/core/node.h"
#include "platform/core/value.h"

namespace app::UIFuncPreview {

inline constexpr float kSlideSeconds = 0.2f;
inline constexpr float kSlideOut = 900;
inline constexpr float kBelowTop = 195;
inline constexpr int kZOrder = 10;

// Applies the cached last push at once and follows the later ones.
void init(const plat::NodePtr& scene);
// True in the fight layout (in view), false in the menu layout (slid out to the right).
void set_UIFuncPreview_visible(bool vis);
// An EVENT_HANDLE_FUNC_PREVIEW record ({visible, data}).
void handleFuncPreview(const plat::Value& event);
// The preview's root, or null before the first shown push.
plat::NodePtr preview();
// A server art key: letters, digits and '_' only, of bounded length.
bool isArtKey(const std::string& key);

}  // namespace app::UIFuncPreview
