// Helpers for widgets that clone as themselves: a clone copies the widget children of
// its model in order, so a part the model keeps a pointer to is found in the clone at
// the same child positions.
#pragma once

#include <memory>

#include "platform/ui/widget.h"

namespace app {

// The counterpart in `copy` (a clone of `model`) of `modelPart`, a widget inside
// `model`; null when the part is not a widget descendant of the model.
plat::NodePtr clonedPart(const plat::Widget& model, plat::Widget& copy, const plat::Node* modelPart);

template <class T>
std::shared_ptr<T> clonedPartAs(const plat::Widget& model, plat::Widget& copy, const std::shared_ptr<T>& part) {
    return std::dynamic_pointer_cast<T>(clonedPart(model, copy, part.get()));
}

}  // namespace app
