/*
 * Shows the requested item in a cell and wires two buttons: one uses the item and then closes the
 * dialog, the other only closes it. The values are copied into the handlers, since the request is
 * just a reference here.
 */
#include "src/app/tips/TipsUseItem.h"

#include "src/app/tips/tips_dialog_parts.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/item_seams.h"

namespace app {

using namespace tips_parts;

void TipsUseItem::initView(TipsInstance& instance, const plat::Value& request) {
    if (!instance.xmlTips) return;
    const int typeId = request["typeId"].asInt();
    // A request without a usable count means one item, and without a position means position 0.
    const long long num = request["num"].toNumber() ? request["num"].asInt64() : 1;
    const int pos = request["pos"].toNumber() ? request["pos"].asInt() : 0;
    UIItem::ItemCellParam cell;
    cell.parent = find<plat::Widget>(instance, "icon");
    cell.typeId = typeId;
    cell.num = plat::Value(num);
    UIItem::getItem(cell);
    // The buttons live in the dialog: what they keep must not own it.
    TipsInstance self{instance.str, nullptr, instance.request};
    if (auto use = find<plat::Widget>(instance, "btn_use")) {
        UIRedPoint::addUIPoint(use, [self, pos, typeId, num](plat::Widget*, UIRedPoint::TouchType) {
            // The same count that the cell shows is used up by one press.
            item_seams::BagUseItem(pos, typeId, num);
            closeOwnTips(self);
        });
    }
    if (auto close = find<plat::Widget>(instance, "btn_close")) {
        UIRedPoint::addUIPoint(close, [self](plat::Widget*, UIRedPoint::TouchType) { closeOwnTips(self); });
    }
}

}  // namespace app
