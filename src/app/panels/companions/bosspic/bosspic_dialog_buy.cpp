/*
 * Shows the offers that the soul page's shop gets from the server and sends the player's purchase.
 * `clickBtnBuy` does not open the dialog itself: it sends a request, and the reply leads to
 * `init`, which builds the dialog if needed, stores the offers in the shared `View` and fills one
 * row for each. The rows read that list while they are drawn, so it has to be filled before the
 * list widget is reloaded.
 */
#include "src/app/panels/companions/bosspic/bosspic_dialog_buy.h"

#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/companions/bosspic/PanelBossPictrue.h"
#include "src/app/panels/crafting/craft_kit.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UITableView.h"
#include "src/app/widget_patches.h"

namespace app::bosspic_buy {

namespace {

using plat::Value;

std::string money(double n) { return plat::formatNumber(n); }


// Runs once for each dialog built, so the handlers are not bound again at every opening.
void build(const plat::WidgetPtr& dialog) {
    // The close button lies inside the dialog; a strong pointer in its handler would make the
    // dialog keep itself alive.
    std::weak_ptr<plat::Widget> weak = dialog;
    PanelBossPictrue::bindPress(craft::find<plat::Widget>(dialog, "btnback"), [weak] {
        if (auto d = weak.lock()) d->setVisible(false);
    });
    if (auto charge = craft::find<plat::Widget>(dialog, "btnChongZhi")) {
        charge->setTouchEnabled(true);
        addClickEventListener(charge, [](plat::Widget*) {
            if (AppBus) AppBus->dispatchEvent(EVENT_OPEN_PANEL, plat::ValueMap{{"str", "panel_charge"}});
        });
    }
}

void updateBuy(plat::Widget& copy, const Value& offer) {
    auto row = std::static_pointer_cast<plat::Widget>(copy.shared_from_this());
    const Value& name = offer["name"];
    if (name.isString() || name.isNumber()) craft::setText(row, "labName", name.toString());
    if (auto price = craft::count(offer["money"])) craft::setText(row, "labPrice", std::to_string(*price));
    if (auto icon = craft::find<plat::Widget>(row, "icon")) {
        const Value& id = offer["id"];
        UIItem::ItemCellParam p;
        p.parent = icon;
        // An offer without a numeric id leaves the type at the parameter's default.
        if (id.isNumber()) p.typeId = id.asInt();
        UIItem::getItem(p);
    }
    auto buy = craft::find<plat::Widget>(row, "btnBuy");
    if (!buy) return;
    // Sent back as it came: the server names its own offer.
    const Value& storeId = offer["storeId"];
    // Copied, not referenced: the press can come after a later reply has cleared `buyData`, which
    // holds the offer. An id that is neither number nor string becomes an empty value.
    const Value index = storeId.isNumber() || storeId.isString() ? storeId : Value();
    buy->setProp("storeId", index);
    UILuaLoader::attachEffect(buy, "outline(0e0600,1)");
    PanelBossPictrue::bindPress(buy, [index] {
        pushScript(kBuyPath, {{"actionid", "reqBuyHonour"}, {"params", plat::ValueMap{{"index", index}}}});
    });
}

}  // namespace

std::vector<WidgetNeed> widgets() {
    return {{"btnback", "Button"},     {"listBuy", "UITableView"}, {"lblcoin", "Text"},  {"lblbindcoin", "Text"},
            {"lblVcoin", "Text"},      {"lblMoney", "Text"},       {"btnChongZhi", "Button"},
            // The rows' model is outside the tree the binding walks.
            {"render", "", true},      {"icon", "", true},         {"labName", "", true},
            {"labPrice", "", true},    {"btnBuy", "", true}};
}

// Works as a toggle: a visible dialog is hidden without a request, otherwise fresh offers are
// asked for and the dialog appears with the reply.
void clickBtnBuy(PanelBossPictrue& s) {
    if (auto dialog = s.view().buy.lock(); dialog && dialog->isVisible()) {
        dialog->setVisible(false);
        return;
    }
    pushScript(PanelBossPictrue::kPath, {{"actionid", "reqLinHunBuyData"}});
}

void init(PanelBossPictrue& s, const Value& data) {
    auto& v = s.view();
    auto page = v.lianhun.lock();
    if (!page) return;  // the offers came before the soul page
    auto dialog = v.buy.lock();
    if (!dialog) {
        // The dialog hangs on the soul layer and not on the page, so it lies above the tabs and is
        // hidden together with the soul tab.
        dialog = s.loadPart("buy", s.soulTop());
        if (!dialog) return;
        dialog->setPosition({kX, kY});
        v.buy = dialog;
        build(dialog);
    }
    dialog->setVisible(true);
    v.buyData.clear();
    const Value& offers = data["data"];
    // Entries that are no map are skipped and do not count towards `kMaxOffers`. From offer A, the
    // number 5 and offer B the list keeps A and B, so row 2 shows B. Without a list the dialog
    // opens empty.
    for (size_t i = 0; offers.isList() && i < offers.size() && v.buyData.size() < kMaxOffers; ++i)
        if (offers[i].isMap()) v.buyData.push_back(offers[i]);
    if (auto list = craft::find<UITableView>(dialog, "listBuy")) {
        list->reloadData(int(v.buyData.size()), [&s](plat::Widget& copy) {
            // Row numbers start at 1, hence `k - 1`. The range is checked against the list as it
            // is when the row is drawn, and the callback refers to `s`, which has to outlive the
            // list widget.
            const int k = UITableView::itemIndexOf(copy);
            if (k >= 1 && size_t(k) <= s.view().buyData.size()) updateBuy(copy, s.view().buyData[size_t(k - 1)]);
        });
        list->setSliderVisible(false);
    }
    craft::setText(dialog, "lblbindcoin", money(v.curBVcion));
    craft::setText(dialog, "lblcoin", money(v.curVcion));
}

// Called after each balance update. Until the dialog is built there is nothing to draw, and the
// figures wait in the `View`.
void showMoney(PanelBossPictrue& s) {
    auto dialog = s.view().buy.lock();
    if (!dialog) return;
    craft::setText(dialog, "lblVcoin", money(s.view().curVcion));
    craft::setText(dialog, "lblMoney", money(s.view().curMoney));
}

}  // namespace app::bosspic_buy
