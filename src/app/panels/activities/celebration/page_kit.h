// What the celebration pages share: widgets by name, capped server lists, the two
// button bindings, halos and frames.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/widget.h"

namespace app::celebration::kit {

template <class T>
std::shared_ptr<T> find(const plat::NodePtr& parent, const std::string& name) {
    return parent ? std::dynamic_pointer_cast<T>(parent->findByName(name)) : nullptr;
}
template <class T>
std::shared_ptr<T> find(const plat::Node& parent, const std::string& name) {
    return std::dynamic_pointer_cast<T>(parent.findByName(name));
}
void show(const plat::Node& parent, const std::string& name, bool visible);
void setText(const plat::Node& parent, const std::string& name, const std::string& text);
// A sprite frame into an image or a button's normal state.
void setFrame(const plat::WidgetPtr& widget, const std::string& frame);
// The entries of a server list, at most `most` (the rest dropped with a log line naming
// `what`); none for a field that is no list.
std::vector<plat::Value> capped(const plat::Value& list, size_t most, const char* what);
// The widget click listener ("sound/click.mp3").
void onClick(const plat::WidgetPtr& widget, std::function<void()> fn);
// The common button binder.
void onPress(const plat::WidgetPtr& widget, std::function<void()> fn);
// The common binder inside a scrolled list: acts only when the touch ends in the list's view.
void onPressInList(const plat::WidgetPtr& widget, const std::weak_ptr<plat::Widget>& list, std::function<void()> fn);
void halo(const plat::WidgetPtr& button, const char* frame, bool on);
// The hall's item cell for an award {`id`, `num`}; none empties the cell.
void itemCell(const plat::WidgetPtr& cell, const plat::Value& award);
// The shortest text of a server number (0 for anything else).
std::string num(const plat::Value& v);

}  // namespace app::celebration::kit
