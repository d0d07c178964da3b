/*
 * Completes the registry rows of the bag, depot and revive panels with their widget lists and
 * factories, and adds two rows for the tip card layouts. Each card row joins a layout's own widget
 * names with the list both cards share. The helpers work on bare name pointers, so whatever they
 * point to has to outlive the conversion in needList.
 */
#include "src/app/panels/items/screens.h"

#include "src/app/layers/panel_table.h"
#include "src/app/panels/items/PanelBag.h"
#include "src/app/panels/items/PanelDepot.h"
#include "src/app/panels/items/PanelRelive.h"
#include "src/app/panels/items/UITipsCard.h"

namespace app {

namespace {

// Each need made here has an empty second field and false as its third. A row that wants true
// there pushes that need itself, as the props card does for its two flags.
std::vector<WidgetNeed> needList(const std::vector<const char*>& names) {
    std::vector<WidgetNeed> out;
    for (const char* n : names) out.push_back({n, "", false});
    return out;
}

// Each call of the returned maker builds a new M, which must be default constructible.
template <class M>
ModuleMaker maker() {
    return [] { return std::make_shared<M>(); };
}

const std::vector<const char*> kCardCommon = {
    "img_icon_frame", "img_icon", "img_icon_bg", "lbl_name", "lbl_type", "lbl_level", "lbl_bind",
    "box_buttons", "btn_tips_use", "btn_tips_more", "img_more_flag", "list_buttons"};

std::vector<WidgetNeed> cardNeeds(std::vector<const char*> own) {
    own.insert(own.end(), kCardCommon.begin(), kCardCommon.end());
    return needList(own);
}

std::vector<const char*> equipCardWidgets() {
    std::vector<const char*> w = {"img_better_flag", "img_worse_flag", "img_equip_state", "lbl_upd_level",
                                  "box_upgrade_bg", "lbl_job", "lbl_gender", "lbl_desp_pre", "list_base_attr",
                                  "richLabel_base_attr", "box_other", "list_additional_info",
                                  "richLabel_additional_info", "lbl_upd_pre", "list_upd_attr", "richLabel_upd_attr",
                                  "img_tips_line2", "lbl_zhuling_pre", "img_zhuling_bar_bg", "tips_bg", "tips_bg2",
                                  "box_base", "img_tips_line1"};
    // The returned vector holds bare pointers, so the strings behind them must outlive this call.
    // The static list is filled once, img_upgrade_star1 to img_upgrade_star10, and not changed
    // afterwards; with a local one the c_str() pointers would dangle on return.
    static const std::vector<std::string> stars = [] {
        std::vector<std::string> s;
        for (int i = 1; i <= 10; ++i) s.push_back("img_upgrade_star" + std::to_string(i));
        return s;
    }();
    for (const auto& s : stars) w.push_back(s.c_str());
    return w;
}

}  // namespace

void registerItemScreens(ScreenRegistry& screens) {
    // The cards are built by the tips layer on demand: rows without a factory, so the
    // binding and the layout sweep cover their layouts.
    screens.add({"UITips.Equip", ScreenKind::Dialog, "EquipTips", cardNeeds(equipCardWidgets()), nullptr});
    std::vector<WidgetNeed> props = cardNeeds({"list_desp", "richLabel_desp", "list_source", "richLabel_source"});
    props.push_back({"img_better_flag", "", true});
    props.push_back({"img_worse_flag", "", true});
    screens.add({"UITips.Props", ScreenKind::Dialog, "PropsTips", props, nullptr});
    completePanelRow(screens, "menu_bag", "PanelBag", needList(PanelBag::kWidgets), maker<PanelBag>());
    completePanelRow(screens, "panel_depot", "PanelDepot", needList(PanelDepot::kWidgets), maker<PanelDepot>());
    completePanelRow(screens, "panel_relive", "PanelRelive", needList(PanelRelive::kWidgets), maker<PanelRelive>());
    UITipsCard::install();
}

}  // namespace app
