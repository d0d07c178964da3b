/*
 * Shows the rank screen and keeps its count up to date from server replies. Selecting tab 1 builds
 * the page on first need, shows it and asks for the data; other tabs are ignored. Two kinds of
 * reply carry the count, and both end in the same drawing step, which does nothing while there is
 * no page.
 */
#include "src/app/panels/growth/PanelOfficial.h"

#include "platform/core/log.h"
#include "src/app/panels/crafting/craft_kit.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UITab.h"

namespace app {

namespace {

void send(const char* action) {
    pushScript(PanelOfficial::kPath, {{"actionid", action}, {"params", plat::ValueMap{}}});
}

}  // namespace

std::vector<WidgetNeed> PanelOfficial::widgets() {
    return {{"bg", "ImageView"}, {"imgTitle", "ImageView"}, {"panel_close", "Button"}, {"tablistv", "UITab"},
            {"tabContent", ""}};
}

std::vector<WidgetNeed> PanelOfficial::pageWidgets() {
    return {{"labCurSw", "Text"}, {"btnSuiPian1", "Button"}, {"Text_58_0", "Text"}, {"Text_58_02", "Text"}};
}

plat::NodePtr PanelOfficial::initView(const plat::Value&) {
    // A page left from an earlier build hangs under the old root, so it is forgotten before a new
    // root is loaded.
    mPage.reset();
    auto root = UILuaLoader::load("uilayout/PanelOfficial.uif");
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    mRoot = root;
    auto count = [this](const plat::Value& curSw) { showCount(curSw); };
    // The two replies hold the count at different depths: directly in the data after an exchange,
    // inside "dataSw" in an update.
    ReplyRouter(root, {kType})
        .on("exchangeSwSucceed", [count](const Reply& r) { count(r.data["curSw"]); })
        .on("updateGuanWei", [count](const Reply& r) { count(r.data["dataSw"]["curSw"]); });
    auto tabs = craft::find<UITab>(root, "tablistv");
    if (tabs) {
        tabs->addTabEventListener([this](plat::Button* tab) {
            if (tab) onTab(tab->getTag());
        });
        // The listener is added before this selection, so a call made by the selection itself
        // already reaches onTab.
        tabs->setSelectedTab(1);
        // The strip lies above the page; the tutorial points at the tabs by these names.
        if (auto host = tabs->getParent()) host->setLocalZOrder(kTabZ);
        if (auto t = tabs->getItemByIndex(1)) t->setName("btn_tab_post");
        if (auto t = tabs->getItemByIndex(2)) t->setName("btn_tab_chop");
    }
    if (auto button = craft::find<plat::Widget>(root, "btnSuiPian1")) {
        button->setTouchEnabled(true);
        UIRedPoint::addUIPoint(button, [](plat::Widget*, UIRedPoint::TouchType) { send("reqGyData1"); });
    }
    return root;
}

void PanelOfficial::onTab(int index) {
    if (index != 1) return;
    auto page = mPage.lock();
    if (!page) {
        auto content = craft::find<plat::Widget>(mRoot.lock(), "tabContent");
        page = content ? UILuaLoader::load("uilayout/PanelOfficial_guanwei.uif") : nullptr;
        // mPage is set only after the page has bound and joined the tree. A failed attempt
        // therefore leaves it empty, and the next selection of tab 1 starts over.
        if (page && bindScreen(page, kPageRow)) {
            page->setAnchorPoint({0, 0});
            page->setPosition({0, 0});
            content->addChild(page);
            mPage = page;
        } else {
            plat::log::info("official: the rank page could not be built; it is tried again next time");
            page = nullptr;
        }
    }
    if (page) page->setVisible(true);
    // Sent on every selection of tab 1, not just the first, so a page that was kept gets fresh
    // figures too.
    send("reqSwData");
}

void PanelOfficial::showCount(const plat::Value& curSw) {
    auto page = mPage.lock();
    if (!page) return;
    // A value that does not read as a count leaves the previous text standing; the colour is
    // applied either way.
    if (auto n = craft::count(curSw)) craft::setText(page, "labCurSw", std::to_string(*n));
    craft::setColor(page, "labCurSw", kCountColour);
}

}  // namespace app
