/*
 * Runs the tabbed screen whose first tab holds the wardrobe page, and a reduced twin that uses the
 * frame without tab handling. Selecting a tab passes a function check where one applies; the first
 * tab then builds its page once and refills it at each showing. The page has an inner strip that
 * switches one table between owned looks and previews, with attributes and remaining time taken
 * from the worn item. Item changes refill whichever list is in front, while preview replies are
 * stored for the next fill.
 */
#include "src/app/panels/growth/PanelWboss.h"

#include <algorithm>
#include <limits>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/list_view.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/avatar/avatar_common.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UITab.h"
#include "src/app/ui/UITableView.h"
#include "src/app/ui/safe_format.h"
#include "src/app/util_time.h"
#include "src/app/widget_patches.h"

namespace app {

namespace {

using plat::Value;

constexpr int kTabCount = 6, kGemTab = 5, kGemGate = 10015, kFashionTab = 1;

// Tabs 4 to 6 ask their function first.
std::optional<int> gateOf(int tab) {
    switch (tab) {
        case 4: return 10014;
        case 5: return kGemGate;
        case 6: return 10016;
        default: return std::nullopt;
    }
}

// With no client the function counts as open, so nothing is hidden for lack of an answer.
bool functionOpen(int id) { return !NetClient || NetClient->checkFuncOpenedByID(Value(id)).opened; }

// Each row names two ItemDef fields by member pointer, so one loop in fillAttrs can print all five
// ranges. A further attribute needs only another table entry.
struct AttrRow {
    const char* label;
    int ItemDef::*low;
    int ItemDef::*high;
};
const AttrRow kAttrRows[] = {
    {"物理攻击：", &ItemDef::mDC, &ItemDef::mDCMax},  {"魔法攻击：", &ItemDef::mMC, &ItemDef::mMCMax},
    {"道术攻击：", &ItemDef::mSC, &ItemDef::mSCMax},  {"物理防御：", &ItemDef::mAC, &ItemDef::mACMax},
    {"魔法防御：", &ItemDef::mMAC, &ItemDef::mMACMax},
};

// Reads only the definitions already held and returns null for others. The pointer leads into the
// client's map, so it is used at once and not stored.
const ItemDef* cachedDef(int typeId) {
    if (!NetClient) return nullptr;
    auto it = NetClient->mItemDesp.find(typeId);
    return it == NetClient->mItemDesp.end() ? nullptr : &it->second;
}

// Strings pass unchanged and numbers are formatted; any other kind, a missing field included,
// gives empty text.
std::string textOf(const Value& v) {
    if (v.isString()) return v.asString();
    if (auto n = avatar::numberOf(v)) return avatar::numText(*n);
    return "";
}

// A null widget is skipped, so callers can pass a lookup's result directly. The action is moved
// into the handler and lives as long as the handler does.
void bindTap(const plat::WidgetPtr& w, std::function<void()> action) {
    if (!w) return;
    w->setTouchEnabled(true);
    UIRedPoint::addUIPoint(w, [action = std::move(action)](plat::Widget*, UIRedPoint::TouchType) { action(); });
}

}  // namespace

std::vector<WidgetNeed> PanelWboss::widgets() {
    std::vector<WidgetNeed> n;
    for (const char* name : {"panel_bg", "panel_cheng", "wenzi1", "wenzi2", "wenzi3", "wenzi4", "wenzi5", "wenzi6",
                             "wenzi7", "btn_shenji1", "panel_close"})
        n.push_back({name, ""});
    n.push_back({"btn_jihuo", "Button"});
    n.push_back({"box_tab", "UITab"});
    return n;
}

std::vector<WidgetNeed> PanelWboss::pageWidgets() {
    std::vector<WidgetNeed> n;
    for (const char* name : {"attrList", "model", "attrName", "attrValue", "lblleftstr", "lbllefttime",
                             "lbl_role_name", "img_Job", "Text_1", "btn_only_career", "Text_37_0"})
        n.push_back({name, ""});
    n.push_back({"tabhfashion", "UITab"});
    n.push_back({"fashionList", "UITableView"});
    for (const char* name : {"render", "icon", "itemname", "btn_dress", "hasDress", "img_selected", "lbl_fashion_remark"})
        n.push_back({name, "", true});
    return n;
}

plat::NodePtr PanelWboss::initView(const Value&) {
    // State of an earlier build is dropped before loading, so a failed load leaves no pointer to
    // an old page and no old row to select.
    mRoot.reset();
    mPage.reset();
    mLastTab = 0;
    mInnerTab = 1;
    mPreviews.clear();
    mRows.clear();
    mSelected = 0;
    auto root = UILuaLoader::load("uilayout/PanelWboss.uif");
    // The same layout is bound under two registry rows, chosen by whether this instance is the
    // twin.
    if (!root || !bindScreen(root, mTwin ? kTwinOpen : kOpen)) return nullptr;
    mRoot = root;
    auto tabs = avatar::find<UITab>(root, "box_tab");
    mTabs = tabs;
    if (tabs) {
        if (auto host = tabs->getParentPtr()) host->setLocalZOrder(10);
        // The twin gets no tab listener, so selectTab never runs for it and no page is built.
        if (!mTwin) {
            tabs->addTabEventListener([this](plat::Button* b) {
                if (b) selectTab(b->getTag());
            });
            if (!functionOpen(kGemGate)) tabs->hideTab({kGemTab});
        }
    }
    // The twin has no page: its button works from the start. The full screen's waits
    // for the wardrobe page, so on a tab without a page it does nothing.
    if (mTwin) bindActivate(root);
    return root;
}

bool PanelWboss::onPanelOpen(const Value& extend) {
    // The twin refuses the open step and leaves before any tab is touched.
    if (mTwin) return false;
    auto tabs = mTabs.lock();
    if (!tabs) return true;
    if (!functionOpen(kGemGate)) tabs->hideTab({kGemTab});
    const int tab = avatar::requestedTab(extend);
    // A request outside 1 to 6 leaves the current selection alone.
    if (tab >= 1 && tab <= kTabCount) tabs->setSelectedTab(tab);
    return true;
}

// A refused tab changes nothing but the highlight. Going from tab 1 to a closed tab 4 leaves
// mLastTab at 1, moves the highlight back and keeps the wardrobe visible, as the return comes
// before the page is hidden.
void PanelWboss::selectTab(int tab) {
    if (auto gate = gateOf(tab); gate && NetClient) {
        auto info = NetClient->checkFuncOpenedByID(Value(*gate));
        if (!info.opened) {
            if (auto tabs = mTabs.lock(); tabs && mLastTab > 0) tabs->setTabSelected(mLastTab);
            avatar::notice(avatar::closedFunctionText(info.funcname, info.level));
            return;
        }
    }
    mLastTab = tab;
    if (auto page = mPage.lock()) page->setVisible(false);
    // Only the first tab has a page; the others end here with the wardrobe hidden and mLastTab
    // already set, which also stops onItemChange from refilling.
    if (tab != kFashionTab) return;
    if (!mPage.lock()) buildPage();
    auto page = mPage.lock();
    if (!page) return;
    // The page is filled while still hidden and shown afterwards, so the previous content does not
    // appear first.
    showPage();
    page->setVisible(true);
}

void PanelWboss::buildPage() {
    auto root = mRoot.lock();
    if (!root) return;
    auto page = UILuaLoader::load("uilayout/PanelWboss_fashion.uif");
    if (!page || !bindScreen(page, "PanelWboss.fashion")) return;
    const plat::Size size = page->getContentSize();
    const plat::Vec2 anchor = page->getAnchorPoint();
    // The position is the anchor times the size, which puts the page's lower left corner at the
    // parent's origin whatever its anchor is.
    page->setPosition({anchor.x * size.width, anchor.y * size.height});
    root->addChild(page);
    // Has to be set before any fill, since the fill methods reach the page through mPage and
    // return at once when it is empty.
    mPage = page;
    avatar::writeNameAndJob(page);
    if (auto inner = avatar::find<UITab>(page, "tabhfashion")) {
        inner->setItemMargin(0);
        inner->setTabColor(0xefddca, 0xefddca);
        inner->setTabRes("tab_dz", "tab_dz_sel");
        inner->addTabEventListener([this](plat::Button* b) {
            if (b) fillInner(b->getTag());
        });
    }
    pushScript(kFashionPath, {{"actionid", "fresh"}});
    bindTap(avatar::find<plat::Widget>(page, "btn_only_career"), [] { pushScript(kFashionPath, {{"actionid", "pbwg"}}); });
    bindActivate(root);
    if (NetClient)
        EventProxy(NetClient, page).addEventListener(EVENT_ITEM_CHANGE, [this](const Value& e) { onItemChange(e); });
    ReplyRouter(page, {"PanelFashion"}).on("getFashionPreview", [this](const Reply& r) { onPreview(r.data); });
}

void PanelWboss::bindActivate(const plat::NodePtr& root) {
    bindTap(avatar::find<plat::Widget>(root, "btn_jihuo"), [] { pushScript(kBossPath, {{"actionid", "reqFaBaoData"}}); });
}

void PanelWboss::showPage() {
    auto page = mPage.lock();
    // Each showing starts on the owned looks. With an inner strip its listener leads to fillInner;
    // without one the call is made directly, so the list is still filled.
    if (auto inner = avatar::find<UITab>(page, "tabhfashion")) inner->setSelectedTab(1);
    else fillInner(1);
    fillAttrs();
    pushScript(kLookPath, {{"actionid", "reqfashionData"}, {"params", plat::ValueMap{}}});
}

void PanelWboss::fillInner(int tab) {
    // Remembered so that an item change refills the list in front instead of jumping back to the
    // owned looks. Every number except 2 means the owned list.
    mInnerTab = tab;
    if (tab == 2) fillPreview();
    else fillOwned();
}

namespace {

// A negative position marks the worn piece. The row's button, its worn mark and the choice between
// taking off and putting on all depend on that sign.
struct WardrobeRow {
    int position = 0, typeId = 0;
    std::string name, remark;
    bool preview = false;
};

}  // namespace

void PanelWboss::fillOwned() {
    auto page = mPage.lock();
    if (!page || !NetClient) return;
    // The old row pointers and the selection go first, because their numbers refer to the previous
    // list.
    mRows.clear();
    mSelected = 0;
    // Shared, because the table keeps the row callback after this method has returned; a local
    // vector would be gone by the time a row is drawn.
    auto rows = std::make_shared<std::vector<WardrobeRow>>();
    // The lookup asks the server for a definition it lacks; the next item change refills.
    auto lookup = [](int typeId) { return NetClient ? NetClient->getItemDefByID(typeId) : nullptr; };
    // The worn piece comes first and the stored looks follow. While its definition is not there it
    // is still listed, with an empty name.
    const NetItem* worn = NetClient->getNetItem(kWornPos);
    if (worn) {
        const ItemDef* def = lookup(worn->mTypeID);
        rows->push_back({kWornPos, worn->mTypeID, def ? def->mName : "", "", false});
    }
    for (const auto& look : avatar::depotLooks(NetClient->mItems, kWornPos, lookup))
        rows->push_back({look.position, look.typeId, look.def->mName, "", false});
    // Comes before the check for the table, so the time label is updated even if the table is not
    // found. A null worn item clears it.
    showTimeLeft(worn);
    auto list = avatar::find<UITableView>(page, "fashionList");
    if (!list) return;
    list->reloadData(double(rows->size()), [this, rows](plat::Widget& row) {
        const int i = UITableView::itemIndexOf(row);
        if (i < 1 || size_t(i) > rows->size()) return;
        // A copy, so the click handler below carries its own position and type and does not depend
        // on the row vector.
        const WardrobeRow r = (*rows)[size_t(i - 1)];
        auto self = std::static_pointer_cast<plat::Widget>(row.self());
        if (auto icon = avatar::find<plat::Widget>(self, "icon")) {
            UIItem::ItemCellParam p;
            p.parent = icon;
            p.typeId = r.typeId;
            p.iconType = Const::ICONTYPE::NOTIP;
            p.callBack = [this, i] { selectRow(i); };
            UIItem::getItem(p);
        }
        avatar::setText(self, "itemname", r.name);
        if (auto dress = avatar::find<plat::Widget>(self, "btn_dress")) {
            dress->setVisible(true);
            avatar::setText(self, "btn_dress", r.position < 0 ? "还原" : "化身");
            dress->setTouchEnabled(true);
            addClickEventListener(dress, [r](plat::Widget*) {
                // Checked again at the tap, which can come long after the row was drawn.
                if (!NetClient) return;
                if (r.position < 0) NetClient->UndressItem(r.position);
                else NetClient->BagUseItem(r.position, r.typeId);
            });
        }
        avatar::setVisible(self, "hasDress", r.position < 0);
        avatar::setVisible(self, "img_selected", false);
        avatar::setVisible(self, "lbl_fashion_remark", false);
        bindTap(self, [this, i, type = r.typeId] {
            // Rows without a valid type do not react to a tap on the row itself.
            if (type > 0) selectRow(i);
        });
        mRows.emplace(i, self);
    });
}

void PanelWboss::fillPreview() {
    auto page = mPage.lock();
    if (!page) return;
    mRows.clear();
    mSelected = 0;
    auto list = avatar::find<UITableView>(page, "fashionList");
    if (!list) return;
    list->reloadData(double(mPreviews.size()), [this](plat::Widget& row) {
        const int i = UITableView::itemIndexOf(row);
        // mPreviews is read when a row is drawn, not when the reload is called. A newer reply may
        // have shortened it by then, so the index is checked against the current size.
        if (i < 1 || size_t(i) > mPreviews.size()) return;
        const Value& entry = mPreviews[size_t(i - 1)];
        const int type = avatar::intOf(entry["id"]);
        auto self = std::static_pointer_cast<plat::Widget>(row.self());
        if (auto icon = avatar::find<plat::Widget>(self, "icon")) {
            UIItem::ItemCellParam p;
            p.parent = icon;
            p.typeId = type;
            p.iconType = Const::ICONTYPE::NOTIP;
            p.callBack = [this, i] { selectRow(i); };
            UIItem::getItem(p);
        }
        avatar::setVisible(self, "img_selected", false);
        avatar::setText(self, "itemname", textOf(entry["name"]));
        // Previews cannot be worn, so the button and the worn mark give way to the remark on how
        // to get the item. Each is set explicitly because fillOwned sets the same widgets of the
        // same table the other way.
        avatar::setVisible(self, "btn_dress", false);
        avatar::setVisible(self, "hasDress", false);
        avatar::setVisible(self, "lbl_fashion_remark", true);
        avatar::setText(self, "lbl_fashion_remark", textOf(entry["accessway"]));
        bindTap(self, [this, i, type] {
            if (type > 0) selectRow(i);
        });
        mRows.emplace(i, self);
    });
}

void PanelWboss::showTimeLeft(const NetItem* worn) {
    auto page = mPage.lock();
    auto left = avatar::find<plat::Widget>(page, "lbllefttime");
    avatar::setVisible(page, "lblleftstr", false);
    if (!left) return;
    left->setVisible(false);
    // Ends the countdown of an earlier fill. Otherwise two of them would write to one label after
    // a change of the worn item, or an old one would run on with nothing worn.
    left->stopAllActions();
    if (!worn) return;
    left->setVisible(true);
    avatar::setVisible(page, "lblleftstr", true);
    // A duration of 0 stands for a piece that does not expire, so it gets fixed text and no
    // countdown.
    if (worn->mLastTime == 0) {
        avatar::setText(left, "lbllefttime", "永久");
        return;
    }
    const long long now = plat::Director::instance().getClock().wallSeconds();
    // Creation time plus duration minus now: created at 1000 with 3600 seconds, at 1600 there are
    // 3000 left. The first operand is widened, so the sum is done in 64 bits. An expired piece
    // gives 0, and the upper bound fits the int that the countdown passes on.
    const long long remaining = std::clamp(static_cast<long long>(worn->mLastTime) - now + worn->mCreateTime, 0LL,
                                           static_cast<long long>(std::numeric_limits<int>::max()));
    // The callback runs on the label's own countdown, so it holds the label weakly and does
    // nothing once the label is gone.
    std::weak_ptr<plat::Widget> weak = left;
    util::runCountDown(left, Value(double(remaining)), [weak](plat::Node*, int rest) {
        if (auto l = weak.lock()) avatar::setText(l, "lbllefttime", util::timeText(double(std::max(0, rest)) * 1000, 6));
    });
}

// The old mark is removed before the new one is set, so tapping the selected row again leaves it
// lit. A row whose widget is gone is passed over, yet its number is still stored as the selection.
void PanelWboss::selectRow(int row) {
    if (mSelected > 0) {
        auto it = mRows.find(mSelected);
        if (it != mRows.end())
            if (auto w = it->second.lock()) avatar::setVisible(w, "img_selected", false);
    }
    auto it = mRows.find(row);
    if (it != mRows.end())
        if (auto w = it->second.lock()) avatar::setVisible(w, "img_selected", true);
    mSelected = row;
}

void PanelWboss::fillAttrs() {
    auto page = mPage.lock();
    auto list = avatar::find<plat::ListView>(page, "attrList");
    auto model = avatar::find<plat::Widget>(page, "model");
    if (!list || !model || !NetClient) return;
    list->removeAllItems();
    const ItemDef* def = nullptr;
    // Nothing worn, or a definition not held yet, leaves def null, and all five rows then read
    // "0-0". With 5 and 12 in the two fields a row reads "5-12".
    if (const NetItem* worn = NetClient->getNetItem(kWornPos)) def = cachedDef(worn->mTypeID);
    for (const AttrRow& r : kAttrRows) {
        auto row = model->clone();
        row->setVisible(true);
        avatar::setText(row, "attrName", r.label);
        avatar::setText(row, "attrValue", safeFormat("%d-%d", {def ? double(def->*r.low) : 0, def ? double(def->*r.high) : 0}));
        list->pushBackCustomItem(row);
    }
}

void PanelWboss::onItemChange(const Value& e) {
    // With another tab in front nothing is refilled; returning to the first tab runs showPage,
    // which fills everything anew.
    if (mLastTab != kFashionTab) return;
    fillInner(mInnerTab);
    // The attributes come from the worn piece alone, so they are rebuilt only for a change at its
    // position. An event without a numeric position refills just the list.
    if (e["pos"].isNumber() && e["pos"].asNumber() == kWornPos) fillAttrs();
}

void PanelWboss::onPreview(const Value& d) {
    auto page = mPage.lock();
    // The list is replaced as a whole and used by the next fillPreview; data that is no list
    // leaves no previews.
    mPreviews = d["Data"].isList() ? d["Data"].asList() : plat::ValueList{};
    if (mPreviews.size() > kMaxPreviews) {
        plat::log::info("PanelWboss: " + std::to_string(mPreviews.size()) + " previews, the first " +
                        std::to_string(kMaxPreviews) + " kept");
        mPreviews.resize(kMaxPreviews);
    }
    // Only a number above 0 ticks the box. The picture follows the server's reply, as the tap
    // itself merely sends a request.
    const bool hidden = d["wg"].isNumber() && d["wg"].asNumber() > 0;
    if (auto toggle = avatar::find<plat::Button>(page, "btn_only_career"))
        toggle->loadTextureNormal(hidden ? "btn_checkbox_big_sel" : "btn_checkbox_big", plat::TextureResType::PLIST);
}

}  // namespace app
