/*
 * Registers the screens of this folder: four panels, the role pages of the two PanelWjie variants
 * and the gem shop's buy alert. For each it joins a name, a layout, the widgets the code expects
 * there and, for panels, a factory that makes the object. The helper functions build the widget
 * lists; registerSecondSetScreens puts the rows together and then sets the flags that decide
 * whether a closed panel is kept.
 */
#include "src/app/panels/crafting/second_set/screens.h"

#include <string>
#include <vector>

#include "src/app/layers/panel_table.h"
#include "src/app/panels/crafting/second_set/PanelGem.h"
#include "src/app/panels/crafting/second_set/PanelWjEquip.h"
#include "src/app/panels/crafting/second_set/PanelWjie.h"

namespace app {

namespace {

// Both ends are included: "uplevel" from 2 to 6 adds uplevel2 to uplevel6. An empty kind names no
// widget type.
void numbered(std::vector<WidgetNeed>& to, const std::string& prefix, int from, int last, const char* kind = "") {
    for (int i = from; i <= last; ++i) to.push_back({prefix + std::to_string(i), kind});
}

std::vector<WidgetNeed> frameNeeds() {
    auto n = needs({"panel_cheng", "panel_close"});
    // Listed with its type because PanelWjie looks it up as a UITab; without one, no page would
    // ever be selected.
    n.push_back({"box_tab", "UITab"});
    return n;
}

// The list follows the variant just as initPageRole does, so the reduced layout is not asked for
// bars, labels or slots that its page doesn't use. A widget added to one side belongs on the other
// too.
std::vector<WidgetNeed> roleNeeds(const PanelWjie::Variant& v) {
    auto n = needs({"box_role", "box_main_equips", "btn_only_career"});
    if (v.full) {
        auto more = needs({"page_role_bg", "lbl_role_name", "img_Job", "Image_2", "lbl_guild_name", "lbl_dc", "lbl_mc",
                           "lbl_sc", "lbl_ac", "lbl_mac", "lbl_dodge"});
        n.insert(n.end(), more.begin(), more.end());
        for (const char* bar : {"bar_hp", "bar_mp", "bar_power"}) n.push_back({bar, "UILoadingBar"});
    }
    numbered(n, "equip_", 1, v.rows);
    return n;
}

std::vector<WidgetNeed> wjEquipNeeds() {
    auto n = needs({"bg", "box_role", "box_main_equips", "lbl_role_name", "labGuild", "img_Job"});
    numbered(n, "equip_", 1, 10);
    // The kind matches the cast in PanelWjEquip::refreshPanel, which loads the empty-slot picture
    // into these.
    numbered(n, "equip_gray", 1, 10, "ImageView");
    return n;
}

std::vector<WidgetNeed> gemNeeds() {
    auto n = needs({"selectImg", "btnGemDesp", "upGemPanel", "item_1", "item_2", "labUpName", "btnCheck",
                    "labNeedVcion", "btnUp", "btnGuanBi", "imgMask", "panel_close"});
    numbered(n, "equip_", 1, 10);
    numbered(n, "gem", 1, PanelGem::kGrooves);
    numbered(n, "uplevel", 2, PanelGem::kGrooves);
    n.push_back({"listBag", "UITableView"});
    n.push_back({"listShop", "UITableView"});
    // The shop cell's parts are the list's template, outside the tree the binding walks.
    for (const char* part : {"labName", "labPrice", "icon", "btnBuy"}) n.push_back({part, "", true});
    return n;
}

std::vector<WidgetNeed> buyNeeds() {
    return needs({"confirmBg", "imgBg", "layer_close", "icon", "lableName", "lablePrice", "text_buyNum",
                  "text_needMoney", "btnSub", "btnAdd", "btnMax", "btnCommit", "btnCancel"});
}

void completeSecondSet(ScreenRegistry& screens, const PanelWjie::Variant& v) {
    // The factory captures the variant by reference and runs later, when the panel is opened, so
    // `v` must outlive the registry row. The two statics of PanelWjie do.
    completePanelRow(screens, v.open, v.module, frameNeeds(), [&v] { return std::make_shared<PanelWjie>(v); });
    // Kept when closed: a kept screen shows its page again without asking the server.
    if (ScreenRow* row = screens.edit(v.open)) {
        row->panel.res = row->panel.noBoader = true;
        row->panel.noCache = false;
    }
    // The role page has no factory, as the panel loads and binds it itself under this same name.
    screens.add({std::string(v.module) + ".role", ScreenKind::Dialog, std::string(v.module) + "_role", roleNeeds(v),
                 nullptr});
}

}  // namespace

void registerSecondSetScreens(ScreenRegistry& screens) {
    completeSecondSet(screens, PanelWjie::secondSet());
    completeSecondSet(screens, PanelWjie::divineGear());
    completePanelRow(screens, PanelWjEquip::kOpen, "PanelWjEquip", wjEquipNeeds(),
                     [] { return std::make_shared<PanelWjEquip>(); });
    // Not kept when closed: the viewed name is read and the server asked in initView, while
    // onPanelOpen ignores its value. A kept panel would go on showing the player it was built for.
    if (ScreenRow* row = screens.edit(PanelWjEquip::kOpen)) row->panel.noBoader = row->panel.noCache = true;
    completePanelRow(screens, PanelGem::kOpen, "PanelGem", gemNeeds(), [] { return std::make_shared<PanelGem>(); });
    // Kept when closed, with its selection: a kept screen sends no second "itemPos".
    if (ScreenRow* row = screens.edit(PanelGem::kOpen)) {
        row->panel.res = row->panel.noBoader = true;
        row->panel.noCache = false;
    }
    screens.add({"PanelGem.AlertBuy", ScreenKind::Dialog, "PanelGem_AlertBuy", buyNeeds(), nullptr});
}

}  // namespace app
