/*
 * Hosts the shared inner-power page behind a function check. Building the frame selects its tab, a
 * selection that passes the check builds the page or shows the one already there, and "update"
 * replies go straight to the page object. The page is created at most once per frame, as its own
 * pointer tells whether it exists.
 */
#include "src/app/panels/growth/PanelShengXiao.h"

#include "src/app/net/net_client.h"
#include "src/app/panels/avatar/avatar_common.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UITab.h"

namespace app {

namespace {

const plat::Vec2 kLevelAt{330, 118};

}  // namespace

std::vector<WidgetNeed> PanelShengXiao::widgets() {
    return {{"panel_bg", ""}, {"img_renwu_title", ""}, {"panel_close", ""}, {"sanjiao_1", ""}, {"sanjiao_2", ""},
            {"box_tab", "UITab"}};
}

plat::NodePtr PanelShengXiao::initView(const plat::Value&) {
    mRoot.reset();
    mTabs.reset();
    mLastTab = 0;
    // A fresh page object drops the pointer to a page of the previous root, so the first selection
    // builds a new one.
    mInner = avatar::InnerPowerPage();
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    mRoot = root;
    auto tabs = avatar::find<UITab>(root, "box_tab");
    mTabs = tabs;
    if (tabs) {
        if (auto host = tabs->getParentPtr()) host->setLocalZOrder(10);
        tabs->addTabEventListener([this](plat::Button* b) {
            if (b) selectTab(b->getTag());
        });
        tabs->setSelectedTab(1);
    }
    return root;
}

void PanelShengXiao::selectTab(int tab) {
    // Without a client the check is skipped and the tab opens.
    if (NetClient) {
        auto gate = NetClient->checkFuncOpenedByID(plat::Value(kGate));
        if (!gate.opened) {
            // Puts the highlight back on the last tab that opened. At 0 none has opened yet, so
            // there is nothing to go back to.
            if (auto tabs = mTabs.lock(); tabs && mLastTab > 0) tabs->setTabSelected(mLastTab);
            avatar::notice(avatar::closedFunctionText(gate.funcname, gate.level));
            return;
        }
    }
    mLastTab = tab;
    if (auto page = mInner.page()) page->setVisible(false);
    if (!mInner.page()) buildPage();
    if (auto page = mInner.page()) page->setVisible(true);
}

void PanelShengXiao::buildPage() {
    auto root = mRoot.lock();
    if (!root) return;
    auto page = UILuaLoader::load("uilayout/PanelAvatar_innerPower.uif");
    if (!page || !bindScreen(page, "PanelAvatar.innerPower")) return;
    const plat::Size size = page->getContentSize();
    const plat::Vec2 anchor = page->getAnchorPoint();
    // Offsets the page by its anchor so that its lower left corner meets the parent's origin: 400
    // by 300 with anchor 0.5, 0.5 goes to 200, 150.
    page->setPosition({anchor.x * size.width, anchor.y * size.height});
    root->addChild(page);
    mInner.build(page, {page, kLevelAt, {0, 0.5f}});
    ReplyRouter(page, {avatar::kInnerPowerReply}).on("update", [this](const Reply& r) { mInner.update(r.data); });
}

}  // namespace app
