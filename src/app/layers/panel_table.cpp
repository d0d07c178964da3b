/*
 * Fills a screen registry with one row per panel open name and answers lookups over such rows.
 * Registration goes through three name lists, keeps any row that already exists, and then ties
 * alias names to the family whose screen serves them. A row starts without a module maker;
 * completePanelRow supplies it later together with the layout and widgets, so the row has to be
 * registered first. The registering functions work on the registry they are given, while panelRow
 * and panel_all read the shared instance.
 */
#include "src/app/layers/panel_table.h"

#include <algorithm>

namespace app {

namespace {

// The table below fills these fields by position. A 0 or 1 converts to bool and int alike, so a
// reordered field still compiles and silently changes the meaning of the rows.
struct KnownRow {
    const char* open;
    const char* module;
    bool res, noBoader, noCache, closeCall, btnClose;
    int innerRes;
    bool noBg;
};

// The rows whose flags are fixed.
const std::vector<KnownRow>& knownRows() {
    // Built on the first call and shared afterwards. For example, menu_bag reads as res and
    // noBoader on, noCache, closeCall and btnClose off, innerRes 2 and noBg off. One module may
    // stand under several open names, and each name still gets a row and flags of its own.
    static const std::vector<KnownRow> rows = {
        {"panel_menu", "PanelMenu", 1, 1, 0, 0, 0, 0, 0},
        {"main_compose", "PanelCompose", 1, 1, 1, 0, 0, 0, 0},
        {"menu_recycle", "PanelRecycle", 1, 1, 1, 1, 1, 0, 0},
        {"main_achieve", "PanelAchieve", 1, 1, 1, 0, 0, 0, 0},
        {"panel_quickset", "PanelQuickSet", 1, 1, 1, 0, 0, 0, 0},
        {"menu_bag", "PanelBag", 1, 1, 0, 0, 0, 2, 0},
        {"main_avatar", "PanelAvatar", 1, 1, 1, 1, 1, 0, 0},
        {"main_skill", "PanelSkill", 1, 1, 1, 1, 1, 0, 0},
        {"panel_minimap", "PanelMiniMap", 1, 1, 0, 0, 0, 0, 0},
        {"panel_npctalk", "PanelTalkNpc", 0, 1, 1, 0, 0, 0, 0},
        {"panel_relive", "PanelRelive", 0, 1, 1, 0, 0, 0, 1},
        {"panel_cailiao", "PanelCaiLiao", 1, 1, 0, 0, 1, 0, 0},
        {"panel_depot", "PanelDepot", 0, 1, 1, 0, 0, 0, 0},
        {"main_friend", "PanelFriend", 1, 1, 1, 0, 0, 0, 0},
        {"menu_friend", "PanelFriend", 1, 1, 1, 0, 0, 0, 0},
        {"btn_main_rank", "PanelChart", 1, 1, 0, 0, 0, 0, 0},
        {"panel_chart_yx", "PanelChartYX", 0, 1, 0, 0, 0, 0, 1},
        {"main_mail", "PanelMail", 1, 1, 0, 0, 0, 0, 0},
        {"menu_mail", "PanelMail", 1, 1, 0, 0, 0, 0, 0},
        {"panel_trade", "PanelTrade", 1, 1, 1, 1, 1, 0, 0},
        {"btn_main_wing", "PanelWing", 1, 1, 0, 0, 0, 0, 0},
        {"menu_wing", "PanelWing", 1, 1, 0, 0, 0, 0, 0},
        {"extend_strengthen", "PanelStrengthen", 1, 1, 0, 0, 1, 0, 0},
        {"PanelWboss", "PanelWboss", 1, 1, 1, 0, 0, 0, 0},
        {"PanelWboss2", "PanelWboss", 1, 1, 1, 0, 0, 0, 0},
        {"PanelShengXiao", "PanelShengXiao", 1, 1, 1, 0, 0, 0, 0},
        {"main_furnace", "PanelFurnace", 1, 1, 1, 0, 0, 0, 0},
        {"main_group", "PanelGroup", 1, 1, 0, 0, 0, 0, 0},
        {"menu_team", "PanelGroup", 1, 1, 0, 0, 0, 0, 0},
        {"main_guild", "PanelGuild", 1, 1, 0, 0, 0, 0, 0},
        {"menu_guild", "PanelGuild", 1, 1, 0, 0, 0, 0, 0},
        {"main_gongneng1", "Panelgongneng1", 1, 1, 0, 0, 0, 0, 0},
        {"extend_exploit", "PanelGuangHuan", 1, 1, 1, 1, 1, 0, 0},
        {"menu_cheng", "PanelCheng", 1, 1, 1, 1, 1, 0, 0},
        {"menu_fabao", "PanelFaBao", 1, 1, 1, 1, 1, 0, 0},
        {"main_shenqi", "PanelShenQi", 1, 1, 1, 1, 1, 0, 0},
        {"Panelfudi", "Panelfudi", 1, 1, 1, 1, 1, 0, 0},
        {"main_shenzhuang", "Panelshenzhuang", 1, 1, 0, 0, 0, 0, 0},
        {"panel_wjequip", "PanelWjEquip", 0, 1, 1, 0, 0, 0, 0},
        {"panel_gem", "PanelGem", 1, 1, 0, 0, 0, 0, 0},
        {"panel_hecheng", "PanelHeCheng", 1, 1, 1, 0, 0, 0, 0},
        {"extend_store", "PanelStore", 0, 1, 0, 0, 0, 0, 0},
        {"menu_store", "PanelStore", 0, 1, 0, 0, 0, 0, 0},
        {"panel_charge", "PanelCharge", 0, 1, 0, 0, 0, 0, 0},
        {"panel_chongzhi", "PanelCharge", 0, 1, 0, 0, 0, 0, 0},
        {"extend_firstPay", "PanelFirstRecharge", 0, 1, 0, 0, 0, 0, 0},
        {"extend_dailyPay", "PanelDailyRecharge", 0, 1, 0, 0, 0, 0, 0},
        {"extend_invest", "PanelInvest", 0, 1, 0, 0, 0, 0, 0},
        {"extend_awardHall", "PanelRewardHall", 0, 1, 0, 0, 1, 0, 0},
        {"extend_cdkey", "PanelCDKey", 0, 1, 0, 0, 0, 0, 0},
        {"panel_vip", "PanelVip", 0, 1, 0, 0, 0, 0, 0},
        {"extend_superVip", "PanelSuperVip", 0, 1, 0, 0, 0, 0, 0},
        {"main_superVip", "PanelSuperVip", 0, 1, 0, 0, 0, 0, 0},
        {"extend_activity", "PanelActivityGuide", 0, 1, 0, 0, 0, 0, 0},
        {"panel_acttip", "PanelActivityTip", 0, 1, 0, 0, 0, 0, 0},
        {"extend_openServer", "PanelActivities", 0, 1, 0, 0, 1, 0, 0},
        {"extend_activities", "PanelCelebrationAct", 1, 1, 0, 0, 1, 0, 0},
        {"extend_heFu", "PanelHeQuAct", 1, 1, 0, 0, 1, 0, 0},
        {"extend_events", "PanelJingCaiAct", 0, 1, 0, 0, 1, 0, 0},
        {"main_puzzle", "PanelBossPictrue", 1, 1, 0, 0, 0, 0, 0},
        {"main_official", "PanelOfficial", 1, 1, 1, 0, 0, 0, 0},
        {"menu_official", "PanelOfficial", 1, 1, 1, 0, 0, 0, 0},
        {"extend_offline", "PanelOffline", 1, 1, 0, 1, 0, 0, 0},
        {"extend_makeExp", "PanelMakeExp", 1, 1, 0, 0, 1, 0, 0},
        {"menu_baihu", "PanelBaiHu", 1, 1, 0, 0, 0, 0, 0},
        {"extend_dice", "PanelWuHun", 1, 1, 0, 0, 1, 0, 0},
        {"extend_mars", "PanelHuWei", 1, 1, 0, 0, 0, 0, 0},
        {"menu_huwei", "PanelHuWei", 1, 1, 0, 0, 0, 0, 0},
        {"panel_chumo", "PanelChuMo", 1, 1, 0, 0, 0, 0, 0},
        {"menu_escort", "PanelDart", 1, 1, 0, 0, 1, 0, 0},
        {"panel_shaozhuAward", "PanelShaozhuAward", 1, 1, 1, 0, 0, 0, 0},
        {"extend_kingWar", "PanelImpericalCity", 1, 1, 0, 0, 0, 0, 0},
        {"panel_worship", "PanelWorship", 1, 1, 0, 0, 1, 0, 0},
        {"menu_gongxun", "PanelGongXun", 1, 1, 0, 0, 1, 0, 0},
        {"extend_lottory", "PanelLottery", 0, 1, 0, 0, 0, 0, 0},
        {"extend_xunbao", "PanelLottery", 0, 1, 0, 0, 0, 0, 0},
        {"main_convert", "PanelLotteryExchange", 0, 1, 0, 0, 0, 0, 0},
        {"extend_lottery_ex", "PanelLotteryExchange", 0, 1, 0, 0, 0, 0, 0},
        {"panel_lotteryExchange1", "PanelLotteryExchange1", 0, 1, 0, 0, 0, 0, 0},
        {"panel_lotteryExchange2", "PanelLotteryExchange2", 0, 1, 0, 0, 0, 0, 0},
        {"main_dashang", "PanelZhuanPan", 0, 1, 0, 0, 0, 0, 0},
        {"panel_bpzhuanpan", "PanelBpZhuanPan", 0, 1, 0, 0, 0, 0, 0},
        {"panel_mrzhuanpan", "PanelMrZhuanPan", 0, 1, 0, 0, 0, 0, 0},
        {"btn_main_boss", "PanelBoss", 1, 1, 0, 0, 0, 0, 0},
        {"panel_boss", "PanelBoss", 1, 1, 0, 0, 0, 0, 0},
        {"menu_breakup", "PanelBreakUp", 1, 1, 0, 0, 0, 0, 0},
        {"extend_breakup", "PanelBreakUp", 1, 1, 0, 0, 0, 0, 0},
        {"panel_defend", "PanelDefend", 1, 0, 0, 0, 1, 0, 0},
    };
    return rows;
}

// Screens that close themselves by the open name of their own row.
const std::vector<std::pair<const char*, const char*>>& selfClosingRows() {
    // Pairs of open name and module. These rows have a module name but take the plain flags.
    static const std::vector<std::pair<const char*, const char*>> rows = {
        {"extend_download", "PanelDownLoad"},  {"panel_groupapply", "PanelGroupApply"},
        {"panel_levelTip", "PanelLevelTip"},
        {"panel_mainTask", "PanelMainTask"},   {"panel_playertalk", "PanelNpcTalk"},
    };
    return rows;
}

// Further names the client opens; their modules come with their screens.
const std::vector<const char*>& furtherNames() {
    // Some names also stand in the lists above, such as panel_vip and panel_mainTask. The earlier
    // row wins, so the repeat neither blanks its module nor resets its flags.
    static const std::vector<const char*> names = {
        "extend_activity", "extend_firstPay", "extend_mars2",
        "extend_newacti", "extend_superVip", "extend_world",
        "main_achieveAward", "main_consign", "main_forge",
        "main_superVip", "main_wjie", "menu_compose",
        "menu_avatar", "menu_forge", "menu_furnace", "menu_guanghuan", "menu_longhun", "menu_medal",
        "menu_mount", "menu_setting", "menu_shenjiang", "menu_skill", "menu_xuanwu",
        "menu_zhuansheng", "menu_zhuling", "menu_zhuque", "panel_card", "panel_charge", "panel_chat",
        "panel_check_equip", "panel_checkequip", "panel_checkequip2", "panel_chongzhi",
        "panel_equippreview", "panel_generaltips", "panel_itemtalk", "panel_mainTask", "panel_market",
        "panel_playertalk", "panel_quickAddEquip", "panel_vip",
        "menu_duanzao",
    };
    return names;
}

// Open names that another name's screen serves: both rows name one module, and a second
// instance would keep its own view state and answer every reply a second time. The
// family's name (the second) is the one the HUD, the tutorials and the red dots use.
const std::vector<std::pair<const char*, const char*>>& familyRows() {
    // No family name here is itself an alias, so one step leads from an alias to its family; keep
    // it so when adding a pair. Sharing a module does not join two names by itself: PanelWboss and
    // PanelWboss2 both name PanelWboss and stay separate unless listed here.
    static const std::vector<std::pair<const char*, const char*>> rows = {
        {"menu_friend", "main_friend"},       {"menu_team", "main_group"},
        {"menu_guild", "main_guild"},         {"menu_mail", "main_mail"},
        {"menu_wing", "btn_main_wing"},       {"menu_store", "extend_store"},
        {"panel_chongzhi", "panel_charge"},   {"main_superVip", "extend_superVip"},
        {"menu_official", "main_official"},   {"menu_huwei", "extend_mars"},
        {"panel_boss", "btn_main_boss"},      {"extend_breakup", "menu_breakup"},
        {"menu_duanzao", "main_forge"},       {"menu_forge", "main_forge"},
        {"menu_furnace", "main_furnace"},     {"menu_skill", "main_skill"},
        {"menu_avatar", "main_avatar"},
    };
    return rows;
}

// The entry is taken by value, so writing the module name into it leaves the caller's copy, such
// as the shared plain entry, unchanged. An empty module is allowed and marks a row whose module
// name is still to come.
ScreenRow panelScreen(const std::string& open, const std::string& module, PanelEntry entry) {
    entry.name = module;
    ScreenRow row;
    row.name = open;
    row.kind = ScreenKind::Panel;
    // The layout (named after the module), widgets and module come with the screen.
    row.panel = std::move(entry);
    return row;
}

// The first row under a name wins. A screen that registered its own row earlier keeps it, and
// running the whole registration again does not undo rows that were completed in between.
void addIfAbsent(ScreenRegistry& screens, ScreenRow row) {
    if (!screens.find(row.name)) screens.add(std::move(row));
}

}  // namespace

// The lists run from the most detailed to the barest because the first row under a name stays.
// panel_charge, for instance, gets PanelCharge and its flags from the first list, and its bare
// entry in the third is then skipped.
void registerPanelRows(ScreenRegistry& screens) {
    for (const auto& k : knownRows()) {
        // A fresh entry for each row, so fields that the table does not cover keep the defaults of
        // PanelEntry.
        PanelEntry e;
        e.res = k.res;
        e.noBoader = k.noBoader;
        e.noCache = k.noCache;
        e.closeCall = k.closeCall;
        e.btnClose = k.btnClose;
        e.innerRes = k.innerRes;
        e.noBg = k.noBg;
        addIfAbsent(screens, panelScreen(k.open, k.module, e));
    }
    // Rows without fixed flags: framed by the screen's own layout, like every row above.
    PanelEntry plain;
    plain.noBoader = true;
    for (const auto& [open, module] : selfClosingRows()) addIfAbsent(screens, panelScreen(open, module, plain));
    for (const char* open : furtherNames()) {
        // The empty module name stays until completePanelRow writes the real one.
        addIfAbsent(screens, panelScreen(open, "", plain));
    }
    // Joining comes last because it edits rows that must already exist: menu_forge gets its row
    // only from the third list. The result is ignored, so a misspelt alias here would go
    // unnoticed.
    for (const auto& [open, family] : familyRows()) joinPanelFamily(screens, open, family);
}

// Gives a registered panel row what it needs to be built. The flags and the family set at
// registration stay as they are, while the module name, layout and widget list are replaced, not
// merged.
bool completePanelRow(ScreenRegistry& screens, const std::string& openName, const std::string& module,
                      std::vector<WidgetNeed> widgets, ModuleMaker make) {
    ScreenRow* row = screens.edit(openName);
    // All checks come before the first write, so a refused call leaves the row as it was. An
    // unknown name, a row of another kind and an empty maker are each refused.
    if (!row || row->kind != ScreenKind::Panel || !make) return false;
    row->panel.name = module;
    // The layout carries the module's name, so several open names of one module share one layout
    // name.
    row->layout = module;
    row->widgets = std::move(widgets);
    row->module = std::move(make);
    return true;
}

// Marks openName as served by the family's screen; a later call replaces the earlier family. Only
// the alias row is checked: the family name is stored even if no row has it, so the caller must
// spell it right. A name cannot join itself.
bool joinPanelFamily(ScreenRegistry& screens, const std::string& openName, const std::string& family) {
    ScreenRow* row = screens.edit(openName);
    if (!row || row->kind != ScreenKind::Panel || openName == family) return false;
    row->panel.family = family;
    return true;
}

// Null means either an unknown name or a screen that is not a panel, so callers need no check of
// the kind. The row belongs to the registry, and the caller only borrows it.
const ScreenRow* panelRow(const std::string& openName) {
    const ScreenRow* row = ScreenRegistry::instance().find(openName);
    return row && row->kind == ScreenKind::Panel ? row : nullptr;
}

// The map is built anew on each call and sorted by open name. It is a snapshot: a panel registered
// later is missing from it, but the pointers lead to the registry's own rows, not to copies.
std::map<std::string, const ScreenRow*> panel_all() {
    std::map<std::string, const ScreenRow*> out;
    for (const ScreenRow* row : ScreenRegistry::instance().rowsOfKind(ScreenKind::Panel)) out[row->name] = row;
    return out;
}

// Plain open names, not tied to the tables above: panel_equiptips and panel_batch are listed here
// without a row there.
const std::vector<std::string>& conexistPanels() {
    static const std::vector<std::string> names = {"panel_mainTask", "panel_equiptips", "panel_batch",
                                                   "panel_relive"};
    return names;
}

// Compares the exact open name and does not resolve families, so an alias would need its own entry
// in the list.
bool isConexistPanel(const std::string& openName) {
    const auto& names = conexistPanels();
    return std::find(names.begin(), names.end(), openName) != names.end();
}

// The sheet normally has the module's name. PanelHeQuAct, opened by extend_heFu, uses the sheet of
// PanelCelebrationAct, opened by extend_activities, so whatever goes by sheet name treats these
// two screens as one.
std::string panelSheetName(const std::string& moduleName) {
    return moduleName == "PanelHeQuAct" ? "PanelCelebrationAct" : moduleName;
}

}  // namespace app
