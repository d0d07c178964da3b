/*
 * Decides which buttons an item tip card shows and what each does when tapped. The card's
 * properties are the shared state: updateTipsButtons turns them into a tag with getTipsTag, looks
 * up the row in buttonsConfig and sets up the use button and the list. Taps arrive in
 * pushTipsUseButton or pushTipsButtons, which read the item back from the card, send the request
 * through NetClient and close the card. initTipsButtons has to run first on a new card, as it
 * installs the use button's handler and resets useType.
 */
#include "src/app/panels/items/UITipsButtons.h"

#include <map>

#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/list_view.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/world/game_item_use.h"
#include "src/app/world/game_items.h"

namespace app::UITipsButtons {

namespace {

using plat::Value;

template <class T>
std::shared_ptr<T> child(const plat::WidgetPtr& card, const std::string& name) {
    if (!card) return nullptr;
    return std::dynamic_pointer_cast<T>(card->findByName(name));
}

constexpr float kButtonHeight = 34, kButtonSpacing = 3;

// A missing position has to stay apart from 0, which placeOf counts as a bag cell, so a value that
// is not numeric gives nullopt.
std::optional<int> optionalInt(const Value& v) {
    if (!v.toNumber()) return std::nullopt;
    return v.asInt();
}

// Never gives ALL or GUILD_ADMIN: a tag with one of those units needs enmuItemType from the
// screen, or for ALL the consignment rule in getTipsTag.
int kindOfItem(const TagInput& in) {
    if (in.isEquipment) return TIPS_ITEM::EQUIP;
    if (in.isDrug) return TIPS_ITEM::DRUG;
    return TIPS_ITEM::OTHER;
}

// Gives the tens digit of the tag: -5 is worn, 0 is a bag cell. A missing position, -999 and
// below, or one outside the ranges gives AUTO; since no row in buttonsConfig has a tens digit of
// 0, such a card gets no buttons.
int placeOf(std::optional<int> pos) {
    if (!pos) return TIPS_POS::AUTO;
    const int p = *pos;
    if (p > -999 && p < 0) return TIPS_POS::DRESSED;
    if (p >= 0 && p < Const::ITEM_BAG_MAX) return TIPS_POS::BAG;
    if (p >= Const::ITEM_DEPOT_BEGIN && p < Const::ITEM_DEPOT_END) return TIPS_POS::DEPOT;
    if (p >= Const::ITEM_LOTTERYDEPOT_BEGIN && p < Const::ITEM_LOTTERYDEPOT_BEGIN + Const::ITEM_LOTTERYSIZE)
        return TIPS_POS::TREASURE;
    return TIPS_POS::AUTO;
}

TagInput tagInputOf(const plat::WidgetPtr& card) {
    TagInput in;
    in.tipsType = optionalInt(card->getProp("tipsType"));
    in.enmuPos = optionalInt(card->getProp("enmuPos"));
    in.enmuItemType = optionalInt(card->getProp("enmuItemType"));
    in.itemPos = optionalInt(card->getProp("itemPos"));
    const int typeId = card->getProp("typeId").asInt();
    in.isEquipment = IsEquipment(typeId);
    in.isDrug = IsDrug(typeId);
    return in;
}

// What an action reads of the card: the item it was filled with.
struct CardItem {
    std::optional<int> pos;
    int typeId = 0;
    int number = 0;
    int flags = 0;
};
CardItem cardItem(const plat::WidgetPtr& card) {
    CardItem c;
    c.pos = optionalInt(card->getProp("itemPos"));
    c.typeId = card->getProp("typeId").asInt();
    const Value& item = card->getProp("netItem");
    // A card shown by type alone has no item record; number and flags then stay 0, so the item
    // counts as unbound.
    if (item.isMap()) {
        c.number = item["mNumber"].asInt();
        c.flags = item["mItemFlags"].asInt();
    }
    return c;
}

void closeCard() {
    if (NetClient) NetClient->dispatchEvent(EVENT_HANDLE_TIPS, plat::ValueMap{{"visible", false}});
}

// The callback runs later, when the card may be gone, so it captures plain numbers and checks
// NetClient again. The dispatch below does not check it: the caller must have done so.
void confirmBoundDrop(int pos, int typeId) {
    Value confirm(plat::Callback([pos, typeId](const plat::ValueList&) {
        if (NetClient) NetClient->DestoryItem(pos, typeId);
        return Value();
    }));
    NetClient->dispatchEvent(EVENT_SHOW_TIPS, plat::ValueMap{{"str", "confirm"},
                                                             {"lblConfirm", "绑定物品丢弃即摧毁(确认丢弃)"},
                                                             {"btnConfirm", "确定"},
                                                             {"btnCancel", "取消"},
                                                             {"confirmCallBack", confirm}});
}

}  // namespace

const ButtonsRow* buttonsConfig(int tag) {
    // Built once and kept for the life of the program, so the returned pointer stays valid and is
    // not the caller's to free. A title added to a `more` list also needs an entry in title2Name
    // and a branch in pushTipsButtons, or its tap only closes the card.
    static const std::map<int, ButtonsRow> rows = {
        {TIPS_TAG::GENERAL_DRESSED_EQUIP, {"卸下", UNDRESSEQUIP, {}}},
        {TIPS_TAG::BAG_BAG_EQUIP, {"装备", DRESSEQUIP, {"强化", "出售", "丢弃", "寄售"}}},
        {TIPS_TAG::BAG_BAG_DRUG, {"使用", USEITEM, {"出售", "丢弃", "拆分", "寄售"}}},
        {TIPS_TAG::BAG_BAG_OTHER, {"使用", USEITEM, {"出售", "丢弃", "拆分"}}},
        {TIPS_TAG::DEPOT_BAG_EQUIP, {"存放", DEPOTIN, {"强化", "出售", "丢弃"}}},
        {TIPS_TAG::DEPOT_BAG_DRUG, {"存放", DEPOTIN, {"出售", "丢弃", "拆分"}}},
        {TIPS_TAG::DEPOT_BAG_OTHER, {"存放", DEPOTIN, {"出售", "丢弃", "拆分"}}},
        {TIPS_TAG::DEPOT_DEPOT_EQUIP, {"取出", DEPOTOUT, {}}},
        {TIPS_TAG::DEPOT_DEPOT_DRUG, {"取出", DEPOTOUT, {}}},
        {TIPS_TAG::DEPOT_DEPOT_OTHER, {"取出", DEPOTOUT, {}}},
        {TIPS_TAG::TRADE_BAG_EQUIP, {"放入", CUSTOM, {}}},
        {TIPS_TAG::TRADE_BAG_DRUG, {"放入", CUSTOM, {}}},
        {TIPS_TAG::TRADE_BAG_OTHER, {"放入", CUSTOM, {}}},
        {TIPS_TAG::CONSIGN_BAG_ALL, {"寄售", CUSTOM, {}}},
        {TIPS_TAG::GEM_BAG_OTHER, {"镶嵌", CUSTOM, {}}},
        {TIPS_TAG::UPGRADE_BAG_EQUIP, {"放入", CUSTOM, {}}},
        {TIPS_TAG::HUISHOU_GET_OUT, {"取出", CUSTOM, {}}},
        {TIPS_TAG::GEM_GET_OUT, {"取下", CUSTOM, {}}},
        {TIPS_TAG::UPGRADE_IN_EQUIP, {"取出", CUSTOM, {}}},
        {TIPS_TAG::HUISHOU_GET_IN, {"投入", CUSTOM, {}}},
        {TIPS_TAG::GUILD_BAG_ALL, {"投入", CUSTOM, {}}},
        {TIPS_TAG::GUILD_GUILD_ALL, {"兑换", CUSTOM, {}}},
        {TIPS_TAG::GUILD_GUILD_ALL_ADMIN, {"兑换", CUSTOM, {"摧毁"}}},
        {TIPS_TAG::TREASURE_BAG_ALL, {"取出", TREASURE, {}}},
    };
    auto it = rows.find(tag);
    return it == rows.end() ? nullptr : &it->second;
}

std::string title2Name(const std::string& title) {
    static const std::map<std::string, std::string> names = {
        {"强化", "btn_tips_upgrade"}, {"出售", "btn_tips_sell"},    {"丢弃", "btn_tips_drop"},
        {"拆分", "btn_tips_split"},   {"寄售", "btn_tips_consign"}, {"摧毁", "btn_tips_destory"}};
    auto it = names.find(title);
    return it == names.end() ? "btn_tips_default" : it->second;
}

// Example: context 3, no place or kind given, and a drug in a bag cell make 3 × 100 + 2 × 10 + 2 =
// 322, DEPOT_BAG_DRUG. A context of 10 makes four digits, as in 1040.
int getTipsTag(const TagInput& in) {
    const int context = in.tipsType.value_or(0);
    int place = in.enmuPos.value_or(0);
    int kind = in.enmuItemType ? *in.enmuItemType : kindOfItem(in);
    if (place == TIPS_POS::AUTO) place = placeOf(in.itemPos);
    // Comes after the derivation because it overrides it: for consignment the place is BAG and the
    // kind ALL, whatever the screen gave. Trade ignores a given kind and goes by the item's
    // definition.
    if (context == Const::TIPS_TYPE::CONSIGN) place = TIPS_POS::BAG, kind = TIPS_ITEM::ALL;
    if (context == Const::TIPS_TYPE::TRADE) kind = kindOfItem(in);
    return context * 100 + place * 10 + kind;
}

float buttonsListHeight(size_t n) {
    // Spacing lies between buttons only, hence one less: 4 buttons need 37 × 4 - 3 = 145. Zero is
    // handled apart, as the formula would give -3.
    return n == 0 ? 0 : (kButtonHeight + kButtonSpacing) * static_cast<float>(n) - kButtonSpacing;
}

MoveTarget itemsChangeTab(const std::string& target) {
    if (target == "depot")
        return {"仓库", Const::ITEM_DEPOT_BEGIN, Const::ITEM_DEPOT_SIZE + (NetClient ? NetClient->mDepotSlotAdd : 0)};
    return {"背包", Const::ITEM_BAG_BEGIN, Const::ITEM_BAG_SIZE + (NetClient ? NetClient->mBagSlotAdd : 0)};
}

void changeItemPosTo(int pos, const std::string& target) {
    if (!NetClient) return;
    const MoveTarget t = itemsChangeTab(target);
    for (int cell = t.begin; cell < t.begin + t.size; ++cell) {
        if (NetClient->getNetItem(cell)) continue;
        if (!NetClient->getNetItem(pos)) break;
        NetClient->ItemPositionExchange(pos, cell);
        return;
    }
    NetClient->alertLocalMsg(t.name + "空间不足");
}

void initTipsButtons(const plat::WidgetPtr& card) {
    // The handlers hang on buttons inside the card, so a strong pointer back to it would form a
    // cycle and keep the card alive.
    std::weak_ptr<plat::Widget> weak = card;
    if (auto more = child<plat::Widget>(card, "btn_tips_more")) {
        more->setProp("showMore", false);
        UIRedPoint::addUIPoint(more, [weak](plat::Widget* sender, UIRedPoint::TouchType) {
            auto c = weak.lock();
            auto self = c ? child<plat::Widget>(c, "btn_tips_more") : nullptr;
            if (self) handleButtonsListVisible(self, !self->getProp("showMore").truthy());
        });
    }
    if (auto use = child<plat::Widget>(card, "btn_tips_use")) {
        use->setProp("useType", static_cast<int>(NULL_USE));
        UIRedPoint::addUIPoint(use, [weak](plat::Widget* sender, UIRedPoint::TouchType) {
            // The use type is read at tap time, so updateTipsButtons can change it without
            // installing a new handler.
            if (auto c = weak.lock()) pushTipsUseButton(c, static_cast<USE_TYPE>(sender->getProp("useType").asInt()));
        });
    }
    if (auto list = child<plat::ListView>(card, "list_buttons")) list->setItemsMargin(kButtonSpacing);
}

void updateTipsButtons(const plat::WidgetPtr& card) {
    auto use = child<plat::Button>(card, "btn_tips_use");
    auto more = child<plat::Widget>(card, "btn_tips_more");
    auto list = child<plat::ListView>(card, "list_buttons");
    // A card can be reused for another item, so the last item's list buttons and use type are
    // cleared before the new row is looked up.
    if (list) list->removeAllItems();
    if (use) use->setProp("useType", static_cast<int>(NULL_USE));
    const ButtonsRow* row = buttonsConfig(getTipsTag(tagInputOf(card)));
    if (!row) {
        if (use) use->setVisible(false);
        if (more) more->setVisible(false);
        return;
    }
    if (use) {
        use->setTitleText(row->title);
        use->setVisible(true);
        use->setProp("useType", static_cast<int>(row->useType));
    }
    // The list buttons are clones of the use button, so without it, or without the list, there is
    // nothing to build from.
    if (row->more.empty() || !use || !list) {
        if (more) more->setVisible(false);
        return;
    }
    std::weak_ptr<plat::Widget> weak = card;
    for (const auto& title : row->more) {
        auto button = std::dynamic_pointer_cast<plat::Button>(use->clone());
        if (!button) continue;
        button->setName(title2Name(title));
        button->setTitleText(title);
        button->setVisible(true);
        UIRedPoint::addUIPoint(button, [weak](plat::Widget* sender, UIRedPoint::TouchType) {
            // The name set from title2Name is what tells pushTipsButtons which button was tapped.
            if (auto c = weak.lock()) pushTipsButtons(c, sender->getName());
        });
        list->pushBackCustomItem(button);
    }
    list->setContentSize({list->getContentSize().width, buttonsListHeight(row->more.size())});
    list->refreshView();
    if (more) more->setVisible(true);
}

void handleButtonsListVisible(const plat::WidgetPtr& moreButton, bool open) {
    if (!moreButton) return;
    // This property is the open state that the next tap inverts, so it is written even if the list
    // is not found.
    moreButton->setProp("showMore", open);
    if (auto parent = moreButton->getParent())
        if (auto list = std::dynamic_pointer_cast<plat::Widget>(parent->findByName("list_buttons")))
            list->setVisible(open);
    if (auto arrow = moreButton->findByName("img_more_flag")) arrow->setScaleY(open ? -1 : 1);
}

void pushTipsUseButton(const plat::WidgetPtr& card, USE_TYPE useType) {
    const CardItem c = cardItem(card);
    if (NetClient) {
        // Each item case first checks that the position suits the action; a mismatch sends
        // nothing, and the card closes below all the same.
        switch (useType) {
        case USEITEM:
            if (IsPosInBag(c.pos)) {
                // A batch type is used with its whole stack, such as 20 at once; any other type
                // goes out without a count.
                if (canBatchUse(c.typeId)) NetClient->BagUseItem(*c.pos, c.typeId, c.number);
                else NetClient->BagUseItem(*c.pos, c.typeId);
            }
            break;
        case DRESSEQUIP:
            if (IsPosInBag(c.pos)) NetClient->BagUseItem(*c.pos, c.typeId);
            break;
        case UNDRESSEQUIP:
            if (IsPosInAvatar(c.pos)) NetClient->UndressItem(*c.pos);
            break;
        case DEPOTIN:
            if (IsPosInBag(c.pos)) changeItemPosTo(*c.pos, "depot");
            break;
        case DEPOTOUT:
            if (IsPosInDepot(c.pos)) changeItemPosTo(*c.pos, "bag");
            break;
        case TREASURE:
            if (IsPosInLottoryDepot(c.pos) && !NetClient->takeItemFromLottory(*c.pos))
                NetClient->alertLocalMsg("背包空间不足");
            break;
        case CUSTOM: {
            Value fn = card->getProp("customCallFunc");
            if (fn.isCallback()) fn.call();
            break;
        }
        case NULL_USE: break;
        }
    }
    closeCard();
}

void pushTipsButtons(const plat::WidgetPtr& card, const std::string& name) {
    const CardItem c = cardItem(card);
    // The item and the callback are copied out before the card closes, and the rest works from
    // these copies.
    const Value destroy = card->getProp("destoryCallFunc");
    closeCard();
    if (!NetClient) return;
    const int pos = c.pos.value_or(0);
    if (name == "btn_tips_upgrade") {
        NetClient->dispatchEvent(EVENT_OPEN_PANEL, plat::ValueMap{{"str", "main_forge"}});
    } else if (name == "btn_tips_sell") {
        NetClient->NPCSell(100, pos, c.typeId, checkBatchSell(c.typeId) ? c.number : 1, 200);
    } else if (name == "btn_tips_drop") {
        // A bound item is not dropped: once confirmed it is destroyed. An unbound one is dropped
        // one piece at a time.
        if (c.flags & Const::ITEM_FLAG_BIND) confirmBoundDrop(pos, c.typeId);
        else NetClient->DropItem(pos, c.typeId, 1);
    } else if (name == "btn_tips_split") {
        NetClient->SplitItem(pos, c.typeId, 1);
    } else if (name == "btn_tips_consign") {
        NetClient->dispatchEvent(EVENT_OPEN_PANEL, plat::ValueMap{{"str", "main_consign"}, {"tab", 2}});
    } else if (name == "btn_tips_destory") {
        // A screen can replace the default destroy request with its own callback, which gets no
        // arguments.
        if (destroy.isCallback()) destroy.call();
        else NetClient->DestoryItem(pos, c.typeId);
    }
}

}  // namespace app::UITipsButtons
