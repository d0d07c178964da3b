/*
 * Fills in registry rows for the menu side of the HUD, giving a row its layout name and the
 * widgets it needs. Three builder functions assemble the longer widget lists, while the shorter
 * ones are written out in registerMenuHudScreens. The rows then go one by one through
 * completeHudRow, which updates a row already in the registry or adds one under that name.
 */
#include "src/app/hud/hud_menu_screens.h"

#include <utility>

namespace app {

namespace {

// The part rows are declared with the game scene; their layouts and widgets come here.
void completeHudRow(ScreenRegistry& screens, const std::string& name, const std::string& layout,
                    std::vector<WidgetNeed> widgets) {
    // An existing row keeps its other fields, such as its kind. Layout and widget list are
    // replaced outright, not merged with what the row held.
    if (ScreenRow* row = screens.edit(name)) {
        row->layout = layout;
        row->widgets = std::move(widgets);
    } else {
        // A name without a row gets a new Hud row, so completing a part does not depend on an
        // earlier declaration.
        screens.add({name, ScreenKind::Hud, layout, std::move(widgets), nullptr});
    }
}

std::vector<WidgetNeed> centreBottomNeeds() {
    auto n = needs({"Image_80", "Image_1", "Image_81", "hp_Text_1", "progressHpBar1", "Image_82", "btn_img",
                    "layerHpMp", "layerLeftBtn", "Panel_btn", "btnBag", "layerMoreBtn", "btnRole",
                    "btn_menu_jineng", "btn_main_forge", "btn_furnace", "btnWing", "btnAchieve", "btnBoss1",
                    "btn_main_consign", "btn_main_rank"});
    // needs() takes bare names; the entries pushed after it also state the widget type.
    n.push_back({"btnShowOrHide", "Button"});
    n.push_back({"btn_short_kuaijie", "Button"});
    n.push_back({"progressHpBar", "LoadingBar"});
    n.push_back({"progressMpBar", "LoadingBar"});
    // The experience bar is typed as the app's own UILoadingBar, unlike the two LoadingBar entries
    // before it.
    n.push_back({"progressBarExp", "UILoadingBar"});
    return n;
}

std::vector<WidgetNeed> rightTopNeeds() {
    auto n = needs({"btn_control_extend", "box_extend", "btn_main_boss", "extend_mars", "extend_hecheng",
                    "extend_beibao", "Button_chongzhi", "btnLottery", "btn_vip", "extend_cdkey", "main_map_bg",
                    "main_buff"});
    n.push_back({"lbl_map_name2", "Text"});
    n.push_back({"lbl_map_pos2", "Text"});
    return n;
}

std::vector<WidgetNeed> topCentreNeeds() {
    auto n = needs({"layerFuben", "img_fb_countDown", "lbl_fuben_info2", "layerPassStar", "img_star1", "img_star2",
                    "img_star3", "progress_bar_bg"});
    n.push_back({"img_fuben_info3", "ImageView"});
    n.push_back({"lbl_pass", "Text"});
    n.push_back({"progress_bar", "UILoadingBar"});
    return n;
}

}  // namespace

void registerMenuHudScreens(ScreenRegistry& screens) {
    completeHudRow(screens, "hud_CBPart", "CBPart", centreBottomNeeds());
    completeHudRow(screens, "hud_RTPart", "RTPart", rightTopNeeds());
    completeHudRow(screens, "hud_TCPart", "TCPart", topCentreNeeds());
    completeHudRow(screens, "hud_LayerVoice", "LayerVoice",
                   needs({"voiceLayer", "voice_bg", "img_voice_circle", "img_voice_info", "img_voice_back"}));
    completeHudRow(screens, "UIFuncPreview", "UIFuncPreview",
                   {{"word_func_level", "ImageView"}, {"img_func_icon", "ImageView"}, {"word_func_name", "ImageView"}});
    // Hosted inside other parts' layouts: the right-bottom part's box, the right-top part.
    std::vector<WidgetNeed> menuRow = needs({"btn_control_func", "img_control_func", "box_sub_menu",
                                             "img_sub_menu_bg", "img_sub_menu_inner"});
    // The hosted modules have no layout of their own, so the empty name is written over any layout
    // the row held.
    completeHudRow(screens, "UIBasicFunc", "", std::move(menuRow));
    completeHudRow(screens, "UIMiniMap", "", {});
    completeHudRow(screens, "UIExtendModel", "", {});
}

}  // namespace app
