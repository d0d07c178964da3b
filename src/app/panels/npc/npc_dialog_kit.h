// What the three NPC dialogs share: reading the server's records, whose fields may be of
// any type (a wrong type reads as absent), and the talk background of the layout that
// the main-task and echo dialogs load.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/value.h"
#include "platform/ui/widget.h"

namespace app::npc {

// Caps on what one record may make the client build.
inline constexpr size_t kMaxTextBytes = 4096;     // one shown text or request text
inline constexpr size_t kMaxPathBytes = 256;      // a server script path
inline constexpr size_t kMaxListEntries = 50;     // entries of one text list

// The text of a field, or "" when it is no text.
std::string text(const plat::Value& v);
// The field's number when it is one and finite.
std::optional<double> number(const plat::Value& v);
// A whole number that fits an int (an item type id); nothing otherwise.
std::optional<int> wholeInt(const plat::Value& v);
// A colour: an integer 0xRRGGBB, or a text of one in decimal or "0x" hexadecimal; white
// for anything else.
plat::Color3B color(const plat::Value& v);
inline plat::Color4B rgba(plat::Color3B c) { return {c.r, c.g, c.b, 255}; }
// A font size the rich-text reader would take (1 to 200), else `fallback`.
float fontSize(const plat::Value& v, float fallback);
// The texts of a field that is one text or a list of texts, at most `cap` of them (the
// rest are dropped with a log line naming `what`); other entries are skipped.
std::vector<std::string> texts(const plat::Value& v, const char* what, size_t cap = kMaxListEntries);
// The list entries of a field, at most `cap` (the rest dropped with a log line).
std::vector<plat::Value> entries(const plat::Value& v, const char* what, size_t cap);

// The background of the PanelNpcTalk layout: its picture, a tap on it goes no further,
// and its bottom-left corner at (half the screen width - 325, 100) in the root's space.
void setUpTalkBackground(const plat::WidgetPtr& root);

// Raises EVENT_CLOSE_PANEL for the open name, without animation.
void closePanel(const std::string& openName);

}  // namespace app::npc
