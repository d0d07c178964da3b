/*
 * Completes the table rows of the challenge panels. The `complete` helper walks the open names
 * given for one screen class and hands each the same layout, widget list and factory, so a panel
 * with two open names is described once.
 */
#include "src/app/panels/events/challenge/screens.h"

#include "src/app/layers/panel_table.h"
#include "src/app/panels/events/challenge/PanelBoss.h"
#include "src/app/panels/events/challenge/PanelBreakUp.h"
#include "src/app/panels/events/challenge/PanelDefend.h"

namespace app {

namespace {

template <class Screen>
void complete(ScreenRegistry& screens, std::initializer_list<const char*> opens) {
    for (const char* open : opens)
        completePanelRow(screens, open, Screen::kLayout, Screen::widgets(), [] { return std::make_shared<Screen>(); });
}

}  // namespace

void registerChallengeScreens(ScreenRegistry& screens) {
    complete<PanelBoss>(screens, {PanelBoss::kOpen, PanelBoss::kLinkOpen});
    complete<PanelBreakUp>(screens, {PanelBreakUp::kOpen, PanelBreakUp::kHudOpen});
    complete<PanelDefend>(screens, {PanelDefend::kOpen});
}

}  // namespace app
