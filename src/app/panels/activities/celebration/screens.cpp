#include "src/app/panels/activities/celebration/screens.h"

#include "src/app/layers/panel_table.h"
#include "src/app/panels/activities/celebration/PanelCelebrationAct.h"
#include "src/app/panels/activities/celebration/PanelJingCaiAct.h"

namespace app {

namespace {

void addPages(ScreenRegistry& screens, const HallConfig& config) {
    // The pages: built by the hall, bound and swept as dialogs of their own.
    for (const auto& layout : ActivityHall::pageLayouts(config))
        if (!screens.find(layout))
            screens.add({layout, ScreenKind::Dialog, layout, celebration::pageWidgets(layout), nullptr});
}

}  // namespace

void registerCelebrationScreens(ScreenRegistry& screens) {
    completePanelRow(screens, PanelCelebrationAct::kOpen, PanelCelebrationAct::kLayout, PanelCelebrationAct::widgets(),
                     [] { return std::make_shared<PanelCelebrationAct>(); });
    // The merge hall is its own module on the celebration hall's frame layout (and sheet).
    if (completePanelRow(screens, PanelHeQuAct::kOpen, "PanelHeQuAct", PanelCelebrationAct::widgets(),
                         [] { return std::make_shared<PanelHeQuAct>(); }))
        screens.edit(PanelHeQuAct::kOpen)->layout = PanelCelebrationAct::kLayout;
    completePanelRow(screens, PanelJingCaiAct::kOpen, PanelJingCaiAct::kLayout, PanelJingCaiAct::widgets(),
                     [] { return std::make_shared<PanelJingCaiAct>(); });
    addPages(screens, PanelCelebrationAct::hallConfig(nullptr, false));
    addPages(screens, PanelJingCaiAct::hallConfig(nullptr));
}

}  // namespace app
