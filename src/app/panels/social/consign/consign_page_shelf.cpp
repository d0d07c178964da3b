/*
 * Runs the player's own listings as a loop of request, event and redraw. Showing the page or a
 * take-back result sends the query; the answer returns on the event bus, and an accepted one
 * replaces shelfConsignItems in the shell's view before the table is reloaded. Rows and button
 * taps both read that vector through 1-based indices. Callbacks that use the shell hold it by
 * reference, so they first test a weak pointer to its panel.
 */
#include "src/app/panels/social/consign/consign_page_shelf.h"

#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/social/guild/guild_view.h"
#include "src/app/ui/UITableView.h"

namespace app::consign_shelf {

namespace view = guild_view;

namespace {

// Cell indices start at 1 and the vector at 0: with 3 listings index 3 reads rows[2], while 0 or 4
// leaves the cell untouched.
void fillRow(PanelConsign& shell, plat::Widget& cell) {
    const int index = UITableView::itemIndexOf(cell);
    const auto& rows = shell.view().shelfConsignItems;
    if (index < 1 || index > int(rows.size())) return;
    const consign::Listing& l = rows[size_t(index - 1)];
    auto self = std::static_pointer_cast<plat::Widget>(cell.shared_from_this());
    PanelConsign::fillListingRow(self, l);  // a tap on the cell does nothing
    std::weak_ptr<plat::Widget> alive = shell.view().xmlPanel;
    if (auto off = view::find(self, "btn_off_shelf")) {
        off->setTag(index);
        view::onTap(off, [&shell, alive, index] {
            if (!alive.expired()) takeBack(shell, index);
        });
    }
}

void reload(PanelConsign& shell) {
    auto l = view::find<UITableView>(shell.page("shelf"), "list_shelf");
    if (!l) return;
    std::weak_ptr<plat::Widget> alive = shell.view().xmlPanel;
    l->reloadData(int(shell.view().shelfConsignItems.size()), [&shell, alive](plat::Widget& cell) {
        if (!alive.expired()) fillRow(shell, cell);
    }, false);
}

}  // namespace

PanelConsign::Page page() { return {"PanelConsign_shelf", initPageShelf, openPageShelf, widgets}; }

const std::vector<WidgetNeed>& widgets() {
    static const std::vector<WidgetNeed> w = [] {
        auto n = needs({"btn_back_sale", "btn_get_vcoin"});
        n.push_back({"list_shelf", "UITableView"});
        return n;
    }();
    return w;
}

plat::WidgetPtr initPageShelf(PanelConsign& shell) {
    auto p = shell.loadPage("shelf");
    if (!p) return nullptr;
    std::weak_ptr<plat::Widget> alive = shell.view().xmlPanel;
    view::onTap(view::find(p, "btn_back_sale"), [&shell, alive] {
        if (!alive.expired()) shell.showPanelPage("sale");
    });
    view::onTap(view::find(p, "btn_get_vcoin"), [] {
        if (NetClient) NetClient->reqTakeBackVcoin();
    });
    if (AppBus) {
        EventProxy(AppBus, p)
            .addEventListener(EVENT_CONSIGN_LIST, [&shell, alive](const plat::Value& e) {
                if (!alive.expired()) onList(shell, e["param"]);
            })
            // The refreshed list is the only report of a take-back.
            .addEventListener(EVENT_TAKE_CONSIGN_RESULT, EventSignal([] { reqConsignShelf(); }))
            // The takings are the server's to report; the halo waits for a new red point.
            .addEventListener(EVENT_TAKE_VCOIN_RESULT, EventSignal([] {}));
    }
    return p;
}

void openPageShelf(PanelConsign& shell) {
    reqConsignShelf();
    shell.updateRedPoint();
}

void reqConsignShelf() {
    if (NetClient) NetClient->reqConsignableItems(consign::kClassOwn, 0, 0, 0, "");
}

void onList(PanelConsign& shell, const plat::Value& param) {
    // An answer to another query leaves the present rows as they are.
    if (!consign::shelfAccepts(param)) return;
    // The vector must be replaced before the reload, which takes both the row count and the cell
    // contents from it.
    shell.view().shelfConsignItems = consign::readListings(param["items"]);
    reload(shell);
}

void takeBack(PanelConsign& shell, int index) {
    const auto& rows = shell.view().shelfConsignItems;
    // A newer answer may have replaced the list since the button was bound, so the index is
    // checked again against the present size.
    if (index < 1 || index > int(rows.size()) || !NetClient) return;
    // The row is not removed here; it stays until the take-back result has led to a new query and
    // its answer.
    NetClient->reqTakeBackConsignableItem(rows[size_t(index - 1)].seedId);
}

}  // namespace app::consign_shelf
