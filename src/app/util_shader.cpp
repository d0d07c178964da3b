/*
 * Turns a tint request into flags on a node's renderers and takes them off again. Shading and
 * unshading in grey share one dispatcher, so each kind of node that can be greyed can also be
 * restored, while the outline needs a sprite.
 */
#include "src/app/util_shader.h"

#include <cstdlib>

#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/sprite.h"
#include "src/app/number_text.h"

namespace app::util {

std::optional<plat::Color3B> parseRgbF(const std::string& text) { return numtext::readUnitRgb(text, ','); }

namespace {

// Every image a node draws with: itself, or the renderers of an image widget.
bool setGrey(plat::Node* n, bool on) {
    if (auto* s = dynamic_cast<plat::Sprite*>(n)) return s->setGrey(on), true;
    if (auto* s9 = dynamic_cast<plat::Scale9Sprite*>(n)) return s9->setGrey(on), true;
    if (auto* iv = dynamic_cast<plat::ImageView*>(n)) return iv->getRenderer()->setGrey(on), true;
    if (auto* b = dynamic_cast<plat::Button*>(n)) {
        // A button has a renderer for each state, so all three change together; missing ones are
        // skipped and the button still counts as handled.
        for (const auto& r : {b->getRendererNormal(), b->getRendererClicked(), b->getRendererDisabled()})
            if (r) r->setGrey(on);
        return true;
    }
    return false;
}

}  // namespace

bool shadeNode(const ShadeParams& p) {
    if (!p.node) return false;
    if (p.shaderType == "gray") return setGrey(p.node.get(), true);
    if (p.shaderType != "outline") return false;
    auto* sprite = dynamic_cast<plat::Sprite*>(p.node.get());
    auto color = parseRgbF(p.rgbFString);
    if (!sprite || !color) return false;
    sprite->setOutlineTint(true, *color);
    return true;
}

void unshadeNode(const plat::NodePtr& node) {
    if (!node) return;
    // Both flags are cleared without asking which was set, so the caller need not remember the
    // shader type.
    setGrey(node.get(), false);
    if (auto* s = dynamic_cast<plat::Sprite*>(node.get())) s->setOutlineTint(false);
}

}  // namespace app::util
