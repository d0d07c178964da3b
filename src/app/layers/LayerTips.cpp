/*
 * Turns a tips event into an item card on a full screen layer. handleTips picks the equipment slot
 * or the other one, lets UITips refill or replace the card there, places it and shows the layer; a
 * tap hides both cards and runs the pending close action. Everything works on one static State, so
 * requests are ignored until init has made the layer.
 */
#include "src/app/layers/LayerTips.h"

#include "platform/core/director.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/ui/UITips.h"
#include "src/app/ui/item_seams.h"
#include "src/app/util_widget.h"

namespace app::LayerTips {

namespace {

struct State {
    plat::WidgetPtr layer;
    plat::WidgetPtr equipTips;
    plat::WidgetPtr propsTips;
    plat::Value hideCallBack;
};

State& state() {
    static State s;
    return s;
}

// Only these request fields reach UITips::showTips; visible, tipsAnchor, tipsPos and hideCallBack
// are used here and stay behind.
const char* kParamFields[] = {"itemPos", "typeId", "tipsType", "mLevel", "mZLevel", "customCallFunc",
                              "compare", "enmuPos", "destoryCallFunc", "enmuItemType"};

// An item found at itemPos decides by its own type; with none there, the request's typeId stands.
// A type with no answer counts as not equipment.
bool isEquipmentRequest(const plat::Value& request) {
    int typeId = request["typeId"].asInt();
    if (request["itemPos"].toNumber())
        if (auto item = item_seams::getNetItem(request["itemPos"].asInt())) typeId = item->mTypeID;
    return item_seams::IsEquipment(typeId).value_or(false);
}

// A point anchors as it is; a number is one of the toolkit's alignment constants
// (1 to 9, reading left to right from the bottom row).
plat::Vec2 anchorOf(const plat::Value& a) {
    if (a.isMap()) return {static_cast<float>(a["x"].asNumber()), static_cast<float>(a["y"].asNumber())};
    if (a.toNumber()) {
        int k = a.asInt();
        // For 6, 5 % 3 = 2 gives x 1 and 5 / 3 = 1 gives y 0.5, the middle of the right edge. The
        // row needs the integer division before the cast.
        if (k >= 1 && k <= 9) return {static_cast<float>((k - 1) % 3) / 2, static_cast<float>((k - 1) / 3) / 2};
    }
    return {0.5f, 0.5f};
}

void place(const plat::WidgetPtr& card, const plat::Value& request) {
    plat::Size screen = state().layer->getContentSize();
    card->setAnchorPoint(anchorOf(request["tipsAnchor"]));
    const plat::Value& at = request["tipsPos"];
    plat::Vec2 pos = at.isMap() ? plat::Vec2{static_cast<float>(at["x"].asNumber()), static_cast<float>(at["y"].asNumber())}
                                : plat::Vec2{screen.width / 2, screen.height / 2};
    // Such a card ignores the requested x and keeps one card width free on its left: width 300
    // with anchor 0.5 gives x 450, so its left edge is at 300.
    if (card->getChildByName("selfEquiptip")) {
        const float w = card->getContentSize().width;
        pos.x = w + card->getAnchorPoint().x * w;
    }
    card->setPosition(pos);
}

void hideAll() {
    auto& s = state();
    for (auto* card : {&s.equipTips, &s.propsTips})
        if (*card) (*card)->setVisible(false);
    s.layer->setVisible(false);
}

}  // namespace

plat::WidgetPtr init() {
    reset();
    auto& s = state();
    s.layer = util::newScreenLayer("layerTips", [] { clickLayer(); });
    if (AppBus) EventProxy(AppBus, s.layer).addEventListener(EVENT_HANDLE_TIPS, [](const plat::Value& e) { handleTips(e); });
    return s.layer;
}

void reset() { state() = State{}; }

void handleTips(const plat::Value& request) {
    auto& s = state();
    if (!s.layer) return;
    if (!request.isMap() || request["visible"] != plat::Value(true) || !request["typeId"].toNumber()) {
        hideAll();  // the pending close action stays for the tap that may still come
        return;
    }
    plat::Value param = plat::Value::map();
    for (const char* f : kParamFields)
        if (!request[f].isNil()) param.set(f, request[f]);
    // A reference, so the assignment further down updates the State itself.
    plat::WidgetPtr& slot = isEquipmentRequest(request) ? s.equipTips : s.propsTips;
    if (slot) param.set("tips", plat::Value(plat::NodePtr(slot)));
    plat::WidgetPtr card = UITips::showTips(param);
    if (card && card != slot) {
        if (slot) slot->removeFromParent();
        s.layer->addChild(card);
    }
    if (!card && slot) slot->removeFromParent();
    slot = card;
    if (!card) return;
    place(card, request);
    s.hideCallBack = request["hideCallBack"];
    s.layer->setVisible(true);
    card->setVisible(true);
}

void clickLayer() {
    auto& s = state();
    hideAll();
    plat::Value pending = s.hideCallBack;
    // Cleared before the call, so an action that shows another tip can store its own hideCallBack
    // without losing it here.
    s.hideCallBack = {};
    if (pending.isCallback()) pending.call();
}

plat::WidgetPtr layer() { return state().layer; }
plat::WidgetPtr equipTips() { return state().equipTips; }
plat::WidgetPtr propsTips() { return state().propsTips; }

}  // namespace app::LayerTips
