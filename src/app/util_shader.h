// Grey and outline tints of `util`, as the node flags the renderer draws with.
#pragma once

#include <optional>
#include <string>

#include "platform/core/geometry.h"
#include "platform/core/node.h"

namespace app::util {

struct ShadeParams {
    plat::NodePtr node;
    std::string shaderType;  // "gray" or "outline"
    std::string rgbFString = "0.2,1,0.3";  // outline colour, three components 0..1
};
// Tints the node (sprites, scale-9 images, image views, buttons). False without node,
// for another type, a node that cannot be tinted or an unreadable outline colour.
bool shadeNode(const ShadeParams& p);
// Removes both tints.
void unshadeNode(const plat::NodePtr& node);

// "r,g,b" with components 0..1 as a colour; nothing unless three numbers in range.
std::optional<plat::Color3B> parseRgbF(const std::string& text);

}  // namespace app::util
