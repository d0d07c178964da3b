// A table view's selected row kept as the entry's index, never as a row widget: the view
// reuses its rows while scrolling, so a remembered widget soon shows another entry.
#pragma once

#include <string>

#include "platform/core/node.h"

namespace app {

class UITableView;

// Moves the highlight (the child `mark` of a row) from the entry `from` to the entry `to`
// (1-based; 0 for none), on whichever rows show them now. A row out of view is drawn by
// the screen's fill, which lights it when its index is the selected one.
void moveRowHighlight(const UITableView* list, const std::string& mark, int from, int to);

// Shows or hides one row's highlight. A highlight is a frame laid over the row: without its
// art it draws as a rim, so the row's texts under it still read.
void showRowHighlight(const plat::NodePtr& mark, bool on);

}  // namespace app
