/*
 * Registers the character screen, its pages and the two inspect screens, together with the widgets
 * each layout is expected to hold. The small helpers at the top build lists of names, some with a
 * widget kind, and one function for each layout combines them. `registerAvatarScreens` is the
 * entry point: it completes the panel rows that open a screen and adds a dialog row for each page.
 * The names are plain strings matched to what the page code looks up, so a renamed widget has to
 * be changed in both places.
 */
#include "src/app/panels/avatar/screens.h"

#include <string>
#include <vector>

#include "src/app/layers/panel_table.h"
#include "src/app/panels/avatar/PanelAvatar.h"
#include "src/app/panels/avatar/PanelCheckEquip.h"

namespace app {

namespace {

// One kind applies to the whole call; the default empty string records a name without a kind.
// Widgets that need a specific kind are therefore listed in a call of their own or pushed singly.
std::vector<WidgetNeed> named(std::initializer_list<const char*> names, const char* kind = "") {
    std::vector<WidgetNeed> out;
    for (const char* n : names) out.push_back({n, kind});
    return out;
}

void append(std::vector<WidgetNeed>& to, std::vector<WidgetNeed> more) { to.insert(to.end(), more.begin(), more.end()); }

// Both ends are included: "equip_" from 30 to 38 adds nine names. If `from` is greater than
// `last`, nothing is added.
void numbered(std::vector<WidgetNeed>& to, const std::string& prefix, int from, int last) {
    for (int i = from; i <= last; ++i) to.push_back({prefix + std::to_string(i), ""});
}

// The role pages look these up as UILoadingBar, hence the kind.
std::vector<WidgetNeed> bars() { return named({"bar_hp", "bar_mp", "bar_power"}, "UILoadingBar"); }

std::vector<WidgetNeed> roleNeeds() {
    auto n = named({"page_role_bg", "lbl_role_name", "img_Job", "Image_2", "box_role", "box_main_equips",
                    "box_vice_equips", "box_sx_equips", "box_dj_equips", "box_hz_equips", "btn_switch_equips",
                    "btn_sx_equips", "btn_dj_equips", "btn_hz_equips", "btn_strength", "lbl_dc", "lbl_mc", "lbl_sc",
                    "lbl_ac", "lbl_mac", "lbl_accuracy", "lbl_dodge", "labSSSH", "lbl_crit_prob", "lbl_crit_point",
                    "lbl_tenacity", "lbl_luck", "lbl_pkvalue", "lbl_drop_prob"});
    append(n, bars());
    // Cells 30 to 38 (immortal stones) live on the extra page.
    numbered(n, "equip_", 1, 29);
    numbered(n, "equip_", 39, 81);
    return n;
}

std::vector<WidgetNeed> role3Needs() {
    auto n = named({"page_role_bg", "page_role_bg3", "box_role3", "box_main_equips3", "box_vice_equips3",
                    "btn_switch_equips3", "img_equips_type3", "lbl_role_name", "img_Job", "btn_strength", "g20", "g21",
                    "lbl_guild_name", "lbl_dc", "lbl_mc", "lbl_sc", "lbl_ac", "lbl_mac", "lbl_accuracy", "lbl_dodge",
                    "labSSSH", "lbl_crit_prob", "lbl_crit_point", "lbl_tenacity", "lbl_luck", "lbl_pkvalue"});
    append(n, bars());
    numbered(n, "equip_", 30, 38);
    // These cells are on the role page as well; `fillEquipCells` fills them on whichever page has
    // them.
    numbered(n, "equip_", 51, 62);
    return n;
}

std::vector<WidgetNeed> fashionNeeds() {
    auto n = named({"lbl_role_name", "img_Job", "tabhfashion", "bar", "labbar", "labbar1", "btn_shenji", "btn_suipian",
                    "btnBuyTu", "img_cheng_view", "lbllefttime", "lblleftstr", "attrList", "model", "attrName",
                    "attrValue"});
    n.push_back({"fashionList", "UITableView"});
    numbered(n, "labCur", 1, 6);
    numbered(n, "imgStar", 1, 10);
    numbered(n, "btn_", 1, 10);
    return n;
}

std::vector<WidgetNeed> buyNeeds() {
    auto n = named({"btnback", "btnChongZhi", "lblbindcoin", "lblcoin"});
    n.push_back({"listBuy", "UITableView"});
    return n;
}

// The level label is absent because `initPageReborn` creates it, and so is zs_level_pos, which
// that function can do without.
std::vector<WidgetNeed> rebornNeeds() {
    auto n = named({"page_reborn_bg", "btn_reborn", "btn_convert", "lbl_need_exp", "lbl_need_level", "lbl_need_cailiao",
                    "lbl_cur_exp", "lbl_cur_level", "lbl_next_level", "lbl_get_exp", "lbl_need_money",
                    "lbl_times_remain", "lbl_cur_dc", "lbl_cur_ac", "lbl_cur_sc", "lbl_cur_mc", "lbl_cur_mac",
                    "lbl_cur_maxhp", "lbl_next_dc", "lbl_next_ac", "lbl_next_sc", "lbl_next_mc", "lbl_next_mac",
                    "lbl_next_maxhp"});
    n.push_back({"list_buy", "UITableView"});
    return n;
}

// lbl_level is not listed: `InnerPowerPage::build` makes that label in code, so the layout need
// not hold it.
std::vector<WidgetNeed> innerNeeds() {
    auto n = named({"Image_2", "animateFather", "box_singleattr", "lbl_power_value", "lbl_reduce_injury", "btn_upgrade",
                    "lbl_min", "lbl_max", "box_tool"});
    n.push_back({"progressBar", "UILoadingBar"});
    return n;
}

std::vector<WidgetNeed> gemNeeds() {
    auto n = named({"img_equip_selected", "Image_10", "btn_gem_upgrade", "box_upgrade_gem", "item_next_gem",
                    "lbl_next_gem_name", "lbl_gem_count", "box_attr2", "btn_auto_vcoin", "lbl_need_vcoin",
                    "btn_upgrade_gem"});
    numbered(n, "lbl_attr_name", 1, 2);
    numbered(n, "lbl_attr_from", 1, 2);
    numbered(n, "lbl_attr_to", 1, 2);
    numbered(n, "equip_", 1, 10);
    numbered(n, "equipLock_", 1, 10);
    numbered(n, "gem_", 1, 6);
    numbered(n, "btn_upgrade_", 1, 5);
    // Both lists carry a kind, unlike the numbered cells and buttons above them.
    n.push_back({"list_bag", "UITableView"});
    n.push_back({"list_shop", "UITableView"});
    return n;
}

std::vector<WidgetNeed> frameNeeds() {
    auto n = named({"panel_bg", "panel_cheng", "panel_close", "sanjiao_1", "sanjiao_2"});
    n.push_back({"box_tab", "UITab"});
    return n;
}

// The row count sets the length of two parallel series, the cells and their gray counterparts, so
// 72 rows add 144 names.
std::vector<WidgetNeed> inspectNeeds(int rows) {
    auto n = named({"bg", "box_role", "box_main_equips", "box_vice_equips", "box_sx_equips", "box_dj_equips",
                    "box_hz_equips", "btn_switch_equips", "btn_sx_equips", "btn_dj_equips", "btn_hz_equips",
                    "lbl_role_name", "labGuild", "img_Job", "panel_cheng"});
    numbered(n, "equip_", 1, rows);
    numbered(n, "equip_gray", 1, rows);
    return n;
}

// The layout must be the one the page code loads: "PanelAvatar_role" here is also what
// `initPageRole` passes to `loadPage`. The list is taken by value and moved into the row.
void addPage(ScreenRegistry& screens, const std::string& name, const std::string& layout, std::vector<WidgetNeed> needs) {
    screens.add({name, ScreenKind::Dialog, layout, std::move(needs), nullptr});
}

void completeCharacterRow(ScreenRegistry& screens, const std::string& open) {
    // A bare panel row is added first if the table has none under this name, so there is one to
    // complete; an existing row is kept.
    if (!screens.find(open)) {
        ScreenRow row;
        row.name = open;
        row.kind = ScreenKind::Panel;
        screens.add(std::move(row));
    }
    // The factory makes a new panel at each call, so the two opening names share the class but no
    // instance.
    completePanelRow(screens, open, "PanelAvatar", frameNeeds(), [] { return std::make_shared<PanelAvatar>(); });
    if (ScreenRow* row = screens.edit(open)) {
        row->panel.res = row->panel.noBoader = row->panel.noCache = row->panel.closeCall = row->panel.btnClose = true;
    }
}

// Both forms use the same class and differ in module name, row count and the flag handed to the
// constructor: 82 rows for the full form, 72 for the other.
void completeInspectRow(ScreenRegistry& screens, const std::string& open, bool full) {
    const std::string module = full ? "PanelCheckEquip" : "PanelCheckEquip2";
    completePanelRow(screens, open, module, inspectNeeds(full ? 82 : 72),
                     [full] { return std::make_shared<PanelCheckEquip>(full); });
    // `edit` may find no row, in which case the flags are simply not set.
    if (ScreenRow* row = screens.edit(open)) row->panel.noBoader = row->panel.noCache = true;
}

}  // namespace

// Two names open the character screen, but its pages are added once, since they are registered
// under PanelAvatar and not under either opening name.
void registerAvatarScreens(ScreenRegistry& screens) {
    completeCharacterRow(screens, "main_avatar");
    completeCharacterRow(screens, "menu_avatar");
    addPage(screens, "PanelAvatar.role", "PanelAvatar_role", roleNeeds());
    addPage(screens, "PanelAvatar.role3", "PanelAvatar_role3", role3Needs());
    addPage(screens, "PanelAvatar.fashion", "PanelAvatar_fashion", fashionNeeds());
    addPage(screens, "PanelAvatar.chengBuy", "PanelCheng_buy", buyNeeds());
    addPage(screens, "PanelAvatar.reborn", "PanelAvatar_reborn", rebornNeeds());
    addPage(screens, "PanelAvatar.innerPower", "PanelAvatar_innerPower", innerNeeds());
    addPage(screens, "PanelAvatar.gem", "PanelAvatar_gem", gemNeeds());
    completeInspectRow(screens, "panel_checkequip", true);
    completeInspectRow(screens, "panel_checkequip2", false);
}

}  // namespace app
