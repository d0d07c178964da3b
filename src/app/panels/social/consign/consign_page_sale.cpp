/*
 * Collects the parts of one listing in the shell's View and sends it. A tap on a grid cell calls
 * updateSaleItem, which starts the form afresh for that item; enterPrice, enterCount and
 * chooseDuration fill in the rest, and addConsign checks it, sends it and clears the form. The
 * edit boxes are rewritten from the View after an entry, so the View and not the text in a box
 * decides what is sent. The result arrives separately as EVENT_CONSIGN_RESULT and becomes a
 * notice.
 */
#include "src/app/panels/social/consign/consign_page_sale.h"

#include <algorithm>
#include <limits>

#include "platform/core/log.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/mix_data.h"
#include "src/app/money.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/social/guild/guild_view.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UITableView.h"
#include "src/app/ui/item_seams.h"
#include "src/app/util_widget.h"

namespace app::consign_sale {

namespace view = guild_view;

namespace {

// The View keeps figures as long long while the request is given ints; this caps them instead of
// wrapping, so 3000000000 becomes 2147483647.
int toInt(long long v) {
    return int(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A limit or fee of the table; a missing id refuses the entry that needs it.
std::optional<long long> mix(int id, const char* what) {
    auto v = mixData::value(id);
    if (!v) plat::log::info(std::string("consign: mixData ") + std::to_string(id) + " (" + what + ") is missing");
    return v;
}

void setLook(const plat::WidgetPtr& w, bool highlighted) {
    if (w) w->setBrightStyle(highlighted ? plat::Widget::BrightStyle::HIGHLIGHT : plat::Widget::BrightStyle::NORMAL);
}

std::string durationButton(int n) { return "btn_sell_" + std::to_string(n); }

// Writes the stored figures back into the boxes, replacing whatever was typed there, so callers
// must update the View first.
void updateSaleNumAndPrice(PanelConsign& shell) {
    auto p = shell.page("sale");
    const auto& v = shell.view();
    if (auto box = view::find<plat::EditBox>(p, "edit_sell_price")) box->setText(std::to_string(v.sellPrice));
    if (auto box = view::find<plat::EditBox>(p, "edit_sell_num")) box->setText(std::to_string(v.sellNum));
    // Both figures fit 32 bits once entered; the product is kept wide.
    view::setText(p, "lbl_total_price", std::to_string(money::total(v.sellPrice, v.sellNum)));
}

void showBalances(const plat::WidgetPtr& p) {
    const double vcoin = NetClient ? NetClient->mCharacter.mVCoin : 0;
    const double gold = NetClient ? NetClient->mCharacter.mGameMoney : 0;
    view::setText(p, "lbl_vcoin_num", std::to_string(consign::saturate(vcoin)));
    view::setText(p, "lbl_game_money", std::to_string(consign::saturate(gold)));
}

void showIcon(const plat::WidgetPtr& p, const ItemDef* def) {
    auto bg = view::find(p, "img_item_bg");
    auto icon = view::find<plat::ImageView>(bg, "img_item_icon");
    if (!icon) return;
    // Without a definition the texture is still replaced, so the icon of an earlier item does not
    // stay on the cleared form.
    if (!def) {
        icon->loadTexture("null", plat::TextureResType::PLIST);
        return;
    }
    util::asyncload(bg, "img_item_icon", item_seams::iconPath(std::to_string(def->mIconID)));
}

// A numeric box over `holder`, right of its icon, acting on a confirmed non-empty text.
plat::EditBoxPtr makeBox(const plat::WidgetPtr& holder, const std::string& name, std::function<void(const std::string&)> onText) {
    util::AttachedEditBoxParams e;
    e.parent = holder;
    e.inputMode = plat::EditBox::InputMode::DECIMAL;
    e.fontSize = 20;
    e.listener = [onText = std::move(onText)](const std::string& event, plat::EditBox* box) {
        // An empty text never reaches the handler, so clearing a box and confirming leaves the
        // stored figure as it was.
        if (event == "return" && box && !box->getText().empty()) onText(box->getText());
    };
    auto box = util::addEditBoxTo(e);
    if (!box) return nullptr;
    box->setName(name);
    const plat::Size s = holder->getContentSize();
    box->setPosition({kBoxInset, 0});
    // A holder 200 wide leaves a box of 120; one narrower than the inset gives width 0 and not a
    // negative size.
    box->setContentSize({std::max(0.0f, s.width - kBoxInset), s.height});
    return box;
}

void fillCell(PanelConsign& shell, plat::Widget& copy) {
    const int index = UITableView::itemIndexOf(copy);
    const auto& offered = shell.view().canConsignItems;
    UIItem::ItemCellParam p;
    p.parent = std::static_pointer_cast<plat::Widget>(copy.shared_from_this());
    if (index >= 1 && index <= int(offered.size())) {
        // With {3, 7} offered, cell 2 stands for bag position 7 and cell 3 gets no position. The
        // tap captures the position and not the cell number, so it does not depend on the list
        // staying the same.
        const int pos = offered[size_t(index - 1)];
        p.pos = pos;
        p.tipsType = Const::TIPS_TYPE::CONSIGN;
        std::weak_ptr<plat::Widget> alive = shell.view().xmlPanel;
        p.customCallFunc = [&shell, alive, pos] {
            if (!alive.expired()) updateSaleItem(shell, pos);
        };
    }
    UIItem::getItem(p);  // past the offered ones: an empty cell that does nothing
}

}  // namespace

PanelConsign::Page page() { return {"PanelConsign_sale", initPageSale, openPageSale, widgets}; }

const std::vector<WidgetNeed>& widgets() {
    static const std::vector<WidgetNeed> w = [] {
        auto n = needs({"img_item_bg", "img_item_icon", "lbl_item_name", "lbl_price_pre", "img_input_price_bg",
                        "img_vcoin_flag1", "lbl_num_pre", "img_input_num_bg", "btn_input_num", "btn_sell_1",
                        "btn_sell_2", "btn_sell_3", "lbl_total_price_pre", "img_vcoin_flag2", "lbl_total_price",
                        "lbl_procedure_fee_pre", "img_money_flag2", "lbl_procedure_fee", "btn_add_consign",
                        "btn_reset", "btn_my_shelf", "lbl_vcoin_num", "img_vcoin_flag3", "lbl_game_money",
                        "img_money_flag3", "lbl_sell_price", "lbl_sell_num"});
        n.push_back({"list_bag", "UITableView"});
        return n;
    }();
    return w;
}

plat::WidgetPtr initPageSale(PanelConsign& shell) {
    auto p = shell.loadPage("sale");
    if (!p) return nullptr;
    std::weak_ptr<plat::Widget> alive = shell.view().xmlPanel;
    auto bind = [&](const std::string& name, std::function<void()> fn) {
        view::onTap(view::find(p, name), [alive, fn = std::move(fn)] {
            if (!alive.expired()) fn();
        });
    };
    bind("btn_add_consign", [&shell] { addConsign(shell); });
    bind("btn_reset", [&shell] { updateSaleItem(shell); });
    bind("btn_my_shelf", [&shell] { shell.showPanelPage("shelf"); });
    for (int n = 1; n <= 3; ++n) bind(durationButton(n), [&shell, n] { chooseDuration(shell, n); });
    if (auto grid = view::find<UITableView>(p, "list_bag")) grid->setSliderVisible(false);
    showBalances(p);
    view::setVisible(p, "lbl_sell_price", false);
    view::setVisible(p, "lbl_sell_num", false);
    makeBox(view::find(p, "img_input_price_bg"), "edit_sell_price", [&shell, alive](const std::string& t) {
        if (!alive.expired()) enterPrice(shell, t);
    });
    // Held weakly so that the button's handler does not own the box, and made before the binding
    // below, which captures it.
    std::weak_ptr<plat::EditBox> count = makeBox(view::find(p, "img_input_num_bg"), "edit_sell_num",
                                                 [&shell, alive](const std::string& t) {
                                                     if (!alive.expired()) enterCount(shell, t);
                                                 });
    bind("btn_input_num", [count] {
        if (auto box = count.lock()) box->openKeyboard();
    });
    if (AppBus) {
        std::weak_ptr<plat::Widget> page = p;
        EventProxy(AppBus, p)
            .addEventListener(EVENT_CONSIGN_RESULT, [](const plat::Value& e) {
                auto ret = e["ret"].toNumber();
                // An answer without a numeric ret, or with a code resultNotice has no text for,
                // shows nothing.
                const std::string text = ret ? resultNotice(int(*ret)) : "";
                if (!text.empty()) view::notice(text);
            })
            .addEventListener(EVENT_GAME_MONEY_CHANGE, EventSignal([page] { showBalances(page.lock()); }));
    }
    return p;
}

void openPageSale(PanelConsign& shell) {
    updateSaleItem(shell);
    shell.updateRedPoint();
    auto& offered = shell.view().canConsignItems;
    offered = consignablePositions();
    // The grid gets ITEM_BAG_MAX cells however many items are offered. The cut keeps the list from
    // outgrowing the grid, and fillCell makes the surplus cells empty.
    if (offered.size() > size_t(Const::ITEM_BAG_MAX)) offered.resize(size_t(Const::ITEM_BAG_MAX));
    auto grid = view::find<UITableView>(shell.page("sale"), "list_bag");
    if (!grid) return;
    std::weak_ptr<plat::Widget> alive = shell.view().xmlPanel;
    grid->reloadData(Const::ITEM_BAG_MAX, [&shell, alive](plat::Widget& copy) {
        if (!alive.expired()) fillCell(shell, copy);
    }, false);
}

std::vector<int> consignablePositions() {
    std::vector<int> out;
    if (!NetClient) return out;
    // One past the last slot. Added slots extend the range, and a negative mBagSlotAdd counts as
    // 0, so the range never shrinks below the basic bag.
    const int end = Const::ITEM_BAG_BEGIN + Const::ITEM_BAG_SIZE + std::max(0, NetClient->mBagSlotAdd);
    for (int pos = Const::ITEM_BAG_BEGIN; pos < end; ++pos) {
        const NetItem* item = NetClient->getNetItem(pos);
        if (item && !(item->mItemFlags & Const::ITEM_FLAG_BIND)) out.push_back(pos);
    }
    return out;
}

void updateSaleItem(PanelConsign& shell, std::optional<int> pos) {
    auto& v = shell.view();
    auto p = shell.page("sale");
    // All is cleared before the item is looked up, so a position that holds nothing ends in the
    // same state as no position. Without this, an earlier price or duration would go out with the
    // new item.
    v.sellPrice = 0;
    v.maxSellNum = 0;
    v.sellPos = consign::kNoPos;
    v.sellTime = 0;
    for (int n = 1; n <= 3; ++n) setLook(view::find(p, durationButton(n)), false);
    view::setText(p, "lbl_procedure_fee", "0");
    const NetItem* item = pos && NetClient ? NetClient->getNetItem(*pos) : nullptr;
    const ItemDef* def = nullptr;
    if (item) {
        v.sellPos = *pos;
        v.maxSellNum = item->mNumber;
        def = NetClient->getItemDefByID(item->mTypeID);
    }
    // A known item starts with count 1 but price 0 and no duration, and addConsign refuses until
    // those two are entered.
    v.sellNum = def ? 1 : 0;
    view::setText(p, "lbl_item_name", def ? def->mName : "");
    showIcon(p, def);
    updateSaleNumAndPrice(shell);
}

void enterPrice(PanelConsign& shell, const std::string& text) {
    auto typed = consign::readFigure(text);
    auto min = mix(mixData::MIN_PRICE, "MIN_PRICE");
    auto max = mix(mixData::MAX_PRICE, "MAX_PRICE");
    // All three figures are needed; without one the old price stays. A notice does not stop the
    // entry: the value priceEntry returns is stored either way.
    if (typed && min && max) {
        const consign::Entry e = consign::priceEntry(*typed, *min, *max);
        if (!e.notice.empty()) view::notice(e.notice);
        shell.view().sellPrice = e.value;
    }
    updateSaleNumAndPrice(shell);  // a text that is no figure gives the old one back
}

void enterCount(PanelConsign& shell, const std::string& text) {
    auto typed = consign::readFigure(text);
    auto most = mix(mixData::MAXSELLNUM, "MAXSELLNUM");
    if (typed && most) {
        // The lower limit counts: with 999 in the table and a stack of 20, countEntry gets 20.
        // With no item chosen maxSellNum is 0, so the limit is at most 0.
        const consign::Entry e = consign::countEntry(*typed, std::min(*most, shell.view().maxSellNum));
        if (!e.notice.empty()) view::notice(e.notice);
        shell.view().sellNum = e.value;
    }
    updateSaleNumAndPrice(shell);
}

void chooseDuration(PanelConsign& shell, int button) {
    if (button < 1 || button > 3) return;
    // Button 2 reads kDurations[1], which is 24, and the fee is looked up for 24. The range check
    // above keeps the index inside the array.
    const int hours = kDurations[button - 1];
    auto fee = mix(consign::feeId(hours), "fee");
    // Leaves before anything is changed, so when a fee is missing the earlier duration, its lit
    // button and its fee still agree.
    if (!fee) return;
    auto p = shell.page("sale");
    for (int n = 1; n <= 3; ++n) setLook(view::find(p, durationButton(n)), n == button);
    shell.view().sellTime = hours;
    view::setText(p, "lbl_procedure_fee", std::to_string(*fee));
}

void addConsign(PanelConsign& shell) {
    const auto& v = shell.view();
    // A position below 0, a price of 0 and a time of 0 mean not yet chosen. They are tested in
    // this order, and the first one met gives its notice and ends the call with nothing sent.
    if (v.sellPos < 0) return view::notice("请选择寄售物品");
    if (v.sellPrice == 0) return view::notice("请输入出售单价");
    if (v.sellTime == 0) return view::notice("请选择寄售时间");
    // Must come before the clearing: v refers to the live View, which updateSaleItem resets.
    if (NetClient) NetClient->consignItem(v.sellPos, toInt(v.sellNum), toInt(v.sellPrice), v.sellTime);
    updateSaleItem(shell);  // at once, whatever the answer
}

// Refusals use both signs, so a test for ret < 0 would miss the fee and bound-item codes 1 and 2.
std::string resultNotice(int ret) {
    switch (ret) {
    case 0: return "寄售成功";
    case -1: return "数量不足";
    case 1: return "手续费不够";
    case 2: return "绑定物品不可寄售";
    default: return "";
    }
}

}  // namespace app::consign_sale
