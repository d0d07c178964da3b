// What the dress-up and achievement screens share: reading the server's fields (a field
// of the wrong kind reads as absent), server-named pictures under "needload/", the tab
// bar of the dress-up window, and the play-once effect sprites.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/node.h"
#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/ui/UITab.h"

namespace app::growth {

// A number of the reply; nothing for any other kind (a numeric text included).
std::optional<double> number(const plat::Value& v);
// A whole number, saturated to int; `fallback` for anything that is no number.
int whole(const plat::Value& v, int fallback = 0);
// A flag of the reply: present and not false (0 counts as set).
bool flag(const plat::Value& v);
// Text to show for a text or a number; nothing for any other kind.
std::optional<std::string> shown(const plat::Value& v);
// Shortest form of a number, as the server writes it ("15", "5.5").
std::string numText(double n);

// "needload/" + name + ext for a server-named picture, or nothing (one debug line) when
// the name is no plain file name.
std::optional<std::string> needloadPath(const plat::Value& name, const char* ext, const char* who);
// Loads the server-named picture into the named image below `root` (asynchronously);
// nothing when the name is refused.
void loadNeedload(const plat::NodePtr& root, const std::string& widget, const plat::Value& name, const char* who);
// Loads the server-named picture as the normal picture of an image or button `widget`.
void loadNeedloadInto(const plat::WidgetPtr& widget, const plat::Value& name, const char* who);

// The dress-up window's five tabs: index → open name ("" outside 1..5).
const char* dressUpOpenName(int tab);
inline constexpr int kDressUpTabs = 5;
inline constexpr const char* kDressUpTitles = "tabv(魂盾,称号,法宝,神器,足迹)";
inline constexpr int kDressUpTabZ = 10;
// Wires the tab bar, lifted over the screen's other parts: a press on another tab asks the
// panel manager for its screen; the own tab (selected from code, or pressed after a refused
// switch) runs `onOwn`.
void wireDressUpTabs(const std::shared_ptr<UITab>& tabs, int ownTab, std::function<void()> onOwn);
// Shows or hides the red point of one tab.
void setTabRed(const std::shared_ptr<UITab>& tabs, int tab, bool red);

// Plays effect `id` once on a new sprite under `parent` at `pos` (z `z`), then removes
// the sprite and calls `done`; without the animation, calls `done` at once and adds
// nothing.
void playOnce(const plat::NodePtr& parent, int id, plat::Vec2 pos, int z, std::function<void()> done = {});

}  // namespace app::growth
