/*
 * Registers the two panels that can be opened by name, each with a factory, and then the hall's
 * four pages. The pages use the same name for row and layout, which is the name
 * RewardHallPage::load() passes to bindScreen().
 */
#include "src/app/panels/rewards/rewardhall/screens.h"

#include "src/app/layers/panel_table.h"
#include "src/app/panels/rewards/PanelCDKey.h"
#include "src/app/panels/rewards/PanelRewardHall.h"

namespace app {

void registerRewardHallScreens(ScreenRegistry& screens) {
    completePanelRow(screens, PanelRewardHall::kOpen, PanelRewardHall::kLayout, PanelRewardHall::widgets(),
                     [] { return std::make_shared<PanelRewardHall>(); });
    completePanelRow(screens, PanelCDKey::kOpen, PanelCDKey::kLayout, PanelCDKey::widgets(),
                     [] { return std::make_shared<PanelCDKey>(); });
    // The hall's pages: built by the hall, bound and swept as dialogs of their own.
    const std::pair<const char*, std::vector<WidgetNeed>> pages[] = {
        {rewardhall::RewardHallDaily::kLayout, rewardhall::RewardHallDaily::widgets()},
        {rewardhall::RewardHallOnline::kLayout, rewardhall::RewardHallOnline::widgets()},
        {rewardhall::RewardHallFifteen::kLayout, rewardhall::RewardHallFifteen::widgets()},
        {rewardhall::RewardHallCdk::kLayout, rewardhall::RewardHallCdk::widgets()},
    };
    // The null factory marks the difference from the panels above: a page object belongs to the
    // hall and is not created from its row.
    for (const auto& [layout, widgets] : pages) screens.add({layout, ScreenKind::Dialog, layout, widgets, nullptr});
}

}  // namespace app
