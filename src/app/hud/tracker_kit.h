// What the left-centre trackers share: lenient readers of push fields (a field of the
// wrong type reads as absent), widget lookups by name below a root, the two countdown
// forms on the platform clock, and the time texts. Nothing here shows a time below zero.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/node.h"
#include "platform/core/value.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"

namespace app::tracker {

// The body of a push decoded once: a JSON object, or nil (with one debug line) for
// anything else, so no tracker reads fields of a list or a number.
plat::Value decodeObject(const std::string& raw, const std::string& type);

// A number, or a text that reads fully as one; anything else is absent.
std::optional<double> num(const plat::Value& data, const char* key);
// The same through the saturating conversion.
std::optional<int> integer(const plat::Value& data, const char* key);
// A text, or a number in its shortest form; anything else is absent.
std::optional<std::string> text(const plat::Value& data, const char* key);
// A list, or nil.
const plat::Value& list(const plat::Value& data, const char* key);
// A map, or nil.
const plat::Value& record(const plat::Value& data, const char* key);
// Equal to 1 or true.
bool isOne(const plat::Value& data, const char* key);

// The widget of that name below the root (the root itself first), of that kind.
template <class T = plat::Widget>
std::shared_ptr<T> find(const plat::NodePtr& root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return std::dynamic_pointer_cast<T>(root);
    return std::dynamic_pointer_cast<T>(root->findByName(name));
}
void show(const plat::NodePtr& root, const std::string& name, bool visible);
void setText(const plat::NodePtr& root, const std::string& name, const std::string& value);
void setTitle(const plat::NodePtr& root, const std::string& name, const std::string& value);
std::string textOf(const plat::NodePtr& root, const std::string& name);

// An attribute of the player's own avatar (nil without one).
plat::Value ownAttr(int index);

// Epoch seconds of the platform clock.
int64_t now();
// "%02d:%02d" of minutes within the hour and seconds; "%02d:%02d:%02d" with hours within
// the day. Negative seconds read as 0.
std::string minSec(long long seconds);
std::string hourMinSec(long long seconds);

// Counted countdown: the step runs at once and then once a second, count + 1 times in
// all, with the count minus the whole wall-clock seconds since the start (never below 0).
// Starting one stops whatever runs on the node.
void countDown(const plat::NodePtr& node, long long count, std::function<void(int remaining)> step);
// A repeat-forever action on the node: every second the step runs; false stops it.
// Starting one stops whatever runs on the node.
void everySecond(const plat::NodePtr& node, std::function<bool()> step);

// A loading bar at value of max (max 0 or below: empty) with its number label "v/m",
// a child text made on first use; a size above 0 sets the label's font size.
void setBar(const plat::NodePtr& bar, double value, double max, float labelFontSize = 0);
std::shared_ptr<plat::Text> barLabel(const plat::NodePtr& bar);

// Binds a click (through the one button binder) and lets the widget take touches.
void onClick(const plat::WidgetPtr& widget, std::function<void(plat::Widget*)> handler);

// Sends {"actionid": id} (with params when given) to a server script.
void sendAction(const std::string& path, const std::string& actionid, std::optional<plat::Value> params = {});

}  // namespace app::tracker
