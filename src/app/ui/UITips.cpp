/*
 * Builds or refills a small card for one item, unless an installed builder takes over the whole
 * request. resolve turns the loose parameters into a type, level and definition, fill writes them
 * into a card, and addComparison attaches a second card for the worn item. Children are found by
 * name, which is what lets a card from an earlier call be used again.
 */
#include "src/app/ui/UITips.h"

#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/const.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/item_seams.h"
#include "src/config.h"

namespace app::UITips {

namespace {

// `pos` is set only if an item was found there, and fill then prefers it to the type.
struct Resolved {
    int typeId = 0;
    int level = 0;
    std::optional<int> pos;
    item_seams::ItemDefView def;
};

// An item found at itemPos wins over typeId and supplies its own type and level.
std::optional<Resolved> resolve(const plat::Value& param) {
    Resolved r;
    std::optional<item_seams::ItemView> item;
    if (param["itemPos"].toNumber()) {
        r.pos = param["itemPos"].asInt();
        item = item_seams::getNetItem(*r.pos);
    }
    if (item) {
        r.typeId = item->mTypeID;
        r.level = item->mLevel;
    } else if (param["typeId"].toNumber()) {
        r.typeId = param["typeId"].asInt();
        const plat::Value& lv = param["mLevel"].isNil() ? param["mUpdLevel"] : param["mLevel"];
        r.level = lv.asInt();
        // Reached with a position set when nothing was found there. Without the reset, fill would
        // draw that position instead of the given type.
        r.pos.reset();
    } else {
        return std::nullopt;
    }
    auto def = item_seams::getItemDefByID(r.typeId);
    if (!def) return std::nullopt;
    r.def = *def;
    return r;
}

// Position and size apply only when the label is first made; later calls return the existing one,
// so refilling does not stack texts.
plat::TextPtr label(const plat::WidgetPtr& card, const char* name, plat::Vec2 at, float size) {
    auto t = plat::widgetCast<plat::Text>(card->getChildByName(name));
    if (t) return t;
    t = plat::Text::create("", config::FONT_NAME, size);
    t->setName(name);
    t->setAnchorPoint({0, 0.5f});
    t->setPosition(at);
    card->addChild(t);
    return t;
}

plat::WidgetPtr newCard() {
    auto card = plat::Widget::create();
    card->setName("itemTipCard");
    card->setContentSize({kCardWidth, kCardHeight});
    auto bg = plat::ImageView::create("img_tips_common_minibg", plat::TextureResType::PLIST);
    bg->setName("tip_bg");
    bg->setScale9Enabled(true);
    bg->setContentSize({kCardWidth, kCardHeight});
    bg->setAnchorPoint({0, 0});
    card->addChild(bg, -1);
    auto icon = plat::Widget::create();
    icon->setName("tip_icon");
    icon->setContentSize({76, 76});
    icon->setAnchorPoint({0.5f, 0.5f});
    // Centred 56 from the left and top edges, the 76 wide icon keeps a margin of 56 - 38 = 18.
    icon->setPosition({56, kCardHeight - 56});
    card->addChild(icon);
    return card;
}

void fill(const plat::WidgetPtr& card, const Resolved& r) {
    UIItem::ItemCellParam cell;
    cell.parent = plat::widgetCast<plat::Widget>(card->getChildByName("tip_icon"));
    if (r.pos) cell.pos = r.pos;
    else cell.typeId = r.typeId;
    cell.mLevel = r.level;
    cell.iconType = Const::ICONTYPE::NOTIP;
    UIItem::getItem(cell);
    label(card, "tip_name", {110, kCardHeight - 40}, 22)->setString(r.def.mName);
    // Written for level 0 too, so a reused card loses the level of its previous item.
    label(card, "tip_level", {110, kCardHeight - 75}, 18)
        ->setString(r.level > 0 ? "强化 +" + std::to_string(r.level) : std::string());
}

// The card of the worn item the candidate would replace, at the card's left.
void addComparison(const plat::WidgetPtr& card, const Resolved& r) {
    // Removed before the early returns, so a reused card never keeps the comparison of an earlier
    // item.
    card->removeChildByName("selfEquiptip");
    if (r.def.mEquipType <= 0) return;
    const int worn = Const::wornPosition(r.def.mEquipType);
    // The candidate is itself the worn item. One given only by type has no position and is still
    // compared.
    if (r.pos == worn) return;
    plat::Value wornParam(plat::ValueMap{{"itemPos", worn}});
    auto wornResolved = resolve(wornParam);
    if (!wornResolved) return;
    auto other = newCard();
    other->setName("selfEquiptip");
    other->setAnchorPoint({0, 0});
    // One card width to the left puts the two cards edge to edge.
    other->setPosition({-kCardWidth, 0});
    fill(other, *wornResolved);
    card->addChild(other);
}

CardBuilder& installedBuilder() {
    // Created on first use, so a builder can be installed even during static initialisation
    // elsewhere.
    static CardBuilder builder;
    return builder;
}

}  // namespace

void installCardBuilder(CardBuilder builder) { installedBuilder() = std::move(builder); }

plat::WidgetPtr showTips(const plat::Value& param) {
    if (installedBuilder()) return installedBuilder()(param);
    auto r = resolve(param);
    // Returns before the caller's card is touched, so a failed lookup leaves its old content.
    if (!r) return nullptr;
    plat::WidgetPtr card = plat::widgetCast<plat::Widget>(param["tips"].asNode());
    if (!card) card = newCard();
    fill(card, *r);
    if (param["compare"].truthy()) addComparison(card, *r);
    else card->removeChildByName("selfEquiptip");
    return card;
}

}  // namespace app::UITips
