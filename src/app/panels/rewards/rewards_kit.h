// What the shop, recharge and sponsor screens share: the widget of a bound layout by
// name and kind, texts of server numbers, and capped server lists.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/screen_registry.h"

namespace app::rewards {

// Entries of one server list that a screen draws at most (a shop tab of a few hundred
// goods fits); the rest are dropped.
inline constexpr size_t kMaxRows = 500;

template <class T>
std::shared_ptr<T> bound(const BoundWidgets& w, const char* name) {
    auto it = w.find(name);
    return it == w.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
}

// A number written into a text: shortest form with up to 14 significant digits.
std::string numberText(double n);
// The field's number (a number only, finite); nothing for any other type.
std::optional<double> number(const plat::Value& v);
// The field's number held within int, or `fallback`.
int intOf(const plat::Value& v, int fallback = 0);
// The field's text (a text only), or "".
std::string text(const plat::Value& v);
// The entries of a list field, at most kMaxRows (the rest dropped with a log line naming
// `what`); nothing when the field is no list.
std::optional<std::vector<plat::Value>> rows(const plat::Value& v, const char* what);

// An item cell's record from the server: its data fields only (`typeId`, `num`, `bind`,
// `showBg`, `mLevel`, `mZLevel`), numbers through the saturating reads; `parent` is the
// caller's.
UIItem::ItemCellParam cellParamOf(const plat::Value& record, const plat::WidgetPtr& parent);
// The cell of an award {`id`, `num`} inside `parent`; without an award the cell is emptied.
void awardCell(const plat::WidgetPtr& parent, const plat::Value& award);

// A local notice with placement "alert".
void notice(const std::string& text);
// Raises EVENT_OPEN_PANEL for `open`, with `from` when not empty.
void openPanel(const std::string& open, const std::string& from = "");

}  // namespace app::rewards
