/*
 * Supplies layouts and widget lists for notice and left-side HUD screens in two ways. The three
 * part rows must already be in the registry, and complete() only fills them in; the equip prompt
 * and the three cards are added here as whole rows. Registration therefore has to run after the
 * code that declares the part rows.
 */
#include "src/app/hud/notice_screens.h"

#include "src/app/ui/screen_registry.h"

namespace app {

namespace {

// Replaces the layout and widget list of a declared row and leaves its other fields alone. When
// the registry has no row of that name, nothing is added and the list is dropped, so calling this
// too early has no effect on the later row.
void complete(ScreenRegistry& screens, const char* name, const char* layout, std::vector<WidgetNeed> widgets) {
    if (ScreenRow* row = screens.edit(name)) {
        row->layout = layout;
        row->widgets = std::move(widgets);
    }
}

}  // namespace

void registerNoticeScreens(ScreenRegistry& screens) {
    // Row names carry the "hud_" prefix while layout names do not; the two strings are separate
    // keys and must be changed separately.
    complete(screens, "hud_InfoPart", "InfoPart",
             needs({"post_bg", "main_laba", "post_mid_bg", "post_bom_bg", "news_bg", "post_map_bg", "post_right_bg"}));
    // Widget names are listed per row, so the same name may recur in another row: post_right_bg is
    // needed by both this layout and InfoPart.
    complete(screens, "hud_LBPart", "LBPart",
             needs({"chat_bg", "list_chat", "doubleclick", "btn_chatarrow", "btn_voice1", "btn_voice2", "btn_voice3",
                    "btn_voice4", "word_chat_channel", "box_switch_chat", "btn_intimevoice1", "btn_intimevoice2",
                    "btn_intimevoice3", "lbl_model", "img_chat_flag", "btn_voice_switch", "img_voice_switch",
                    "btn_short_mail", "btn_short_activity", "btn_short_rank", "btn_short_shehui", "btn_short_zhanchong",
                    "rolemain_pic1", "zuoxiajiao", "btn_show", "exp_bg", "exp_bar", "post_centerEXP_bg",
                    "post_centerMoney_bg", "post_centerInnerPower_bg", "post_right_bg"}));
    complete(screens, "hud_LCPart", "LCPart",
             needs({"img_task_bg", "box_task", "list_task", "item_task_desp", "img_task_selected_bg", "img_task_line",
                    "box_task2", "lblactivity1", "extend_mars2", "btn_jing", "btn_huan", "btnCreatGroup",
                    "labCreatGroup", "task_progress", "box_maintask", "box_main", "btnLeft", "img_left_flag",
                    "btnTask", "btnGroup", "contentGroup", "listGroup", "box_group_operate", "box_group_operate2",
                    "box_group_operate3", "btn_pass_captain", "btn_kick_out", "btn_level_team", "btn_level_team2",
                    "btn_jie_san", "box_dart", "dart_hp", "btn_trans", "btn_auto", "btn_giveup", "lb_time",
                    "lb_state", "pro_hp", "item_pride0", "item_pride1", "dart_info", "left_bg", "btnLeftDart",
                    "box_equip_get", "btn_model", "list_equip_get", "customPass", "activityLayer", "yxbiqiLayer",
                    "star1", "star2", "star3"}));
    // The equip prompt asks over whatever screen is open: a dialog, not a HUD part.
    screens.add({"UIQuickSuccession", ScreenKind::Dialog, "UIQuickSuccession",
                 needs({"tipsbg", "title", "iconOld", "iconNew", "labNeedDesp", "btnCancel", "btnConfirm"}), nullptr});
    // The cards go through add() with a kind of their own, because complete() would ignore names
    // that are not declared yet.
    screens.add({"hud_CaiLiaoTip", ScreenKind::Hud, "CaiLiaoTip",
                 needs({"zhenMo_bg", "lbl_title", "btnHide", "bossnamebg", "lbltitlename", "object2", "labMo1",
                        "object5", "labMo2", "Text_1", "item1", "item2", "object10", "labMo5", "btnLingQu1",
                        "btnLingQu2", "txt_doublevcion", "btn_back", "Img_pass", "txt_txdy", "lbl_pk", "lbl_time"}),
                 nullptr});
    screens.add({"hud_DefendTip", ScreenKind::Hud, "DefendTip",
                 needs({"box_defend_info", "img_tip_bg", "lbl_tip_title", "btn_switch", "award_icon1", "award_icon2",
                        "award_icon3", "lbl_remain_time", "btn_exit", "box_defend_gain", "btn_defend_power",
                        "btn_defend_slave", "box_statue_hp", "lbl_statue_name", "img_statue_hp_bar"}),
                 nullptr});
    // Several names here, such as btnHide, lbl_time and item_pride0, also occur in other rows, so
    // renaming one in this layout must not touch its namesakes.
    screens.add({"hud_ShaozhuTip", ScreenKind::Hud, "ShaozhuTip",
                 needs({"box_shzozhu_info", "btnHide", "mapnamebg", "mapname", "lbl_wave", "lbl_mon_count",
                        "item_pride0", "lbl_time", "btn_exit", "box_op", "btn_shaozhu_start", "box_next_wave_tick",
                        "lbl_tick", "btn_leiting", "btn_haoyue", "btn_add_leiting_count", "btn_add_haoyue_count"}),
                 nullptr});
}

}  // namespace app
