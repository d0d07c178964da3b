/*
 * Runs a tabbed trading screen whose three pages are built on first use and shown one at a time.
 * initView loads the frame and wires the tabs, the held help and the red point reply; onPanelOpen
 * then picks the starting page and asks the server for the red point. Tab changes and direct calls
 * meet in showPanelPage, which uses the build and show functions of the page's table row. mView
 * holds weak references to the widgets plus the last red point state, so a page that has gone is
 * simply built again.
 */
#include "src/app/panels/social/consign/PanelConsign.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/ui/text.h"
#include "src/app/const.h"
#include "src/app/panels/kit/held_help.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/social/consign/consign_page_buy.h"
#include "src/app/panels/social/consign/consign_page_sale.h"
#include "src/app/panels/social/consign/consign_page_shelf.h"
#include "src/app/panels/social/guild/guild_view.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedDot.h"
#include "src/app/ui/UITab.h"
#include "src/app/util_widget.h"

namespace app {

namespace view = guild_view;  // the social screens' widget helpers

namespace {

constexpr float kPageX = 20, kPageY = 30;  // the pages' corner in the frame
constexpr char kHalo[] = "btn_normal_light3";

}  // namespace

// Built once, on first use. A further page needs its key here, in pageSlot and page(), and in
// consign::pageKeys; showPanelPage writes through pageSlot's result without a null check.
const std::map<std::string, PanelConsign::Page>& PanelConsign::pageTable() {
    static const std::map<std::string, Page> table = {
        {"buy", consign_buy::page()},
        {"sale", consign_sale::page()},
        {"shelf", consign_shelf::page()},
    };
    return table;
}

const std::vector<WidgetNeed>& PanelConsign::shellWidgets() {
    static const std::vector<WidgetNeed> w = [] {
        auto n = needs({"panel_bg", "panel_cheng", "panel_close", "btn_consign_tips", "lbl_consign_tips"});
        // Listed with its type because initView looks it up as a UITab.
        n.push_back({"box_tab", "UITab"});
        return n;
    }();
    return w;
}

std::weak_ptr<plat::Widget>* PanelConsign::pageSlot(const std::string& key) {
    if (key == "buy") return &mView.xmlPageBuy;
    if (key == "sale") return &mView.xmlPageSale;
    if (key == "shelf") return &mView.xmlPageShelf;
    return nullptr;
}

// Null covers an unknown key, a page not built yet and one whose widget has been destroyed, as the
// slots are weak.
plat::WidgetPtr PanelConsign::page(const std::string& key) const {
    if (key == "buy") return mView.xmlPageBuy.lock();
    if (key == "sale") return mView.xmlPageSale.lock();
    if (key == "shelf") return mView.xmlPageShelf.lock();
    return nullptr;
}

plat::NodePtr PanelConsign::initView(const plat::Value&) {
    // Drops the page slots and red point state of an earlier root, so the new one starts with
    // nothing built and no state known.
    mView = View{};
    mHintKey = "sale";
    auto root = UILuaLoader::load("uilayout/PanelConsign.uif");
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    mView.xmlPanel = root;
    view::setText(root, "lbl_consign_tips", consign::hintTitle("sale"));
    // The lines follow the page shown at the moment the finger lands.
    bindHeldHelp(view::find(root, "btn_consign_tips"), [this] { return consign::hintLines(mHintKey); },
                 HelpClose::All);
    mView.panelBg = view::find(root, "panel_bg");
    if (auto tabs = view::find<UITab>(root, "box_tab")) {
        mView.boxTab = tabs;
        // The tab widget holds this listener, so capturing a strong reference to it would form a
        // cycle that keeps it alive.
        tabs->addTabEventListener([this, weak = tabs->ref()](plat::Button*) {
            auto t = std::dynamic_pointer_cast<UITab>(weak.lock());
            // The tab index counts from 1 and the keys from 0: tab 2 opens keys[1]. Indices
            // outside the keys are ignored.
            const auto& keys = consign::pageKeys();
            if (t && t->getCurIndex() >= 1 && t->getCurIndex() <= int(keys.size()))
                showPanelPage(keys[size_t(t->getCurIndex() - 1)]);
        });
    }
    ReplyRouter(root, {kRedPointReply}).onAny([this](const Reply& r) { onRedPoint(r.data); });
    return root;
}

// No tab value opens the first tab; any value at all opens the second, and 3 goes on to the shelf
// from there.
bool PanelConsign::onPanelOpen(const plat::Value& extend) {
    const plat::Value& tab = extend["tab"];
    const bool none = tab.isNil();
    const bool shelf = tab.toNumber() && *tab.toNumber() == 3;
    auto tabs = std::dynamic_pointer_cast<UITab>(mView.boxTab.lock());
    // Selecting a tab always runs its callback, so a cached screen opens its page anew.
    if (tabs) tabs->setSelectedTab(none ? 1 : 2);
    else showPanelPage(none ? "buy" : "sale");
    // Must follow the tab selection, whose callback would otherwise replace the shelf with its own
    // page. The tab bar stays on the second tab meanwhile.
    if (shelf) showPanelPage("shelf");
    pushScript(kRedPointPath, {{"actionid", "ConsignRedPoint"}, {"params", plat::Value::map()}});
    return true;
}

void PanelConsign::showPanelPage(const std::string& key) {
    const auto& table = pageTable();
    auto row = table.find(key);
    // An unknown key returns before anything is hidden, so the current page stays up.
    if (row == table.end()) return;
    for (const std::string& k : consign::pageKeys())
        if (auto p = page(k)) p->setVisible(false);
    // A build that fails leaves the slot empty, so the next visit tries again. Until then no page
    // is visible, and the help still belongs to the previous one.
    if (!page(key) && row->second.build) {
        if (auto built = row->second.build(*this)) *pageSlot(key) = built;
    }
    auto p = page(key);
    if (!p) return;
    // The page is filled while still hidden and becomes visible last, so stale contents do not
    // show.
    if (row->second.show) row->second.show(*this);
    mHintKey = key;
    view::setText(root(), "lbl_consign_tips", consign::hintTitle(key));
    p->setVisible(true);
}

// Returns null without touching the frame if the layout does not load or cannot be bound. On
// success the frame owns the page through addChild, which matters because mView keeps weak
// references.
plat::WidgetPtr PanelConsign::loadPage(const std::string& key) {
    auto frame = mView.panelBg.lock();
    auto row = pageTable().find(key);
    if (!frame || row == pageTable().end()) return nullptr;
    auto p = UILuaLoader::load("uilayout/" + row->second.layout + ".uif");
    if (!p || !bindScreen(p, pageRow(key))) {
        plat::log::info("consign: the page \"" + key + "\" could not be built; it is tried again next time");
        return nullptr;
    }
    p->setAnchorPoint({0, 0});
    p->setPosition({kPageX, kPageY});
    frame->addChild(p);
    return p;
}

void PanelConsign::fillListingRow(const plat::WidgetPtr& row, const consign::Listing& l) {
    // Cleared before the item is requested: a reused row would otherwise keep its former name
    // until updateDesp runs, and clearing afterwards could wipe a name already set.
    view::setText(row, "lbl_item_name", "");
    if (auto bg = view::find(row, "img_item_bg")) {
        UIItem::ItemCellParam p;
        p.parent = bg;
        p.typeId = l.typeId;
        p.mLevel = l.level;
        p.mZLevel = l.zlevel;
        p.iconType = Const::ICONTYPE::DEPOT;
        // The callback may outlive the row, so it holds the label weakly and does nothing once the
        // label is gone.
        std::weak_ptr<plat::Widget> name = view::find(row, "lbl_item_name");
        p.updateDesp = [name](const item_seams::ItemDefView& def) {
            if (auto t = std::dynamic_pointer_cast<plat::Text>(name.lock())) t->setString(def.mName);
        };
        UIItem::getItem(p);
    }
    view::setText(row, "lbl_item_num", std::to_string(l.number));
    view::setText(row, "lbl_item_price", std::to_string(l.price));
    view::setText(row, "lbl_time_remain", consign::formatTime(l.timeLeft));
}

void PanelConsign::onRedPoint(const plat::Value& data) {
    const plat::Value& visible = data["visible"];
    // A malformed reply keeps the last known state instead of counting as false.
    if (!visible.isBool()) {
        plat::log::debug("consign: a red point without a boolean visible");
        return;
    }
    mView.consignredpoint = visible.asBool();
    updateRedPoint();
}

void PanelConsign::updateRedPoint() {
    // Unset until the first valid reply, so before that the buttons are left as they are.
    if (!mView.consignredpoint) return;
    const bool on = *mView.consignredpoint;
    // A page not built yet has no button to mark, so the state is remembered in mView; a page
    // built later gets its mark when this runs again.
    if (auto shelfButton = view::find(page("sale"), "btn_my_shelf")) {
        if (on) UIRedDot::addRedPointToTarget(shelfButton);
        else if (auto dot = shelfButton->getChildByName("redPoint")) dot->removeFromParent();
    }
    if (auto collect = view::find(page("shelf"), "btn_get_vcoin")) {
        // Removal goes by child name, so "img_bln" here and "redPoint" above must match the names
        // under which the helpers add their marks.
        if (on) util::addHaloToButton(collect->ref(), kHalo);
        else if (auto halo = collect->getChildByName("img_bln")) halo->removeFromParent();
    }
}

}  // namespace app
