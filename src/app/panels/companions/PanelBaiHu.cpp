/*
 * Runs one stage page inside a loaded layout, plus a buy dialog that hangs on that page. initView
 * clears the state, binds the layout, registers the reply handlers and the tab listener, and only
 * then selects tab 2, which builds the page. After that the server's replies drive the screen: one
 * refreshes the page, one marks a tab, one fills and shows the buy dialog. The root and the dialog
 * are held weakly, so each use locks them first and does nothing when they are gone.
 */
#include "src/app/panels/companions/PanelBaiHu.h"

#include "platform/ui/button.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/companions/PanelWuHun.h"
#include "src/app/panels/companions/companion_kit.h"
#include "src/app/panels/crafting/craft_kit.h"
#include "src/app/panels/kit/held_help.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/npc/npc_dialog_kit.h"
#include "src/app/play_audio.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UITab.h"
#include "src/app/ui/UITableView.h"

namespace app {

namespace {

using plat::Value;

// Indexed by tab number minus one. The null entry is tab 2, this screen's own page, for which no
// other panel is opened.
constexpr const char* kOtherTabs[] = {"menu_longhun", nullptr, "menu_zhuque", "menu_xuanwu"};

// A widget that the layout lacks is skipped without an error, so a missing button simply gets no
// action.
void bindClick(const plat::WidgetPtr& root, const char* name, std::function<void()> action) {
    auto b = craft::find<plat::Widget>(root, name);
    if (!b) return;
    b->setTouchEnabled(true);
    UIRedPoint::addUIPoint(b, [action = std::move(action)](plat::Widget*, UIRedPoint::TouchType) { action(); });
}

// With withParams the request carries an empty params map; without it the key is absent
// altogether.
void send(const char* action, bool withParams) {
    if (withParams) pushScript(PanelBaiHu::kPath, {{"actionid", action}, {"params", Value::map()}});
    else pushScript(PanelBaiHu::kPath, {{"actionid", action}});
}

}  // namespace

std::vector<WidgetNeed> PanelBaiHu::widgets() {
    return {{"box_tab", "UITab"}, {"panel_cheng", "Text"}, {"panel_close", "Button"}};
}

// Starts from the needs of the stage page for this ring and appends the parts that only this
// screen uses.
std::vector<WidgetNeed> PanelBaiHu::pageWidgets() {
    auto out = StageRingPage::widgets(whiteTigerRing());
    out.insert(out.end(), {{"labOwn", "Text"}, {"titleItem", ""}, {"btn_info", ""}, {"btn_info1", ""},
                           {"btnSuiPian", "Button"}, {"btnBuyTu", "Button"}, {"btnSuiPian1", "Button"}});
    return out;
}

std::vector<WidgetNeed> PanelBaiHu::buyWidgets() {
    return {{"btnback", "Button"}, {"lblVcoin", "Text"}, {"lblMoney", "Text"}, {"lblbindcoin", "Text"},
            {"listBuy", "UITableView"},
            // The cell's parts sit in the list's template, which the binding does not walk.
            {"labName", "", true}, {"labPrice", "", true}, {"icon", "", true}, {"btnBuy", "", true}};
}

Value PanelBaiHu::helpLines(bool holy) {
    if (!holy)
        return Value(plat::ValueList{"<font color=#E7BA52 size=18>白虎说明</font>",
                                     "<font color=#00ff00>1.升级获得:</font>升级白虎可获得属性加成",
                                     "<font color=#00ff00>2.召唤灵兽:</font>升级白虎1阶以后可召唤白虎群"});
    return Value(plat::ValueList{"<font color=#E7BA52 size=18>圣虎说明</font>",
                                 "<font color=#00ff00>1.激活圣虎:</font>300w钻石",
                                 "<font color=#00ff00>2.圣虎属性:</font>在白虎的基础上提升1倍",
                                 "<font color=#00ff00>3.圣虎使用:</font>成功激活后，重新召唤即可"});
}

// Everything kept from an earlier view is dropped first, so a second call cannot reuse a page or
// dialog of the old tree. A layout that fails to load or bind gives null, before any handler is
// registered.
plat::NodePtr PanelBaiHu::initView(const Value&) {
    mStage.reset();
    mPageBuilt = false;
    mTab = 1;
    mBuy.reset();
    mBuyRows.clear();
    mVCoin = mVCoinBind = mMoney = 0;
    auto root = UILuaLoader::load("uilayout/PanelBaiHu.uif");
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    mRoot = root;
    // Must exist before the tab is selected below, because onTab returns at once while mStage is
    // empty.
    mStage.emplace(whiteTigerRing(), root);
    if (AppBus)
        EventProxy(AppBus, root).addEventListener(EVENT_GAME_MONEY_CHANGE, [this](const Value&) { updateGameMoney(); });
    ReplyRouter(root, {"PanelBaiHu"})
        .on("freshbaihu", [this](const Reply& r) { freshPageBaiHu(r.data); })
        .on("checkRedPoint", [this](const Reply& r) { showTabRedPoint(mRoot.lock(), 2, companion::flag(r.data["red"])); })
        .on("senderBaiHuData", [this](const Reply& r) { initBuy(r.data["data"]); });
    if (auto tabs = craft::find<UITab>(root, "box_tab")) {
        // The button's tag is its tab number, which onTab expects in the range 1 to 4.
        tabs->addTabEventListener([this](plat::Button* tab) {
            if (tab) onTab(tab->getTag());
        });
    }
    // Comes after the listener is attached; an earlier selection would find nobody to call onTab,
    // and the page would not be built.
    selectTab(2);
    if (PlayAudio) PlayAudio->play(std::string("sound/MallWellCome.mp3"));
    return root;
}

bool PanelBaiHu::onPanelOpen(const Value&) {
    updateGameMoney();
    // mTab becomes 2 once this page's tab has been handled, and the tabs that open other screens
    // leave it alone, so a reopened screen returns to its own page.
    selectTab(mTab);
    send("checkRedPoint", false);
    return true;
}

void PanelBaiHu::selectTab(int tab) {
    if (auto tabs = craft::find<UITab>(mRoot.lock(), "box_tab")) tabs->setSelectedTab(tab);
}

// The stage is hidden for every tab and shown again only by initBaiHu. Tab 3, for example, reads
// kOtherTabs[2] and asks the bus to open "menu_zhuque"; a number outside 1 to 4 opens nothing.
void PanelBaiHu::onTab(int tab) {
    if (!mStage) return;
    mStage->hide();
    if (tab == 2) {
        initBaiHu();
        mTab = 2;
        return;
    }
    if (tab >= 1 && tab <= 4 && kOtherTabs[tab - 1] && AppBus)
        AppBus->dispatchEvent(EVENT_OPEN_PANEL, {{"str", kOtherTabs[tab - 1]}});
}

// The page is built once and then only shown. A failed build leaves mPageBuilt false, so the next
// selection of the tab tries again.
void PanelBaiHu::initBaiHu() {
    if (!mPageBuilt) {
        auto page = mStage->build();
        mPageBuilt = page != nullptr;
        if (page) initBaiHuBtns(page);
    }
    if (mPageBuilt) mStage->show();
}

void PanelBaiHu::initBaiHuBtns(const plat::WidgetPtr& page) {
    if (auto info = craft::find<plat::Widget>(page, "btn_info")) bindHeldHelp(info, helpLines(false), HelpClose::All);
    if (auto info = craft::find<plat::Widget>(page, "btn_info1")) bindHeldHelp(info, helpLines(true), HelpClose::All);
    // Unlike the other two request buttons, this one also closes the screen, after its request has
    // been handed over.
    bindClick(page, "btnSuiPian", [] {
        send("suipian", true);
        if (AppBus) AppBus->dispatchEvent(EVENT_CLOSE_PANEL, {{"str", kOpen}});
    });
    // Only asks for the offers; the dialog appears when the senderBaiHuData reply reaches initBuy.
    bindClick(page, "btnBuyTu", [] { send("reqBaiHuBuyData", true); });
    bindClick(page, "btnSuiPian1", [] { send("suipian1", true); });
}

// A reply that arrives before the page is built is dropped.
void PanelBaiHu::freshPageBaiHu(const Value& reply) {
    auto page = mStage ? mStage->root() : nullptr;
    if (!page) return;
    mStage->refresh(reply);
    companion::setValue(page, "labOwn", reply["you"], "拥有肉肉：");
    if (auto cell = craft::find<plat::Widget>(page, "titleItem"); cell && reply["typeid"].isNumber()) {
        UIItem::ItemCellParam p;
        p.parent = cell;
        p.typeId = npc::wholeInt(reply["typeid"]);
        UIItem::getItem(p);
    }
}

// The first reply builds the dialog and later ones reuse it. If the layout fails to load or bind,
// mBuy stays empty and the next reply tries again.
void PanelBaiHu::initBuy(const Value& rows) {
    auto page = mStage ? mStage->root() : nullptr;
    if (!page) return;
    auto dialog = mBuy.lock();
    if (!dialog) {
        dialog = UILuaLoader::load("uilayout/PanelBaiHu_buy.uif");
        if (!dialog || !bindScreen(dialog, kBuyRow)) return;
        dialog->setAnchorPoint({0.5f, 0.5f});
        dialog->setPosition({kBuyX, kBuyY});
        page->addChild(dialog, StageRingPage::kPreviewZ + 5);
        mBuy = dialog;
        // The handler sits on a button inside the dialog, so a strong pointer here would make the
        // dialog keep itself alive.
        std::weak_ptr<plat::Widget> weak = dialog;
        bindClick(dialog, "btnback", [weak] {
            if (auto d = weak.lock()) d->setVisible(false);
        });
        // The money as last read, not "0" until the next change.
        craft::setText(dialog, "lblVcoin", std::to_string(mVCoin));
        craft::setText(dialog, "lblMoney", std::to_string(mMoney));
    }
    dialog->setVisible(true);
    // Stored before reloadData, because updateBuy reads its row from mBuyRows.
    mBuyRows = npc::entries(rows, "white tiger offers", kMaxBuyRows);
    // Written on every reply, since updateGameMoney stores this amount but sets only the other two
    // labels.
    craft::setText(dialog, "lblbindcoin", std::to_string(mVCoinBind));
    if (auto list = craft::find<UITableView>(dialog, "listBuy")) {
        list->setSliderVisible(false);
        list->reloadData(static_cast<int>(mBuyRows.size()), [this](plat::Widget& cell) { updateBuy(cell); }, false);
    }
}

void PanelBaiHu::updateBuy(plat::Widget& cell) {
    // Item indexes count from 1, so index 1 shows mBuyRows[0]; an index outside the list leaves
    // the cell as it is.
    const int r = UITableView::itemIndexOf(cell);
    if (r < 1 || r > static_cast<int>(mBuyRows.size())) return;
    const Value& row = mBuyRows[r - 1];
    auto self = cell.self();
    companion::setValue(self, "labName", row["name"]);
    companion::setValue(self, "labPrice", row["vcion"]);
    if (auto icon = craft::find<plat::Widget>(self, "icon")) {
        UIItem::ItemCellParam p;
        p.parent = icon;
        p.typeId = npc::wholeInt(row["id"]);
        p.num = row["num"].isNumber() ? row["num"] : Value();
        UIItem::getItem(p);
    }
    if (auto button = craft::find<plat::Button>(self, "btnBuy")) {
        UILuaLoader::attachEffect(button, "outline(0e0600,1)");
        button->setTouchEnabled(true);
        // The request names the offer by its one-based place in mBuyRows, not by its item id.
        UIRedPoint::addUIPoint(button, [r](plat::Widget*, UIRedPoint::TouchType) {
            pushScript(kPath, {{"actionid", "reqBuybaihu"}, {"params", plat::ValueMap{{"index", r}}}});
        });
    }
}

void PanelBaiHu::updateGameMoney() {
    // Without a NetClient a default NetCharacter stands in. The conditional yields a temporary,
    // which the const reference keeps alive until the function ends.
    const auto& c = NetClient ? NetClient->mCharacter : NetCharacter{};
    mVCoin = c.mVCoin;
    mVCoinBind = c.mVCoinBind;
    mMoney = plat::Value(c.mGameMoney).asInt64();
    // The amounts above are stored even with no dialog, so that initBuy can fill a new one from
    // them.
    if (auto dialog = mBuy.lock()) {
        craft::setText(dialog, "lblVcoin", std::to_string(mVCoin));
        craft::setText(dialog, "lblMoney", std::to_string(mMoney));
    }
}

}  // namespace app
