#include "src/app/panels/npc/screens.h"

#include "src/app/layers/panel_table.h"
#include "src/app/panels/npc/PanelMainTask.h"
#include "src/app/panels/npc/PanelNpcTalk.h"
#include "src/app/panels/npc/PanelTalkNpc.h"

namespace app {

namespace {

// Every widget of the shared layout that either dialog addresses.
std::vector<WidgetNeed> talkLayoutWidgets() {
    std::vector<WidgetNeed> out = {{"talk_bg", "ImageView"},      {"talk_title", "Text"},
                                   {"box_common", ""},            {"lbl_task_name", "Text"},
                                   {"lbl_task_award", "ImageView"}, {"img_npc_talk_line1", ""},
                                   {"box_task_award", ""},        {"img_npc_talk_line2", ""},
                                   {"btn_task_change", "Button"}, {"lblList2", "ListView"},
                                   {"lblList1", "ListView"},      {"lbl_task_count", "Text"},
                                   {"box_dart_award", ""},        {"item_icon_award1", ""},
                                   {"item_icon_award2", ""},      {"btn_tripple_award", "Button"},
                                   {"btn_double_award", "Button"}, {"btn_get_award", "Button"}};
    for (int i = 1; i <= 4; ++i) out.push_back({"item_icon_" + std::to_string(i), ""});
    return out;
}

// The shared layout is named after the echo dialog's module.
void useTalkLayout(ScreenRegistry& screens, const char* open) {
    if (auto* row = screens.edit(open)) row->layout = PanelNpcTalk::kLayout;
}

}  // namespace

void registerNpcScreens(ScreenRegistry& screens) {
    completePanelRow(screens, PanelTalkNpc::kOpen, "PanelTalkNpc", PanelTalkNpc::widgets(),
                     [] { return std::make_shared<PanelTalkNpc>(); });
    completePanelRow(screens, PanelMainTask::kOpen, "PanelMainTask", talkLayoutWidgets(),
                     [] { return std::make_shared<PanelMainTask>(); });
    useTalkLayout(screens, PanelMainTask::kOpen);
    // Built anew at every opening, since it reads the NPC's message only then, and told
    // of every close, since the guide hears how the step ended.
    if (auto* row = screens.edit(PanelMainTask::kOpen)) {
        row->panel.noCache = true;
        row->panel.closeCall = true;
    }
    completePanelRow(screens, PanelNpcTalk::kOpen, "PanelNpcTalk", talkLayoutWidgets(),
                     [] { return std::make_shared<PanelNpcTalk>(); });
    // Every opening starts from the defaults; an outside tap closes it, so a dialog
    // whose button the record hid can still be closed.
    if (auto* row = screens.edit(PanelNpcTalk::kOpen)) row->panel.noCache = true;
    screens.add({"PanelTalkNpc.Chart", ScreenKind::Dialog, PanelTalkNpc::kChartLayout, PanelTalkNpc::chartWidgets(),
                 nullptr});
}

}  // namespace app
