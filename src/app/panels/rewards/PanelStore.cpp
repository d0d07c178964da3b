/*
 * Lists the goods of one tab at a time and turns a tap on a buy button into a confirmed request.
 * selectTab marks the tab and asks for "fresh"; the reply fills mGoods through readGoods and
 * reloads the list, whose cells fillCell draws. Each buy button carries an index into mGoods,
 * which purchase checks and resolves at the tap. Only the confirm callback sends "buy". The
 * balance labels run apart from this, drawn once in initView and again on each money change event.
 */
#include "src/app/panels/rewards/PanelStore.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/bus/events.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/kit/money_kind.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/rewards/rewards_kit.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/safe_format.h"
#include "src/app/util_widget.h"

namespace app {

using plat::Value;

namespace {

// The kind whose shortage sends the recharge request to the server; for other kinds purchase shows
// a notice.
constexpr int kVcoinKind = 102;
constexpr unsigned kCaptionSelected = 0xfddfae, kCaptionNormal = 0xc3ad88, kBuyCaption = 0xffe08b;

// Each cast keeps the low 8 bits, so no mask is needed: 0xffe08b gives 255, 224, 139.
plat::Color3B rgb(unsigned c) { return {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)}; }
plat::Color4B rgba(unsigned c) { return {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255}; }
const plat::Color4B kBlack{0, 0, 0, 255};

template <class T>
std::shared_ptr<T> child(const plat::Node& parent, const char* name) {
    return std::dynamic_pointer_cast<T>(parent.findByName(name));
}

// The balance labels and the money kinds they show.
const std::pair<const char*, int> kBalanceLabels[] = {
    {"lblVcoin", 102}, {"lblBVcoin", 103}, {"lblMoney", 100}, {"lblBMoney", 101}};

}  // namespace

std::vector<PanelStore::Good> PanelStore::readGoods(const Value& storeData) {
    std::vector<Good> out;
    for (const Value& e : rewards::rows(storeData, "PanelStore goods").value_or(std::vector<Value>{})) {
        if (!e.isMap()) continue;
        Good g;
        // Another type leaves the id an empty Value, and the entry still stays in the list.
        if (e["id"].isNumber() || e["id"].isString()) g.id = e["id"];
        g.position = rewards::number(e["position"]).value_or(0);
        g.name = rewards::text(e["name"]);
        g.money = rewards::number(e["money"]).value_or(0);
        g.kind = rewards::intOf(e["MoneyKind"]);
        // An item id that is not a number stays unset instead of becoming 0, and so does the
        // amount below.
        if (auto n = rewards::number(e["itemBaseId"])) g.item = rewards::intOf(Value(*n));
        if (auto n = rewards::number(e["itemNum"])) g.num = Value(double(rewards::intOf(Value(*n))));
        g.bind = rewards::intOf(e["bind"]);
        out.push_back(std::move(g));
    }
    // Stable, so goods of equal position keep the server's order: positions 3, 1, 1 come out as
    // the two 1s in their sent order, then 3. A missing position counts as 0 and sorts before the
    // positive ones.
    std::stable_sort(out.begin(), out.end(), [](const Good& a, const Good& b) { return a.position < b.position; });
    return out;
}

std::vector<WidgetNeed> PanelStore::widgets() {
    return {{"store_bg", "ImageView"}, {"tab_1", "Button"},   {"tab_2", "Button"},     {"tab_3", "Button"},
            {"tab_4", "Button"},       {"listShop", "UITableView"}, {"layerbottom", ""}, {"lblVcoin", "Text"},
            {"lblBVcoin", "Text"},     {"lblMoney", "Text"},  {"lblBMoney", "Text"},   {"img_beauty", "ImageView"},
            {"title", "ImageView"},    {"panel_close", "Button"},
            // The cell template is the list's model, outside the tree the binding walks.
            {"render", "", true}, {"itembg", "", true}, {"icon", "", true}, {"coin", "", true},
            {"lblcoin", "", true}, {"lblname", "", true}, {"btn_buy", "", true}};
}

plat::NodePtr PanelStore::initView(const Value&) {
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    auto w = root ? bindScreen(root, kOpen) : std::nullopt;
    if (!w) return nullptr;
    mRoot = root;
    // 0 matches no tab, so the selectTab(1) of onPanelOpen passes its equality check and sends the
    // first request.
    mTab = 0;
    mGoods.clear();
    mList = rewards::bound<UITableView>(*w, "listShop");
    util::asyncload(root, "store_bg", "needload/img_market_bg.png");
    for (int t = 1; t <= kTabs; ++t) {
        auto button = rewards::bound<plat::Button>(*w, ("tab_" + std::to_string(t)).c_str());
        mTabButtons[size_t(t - 1)] = button;
        UIRedPoint::addUIPoint(button, [this, t](plat::Widget*, UIRedPoint::TouchType) { selectTab(t); });
    }
    ReplyRouter(root, {kReplyType}).on("fresh", [this](const Reply& r) {
        mGoods = readGoods(r.data["storeData"]);
        if (auto list = mList.lock())
            list->reloadData(double(mGoods.size()), [this](plat::Widget& cell) { fillCell(cell); });
    });
    EventProxy(NetClient, root).addEventListener(EVENT_GAME_MONEY_CHANGE, [this](const Value&) { showBalances(); });
    // The listener reports changes only, so the first values are drawn here. mRoot must be set by
    // now, or nothing is drawn.
    showBalances();
    return root;
}

bool PanelStore::onPanelOpen(const Value&) {
    selectTab(1);
    return true;
}

void PanelStore::selectTab(int tab) {
    // Tapping the current tab sends no second request.
    if (tab == mTab) return;
    mTab = tab;
    for (int t = 1; t <= kTabs; ++t) {
        auto button = mTabButtons[size_t(t - 1)].lock();
        if (!button) continue;
        const bool on = t == tab;
        button->setBrightStyle(on ? plat::Widget::BrightStyle::HIGHLIGHT : plat::Widget::BrightStyle::NORMAL);
        if (auto caption = child<plat::Text>(*button, "txtName")) caption->setTextColor(rgba(on ? kCaptionSelected : kCaptionNormal));
    }
    pushScript(kScript, {{"actionid", "fresh"}, {"tab", tab}});
}

void PanelStore::fillCell(plat::Widget& cell) {
    const int i = UITableView::itemIndexOf(cell);
    // The item index counts from 1. A cell beyond the current goods is left as it is.
    if (i < 1 || size_t(i) > mGoods.size()) return;
    const Good& g = mGoods[size_t(i - 1)];
    if (auto name = child<plat::Text>(cell, "lblname")) {
        name->setString(g.name);
        name->enableOutline(kBlack, 1);
    }
    if (auto price = child<plat::Text>(cell, "lblcoin")) price->setString(rewards::numberText(g.money));
    if (auto coin = child<plat::ImageView>(cell, "coin")) {
        const std::string icon = moneyIcon(g.kind);
        // A kind without an icon hides the coin, so a reused cell does not keep the picture of its
        // previous goods.
        coin->setVisible(!icon.empty());
        if (!icon.empty()) coin->loadTexture(icon, plat::TextureResType::PLIST);
    }
    if (auto icon = child<plat::Widget>(cell, "icon")) {
        UIItem::ItemCellParam p;
        p.parent = icon;
        p.typeId = g.item;
        p.num = g.num;
        // A bind of 1 gives 1, with the bit set; a bind of 0 gives 2, with the bit clear.
        p.bind = 2 - g.bind;  // the lock shows for bit 0x1: a `bind` of 1
        UIItem::getItem(p);
    }
    if (auto buy = child<plat::Button>(cell, "btn_buy")) {
        buy->setTitleText("购买");
        buy->setTitleColor(rgb(kBuyCaption));
        if (auto title = buy->getTitleRenderer()) title->enableOutline(kBlack, 1);
        // The callback keeps the index, not the goods, so purchase must check it against the list
        // as it is at the tap.
        const size_t index = size_t(i - 1);
        UIRedPoint::addUIPoint(buy, [this, index](plat::Widget*, UIRedPoint::TouchType) { purchase(index); });
    }
}

void PanelStore::purchase(size_t index) {
    if (index >= mGoods.size() || !NetClient) return;
    // A copy, independent of any later change to mGoods.
    const Good g = mGoods[index];
    // Checked first, because the balance and the name below are looked up by this kind.
    if (!moneyKind(g.kind)) {
        plat::log::info("PanelStore: goods " + g.id.toString() + " of money kind " + std::to_string(g.kind) +
                        " cannot be bought");
        return;
    }
    // A balance equal to the price is enough: 100 against 100 goes on to the question, 99 does
    // not.
    if (moneyBalance(g.kind) < g.money) {
        if (g.kind == kVcoinKind) NetClient->PushLuaTable("server.showChongzhi", "check");
        else rewards::notice(moneyName(g.kind) + "不足");
        return;
    }
    // Tab and id are copied into the confirm callback, so the answer sends the values from when
    // the question was put, even if a reply has replaced mGoods meanwhile.
    const int tab = mTab;
    const Value id = g.id;
    const std::string question =
        safeFormat("你确定要花费%d", {g.money}) + moneyName(g.kind) + "购买" + g.name + "？";
    NetClient->dispatchEvent(
        EVENT_SHOW_TIPS,
        plat::ValueMap{{"str", "confirm"},
                       {"lblConfirm", question},
                       {"btnConfirm", "确定"},
                       {"btnCancel", "取消"},
                       {"checkBox", kNotShowAgain},
                       {"confirmCallBack", Value(plat::Callback([id, tab](const plat::ValueList&) {
                            // Runs on confirmation only; until then nothing has been sent to the
                            // server for this purchase.
                            pushScript(kScript, {{"actionid", "buy"}, {"id", id}, {"tab", tab}});
                            return Value();
                        }))}});
}

void PanelStore::showBalances() {
    auto root = mRoot.lock();
    if (!root) return;
    for (const auto& [name, kind] : kBalanceLabels)
        if (auto label = child<plat::Text>(*root, name)) label->setString(rewards::numberText(moneyBalance(kind)));
}

}  // namespace app
