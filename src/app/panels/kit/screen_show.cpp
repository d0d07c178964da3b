/*
 * Climbs from the node to the ancestor directly under a LayerPanel and answers with that
 * ancestor's own visible flag.
 */
#include "src/app/panels/kit/screen_show.h"

#include "src/app/layers/LayerPanel.h"

namespace app {

bool screenOnShow(const plat::Node& node) {
    for (const plat::Node* n = &node; n; n = n->getParent()) {
        const plat::Node* parent = n->getParent();
        if (parent && dynamic_cast<const LayerPanel*>(parent)) return n->isVisible();
    }
    return true;
}

}  // namespace app
