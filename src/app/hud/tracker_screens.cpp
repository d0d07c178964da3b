/*
 * Puts three HUD cards into the registry it is given, each as one row with its id, its layout name
 * and the widget names wanted in that layout.
 */
#include "src/app/hud/tracker_screens.h"

#include "src/app/ui/screen_registry.h"

namespace app {

void registerTrackerScreens(ScreenRegistry& screens) {
    // The id is "hud_" followed by the layout name, in this row and the two below.
    screens.add({"hud_personBossTip", ScreenKind::Hud, "personBossTip", needs({"labCount", "labName", "item1"}), nullptr});
    screens.add({"hud_yuanShenTip", ScreenKind::Hud, "yuanShenTip",
                 needs({"lbl_time", "lbl_cengji", "label_mon", "btn_getaward", "item_icon1", "item_icon2"}), nullptr});
    screens.add({"hud_UIBetterItem", ScreenKind::Hud, "UIBetterItem",
                 needs({"box_better_item", "img_better_item_title", "lbl_item_name", "img_icon_bg", "btn_use_item",
                        "box_equip_attr", "lbl_attr_pre_1", "lbl_attr_1", "lbl_attr_pre_2", "lbl_attr_2", "lbl_attr_pre_3",
                        "lbl_attr_3", "img_attr_up_flag", "box_prop_desp", "lbl_prop_desp"}),
                 nullptr});
}

}  // namespace app
