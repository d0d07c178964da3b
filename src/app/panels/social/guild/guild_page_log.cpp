/*
 * Shows the history of the guild depot as a table of dated, coloured lines. Opening the page sends
 * the request, and the answering event stores the list in the shared view and reloads the table.
 * Each cell then reads its line from that stored list by a 1-based index.
 */
#include "src/app/panels/social/guild/guild_page_log.h"

#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/social/guild/guild_view.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_text.h"
#include "src/app/util_time.h"

namespace app::guild_log {

using guild_view::find;

namespace {

void fillRow(PanelGuild& shell, plat::Widget& cell) {
    const int index = UITableView::itemIndexOf(cell);
    const plat::Value& logs = shell.view().mDepotLogs;
    // The type is tested first because the stored value is a generic one; asList is reached only
    // for a list and an index within it.
    if (!logs.isList() || index < 1 || index > int(logs.size())) return;
    const plat::Value& line = logs.asList()[size_t(index - 1)];
    auto self = std::static_pointer_cast<plat::Widget>(cell.shared_from_this());
    guild_view::setText(self, "lbl_log_time", util::formatDate(line["time"].asInt64()));
    guild_view::setRowRichText(find(self, "img_item_log_bg"), lineMarkup(line), kRichName);
}

void redraw(PanelGuild& shell) {
    auto list = find<UITableView>(shell.page("log"), "list_log");
    if (!list) return;
    std::weak_ptr<plat::Widget> alive = shell.view().xmlPanel;
    list->reloadData(int(shell.view().mDepotLogs.size()), [&shell, alive](plat::Widget& cell) {
        if (!alive.expired()) fillRow(shell, cell);
    }, false);
}

}  // namespace

PanelGuild::Page page() { return {"PanelGuild_log", initPageLog, openPageLog}; }

const std::vector<WidgetNeed>& widgets() {
    static const std::vector<WidgetNeed> w = [] {
        auto n = needs({"lbl_title_time", "lbl_title_msg"});
        n.push_back({"list_log", "UITableView"});
        return n;
    }();
    return w;
}

plat::WidgetPtr initPageLog(PanelGuild& shell) {
    auto p = shell.loadPage("log");
    if (!p) return nullptr;
    // Registered before the event handler is bound, because redraw finds the table through
    // shell.page("log").
    shell.setPage("log", p);
    std::weak_ptr<plat::Widget> alive = shell.view().xmlPanel;
    if (AppBus)
        EventProxy(AppBus, p).addEventListener(EVENT_GUILD_ITEM_LOGS, [&shell, alive](const plat::Value& e) {
            if (alive.expired()) return;
            const plat::Value& logs = e["logs"];
            // Anything other than a list is stored as an empty one, so the table is cleared and
            // keeps no old lines.
            shell.view().mDepotLogs = logs.isList() ? logs : plat::Value::list();
            redraw(shell);
        });
    return p;
}

void openPageLog(PanelGuild&) {
    if (NetClient) NetClient->reqGuildItemLog();
}

std::string verbOf(int opCode) {
    switch (opCode) {
    case 0: return "捐献了";
    case 1: return "兑换了";
    case 2: return "摧毁了";
    default: return "操作了";
    }
}

// Names are escaped before the colour markup is put around them, so characters in a name cannot
// act as markup. Player A with op code 0 and item B gives "A捐献了" in the name colour, then "【B】" in
// the item colour.
std::string lineMarkup(const plat::Value& line) {
    using guild_view::coloured;
    return coloured(kNameColour, util::escapeMarkup(line["name"].toString()) + verbOf(line["opCode"].asInt())) +
           coloured(kItemColour, "【" + util::escapeMarkup(line["itemName"].toString()) + "】");
}

}  // namespace app::guild_log
