/*
 * Builds the forge shell, wires its tabs, money line and fast-buy box, and hands each named server
 * reply to the method that draws it. Choosing a page or a list ends in buildGrid, which lists the
 * matching pieces; a tap on a cell then goes through tapGridItem to the page in front. Widgets are
 * held weakly and looked up through root(), so handlers have to allow for a screen that is gone.
 * Both pages share mState, and curTab, curEquipType and oldPos must be settled before the grid is
 * rebuilt.
 */
#include "src/app/panels/crafting/forge/PanelDuanZao.h"

#include "platform/ui/button.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/crafting/forge/forge_grid.h"
#include "src/app/panels/crafting/forge/forge_view.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UITab.h"
#include "src/app/ui/UITableView.h"
#include "src/app/ui/screen_registry.h"

namespace app {

using forge_view::find;

namespace {

constexpr char kFirstCellName[] = "item_upgrade";

// Not "bind": with a shared_ptr argument, std::bind would win the call by lookup.
void bindTap(const plat::WidgetPtr& w, std::function<void()> fn) {
    if (!w) return;
    w->setTouchEnabled(true);
    UIRedPoint::addUIPoint(w, [fn = std::move(fn)](plat::Widget*, UIRedPoint::TouchType) { fn(); });
}

}  // namespace

const std::vector<const char*>& PanelDuanZao::shellWidgets() {
    static const std::vector<const char*> w = {
        "panel_close", "tablistv", "tabContent", "contentRight", "tablisth", "equipList", "lblMoney", "fastBuyBox",
        "imgBg", "listShop", "btnBuyMoney", "btnBuyMoneyHide", "lblVcoin", "lblBVcoin", "lblBMoney"};
    return w;
}

const std::vector<const char*>& PanelDuanZao::strengthenWidgets() {
    static const std::vector<const char*> w = {
        "iconEquip", "star1", "star2", "star3", "star4", "star5", "star6", "star7", "star8", "star9", "star10", "bar",
        "labCurValue1", "labCurValue2", "labCurValue3", "labNextValue1", "labNextValue2", "labNextValue3", "btnOneKey",
        "oneKeyDesp", "btnAutoVcion", "labMan", "btnQh", "imgStone", "labNeedStone", "labNeedMoney", "labOwnStone",
        "icon1", "icon2", "btnQhDesp", "img_dz_qh_bg"};
    return w;
}

const std::vector<const char*>& PanelDuanZao::inheritWidgets() {
    static const std::vector<const char*> w = {
        "iconEquip", "targetEquip", "labCurValue1", "labCurValue2", "labCurValue3", "labNextValue1", "labNextValue2",
        "labNextValue3", "Text_9", "Image_23", "labNeedMoney", "btnJC", "btnJZDesp"};
    return w;
}

plat::NodePtr PanelDuanZao::initView(const plat::Value&) {
    // State from an earlier build is dropped first, so no chosen piece or page pointer carries
    // over into the new widgets.
    mState = State{};
    auto root = UILuaLoader::load("uilayout/PanelDuanZao.uif");
    if (!root || !bindScreen(root, "main_forge")) return nullptr;
    // mRoot has to be set before the calls below: updateGameMoney looks its labels up through
    // root() and would return at once without it. The pointer is weak, so the local root keeps the
    // tree alive until the caller takes it.
    mRoot = root;
    route(root);
    if (AppBus)
        EventProxy(AppBus, root).addEventListener(EVENT_GAME_MONEY_CHANGE, EventSignal([this] { updateGameMoney(); }));
    updateGameMoney();
    if (auto pages = find<UITab>(root, "tablistv")) {
        pages->addTabEventListener([this](plat::Button* b) {
            // The button's tag is used directly as the Page number, so the layout's tags must
            // match the enum; selectPage ignores other tags.
            if (b) selectPage(b->getTag());
        });
        pages->setSelectedTab(STRENGTHEN);
    }
    if (auto lists = find<UITab>(root, "tablisth")) {
        lists->addTabEventListener([this](plat::Button* b) {
            if (b) selectList(b->getTag());
        });
        lists->setSelectedTab(WORN);
        lists->setTabRes("tab_dz", "tab_dz_sel");
    }
    if (auto bg = find(root, "imgBg")) bg->setTouchEnabled(true), bg->setSwallowTouches(true);
    bindTap(find(root, "btnBuyMoney"), [this] { openFastBuy(); });
    bindTap(find(root, "btnBuyMoneyHide"), [this] { showFastBuy(false); });
    return root;
}

// Replies are matched by name. The two strengthening results differ just in the effect id they
// play, while the others pass the reply on to be read and drawn.
void PanelDuanZao::route(const plat::WidgetPtr& root) {
    ReplyRouter(root, {forge::kReplyType})
        .on("updateQiangHua", [this](const Reply& r) { drawQiangHua(r); })
        .on("qiangHuaSucceed", [this](const Reply&) { playResult(50019); })
        .on("qiangHuaFailed", [this](const Reply&) { playResult(60051); })
        .on("senderShopData", [this](const Reply& r) { fillShop(r); })
        .on("updateTransfer", [this](const Reply& r) { drawTransfer(r); })
        .on("updateNewValue", [this](const Reply& r) { drawNewValue(r); })
        .on("successTransfer", [this](const Reply& r) { onSuccessTransfer(r); });
}

// The order matters. The new page is shown, curTab is switched, the page left behind is cleared,
// and the grid is rebuilt last, because its filter reads curTab and oldPos. An unknown page
// returns before the rebuild and changes nothing.
void PanelDuanZao::selectPage(int page) {
    if (page == STRENGTHEN) {
        showStrengthenPage();
        mState.curTab = STRENGTHEN;
        clearInheritPage();
    } else if (page == INHERIT) {
        showInheritPage();
        mState.curTab = INHERIT;
        clearStrengthenPage();
    } else {
        return;
    }
    buildGrid();
}

// The list choice is independent of the page: it changes where the pieces come from, and buildGrid
// still applies the current page's filter.
void PanelDuanZao::selectList(int list) {
    if (list != WORN && list != BAG) return;
    mState.curEquipType = list == WORN ? "roleEquips" : "bagEquips";
    buildGrid();
}

// The strengthen page keeps the default cap of 20 and so lists levels up to 19, while the inherit
// page lists up to 20. With no source chosen, levelled is true and levelled pieces appear; once
// oldPos is set it turns false and the grid offers targets instead.
void PanelDuanZao::buildGrid() {
    forge::GridFilter filter;
    if (mState.curTab == INHERIT) {
        filter.cap = 21;
        filter.levelled = !mState.oldPos.has_value();
    }
    mState.curEquips = forge::gridPositions(mState.curEquipType == "roleEquips", filter);
    auto grid = find<UITableView>(root(), "equipList");
    if (!grid) return;
    // The cell callback is handed to the table and may run later, so it checks through a weak
    // pointer that the screen still exists before it touches mState.
    std::weak_ptr<plat::Widget> weakRoot = mRoot;
    grid->reloadData(kGridCells, [this, weakRoot](plat::Widget& copy) {
        if (weakRoot.expired()) return;
        const int index = UITableView::itemIndexOf(copy);
        copy.setName(index == 1 ? kFirstCellName : "");
        UIItem::ItemCellParam p;
        p.parent = std::static_pointer_cast<plat::Widget>(copy.shared_from_this());
        // Cell indexes start at 1 and the vector at 0. With 5 pieces, cells 1 to 5 show
        // curEquips[0] to [4], and cells 6 to 76 reach getItem with just a parent, without
        // position or tap handler.
        if (index >= 1 && index <= static_cast<int>(mState.curEquips.size())) {
            const int pos = mState.curEquips[index - 1];
            p.pos = pos;
            p.iconType = Const::ICONTYPE::DEPOT;
            // The position is captured by value because a tap can rebuild the grid and replace
            // curEquips; an index into it could then mean another piece.
            p.callBack = [this, pos] { tapGridItem(pos); };
            p.doubleCall = [] {};
        }
        UIItem::getItem(p);
    }, false);
}

// selectPage lets curTab be nothing but STRENGTHEN or INHERIT, so the else branch is the inherit
// page.
void PanelDuanZao::tapGridItem(int pos) {
    if (mState.curTab == STRENGTHEN) placeQiangHua(pos);
    else placeJiCheng(pos);
}

void PanelDuanZao::updateGameMoney() {
    auto r = root();
    if (!r || !NetClient) return;
    const auto& c = NetClient->mCharacter;
    forge_view::setText(r, "lblMoney", forge::amountText(c.mGameMoney));
    forge_view::setText(r, "lblVcoin", forge::amountText(c.mVCoin));
    forge_view::setText(r, "lblBVcoin", forge::amountText(c.mVCoinBind));
    forge_view::setText(r, "lblBMoney", forge::amountText(c.mGameMoneyBind));
}

// The box is shown without waiting for the answer; its rows are filled by fillShop when a
// senderShopData reply arrives.
void PanelDuanZao::openFastBuy() {
    forge_view::send("reqBuyData");
    showFastBuy(true);
}

void PanelDuanZao::showFastBuy(bool on) { forge_view::setVisible(root(), "fastBuyBox", on); }

void PanelDuanZao::fillShop(const Reply& r) {
    // The rows are stored before the list is reloaded, since both the cell callback and buyRow
    // read them from mState.
    mState.shopData = forge::readShopRows(r.data);
    auto list = find<UITableView>(root(), "listShop");
    if (!list) return;
    std::weak_ptr<plat::Widget> weakRoot = mRoot;
    list->reloadData(static_cast<int>(mState.shopData.size()), [this, weakRoot](plat::Widget& copy) {
        const int index = UITableView::itemIndexOf(copy);
        // The index is checked against the current rows, because a later reply may have replaced
        // them with a shorter list.
        if (weakRoot.expired() || index < 1 || index > static_cast<int>(mState.shopData.size())) return;
        const forge::ShopRow& row = mState.shopData[index - 1];
        auto cell = std::static_pointer_cast<plat::Widget>(copy.shared_from_this());
        forge_view::setText(cell, "labName", row.name);
        forge_view::setText(cell, "labPrice", forge::amountText(row.vcion));
        if (auto icon = find(cell, "icon")) {
            UIItem::ItemCellParam p;
            p.parent = icon;
            p.typeId = row.id;
            UIItem::getItem(p);
        }
        // The button keeps the row's index, not the row itself, so a press reads the rows as they
        // are at that moment and buyRow checks the range again.
        bindTap(find(cell, "btnBuy"), [this, index] { buyRow(index); });
    }, false);
}

void PanelDuanZao::buyRow(int index) {
    if (index < 1 || index > static_cast<int>(mState.shopData.size()) || !NetClient) return;
    const forge::ShopRow& row = mState.shopData[index - 1];
    // The quantity is the first argument the tip passes back; a missing or non-numeric one is sent
    // as 0. The purchase names just the row index and the quantity, while the price goes to the
    // tip for display and not to the server.
    plat::Callback commit = [index](const plat::ValueList& args) {
        const plat::Value num = args.empty() ? plat::Value(0) : args[0];
        forge_view::send("shopBuy", {{"index", index}, {"num", num.isNumber() ? num : plat::Value(0)}});
        return plat::Value();
    };
    NetClient->dispatchEvent(EVENT_SHOW_TIPS, plat::ValueMap{{"str", "quickBuy"},
                                                             {"itemId", row.id ? plat::Value(*row.id) : plat::Value()},
                                                             {"itemPrice", row.vcion},
                                                             {"itemmoneykind", row.moneyKind},
                                                             {"commitCallFunc", plat::Value(commit)}});
}

// The page joins the host after its layout has loaded and bindScreen has accepted it, so a failure
// leaves tabContent unchanged and gives null. The host then owns the page; callers keep a weak
// pointer.
plat::WidgetPtr PanelDuanZao::loadPage(const std::string& row, const std::string& layout) {
    auto host = find(root(), "tabContent");
    if (!host) return nullptr;
    auto page = UILuaLoader::load("uilayout/" + layout + ".uif");
    if (!page || !bindScreen(page, row)) return nullptr;
    const plat::Size size = page->getContentSize();
    const plat::Vec2 anchor = page->getAnchorPoint();
    // A node's position places its anchor point, so this offset puts the page's lower left corner
    // on the host's origin. A 600 x 400 page anchored at 0.5, 0.5 goes to 300, 200.
    page->setPosition({anchor.x * size.width, anchor.y * size.height});
    host->addChild(page);
    return page;
}

}  // namespace app
