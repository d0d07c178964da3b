/*
 * Switches row highlights by entry index, looking the row up anew on each call and passing over an
 * index, row or mark that is not there.
 */
#include "src/app/panels/kit/row_select.h"

#include "platform/ui/stand_in_names.h"
#include "src/app/ui/UITableView.h"

namespace app {

void moveRowHighlight(const UITableView* list, const std::string& mark, int from, int to) {
    if (!list) return;
    auto light = [&](int index, bool on) {
        if (index < 1) return;
        if (auto row = list->getModelByIndex(index))
            showRowHighlight(row->findByName(mark), on);
    };
    // With equal indices the row is only lit, not switched off first.
    if (from != to) light(from, false);
    light(to, true);
}

void showRowHighlight(const plat::NodePtr& mark, bool on) {
    if (!mark) return;
    mark->setVisible(on);
    mark->setProp(plat::kStandInGlow, plat::Value(true));
}

}  // namespace app
