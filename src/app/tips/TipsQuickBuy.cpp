/*
 * Keeps one Purchase record per build, shared by the button handlers and the item-definition
 * listener. The item cell, name and price are filled from the definition if it is known already,
 * and again when the definition event comes. The count buttons change the record and then rewrite
 * the labels from it; the commit button hands the count to the callback of the request and closes
 * the dialog.
 */
#include "src/app/tips/TipsQuickBuy.h"

#include <memory>

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/money.h"
#include "src/app/tips/tips_dialog_parts.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/item_seams.h"

namespace app {

using namespace tips_parts;

namespace {

// What one build of the dialog keeps; counts and prices in 64 bits.
struct Purchase {
    // The dialog owns this record through its buttons, so the record holds the dialog weakly.
    std::string str;
    std::weak_ptr<plat::Widget> root;
    plat::Value request;
    // Locks the dialog just for the call. Once the dialog is gone the view is null, but key and
    // request are still there for closing.
    TipsInstance instance() const { return {str, root.lock(), request}; }
    std::optional<int> itemId;
    long long unitPrice = 0;
    // True when the request named a price; fillItem then leaves unitPrice alone, also when the
    // definition arrives later.
    bool priceGiven = false;
    long long count = 1;
    plat::Value commit;
};

// Writes count and total together, so it has to follow each change of the count or the unit price.
void showCount(const Purchase& p) {
    if (auto n = find<plat::Text>(p.instance(), "lbl_buy_num")) n->setString(std::to_string(p.count));
    if (auto t = find<plat::Text>(p.instance(), "lbl_price_total")) t->setString(std::to_string(money::total(p.unitPrice, p.count)));
}

void fillItem(Purchase& p) {
    if (!p.itemId) return;
    auto def = item_seams::getItemDefByID(*p.itemId);
    if (!def) return;  // the placeholders stay until the definition arrives
    if (auto name = find<plat::Text>(p.instance(), "lbl_item_name")) name->setString(def->mName);
    if (auto price = find<plat::Text>(p.instance(), "lbl_price_num")) price->setString(std::to_string(def->mPrice));
    if (!p.priceGiven) p.unitPrice = def->mPrice;
}

void bind(const Purchase& p, const char* name, std::function<void()> action) {
    if (auto b = find<plat::Widget>(p.instance(), name))
        UIRedPoint::addUIPoint(b, [action](plat::Widget*, UIRedPoint::TouchType) { action(); });
}

}  // namespace

void TipsQuickBuy::initView(TipsInstance& instance, const plat::Value& request) {
    if (!instance.xmlTips) return;
    auto p = std::make_shared<Purchase>();
    p->str = instance.str;
    p->root = instance.xmlTips;
    p->request = instance.request;
    if (request["itemId"].toNumber()) p->itemId = request["itemId"].asInt();
    if (p->itemId) {
        UIItem::ItemCellParam cell;
        cell.parent = find<plat::Widget>(instance, "item_bg");
        cell.typeId = p->itemId;
        UIItem::getItem(cell);
        fillItem(*p);
    }
    // Read after fillItem, so a price in the request replaces the one from the definition.
    if (request["itemPrice"].toNumber()) {
        p->unitPrice = request["itemPrice"].asInt64();
        p->priceGiven = true;
    }
    if (request["commitCallFunc"].isCallback()) p->commit = request["commitCallFunc"];
    showCount(*p);
    if (AppBus) {
        EventProxy(AppBus, instance.xmlTips).addEventListener(EVENT_NOTIFY_GETITEMDESP, [p](const plat::Value& e) {
            // Definitions of other items are ignored. This one may bring the unit price, so the
            // total is written again.
            if (p->itemId && e["type_id"].toNumber() && e["type_id"].asInt() == *p->itemId) {
                fillItem(*p);
                showCount(*p);
            }
        });
    }
    bind(*p, "btn_buy_dec", [p] {
        // The count does not go below 1.
        if (p->count > 1) --p->count;
        showCount(*p);
    });
    // Without a price the count cannot be weighed against the diamonds: nothing changes.
    bind(*p, "btn_buy_inc", [p] {
        // The next count is weighed before it is taken: at 3 the question is whether 4 can be
        // paid.
        if (p->unitPrice > 0 && money::affordable(p->unitPrice, p->count + 1, item_seams::mVCoin())) ++p->count;
        showCount(*p);
    });
    bind(*p, "btn_buy_max", [p] {
        if (p->unitPrice > 0) p->count = money::mostAffordable(p->unitPrice, item_seams::mVCoin());
        showCount(*p);
    });
    bind(*p, "btn_commit", [p] {
        // The callback gets the count as its one argument, before the dialog closes.
        run(p->commit, {plat::Value(p->count)});
        closeOwnTips(p->instance());
    });
    bind(*p, "btn_cancel", [p] { closeOwnTips(p->instance()); });
}

}  // namespace app
