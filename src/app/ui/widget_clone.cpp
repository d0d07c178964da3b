/*
 * Finds a model's part in a clone by noting the child positions from the part up to the model,
 * then walking them down from the copy.
 */
#include "src/app/ui/widget_clone.h"

#include <vector>

namespace app {

namespace {

// The position of `child` among the widget children of `parent`, or -1.
int widgetIndex(const plat::Node& parent, const plat::Node* child) {
    int index = 0;
    for (const auto& c : parent.getChildren()) {
        if (!std::dynamic_pointer_cast<plat::Widget>(c)) continue;
        if (c.get() == child) return index;
        ++index;
    }
    return -1;
}

plat::NodePtr widgetChildAt(const plat::Node& parent, int wanted) {
    int index = 0;
    for (const auto& c : parent.getChildren()) {
        if (!std::dynamic_pointer_cast<plat::Widget>(c)) continue;
        if (index++ == wanted) return c;
    }
    return nullptr;
}

}  // namespace

plat::NodePtr clonedPart(const plat::Widget& model, plat::Widget& copy, const plat::Node* modelPart) {
    std::vector<int> path;
    for (const plat::Node* n = modelPart; n && n != &model; n = n->getParent()) {
        const plat::Node* parent = n->getParent();
        if (!parent) return nullptr;
        int index = widgetIndex(*parent, n);
        if (index < 0) return nullptr;
        path.push_back(index);
    }
    if (!modelPart) return nullptr;
    plat::NodePtr at = copy.self();
    // `path` starts at the part, so it is read backwards: the second widget inside the model's
    // first gives {1, 0} and is reached by 0, then 1. For the model itself the path is empty and
    // the answer is the copy.
    for (auto it = path.rbegin(); it != path.rend() && at; ++it) at = widgetChildAt(*at, *it);
    return at;
}

}  // namespace app
