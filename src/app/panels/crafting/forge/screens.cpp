/*
 * Registers the forge screens with the widgets their layouts must contain. The three open names
 * share one panel class and one widget list, while the two pages get rows of their own without a
 * factory. Panel rows are completed first and their flags set afterwards through edit, which may
 * find no row.
 */
#include "src/app/panels/crafting/forge/screens.h"

#include <memory>
#include <vector>

#include "src/app/layers/panel_table.h"
#include "src/app/panels/crafting/forge/PanelDuanZao.h"
#include "src/app/panels/crafting/forge/PanelQuickAddEquip.h"

namespace app {

namespace {

// Turns widget names into needs, adding a widget kind where the pairs name one. A name without a
// pair gets an empty kind.
std::vector<WidgetNeed> needList(const std::vector<const char*>& names,
                                 std::initializer_list<std::pair<const char*, const char*>> kinds = {}) {
    std::vector<WidgetNeed> out;
    for (const char* n : names) {
        std::string kind;
        // One side is made a std::string so that the text is compared; two const char pointers
        // would compare as addresses.
        for (const auto& [name, k] : kinds)
            if (std::string(name) == n) kind = k;
        out.push_back({n, kind, false});
    }
    return out;
}

void forgeRow(ScreenRegistry& screens, const char* open) {
    const auto widgets = needList(PanelDuanZao::shellWidgets(),
                                  {{"tablistv", "UITab"}, {"tablisth", "UITab"}, {"equipList", "UITableView"},
                                   {"listShop", "UITableView"}});
    completePanelRow(screens, open, "PanelDuanZao", widgets, [] { return std::make_shared<PanelDuanZao>(); });
    // Must follow completePanelRow, as it changes the row registered under this name.
    if (ScreenRow* row = screens.edit(open)) row->panel.res = row->panel.noBoader = row->panel.noCache = true;
}

}  // namespace

void registerForgeScreens(ScreenRegistry& screens) {
    for (const char* open : {"main_forge", "menu_duanzao", "menu_forge"}) forgeRow(screens, open);
    // The pages are built by the screen itself: rows without a factory, so the binding and
    // the layout sweep cover their layouts.
    screens.add({"PanelDuanZao.qiangHua", ScreenKind::Dialog, "PanelDuanZao_qiangHua",
                 needList(PanelDuanZao::strengthenWidgets(), {{"bar", "UILoadingBar"}}), nullptr});
    screens.add({"PanelDuanZao.jiCheng", ScreenKind::Dialog, "PanelDuanZao_JiCheng",
                 needList(PanelDuanZao::inheritWidgets()), nullptr});
    completePanelRow(screens, "panel_quickAddEquip", "PanelQuickAddEquip", needList(PanelQuickAddEquip::widgets()),
                     [] { return std::make_shared<PanelQuickAddEquip>(); });
    if (ScreenRow* row = screens.edit("panel_quickAddEquip"))
        row->panel.noBoader = row->panel.noCache = row->panel.btnClose = true;
}

}  // namespace app
