#include "src/app/panels/kit/row_select.h"

#include "src/app/ui/UITableView.h"

namespace app {

void moveRowHighlight(const UITableView* list, const std::string& mark, int from, int to) {
    if (!list) return;
    auto light = [&](int index, bool on) {
        if (index < 1) return;
        if (auto row = list->getModelByIndex(index))
            if (auto m = row->findByName(mark)) m->setVisible(on);
    };
    if (from != to) light(from, false);
    light(to, true);
}

}  // namespace app
