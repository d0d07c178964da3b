// What the event screens share: finding their widgets, showing the server's values as
// text, and the caps on what one reply may make them build.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/node.h"
#include "platform/core/value.h"
#include "platform/ui/widget.h"

namespace app::events {

// Entries of one list a reply may draw (tabs, cells, awards); the rest are dropped.
inline constexpr size_t kMaxListEntries = 50;
// Longest server text shown in one label.
inline constexpr size_t kMaxTextBytes = 4096;

template <class T = plat::Node>
std::shared_ptr<T> find(const plat::NodePtr& root, const std::string& name) {
    return root ? std::dynamic_pointer_cast<T>(root->findByName(name)) : nullptr;
}

void setText(const plat::NodePtr& root, const std::string& name, const std::string& text);
void show(const plat::NodePtr& root, const std::string& name, bool visible);
// A sprite frame on a button (all its states) or an image; other widgets are left alone.
void setFrame(const plat::WidgetPtr& w, const std::string& frame);
// A number or a text as the label shows it ("" for anything else); numbers in their
// shortest form, texts capped.
std::string shown(const plat::Value& v);
// The field's number when it is one and finite.
std::optional<double> number(const plat::Value& v);
// A whole number that fits an int (an item type, a key); nothing otherwise.
std::optional<int> wholeInt(const plat::Value& v);
// The own role's level, 0 without a role.
int ownLevel();
// True while the node and every parent are visible: a screen kept hidden in the cache
// is not.
bool onShow(const plat::NodePtr& node);
// Raises EVENT_CLOSE_PANEL for the open name.
void closePanel(const std::string& openName);
// A boss's body look on `sprite` (made under `parent` at `at` when it has none, or none
// any more): 10000 rounds of animation `id`, then the sprite removes itself. Without
// that animation the sprite keeps what it played.
void playBossLook(const plat::NodePtr& parent, std::weak_ptr<plat::Node>& sprite, plat::Vec2 at, int id);

}  // namespace app::events
