// A scene: the root node the director runs. It fills the visible area.
#pragma once

#include "platform/core/node.h"

namespace plat {

class Scene : public Node {
public:
    Scene();
    static std::shared_ptr<Scene> create() { return std::make_shared<Scene>(); }
    const char* kindName() const override { return "Scene"; }
};
using ScenePtr = std::shared_ptr<Scene>;

}  // namespace plat
