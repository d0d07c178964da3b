/*
 * Keeps the state that the two tab pages and the two dialogs share, and hands tab changes, balance
 * changes and server replies to the `bosspic_*` functions. Those functions get the screen itself
 * as argument and reach the common `View` through it. `initView` starts from a fresh `View` and
 * must set its root before a tab is selected, because pages find their parent through `root` and
 * `frame`. The widget tree owns every part; the `View` holds weak pointers, so an expired one
 * simply means that the part has to be built.
 */
#include "src/app/panels/companions/bosspic/PanelBossPictrue.h"

#include "platform/core/log.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/companions/bosspic/bosspic_dialog_buy.h"
#include "src/app/panels/companions/bosspic/bosspic_dialog_huishou.h"
#include "src/app/panels/companions/bosspic/bosspic_page_lianhun.h"
#include "src/app/panels/companions/bosspic/bosspic_page_pintu.h"
#include "src/app/panels/crafting/craft_kit.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UITab.h"

namespace app {

namespace {

// `key` serves both as the lookup name for `loadPart` and as the suffix of the registry row.
// `layout` has no folder or extension: "buy" loads `uilayout/PanelBossPictrue_buy.uif` and binds
// against row `PanelBossPictrue.buy`.
struct Part {
    const char* key;
    const char* layout;
    std::vector<WidgetNeed> (*widgets)();
};

const Part kParts[] = {
    {"pintu", "PanelBossPictrue_pintu", bosspic_pintu::widgets},
    {"lianhun", "PanelBossPictrue_lianhun", bosspic_lianhun::widgets},
    {"huishou", "PanelBossPictrue_huishou", bosspic_huishou::widgets},
    {"buy", "PanelBossPictrue_buy", bosspic_buy::widgets},
};

// The result points into the static table and stays valid; an unknown key gives null, which
// `loadPart` passes on.
const Part* partOf(const std::string& key) {
    for (const Part& p : kParts)
        if (key == p.key) return &p;
    return nullptr;
}

}  // namespace

std::vector<WidgetNeed> PanelBossPictrue::widgets() {
    return {{"panel_bg", "ImageView"}, {"panel_cheng", "Text"}, {"box_tab", "UITab"}, {"panel_close", "Button"}};
}

void PanelBossPictrue::registerParts(ScreenRegistry& screens) {
    // Built by the screen itself: rows without a factory, so the binding and the layout
    // sweep cover the parts' layouts.
    for (const Part& p : kParts) screens.add({partRow(p.key), ScreenKind::Dialog, p.layout, p.widgets(), nullptr});
}

void PanelBossPictrue::bindPress(const plat::WidgetPtr& w, std::function<void()> action) {
    // Null is accepted, so callers can hand over the result of a lookup directly.
    if (!w) return;
    w->setTouchEnabled(true);
    UIRedPoint::addUIPoint(w, [action = std::move(action)](plat::Widget*, UIRedPoint::TouchType) { action(); });
}

plat::WidgetPtr PanelBossPictrue::frame() const { return craft::find<plat::Widget>(root(), "panel_bg"); }

plat::WidgetPtr PanelBossPictrue::soulTop() {
    if (auto top = mView.soulTop.lock()) return top;
    auto holder = frame();
    if (!holder) return nullptr;
    auto top = plat::Widget::create();
    holder->addChild(top, bosspic_huishou::kZOrder);
    // The layer may be made while either tab is on show, so it takes its first visibility from the
    // current tab; afterwards `onTab` keeps it in step.
    top->setVisible(mView.curTabIndex == 2);
    mView.soulTop = top;
    return top;
}

plat::WidgetPtr PanelBossPictrue::loadPart(const std::string& key, const plat::WidgetPtr& parent) {
    const Part* part = partOf(key);
    if (!part || !parent) return nullptr;
    auto w = UILuaLoader::load(std::string("uilayout/") + part->layout + ".uif");
    // A part that fails to bind has not been added to the parent yet, so it is dropped and no
    // half-built widget stays on the screen. On success the parent owns it, and the caller keeps a
    // weak pointer.
    if (!w || !bindScreen(w, partRow(key))) {
        plat::log::info("boss pictures: the part \"" + key + "\" could not be built; it is tried again next time");
        return nullptr;
    }
    parent->addChild(w);
    w->setVisible(true);
    return w;
}

plat::NodePtr PanelBossPictrue::initView(const plat::Value&) {
    // Drops the previous build's pointers, selection and lists, so nothing refers to an old widget
    // tree.
    mView = View{};
    auto root = UILuaLoader::load("uilayout/PanelBossPictrue.uif");
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    mView.root = root;
    ReplyRouter(root, {kType})
        .on("updatePinTuData", [this](const Reply& r) { bosspic_pintu::update(*this, r.data); })
        .on("pinTuUseSuccessed", [this](const Reply&) { bosspic_pintu::requestPicture(*this, mView.curPicIndex); })
        .on("updateLianHunData", [this](const Reply& r) { bosspic_lianhun::update(*this, r.data); })
        .on("huiShouSuccessed", [this](const Reply&) { bosspic_huishou::refresh(*this); })
        .on("senderLinHunData", [this](const Reply& r) { bosspic_buy::init(*this, r.data); });
    if (AppBus) EventProxy(AppBus, root).addEventListener(EVENT_GAME_MONEY_CHANGE, [this] { updateGameMoney(); });
    if (auto tabs = craft::find<UITab>(root, "box_tab")) {
        // The listener is attached before the first selection below, so that the selection can
        // reach `onTab`. The tab's tag is the page number, 1 or 2.
        tabs->addTabEventListener([this](plat::Button* tab) {
            if (tab) onTab(tab->getTag());
        });
        // The strip lies in the layout's host of the tabs, a child of the frame.
        if (auto host = tabs->getParent()) host->setLocalZOrder(kTabZ);
        tabs->setSelectedTab(1);
    }
    return root;
}

bool PanelBossPictrue::onPanelOpen(const plat::Value&) {
    updateGameMoney();
    // Selects the remembered tab again, so a reopened screen returns to the page it was left on.
    if (auto tabs = craft::find<UITab>(root(), "box_tab")) tabs->setSelectedTab(mView.curTabIndex);
    return true;
}

void PanelBossPictrue::onTab(int index) {
    if (index != 1 && index != 2) return;
    // The old page is hidden before the new one is initialised. When the same tab is selected
    // again both are one widget, and the reverse order would leave it hidden.
    if (auto shown = mView.curTab.lock()) shown->setVisible(false);
    auto page = index == 1 ? bosspic_pintu::init(*this) : bosspic_lianhun::init(*this);
    mView.curTab = page;
    // Stored even if the page could not be built, so the next opening tries the same tab again.
    mView.curTabIndex = index;
    if (auto top = mView.soulTop.lock()) top->setVisible(index == 2);
}

// Copies the balances into the `View`, with zeros when there is no client, and then lets the buy
// dialog redraw them. `initView` runs it on each money event, `onPanelOpen` at each opening.
void PanelBossPictrue::updateGameMoney() {
    if (!root()) return;
    if (NetClient) {
        const auto& c = NetClient->mCharacter;
        mView.curVcion = c.mVCoin;
        mView.curBVcion = c.mVCoinBind;
        mView.curMoney = c.mGameMoney;
    } else {
        mView.curVcion = mView.curBVcion = mView.curMoney = 0;
    }
    bosspic_buy::showMoney(*this);
}

}  // namespace app
