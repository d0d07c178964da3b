// Frame animations of `util` from numbered image files or from named frames of a
// sprite sheet, built at once or after a background load that ends with its node.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/ui/animate.h"

namespace app::util {

// folder + "/" + the number with leading zeros to `digits` + "." + ext, first to last.
std::vector<std::string> getFilelist(const std::string& folder, int first, int last, int digits,
                                     const std::string& ext = "png");

using AnimationCallback = std::function<void(const plat::AnimationPtr& animation)>;

// One frame per file with the given delay. When some file is missing the first file
// alone makes a one-frame animation of a second's delay; nothing when that one is
// missing too. Without a callback the files load at once and the animation is
// returned; with one they load in the background and the callback gets it, while the
// node (when given) still exists and has not left the scene; the return is then null.
plat::AnimationPtr getAnimateByFileList(const std::vector<std::string>& files, const plat::NodePtr& node,
                                        float delay, AnimationCallback callback = {});

// Loads the sheet "<file>" (frame list "<file>.atlas", image "<file><fileType>") in the
// background and calls back with the named frames in order, while the node (when given)
// still exists and has not left the scene. The sheet's frames are released after every
// load; the animation keeps the frames it uses. Without a callback the sheet only loads.
// False when the sheet does not exist.
bool getAnimateByFrameList(const std::string& file, const std::string& fileType,
                           const std::vector<std::string>& frameNames, const plat::NodePtr& node, float delay,
                           AnimationCallback callback = {});

}  // namespace app::util
