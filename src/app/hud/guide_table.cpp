/*
 * Builds the constant map from level number to its ordered taps, once, on the first call to
 * guideTable. Small helpers each return a finished step by value, so they can be nested to add an
 * offset or a tap count. level looks a number up in that map, and the arrow functions translate a
 * step's arrow into a picture and a mirror flag.
 */
#include "src/app/hud/guide_table.h"

namespace app::guide {

namespace {

using A = ARROW_TYPE;
constexpr const char* kPanels = "LayerPanel";
constexpr const char* kLeftCentre = "m_lcPartUI";

// For a widget inside an opened panel. The remaining fields keep their defaults: a WEAK guide, no
// offset, no count and no bubble.
guideStep inPanel(const char* panel, const char* node, A arrow) {
    guideStep s;
    s.root = kPanels;
    s.panel = panel;
    s.node = node;
    s.arrow = arrow;
    return s;
}

// For a widget directly on a HUD part; panel stays empty, since it has a meaning only under the
// "LayerPanel" root.
guideStep inPart(const char* root, const char* node, A arrow) {
    guideStep s;
    s.root = root;
    s.node = node;
    s.arrow = arrow;
    return s;
}

guideStep counted(guideStep s, int times) {
    s.times = times;
    return s;
}

guideStep offset(guideStep s, float x, float y) {
    s.offX = x;
    s.offY = y;
    return s;
}

// Three taps on one button, the label counting down the taps still to make.
void threeTaps(GuideLevel& level, const char* panel, const char* node, A arrow) {
    // Each tap is a step of its own, carrying 3, then 2, then 1 in times.
    for (int left = 3; left >= 1; --left) level.push_back(counted(inPanel(panel, node, arrow), left));
}

std::map<int, GuideLevel> makeTable() {
    std::map<int, GuideLevel> t;
    // The arrow is shifted 75 to the left of its usual place at the task item.
    t[1] = {offset(inPart(kLeftCentre, "taskItem1000", A::LEFT), -75, 0),
            inPanel("panel_mainTask", "btn_task_change", A::DOWN)};
    // Equal to the second step of level 1, without the tap that comes before it there.
    t[2] = {inPanel("panel_mainTask", "btn_task_change", A::DOWN)};
    t[3] = {inPanel("menu_recycle", "btn_add", A::DOWN), inPanel("menu_recycle", "btn_huishou", A::LEFT)};
    t[4] = {inPanel("panel_chumo", "btn_refresh_star", A::LEFT), inPanel("panel_chumo", "btn_accept_task", A::DOWN)};
    t[5] = {inPanel("panel_chumo", "btn_treble_award", A::LEFT)};
    t[6] = {inPanel("extend_mars", "btnZhaoHuan", A::LEFT), inPanel("extend_mars", "panel_close", A::TOP)};
    t[7] = {inPanel("menu_bag", "btnShangDian", A::LEFT)};
    // Appends to the step set just above, so level 7 has 1 + 3 + 1 = 5 steps. Assigning t[7] after
    // this call would lose the three taps.
    threeTaps(t[7], "menu_bag", "btnBuy1", A::LEFT);
    t[7].push_back(inPanel("menu_bag", "panel_close", A::TOP));
    t[8] = {inPanel("panel_quickset", "item_quick4", A::DOWN), inPanel("panel_quickset", "item_drug", A::LEFT),
            inPanel("panel_quickset", "panel_close", A::TOP)};
    t[9] = {inPanel("extend_superVip", "gl1", A::LEFT)};
    t[10] = {inPanel("btn_main_boss", "btn_personal_boss", A::LEFT), inPanel("btn_main_boss", "item_boss1", A::LEFT),
             inPanel("btn_main_boss", "btnFuBen", A::LEFT)};
    // A copy of level 9, which therefore has to be filled first.
    t[11] = t[9];
    // t[12] doesn't exist yet; operator[] creates it empty and the helper fills it.
    threeTaps(t[12], "btn_main_wing", "btn_upgrade", A::DOWN);
    t[12].push_back(inPanel("btn_main_wing", "panel_close", A::TOP));
    // Five equal steps without a count, then the start button: six steps in all.
    for (int i = 0; i < 5; ++i) t[13].push_back(inPart(kLeftCentre, "btn_leiting", A::DOWN));
    t[13].push_back(inPart(kLeftCentre, "btn_shaozhu_start", A::DOWN));
    t[15] = {inPanel("main_avatar", "tab2", A::LEFT), inPanel("main_avatar", "btn_upgrade", A::DOWN)};
    t[16] = {inPanel("main_furnace", "tab2", A::LEFT), inPanel("main_furnace", "Button_jihuo", A::DOWN),
             inPanel("main_furnace", "panel_close", A::TOP)};
    // Level 16 without its first step, the tap on tab2.
    t[19] = {inPanel("main_furnace", "Button_jihuo", A::DOWN), inPanel("main_furnace", "panel_close", A::TOP)};
    t[21] = {inPanel("main_furnace", "tab3", A::LEFT), inPanel("main_furnace", "Button_jihuo", A::DOWN),
             inPanel("main_furnace", "panel_close", A::TOP)};
    t[22] = {inPanel("main_furnace", "tab4", A::LEFT), inPanel("main_furnace", "Button_jihuo", A::DOWN),
             inPanel("main_furnace", "panel_close", A::TOP)};
    t[23] = {inPanel("main_official", "btn_tab_post", A::LEFT), inPanel("main_official", "btnGwUp", A::DOWN),
             inPanel("main_official", "panel_close", A::TOP)};
    t[24] = {offset(inPanel("panel_cailiao", "tabList", A::LEFT), 0, 110), inPanel("panel_cailiao", "btnLingQu", A::DOWN)};
    t[31] = {inPanel("menu_recycle", "panel_close", A::TOP)};
    return t;
}

}  // namespace

const char* arrowImage(ARROW_TYPE arrow) {
    // LEFT and RIGHT share one picture, so a caller must also ask arrowMirrored. The return after
    // the switch covers a value outside the enum.
    switch (arrow) {
    case ARROW_TYPE::TOP: return "img_guide_arrow1";
    case ARROW_TYPE::DOWN: return "img_guide_arrow2";
    case ARROW_TYPE::LEFT:
    case ARROW_TYPE::RIGHT: return "img_guide_arrow3";
    }
    return "img_guide_arrow1";
}

bool arrowMirrored(ARROW_TYPE arrow) { return arrow == ARROW_TYPE::RIGHT; }

// The numbers have gaps, such as 14, 17, 18 and 20, so look levels up rather than counting through
// them.
const std::map<int, GuideLevel>& guideTable() {
    static const std::map<int, GuideLevel> table = makeTable();
    return table;
}

// The pointer leads into the static table and stays valid while the program runs; callers don't
// free it.
const GuideLevel* level(int lv) {
    auto it = guideTable().find(lv);
    return it == guideTable().end() ? nullptr : &it->second;
}

}  // namespace app::guide
