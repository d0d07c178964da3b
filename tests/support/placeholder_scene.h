// A named scene with one line of text, standing in for a real scene in tests.
#pragma once

#include <memory>
#include <string>

#include "platform/core/scene.h"
#include "platform/ui/text.h"

namespace app::test {

inline plat::ScenePtr makePlaceholderScene(const std::string& sceneName, const std::string& message) {
    auto scene = std::make_shared<plat::Scene>();
    scene->setName(sceneName);
    auto text = plat::Text::create(message, "", 32);
    text->setName("placeholder_text");
    scene->addChild(text);
    return scene;
}

}  // namespace app::test
