/*
 * Draws the guide from one kind of reply, "fresh", which is requested whenever a tab is selected.
 * A reply fills the featured item cells, the banner and the route list together. Table rows are
 * drawn from the stored routes by their index, and the same index, counted from 1, goes back to
 * the server when a route is tapped. Between a request and its reply a flag blocks taps, because
 * the rows on show still belong to the tab before.
 */
#include "src/app/panels/growth/PanelStrengthen.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/bus/events.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/avatar/avatar_common.h"
#include "src/app/panels/growth/growth_common.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UITab.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_widget.h"
#include "src/app/widget_patches.h"

namespace app {

namespace {

using plat::Value;

constexpr const char* kUnderlineName = "operate_line";

void setImage(const plat::NodePtr& root, const std::string& name, const std::string& frame) {
    if (auto img = avatar::find<plat::ImageView>(root, name)) img->loadTexture(frame, plat::TextureResType::PLIST);
}

// Splits 0xRRGGBB into bytes, each cast keeping the low eight bits: 0x19F319 becomes 25, 243, 25
// with full opacity.
plat::Color4B colour4(uint32_t rgb) {
    return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
}

}  // namespace

std::vector<WidgetNeed> PanelStrengthen::widgets() {
    std::vector<WidgetNeed> n;
    for (const char* name : {"img_bg", "title", "img_tab_column", "icon1", "icon2", "icon3", "icon4", "Text_14"})
        n.push_back({name, ""});
    n.push_back({"tabList", "UITab"});
    n.push_back({"recommandList", "UITableView"});
    // The row template lives in the list's model, outside the tree the binding walks.
    for (const char* name : {"render", "renderbg", "tujing", "operate", "star1", "star2", "star3", "star4", "star5"})
        n.push_back({name, "", true});
    return n;
}

// Tabs count from 1, the array from 0, so tab 3 reads entry 2. A number outside 1 to 4 falls back
// to the first banner, which keeps the index in bounds.
const char* PanelStrengthen::banner(int tab) {
    static const char* banners[] = {"img_strengthen_level", "img_strengthen_equip", "img_strengthen_power",
                                    "img_strengthen_material_new"};
    return tab >= 1 && tab <= kTabs ? banners[tab - 1] : banners[0];
}

plat::NodePtr PanelStrengthen::initView(const Value&) {
    auto root = UILuaLoader::load("uilayout/PanelStrengthen.uif");
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    mRoot = root;
    // Routes and the waiting flag belong to the previous root; cleared here, the new screen starts
    // with no rows and no pending reply.
    mRoutes.clear();
    mAwaiting = false;
    auto tabs = avatar::find<UITab>(root, "tabList");
    mTabs = tabs;
    if (tabs) {
        tabs->setTabRes("btn_new21", "btn_new21_sel").setScaleEnabled(false).setTabColor(0xc3ad88, 0xfddfae).setFontSize(22);
        tabs->addTabEventListener([this](plat::Button* b) {
            if (b) onTab(b->getTag());
        });
    }
    // The item cells stay hidden until a reply brings a list for them.
    for (int i = 1; i <= kIcons; ++i) avatar::setVisible(root, "icon" + std::to_string(i), false);
    ReplyRouter(root, {kReplyType}).on("fresh", [this](const Reply& r) { drawFresh(r.data); });
    return root;
}

bool PanelStrengthen::onPanelOpen(const Value& extend) {
    auto tabs = mTabs.lock();
    if (!tabs) return true;
    // A missing, fractional or out of range tab in the open data becomes tab 1.
    tabs->setSelectedTab(growth::wholeIn(extend["tab"], 1, kTabs).value_or(1));
    return true;
}

// The flag is raised before the request leaves, so from this point onOperate ignores taps on the
// old rows until drawFresh lowers it.
void PanelStrengthen::onTab(int tab) {
    mAwaiting = true;
    pushScript(kScript, {{"actionid", "fresh"}, {"tab", tab}});
}

void PanelStrengthen::drawFresh(const Value& d) {
    auto root = mRoot.lock();
    if (!root) return;
    mAwaiting = false;
    drawItems(d["item"]);
    auto tabs = mTabs.lock();
    setImage(root, "img_tab_column", banner(tabs ? tabs->getCurIndex() : 1));
    // Anything but a list counts as no routes, and the reload below then empties the table instead
    // of keeping old rows. The routes must be replaced before that reload, since drawRow reads
    // them.
    mRoutes = d["panelData"].isList() ? d["panelData"].asList() : plat::ValueList{};
    if (mRoutes.size() > kMaxRoutes) {
        plat::log::info("PanelStrengthen: " + std::to_string(mRoutes.size()) + " routes, the first " +
                        std::to_string(kMaxRoutes) + " shown");
        // Only the tail is cut, so the rows kept still have the positions the server gave them.
        mRoutes.resize(kMaxRoutes);
    }
    if (auto list = avatar::find<UITableView>(root, "recommandList"))
        list->reloadData(double(mRoutes.size()), [this](plat::Widget& row) { drawRow(row); });
}

// Data that is no list hides all four cells. A short list does not: with a single entry the first
// cell shows that item and the other three stay visible with type 0.
void PanelStrengthen::drawItems(const Value& items) {
    auto root = mRoot.lock();
    const bool shown = items.isList();
    for (int i = 1; i <= kIcons; ++i) {
        auto icon = avatar::find<plat::Widget>(root, "icon" + std::to_string(i));
        if (!icon) continue;
        icon->setVisible(shown);
        if (!shown) continue;
        UIItem::ItemCellParam p;
        p.parent = icon;
        const auto& list = items.asList();
        // An entry that is no number gives an empty cell.
        p.typeId = size_t(i) <= list.size() && list[size_t(i - 1)].isNumber() ? avatar::intOf(list[size_t(i - 1)]) : 0;
        UIItem::getItem(p);
    }
}

void PanelStrengthen::drawRow(plat::Widget& row) {
    const int index = UITableView::itemIndexOf(row);
    // Row numbers start at 1. The check also covers a row drawn for an index that a shorter list
    // no longer has.
    if (index < 1 || size_t(index) > mRoutes.size()) return;
    const Value& route = mRoutes[size_t(index - 1)];
    auto self = row.self();
    const std::string name = route["name"].isString() ? route["name"].asString() : "";
    avatar::setText(self, "tujing", "【" + name + "】");
    if (auto op = avatar::find<plat::Text>(self, "operate")) {
        // The label takes its text's size, so the line and the touch cover the text only.
        op->ignoreContentAdaptWithSize(true);
        if (route["operate"].isString()) op->setString(route["operate"].asString());
        op->setTouchEnabled(true);
        // One line per row widget, as long as the text of its first draw.
        if (!op->getChildByName(kUnderlineName)) {
            if (auto line = util::addUnderLine(op, colour4(kUnderline), 1, 1)) line->setName(kUnderlineName);
        }
        // The tag carries the route's index to the tap handler. It is rewritten on each draw, so a
        // row widget used again for another route reports the new one.
        op->setTag(index);
        addClickEventListener(op, [this](plat::Widget* w) {
            if (w) onOperate(w->getTag());
        });
    }
    // Clamped to the stars that exist: 3 lights the first three, 7 lights all five, and a negative
    // value lights none. Unlit stars are set to grey explicitly, as the row may have shown a
    // higher rating before.
    const int lit = std::clamp(avatar::intOf(route["star"]), 0, kStars);
    for (int i = 1; i <= kStars; ++i)
        setImage(self, "star" + std::to_string(i), i <= lit ? "img_star_stren_light" : "img_star_stren_gray");
}

void PanelStrengthen::onOperate(int index) {
    // Between a tab switch and its reply the list on show belongs to the old tab.
    if (mAwaiting || index < 1) return;
    auto tabs = mTabs.lock();
    // The index goes out as drawn, from 1, together with the strip's current tab, since the same
    // index means another route on another tab. The request is queued before the event that closes
    // the guide.
    pushScript(kScript, {{"actionid", "operate"}, {"tab", tabs ? tabs->getCurIndex() : 1}, {"index", index}});
    if (NetClient) NetClient->dispatchEvent(EVENT_CLOSE_PANEL, plat::ValueMap{{"str", kOpen}});
}

}  // namespace app
