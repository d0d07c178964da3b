/*
 * Registers the skill screen's rows: one panel under two open names, the layouts of its two pages,
 * and the new-skill announcement. A row pairs a layout with the widget names and types its code
 * looks up, so a widget renamed in a page must be renamed here too.
 */
#include "src/app/panels/skill/screens.h"

#include "src/app/layers/panel_table.h"
#include "src/app/panels/skill/PanelSkill.h"
#include "src/app/panels/skill/preview_page.h"
#include "src/app/panels/skill/skill_page.h"
#include "src/app/tips/TipsNewSkill.h"

namespace app {

// The skill page's row lists widgets of the row template, such as skillIcon and skillName, next to
// those of the page itself. The page code finds the template's widgets in each row copy, not
// through its bound map.
void registerSkillScreens(ScreenRegistry& screens) {
    // One module serves both names: the panel table joins them, so one instance serves both.
    for (const char* open : {"main_skill", "menu_skill"})
        completePanelRow(screens, open, PanelSkill::kLayout,
                         {{"panel_cheng", ""}, {"panel_close", ""}, {"box_tab", "UITab"}},
                         [] { return std::make_shared<PanelSkill>(); });
    // The pages are built by the screen, not opened by name.
    screens.add({skill_page::kLayout, ScreenKind::Dialog, skill_page::kLayout,
                 {{"img_border", ""}, {"listSkill", "UITableView"}, {"skillItem", ""}, {"skillIcon", "ImageView"},
                  {"skillName", "Text"}, {"skillOpen", "Text"}, {"skillLev", "Text"}, {"skillBar", "LoadingBar"},
                  {"skillBarText", "Text"}, {"imgClick", ""}, {"curSkillName", "Text"}, {"nextSkillName", "Text"},
                  {"cur_fw", "Text"}, {"cur_cd", "Text"}, {"next_fw", "Text"}, {"next_cd", "Text"},
                  {"contentCur", ""}, {"contentCur_0", ""}, {"curSkillLev", "Text"}, {"nextSkillLev", "Text"},
                  {"imgRed", ""}, {"btnUp", "Button"}, {"btnSet", "Button"}, {"ConAuto", ""},
                  {"imgSwitch", "ImageView"}, {"skillBook", ""}},
                 nullptr});
    // The null factory marks this layout as one that the registry has no maker for.
    screens.add({skill_preview::kLayout, ScreenKind::Dialog, skill_preview::kLayout,
                 {{"listSkill", "UITableView"}, {"showItem", ""}, {"skillIcon", "ImageView"}, {"skillName", "Text"},
                  {"imgClick", ""}, {"playGround", ""}, {"btnStart", "Button"}, {"lbl_skill_name", "Text"},
                  {"lbl_skill_desp", "Text"}},
                 nullptr});
    TipsNewSkill::registerScreen(screens);
}

}  // namespace app
