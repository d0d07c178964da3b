/*
 * Wires one loaded layout to two page objects that share its root. A tab choice comes back through
 * the strip's listener to pushTabsButton, which hides one page and starts the other, while
 * selectTab only drives the strip. Script replies reach onReply, which hands them to the page
 * concerned or to the red point. initView has to succeed first, because it creates both pages and
 * sets the weak root the other methods look widgets up from.
 */
#include "src/app/panels/companions/PanelWuHun.h"

#include "platform/ui/button.h"
#include "src/app/panels/companions/companion_kit.h"
#include "src/app/panels/crafting/craft_kit.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UITab.h"
#include "src/app/widget_patches.h"

namespace app {

namespace {

constexpr const char* kDiceReplies[] = {"updateTimesShow", "updateShowInfo", "hideLingBox",
                                        "startYaoAction",  "startGaiYunAction", "setBtnEnable"};

}  // namespace

void showTabRedPoint(const plat::NodePtr& root, int tab, bool shown) {
    auto tabs = craft::find<UITab>(root, "box_tab");
    auto button = tabs ? tabs->getItemByIndex(tab) : nullptr;
    if (!button) return;
    setRedPointVisible(button, shown);
    if (auto dot = button->getChildByName("redPoint"))
        dot->setPosition({PanelWuHun::kRedPointX, PanelWuHun::kRedPointY});
}

std::vector<WidgetNeed> PanelWuHun::widgets() { return {{"box_tab", "UITab"}, {"panel_title", "ImageView"}}; }

plat::NodePtr PanelWuHun::initView(const plat::Value&) {
    // Pages of an earlier view are dropped before the load, so after a failed load both are empty
    // and pushTabsButton returns at once.
    mStage.reset();
    mDice.reset();
    mStageBuilt = false;
    auto root = UILuaLoader::load("uilayout/PanelWuHun.uif");
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    mRoot = root;
    mStage.emplace(warSoulRing(), root);
    mDice.emplace(root, [this] { selectTab(2); });
    if (auto tabs = craft::find<UITab>(root, "box_tab")) {
        // The pages come later onto the same root; the column (in its layout host) stays
        // above them, so the dice box beside it neither hides its tabs nor takes their taps.
        plat::Node* column = tabs.get();
        while (column->getParent() && column->getParent() != root.get()) column = column->getParent();
        // Z order counts only among siblings, so it is set on the ancestor directly under the
        // root, not on the strip itself.
        column->setLocalZOrder(1);
        tabs->addTabEventListener([this](plat::Button* tab) {
            if (tab) pushTabsButton(tab->getTag());
        });
    }
    ReplyRouter(root, {"PanelWuHun"}).onAny([this](const Reply& r) { onReply(r.cmd, r.data); });
    return root;
}

bool PanelWuHun::onPanelOpen(const plat::Value&) {
    selectTab(1);
    pushScript(kPath, {{"actionid", "checkRedPoint"}});
    return true;
}

void PanelWuHun::selectTab(int tab) {
    if (auto tabs = craft::find<UITab>(mRoot.lock(), "box_tab")) tabs->setSelectedTab(tab);
}

void PanelWuHun::pushTabsButton(int tab) {
    if (!mStage || !mDice) return;
    if (tab == 1) {
        mStage->hide();
        mDice->initYaoYaoLe();
    } else if (tab == 2) {
        mDice->hide();
        // The stage page is built on the first visit to tab 2. A failed build leaves the flag
        // false, so the next visit tries again.
        if (!mStageBuilt) {
            auto page = mStage->build();
            mStageBuilt = page != nullptr;
            // The page's way to the points: the dice game.
            if (auto get = craft::find<plat::Widget>(page, "lblgetvalue")) {
                get->setTouchEnabled(true);
                UIRedPoint::addUIPoint(get, [this](plat::Widget*, UIRedPoint::TouchType) { selectTab(1); });
            }
        }
        if (mStageBuilt) mStage->show();
    }
}

void PanelWuHun::onReply(const std::string& cmd, const plat::Value& data) {
    if (cmd == "freshwuhun") {
        // A reply that arrives before the page is built is dropped. Nothing is lost, since show()
        // asks for the data again.
        if (mStage && mStageBuilt) mStage->refresh(data);
    } else if (cmd == "checkRedPoint") {
        showTabRedPoint(mRoot.lock(), 2, companion::flag(data["red"]) );
    } else if (mDice) {
        // Names outside the list are ignored.
        for (const char* c : kDiceReplies)
            if (cmd == c) mDice->onReply(cmd, data);
    }
}

}  // namespace app
