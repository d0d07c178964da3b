// What the crafting screens share: widget lookups below a root, the server's numbers and
// counts read safely (a wrong type reads as absent), the paid luck toggles and notices.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/node.h"
#include "platform/core/value.h"
#include "platform/ui/widget.h"

namespace app::craft {

// The named widget of that kind below `root` (the root itself counts), or null.
template <class T>
std::shared_ptr<T> find(const plat::NodePtr& root, const std::string& name) {
    if (!root) return nullptr;
    return std::dynamic_pointer_cast<T>(root->getName() == name ? root : root->findByName(name));
}
void setText(const plat::NodePtr& root, const std::string& name, const std::string& text);
// A label's colour as 0xRRGGBB.
void setColor(const plat::NodePtr& root, const std::string& name, uint32_t rgb);
void show(const plat::NodePtr& root, const std::string& name, bool visible);

// A count or price from the server: a finite number, saturated to 64 bits and cut to a
// whole number; nothing for any other value.
std::optional<long long> count(const plat::Value& v);
// Its decimal text, or "" when it is none.
std::string countText(const plat::Value& v);

// A check-style luck option: the title is cleared, and each tap flips the flag that
// `flip` holds (answering the new state), shown highlighted while on.
void bindLuckToggle(const plat::WidgetPtr& button, std::function<bool()> flip);
void showLuck(const plat::WidgetPtr& button, bool on);

// A floating notice of the "alert" placement.
void alert(const std::string& text);

}  // namespace app::craft
