/*
 * Runs the plan pages from one table, plans(), whose keys name the replies and requests and whose
 * tab numbers pick the widgets. Choosing a tab shows its page, building it if needed, and sends
 * the plan's init request. An "updateList" reply then goes to onList, which sets the page's labels
 * and invest button, stores the rows in mRows and has the list call fillRow for its cells. Pages
 * are owned by the tab box and held here weakly, while mRows must stay filled for as long as the
 * list draws from it.
 */
#include "src/app/panels/rewards/PanelInvest.h"

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/rewards/rewards_kit.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UITab.h"
#include "src/app/ui/UITableView.h"

namespace app {

using plat::Value;

namespace {

std::string suffixed(const char* name, int tab) { return name + std::to_string(tab); }

template <class T>
std::shared_ptr<T> below(const plat::Node& parent, const std::string& name) {
    return std::dynamic_pointer_cast<T>(parent.findByName(name));
}

// The button reads `title` and takes touches unless `done`.
void setDone(plat::Button& b, bool done, const char* doneTitle, const char* openTitle) {
    b.setTitleText(done ? doneTitle : openTitle);
    b.setTouchEnabled(!done);
}

}  // namespace

// A plan's tab must equal its place in this array plus one: chooseTab looks the plan up by tab -
// 1, and mPages and mRows are indexed the same way. The array is static, so references and
// pointers to a plan stay valid in the callbacks that keep them.
const std::array<PanelInvest::Plan, 3>& PanelInvest::plans() {
    static const std::array<Plan, 3> all = {{{"yr", "initYr", "PanelInvest_yr", 1},
                                             {"my", "initMy", "PanelInvest_my", 2},
                                             {"xh", "initXh", "PanelInvest_xh", 3}}};
    return all;
}

std::vector<WidgetNeed> PanelInvest::widgets() { return {{"box_tab", "UITab"}, {"tabBox", ""}, {"panel_close", "Button"}}; }

std::vector<WidgetNeed> PanelInvest::pageWidgets(int tab) {
    // The entries flagged true belong to the list's cell template, not to the page tree itself.
    // The suffix follows the tab: tab 2 asks for "btn_invest2" and "list_award2".
    std::vector<WidgetNeed> out = {{"img_bg", "ImageView"},
                                   {suffixed("btn_invest", tab), "Button"},
                                   {suffixed("list_award", tab), "UITableView"},
                                   {"render", "", true},
                                   {suffixed("lbl_item_name", tab), "", true},
                                   {suffixed("img_item_bg", tab), "", true},
                                   {suffixed("btn_getAward", tab), "", true}};
    if (tab == 1) out.push_back({"lbl_remain", "Text"});
    else out.push_back({tab == 2 ? "lbl_my_dateno" : "lbl_xh_dateno", "Text"});
    return out;
}

std::string PanelInvest::rowCaption(const Plan& plan, const Value& row) {
    // Plans 2 and 3 name a day: needdays 3 gives "投资第3天". Plan 1 names a level: needlevel 80 gives
    // "等级达到80级", or "转生达到80级" when isZs is above 0.
    if (plan.tab != 1) return "投资第" + rewards::numberText(rewards::intOf(row["needdays"])) + "天";
    const std::string level = rewards::numberText(rewards::intOf(row["needlevel"]));
    return (rewards::intOf(row["isZs"]) > 0 ? "转生达到" : "等级达到") + level + "级";
}

plat::NodePtr PanelInvest::initView(const Value&) {
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    auto w = root ? bindScreen(root, kOpen) : std::nullopt;
    if (!w) return nullptr;
    mTabBox = rewards::bound<plat::Widget>(*w, "tabBox");
    mPages = {};
    mRows = {};
    mShown = 0;
    auto router = ReplyRouter(root, {kReplyType});
    for (const Plan& plan : plans())
        router.on(plan.key, [this, &plan](const Reply& r) {
            // Replies under a plan's key with another childCmd are ignored.
            if (r.data["childCmd"] == Value("updateList")) onList(plan, r.data);
        });
    auto tabs = rewards::bound<UITab>(*w, "box_tab");
    // Attached before setSelectedTab, so that a selection event raised by that call already
    // reaches chooseTab.
    tabs->addTabEventListener([this](plat::Button* b) {
        if (b) chooseTab(b->getTag());
    });
    tabs->setSelectedTab(1);
    tabs->setScaleEnabled(false);
    tabs->setTabRes("btn_new21", "btn_new21_sel");
    tabs->setTabColor(0xc3ad88, 0xfddfae);
    return root;
}

bool PanelInvest::onPanelOpen(const Value&) {
    pushScript(kScript, {{"actionid", "fresh"}});
    return true;
}

void PanelInvest::chooseTab(int tab) {
    if (tab < 1 || tab > int(plans().size())) return;
    // mShown is 0 until the first choice, when there is no page to hide. Choosing the shown tab
    // again hides its page here and shows it again below.
    if (mShown >= 1)
        if (auto shown = mPages[size_t(mShown - 1)].lock()) shown->setVisible(false);
    const Plan& plan = plans()[size_t(tab - 1)];
    auto page = mPages[size_t(tab - 1)].lock();
    // A page that failed to build leaves its mPages entry empty, so the next choice of the tab
    // tries again.
    if (!page) page = buildPage(plan);
    if (page) page->setVisible(true);
    mShown = tab;
    // Sent on every choice, not just the first, so a page that was kept gets its rows anew.
    pushScript(kScript, {{"actionid", plan.init}});
}

plat::WidgetPtr PanelInvest::buildPage(const Plan& plan) {
    auto box = mTabBox.lock();
    auto page = box ? UILuaLoader::load(std::string("uilayout/") + plan.layout + ".uif") : nullptr;
    if (!page || !bindScreen(page, plan.layout)) return nullptr;
    // A node's position places its anchor point. For a 600 by 400 page anchored at (0.5, 0.5) the
    // position becomes (300, 200), which puts its corner at (0, 0).
    const plat::Size size = page->getContentSize();
    const plat::Vec2 anchor = page->getAnchorPoint();
    page->setPosition({anchor.x * size.width, anchor.y * size.height});  // left-bottom on the box's origin
    // The box takes ownership here. mPages holds only a weak pointer, so without this the page
    // would die with the local pointers.
    box->addChild(page);
    mPages[size_t(plan.tab - 1)] = page;
    const std::string invest = std::string("invest") + plan.key;
    UIRedPoint::addUIPoint(below<plat::Button>(*page, suffixed("btn_invest", plan.tab)),
                           [invest](plat::Widget*, UIRedPoint::TouchType) { pushScript(kScript, {{"actionid", invest}}); });
    return page;
}

void PanelInvest::onList(const Plan& plan, const Value& data) {
    auto page = mPages[size_t(plan.tab - 1)].lock();
    if (!page) return;  // a plan whose page was never built
    auto invest = below<plat::Button>(*page, suffixed("btn_invest", plan.tab));
    if (plan.tab == 1) {
        // The count may come as text, shown unchanged, or as a number, which is formatted.
        if (auto remain = below<plat::Text>(*page, "lbl_remain"))
            remain->setString(data["remainnum"].isString() ? data["remainnum"].asString()
                                                           : rewards::numberText(rewards::intOf(data["remainnum"])));
        if (invest) setDone(*invest, rewards::intOf(data["investState"]) == 1, "已投资", "立即投资");
    } else {
        // Day 0 means not invested: the date label is hidden and the button stays open. Day 3
        // shows "当前投资第3天" and closes the button.
        const int day = rewards::intOf(data["buydates"]);
        if (auto date = below<plat::Text>(*page, plan.tab == 2 ? "lbl_my_dateno" : "lbl_xh_dateno")) {
            date->setVisible(day > 0);
            if (day > 0) date->setString("当前投资第" + std::to_string(day) + "天");
        }
        if (invest) setDone(*invest, day > 0, "已投资", "立即投资");
    }
    auto rows = rewards::rows(data["table"], "PanelInvest rows");
    auto list = below<UITableView>(*page, suffixed("list_award", plan.tab));
    // Without a readable row list the earlier rows stay, though the labels and button above are
    // already updated.
    if (!rows || !list) return;
    // Stored before the list is touched, because fillRow reads mRows as the cells are drawn.
    mRows[size_t(plan.tab - 1)] = std::move(*rows);
    // With noReplace set, only the cells in view are refreshed, through the callback of an earlier
    // reloadData, and the list is not loaded anew.
    if (data["noReplace"].isBool() && data["noReplace"].asBool()) {
        list->updateCellInView();
        return;
    }
    const Plan* p = &plan;
    list->reloadData(double(mRows[size_t(plan.tab - 1)].size()), [this, p](plat::Widget& cell) { fillRow(*p, cell); });
}

void PanelInvest::fillRow(const Plan& plan, plat::Widget& cell) {
    const auto& rows = mRows[size_t(plan.tab - 1)];
    const int i = UITableView::itemIndexOf(cell);
    // Item indexes count from 1, so row i is rows[i - 1]. An index outside the stored rows leaves
    // the cell untouched.
    if (i < 1 || size_t(i) > rows.size()) return;
    const Value& row = rows[size_t(i - 1)];
    if (auto caption = below<plat::Text>(cell, suffixed("lbl_item_name", plan.tab))) caption->setString(rowCaption(plan, row));
    if (auto claim = below<plat::Button>(cell, suffixed("btn_getAward", plan.tab))) {
        setDone(*claim, rewards::intOf(row["getState"]) == 1, "已领取", "领取奖励");
        const std::string action = std::string("getaward") + plan.key;
        // The action and row number are copied into the callback. The server gets the 1-based row
        // number as "tag", so row 2 of plan "my" sends "getawardmy" with tag 2.
        UIRedPoint::addUIPoint(claim, [action, i](plat::Widget*, UIRedPoint::TouchType) {
            pushScript(kScript, {{"actionid", action}, {"tag", i}});
        });
    }
    if (auto award = below<plat::Widget>(cell, suffixed("img_item_bg", plan.tab))) {
        UIItem::getItem(rewards::cellParamOf(row, award));
        award->setVisible(true);
        award->setSwallowTouches(false);  // a drag over the cell scrolls the list
        award->setPropagateTouchEvents(true);
    }
}

}  // namespace app
