/*
 * Fills the screen registry with rows for the chat, friend, team, chart, mail, trade, guild and
 * market screens. A top-level row ties an open name to a panel name, the widgets the panel needs
 * and a factory, while the guild and market pages get rows without a factory. Options such as
 * noCache or closeCall are set through edit, after completePanelRow has run for the same open
 * name. registerSocialScreens runs the row helpers and then installs the hooks through which the
 * tips popups reach the friend and guild scripts and the tracking replies.
 */
#include "src/app/panels/social/screens.h"

#include <map>
#include <memory>

#include "src/app/layers/panel_table.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/social/chat/PanelChat.h"
#include "src/app/panels/social/consign/PanelConsign.h"
#include "src/app/panels/social/friend/PanelFriend.h"
#include "src/app/panels/social/guild/PanelGuild.h"
#include "src/app/panels/social/guild/guild_page_apply.h"
#include "src/app/panels/social/guild/guild_page_depot.h"
#include "src/app/panels/social/guild/guild_page_hongbao.h"
#include "src/app/panels/social/guild/guild_page_info.h"
#include "src/app/panels/social/guild/guild_page_list.h"
#include "src/app/panels/social/guild/guild_page_log.h"
#include "src/app/panels/social/guild/guild_page_member.h"
#include "src/app/panels/social/mail/PanelMail.h"
#include "src/app/panels/social/rank/PanelChart.h"
#include "src/app/panels/social/team/PanelGroup.h"
#include "src/app/panels/social/team/PanelGroupApply.h"
#include "src/app/panels/social/trade/PanelTrade.h"
#include "src/app/tips/TipsGuildMember.h"
#include "src/app/tips/social/enemy_dialogs.h"

namespace app {

namespace {

// Shared by both open names of the guild screen, so their rows can't drift apart. Widgets of the
// single pages don't belong here; they come in through guildPage.
std::vector<WidgetNeed> guildShellNeeds() {
    return needs({"panel_bg", "panel_cheng", "panel_close", "box_tab", "btn_guild_info", "btn_guild_member",
                  "btn_guild_depot", "btn_guild_list"});
}

void guildRow(ScreenRegistry& screens, const char* open) {
    completePanelRow(screens, open, "PanelGuild", guildShellNeeds(), [] { return std::make_shared<PanelGuild>(); });
}

// Takes the layout from PanelGuild's own page table, so the row and the screen name the same one.
void guildPage(ScreenRegistry& screens, const std::string& key, const std::vector<WidgetNeed>& widgets) {
    const auto& table = PanelGuild::pageTable();
    auto row = table.find(key);
    // A key the table does not hold is dropped silently: a misspelt key in registerSocialScreens
    // leaves that page without a row.
    if (row == table.end()) return;
    // Built by the screen itself: a row without a factory, so the binding and the layout
    // sweep cover the page's layout.
    screens.add({PanelGuild::pageRow(key), ScreenKind::Dialog, row->second.layout, widgets, nullptr});
}

// Turns the popup's operation into the action name that manageSender passes to the guild script.
const char* manageAction(TipsGuildMember::Manage op) {
    switch (op) {
    case TipsGuildMember::Manage::DemiseAdmin: return guild::action::demiseAdmin;
    case TipsGuildMember::Manage::AppointVice: return guild::action::appointVice;
    case TipsGuildMember::Manage::AppointAdv: return guild::action::appointAdv;
    case TipsGuildMember::Manage::DismissPost: return guild::action::dismissPost;
    case TipsGuildMember::Manage::KickOut: return guild::action::kickOut;
    }
    // Reached by a value outside the cases above. A new operation needs its own case, or an empty
    // action name would go to sendAction.
    return "";
}

// Its own sprite sheet; built anew at every opening, its close step always run; it stands
// at the screen's left edge.
void chatRow(ScreenRegistry& screens) {
    std::vector<WidgetNeed> widgets;
    for (const char* n : PanelChat::widgets()) {
        const std::string name = n;
        // The comparison works on a std::string because comparing the raw pointers would not
        // compare the text. Names other than the two lists get an empty kind, meaning a plain
        // widget.
        widgets.push_back({n, name == "tabList" ? "UITab" : name == "equipList" ? "UITableView" : "", false});
    }
    completePanelRow(screens, "panel_chat", "PanelChat", widgets, [] { return std::make_shared<PanelChat>(); });
    // The row is changed in place, so this has to follow completePanelRow; a null result leaves
    // the options alone.
    if (ScreenRow* row = screens.edit("panel_chat")) {
        row->panel.res = row->panel.noCache = row->panel.closeCall = true;
        row->panel.pos = "left";
    }
}

// The market: its own sheet, kept in the cache; the pages are rows without a factory,
// so the binding and the layout sweep cover their layouts.
void consignRows(ScreenRegistry& screens) {
    completePanelRow(screens, PanelConsign::kOpen, "PanelConsign", PanelConsign::shellWidgets(),
                     [] { return std::make_shared<PanelConsign>(); });
    if (ScreenRow* row = screens.edit(PanelConsign::kOpen)) row->panel.res = true;
    // Walks the whole page table, so a page added there gets its row without a change here. The
    // guild pages differ: their keys are listed by hand in registerSocialScreens.
    for (const auto& [key, page] : PanelConsign::pageTable())
        screens.add({PanelConsign::pageRow(key), ScreenKind::Dialog, page.layout, page.widgets(), nullptr});
}

// Widget needs of a screen's list, with the kinds of the few that are not plain.
std::vector<WidgetNeed> typedNeeds(const std::vector<const char*>& names,
                                   const std::map<std::string, std::string>& kinds) {
    std::vector<WidgetNeed> out;
    for (const char* n : names) {
        // With the kinds of chartRow, "ListView_1" gets "UITableView" and "tab_button" gets
        // "GuiTabGroup", while a name not in the map gets an empty kind. A key in the map that is
        // not among the names has no effect.
        auto k = kinds.find(n);
        out.push_back({n, k == kinds.end() ? "" : k->second, false});
    }
    return out;
}

void chartRow(ScreenRegistry& screens) {
    completePanelRow(screens, "btn_main_rank", "PanelChart",
                     typedNeeds(PanelChart::widgets(), {{"tab_button", "GuiTabGroup"}, {"ListView_1", "UITableView"}}),
                     [] { return std::make_shared<PanelChart>(); });
}

void mailRows(ScreenRegistry& screens) {
    // Two open names lead to the same panel type, and each needs a row of its own.
    for (const char* open : {"main_mail", "menu_mail"})
        completePanelRow(screens, open, "PanelMail", typedNeeds(PanelMail::widgets(), {{"list_mails", "UITableView"}}),
                         [] { return std::make_shared<PanelMail>(); });
}

void tradeRow(ScreenRegistry& screens) {
    completePanelRow(screens, "panel_trade", "PanelTrade",
                     typedNeeds(PanelTrade::widgets(),
                                {{"other_list", "UITableView"}, {"self_list", "UITableView"}, {"list_bag", "UITableView"}}),
                     [] { return std::make_shared<PanelTrade>(); });
}

// Built anew at every opening, on its own sheet; the menu grid opens it by another name.
void friendRows(ScreenRegistry& screens) {
    for (const char* open : {"main_friend", "menu_friend"})
        completePanelRow(screens, open, "PanelFriend",
                         typedNeeds(PanelFriend::widgets(), {{"page_tab", "UITab"},
                                                             {"listFriend", "UITableView"},
                                                             {"listfind", "UITableView"},
                                                             {"equipList", "UITableView"}}),
                         [] { return std::make_shared<PanelFriend>(); });
    // Destroyed on close, yet its close step (the store saved, the notices dropped) runs.
    for (const char* open : {"main_friend", "menu_friend"})
        if (ScreenRow* row = screens.edit(open)) row->panel.closeCall = true;
}

// The team screen is kept in the cache; the inbox is built anew, on its own sheet.
void teamRows(ScreenRegistry& screens) {
    // Both open names get the same widget needs and factory. No option is edited here, unlike the
    // inbox row below.
    for (const char* open : {"main_group", "menu_team"})
        completePanelRow(screens, open, "PanelGroup",
                         typedNeeds(PanelGroup::widgets(), {{"tabList", "UITableView"},
                                                            {"listGroup", "UITableView"},
                                                            {"playerList", "UITableView"}}),
                         [] { return std::make_shared<PanelGroup>(); });
    completePanelRow(screens, PanelGroupApply::kOpen, "PanelGroupApply",
                     typedNeeds(PanelGroupApply::widgets(), {{"listApply", "UITableView"}}),
                     [] { return std::make_shared<PanelGroupApply>(); });
    if (ScreenRow* row = screens.edit(PanelGroupApply::kOpen)) {
        // Destroyed on close; its close step empties the queue it showed.
        row->panel.res = row->panel.noCache = row->panel.closeCall = true;
        // Names the layout that PanelGroupApply::initView loads, which differs from the panel name
        // given above.
        row->layout = "PanelGroup_apply";
    }
}

}  // namespace

// The widget lists given here have to follow the widgets the panels look up: a widget renamed in a
// layout must be renamed in the panel's widgets() too.
void registerSocialScreens(ScreenRegistry& screens) {
    chatRow(screens);
    friendRows(screens);
    teamRows(screens);
    chartRow(screens);
    mailRows(screens);
    tradeRow(screens);
    guildRow(screens, "main_guild");
    guildRow(screens, "menu_guild");
    guildPage(screens, "info", guild_info::widgets());
    guildPage(screens, "member", guild_member::widgets());
    guildPage(screens, "list", guild_list::widgets());
    consignRows(screens);
    guildPage(screens, "depot", guild_depot::widgets());
    guildPage(screens, "log", guild_log::widgets());
    guildPage(screens, "apply", guild_apply::widgets());
    guildPage(screens, "hongbao", guild_hongbao::widgets());
    // The hook functions return something assignable, so setting them again replaces the earlier
    // handler. This one forwards the popup's fields unchanged to the friend screen's script.
    TipsRevenge::friendScript() = [](const ScriptFields& fields) { pushScript(PanelFriend::kScript, fields); };
    // Routes "enemyTrack" replies for the given owner and passes on just their data. The callback
    // is moved into the handler, which therefore owns it after this call returns.
    TipsEnemyTrack::trackReplies() = [](const plat::NodePtr& owner, std::function<void(const plat::Value&)> fn) {
        ReplyRouter(owner, {"enemyTrack"}).onAny([fn = std::move(fn)](const Reply& r) { fn(r.data); });
    };
    // Kicking out a member, for example, sends guild::action::kickOut with the member's name under
    // "memberName".
    TipsGuildMember::manageSender() = [](TipsGuildMember::Manage op, const std::string& name) {
        guild::sendAction(manageAction(op), {{"memberName", name}});
    };
}

}  // namespace app
