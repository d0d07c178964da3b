/*
 * Shows the bag grid and money balances and turns three buttons into requests or panel events.
 * initView binds the layout, fills both parts and subscribes to the application bus; from then on
 * money changes, item refreshes and pushed replies arrive as events. The root and the list are
 * held weakly, so methods that use them lock first and do nothing when they are gone. mOpened
 * gates item refreshes, and onPanelOpen makes up for those missed while closed.
 */
#include "src/app/panels/items/PanelBag.h"

#include "platform/core/log.h"
#include "platform/ui/text.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_time.h"
#include "src/app/util_widget.h"
#include "src/app/world/game_item_use.h"

namespace app {

namespace {

using plat::Value;

// Gives null for a null root, a missing name or a widget of another type, so callers have one
// result to test.
template <class T>
std::shared_ptr<T> find(const plat::WidgetPtr& root, const char* name) {
    return root ? std::dynamic_pointer_cast<T>(root->findByName(name)) : nullptr;
}

// Whole amounts as plain digits: no exponent however large the balance.
std::string money(double v) { return std::to_string(plat::Value(v).asInt64()); }

plat::WidgetPtr cellModel() {
    auto model = plat::Widget::create();
    model->setContentSize({PanelBag::kCellSize, PanelBag::kCellSize});
    return model;
}

}  // namespace

plat::NodePtr PanelBag::initView(const Value&) {
    mOpened = false;
    auto root = UILuaLoader::load("uilayout/PanelBag.uif");
    if (!root || !bindScreen(root, "menu_bag")) return nullptr;
    mRoot = root;
    mList = find<UITableView>(root, "listBag");
    // The model goes in before freshBagList below asks the list for its cells.
    if (auto list = mList.lock()) list->setModel(cellModel());
    const std::pair<const char*, std::string> titles[] = {
        {"btnTidy", Const::str_tidy}, {"btnHuiShou", Const::str_huishou}, {"btnCangKu", "仓库"}};
    for (const auto& [name, title] : titles)
        if (auto b = find<plat::Button>(root, name)) b->setTitleText(title);
    // The listener copies this and the method pointer but not root, which is captured by reference
    // here and ends with initView.
    auto bind = [&root, this](const char* name, void (PanelBag::*action)()) {
        UIRedPoint::addUIPoint(find<plat::Widget>(root, name), [this, action](plat::Widget*, UIRedPoint::TouchType) {
            (this->*action)();
        });
    };
    bind("btnTidy", &PanelBag::btnTidy);
    bind("btnHuiShou", &PanelBag::btnHuiShou);
    bind("btnCangKu", &PanelBag::btnCangKu);
    freshBagList();
    updateGameMoney();
    // The module outlives its root (the panel manager keeps it for the run); the root
    // owns the listeners, so `this` is alive whenever one runs.
    EventProxy events(AppBus, root);
    events.addEventListener(EVENT_GAME_MONEY_CHANGE, [this] { updateGameMoney(); });
    events.addEventListener(EVENT_FRESH_ITEM_PANEL, [this](const Value& e) { onFreshItemPanel(e); });
    events.addEventListener(EVENT_PUSH_PANEL_DATA, [this](const Value& e) { handlePanelData(e); });
    return root;
}

bool PanelBag::onPanelOpen(const Value&) {
    mOpened = true;
    freshBagList();
    return true;
}

bool PanelBag::onPanelClose() {
    mOpened = false;
    return true;
}

void PanelBag::freshBagList() {
    auto list = mList.lock();
    if (!list) return;
    // A shared pointer inside a callback held by the list would keep the list alive through
    // itself; the weak one avoids that cycle.
    std::weak_ptr<UITableView> weakList = list;
    list->reloadData(Const::ITEM_BAG_MAX, [weakList](plat::Widget& copy) {
        // List cells count from 1 and bag positions from 0, so the first cell shows position 0.
        const int pos = UITableView::itemIndexOf(copy) - 1;
        UIItem::ItemCellParam p;
        p.parent = std::static_pointer_cast<plat::Widget>(copy.shared_from_this());
        p.pos = pos;
        p.iconType = Const::ICONTYPE::BAG;
        p.tipsType = Const::TIPS_TYPE::BAG;
        p.compare = true;
        p.hitTest = [weakList](plat::Widget& container) {
            return util::hitTest(plat::NodeRef(weakList.lock()), container).value_or(false);
        };
        UIItem::getItem(p);
    }, false);
}

void PanelBag::updateGameMoney() {
    auto root = mRoot.lock();
    if (!root || !NetClient) return;
    const std::pair<const char*, std::string> labels[] = {{"lblBMoney", money(NetClient->mCharacter.mGameMoneyBind)},
                                                          {"lblMoney", money(NetClient->mCharacter.mGameMoney)},
                                                          {"lblVcoin", std::to_string(NetClient->mCharacter.mVCoin)},
                                                          {"lblBVcoin", std::to_string(NetClient->mCharacter.mVCoinBind)}};
    for (const auto& [name, text] : labels)
        if (auto label = find<plat::Text>(root, name)) label->setString(text);
}

// A refresh dropped while closed is not lost, as onPanelOpen rebuilds the whole grid.
void PanelBag::onFreshItemPanel(const Value& event) {
    if (mOpened && event["flag"].toNumber() && event["flag"].asInt() == 0) freshBagList();
}

void PanelBag::handlePanelData(const Value& event) {
    // Replies for other panels are dropped silently, while a malformed one for the bag is logged.
    // The data field is itself JSON text, so {"cmd":"startOpenGeZi"} is parsed first and then
    // leads to AddBagSlot.
    if (event["type"].toString() != "PanelBag") return;
    auto data = Value::fromJson(event["data"].toString());
    if (!data || !data->isMap()) {
        plat::log::debug("PanelBag: reply data is not a JSON object");
        return;
    }
    if ((*data)["cmd"].toString() == "startOpenGeZi") {
        if (NetClient) NetClient->AddBagSlot();
        return;
    }
    plat::log::debug("PanelBag: reply cmd \"" + (*data)["cmd"].toString() + "\" ignored");
}

void PanelBag::btnTidy() {
    auto root = mRoot.lock();
    auto button = find<plat::Button>(root, "btnTidy");
    if (!NetClient || !button) return;
    NetClient->SortItem(0);
    // Clears actions still running on the button before the new countdown, whose callback puts the
    // title back.
    button->stopAllActions();
    util::setCountDown(button, Const::BagTidyIntrval, 1, [](plat::Button* b) {
        if (b) b->setTitleText(Const::str_tidy);  // TidyCallBack
    });
}

void PanelBag::btnHuiShou() {
    if (!NetClient) return;
    // Nothing is sent on the press itself: the request and the closing event wait in this
    // callback. It runs later, so it checks NetClient again, and it captures nothing, so it does
    // not depend on the panel.
    Value confirm(plat::Callback([](const plat::ValueList&) {
        if (!NetClient) return Value();
        NetClient->PushLuaTable("gui.PanelBag.handlePanelData", R"({"actionid":"flyHuiShou"})");
        NetClient->dispatchEvent(EVENT_CLOSE_PANEL, plat::ValueMap{{"str", "menu_bag"}});
        return Value();
    }));
    NetClient->dispatchEvent(EVENT_SHOW_TIPS, plat::ValueMap{{"str", "confirm"},
                                                             {"lblConfirm", "是否开启在线回收？"},
                                                             {"btnConfirm", "是"},
                                                             {"btnCancel", "否"},
                                                             {"confirmCallBack", confirm}});
}

void PanelBag::btnCangKu() {
    if (!NetClient) return;
    // The warehouse is requested before the bag is closed; both go out as events, so this panel
    // does not touch the other directly.
    NetClient->dispatchEvent(EVENT_OPEN_PANEL, plat::ValueMap{{"str", "panel_depot"}});
    NetClient->dispatchEvent(EVENT_CLOSE_PANEL, plat::ValueMap{{"str", "menu_bag"}});
}

}  // namespace app
