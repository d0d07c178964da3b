/*
 * Tells which named widgets, and of what kind, each opening page layout has to hold.
 * PanelActivities::pageWidgets passes its layout name straight here, and a name that matches no
 * branch gives an empty list. The names are the ones the page functions look up, so a widget
 * renamed there has to be renamed here too.
 */
#include "src/app/panels/activities/opening/opening_pages.h"

namespace app::opening {

namespace {

// `prefix` + 1 … `prefix` + n, all of one kind.
void numbered(std::vector<WidgetNeed>& out, const std::string& prefix, int n, const char* kind = "") {
    for (int i = 1; i <= n; ++i) out.push_back({prefix + std::to_string(i), kind});
}

}  // namespace

std::vector<WidgetNeed> pageWidgets(const std::string& layout) {
    std::vector<WidgetNeed> out;
    const std::string l = layout;
    if (l == kTeHuiLayout) {
        out = {{"imgSelect", ""}, {"teHuiBg2", "ImageView"}, {"btnThLing", "Button"}, {"img_yilingqu", "ImageView"}};
        // These counts repeat kPacks and kOfferCells of the offer page by hand and must change
        // with them.
        numbered(out, "btnTh", 4, "Button");
        numbered(out, "icon", 8);
    } else if (l == kBossLayout) {
        // Only widgets of the page itself belong here. What a list row holds, such as `head` or
        // `bossName`, is looked up cell by cell when the row is filled.
        out = {{"bossBg", "ImageView"},    {"img_boss_title", "ImageView"}, {"btnLeft", "Button"},
               {"btnRight", "Button"},     {"bossList", "UITableView"},     {"awardList", "UITableView"},
               {"btnGetAward", "Button"},  {"btnGo", "Button"},             {"img_ylq", "ImageView"}};
    } else if (l == kLxczLayout) {
        out = {{"img_bg", "ImageView"}, {"listCz", "UITableView"}, {"labCount", "Text"}};
        numbered(out, "btnTab", 3, "Button");
    } else if (l == kLeiChongLayout) {
        out = {{"img_bg", "ImageView"}, {"list_daily", "UITableView"}, {"labCount", "Text"}};
    } else if (l == kRaceLayout) {
        out = {{"img_rank_bg", "ImageView"}, {"labTimeDesp", "Text"},   {"labDesp", "Text"},
               {"rankList", "UITableView"},  {"mingList", "UITableView"}, {"labMuBiao", "Text"},
               {"rankBox", ""},              {"btnCloseRank", "Button"}};
        // The popup's name labels, as many as kRankNames in the race page.
        numbered(out, "labRank", 5, "Text");
    } else if (l == kSevenLayout) {
        out = {{"img_bg", "ImageView"},  {"labCount", "Text"},          {"labMyRank", "Text"},
               {"labMyXiaoFei", "Text"}, {"list_rank", "UITableView"},  {"labName1_0_0_1", "Text"}};
    } else if (l == kCastleLayout) {
        out = {{"img_sbk_bg", "ImageView"}};
        numbered(out, "icon", 5);
    }
    return out;
}

}  // namespace app::opening
