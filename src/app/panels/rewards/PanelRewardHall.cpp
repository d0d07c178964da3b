/*
 * Switches between page objects that are members of the panel and share the RewardHallPage
 * interface. initView resets them and wires replies and tabs; chooseTab hides the shown page,
 * builds the chosen one on first use, shows it and calls its chosen(). Replies are handed to their
 * page without asking whether its tab was ever opened.
 */
#include "src/app/panels/rewards/PanelRewardHall.h"

#include "platform/ui/button.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/rewards/rewards_kit.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UITab.h"

namespace app {

using plat::Value;

std::vector<WidgetNeed> PanelRewardHall::widgets() { return {{"box_tab", "UITab"}, {"tabBox", ""}}; }

plat::NodePtr PanelRewardHall::initView(const Value&) {
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    auto w = root ? bindScreen(root, kOpen) : std::nullopt;
    if (!w) return nullptr;
    mTabBox = rewards::bound<plat::Widget>(*w, "tabBox");
    mBuilt = {};
    mShown = 0;
    // The page objects outlive a single view, so each is told to forget along with the reset of
    // mBuilt and mShown.
    for (int tab = Daily; tab <= GiftCode; ++tab) page(tab)->forget();
    ReplyRouter(root, {rewardhall::kReplyType})
        .on("daily", [this](const Reply& r) { mDaily.onReply(r.data); })
        .on("fifteen", [this](const Reply& r) { mFifteen.onReply(r.data); })
        .on("updateOnlineData", [this](const Reply& r) { mOnline.onReply(r.data); });
    auto tabs = rewards::bound<UITab>(*w, "box_tab");
    // Tab items count from 1, the names from 0. The gift code tab has no entry and keeps its
    // layout name.
    for (size_t i = 0; i < kTabNames.size(); ++i)
        if (auto item = tabs->getItemByIndex(int(i + 1))) item->setName(kTabNames[i]);
    tabs->addTabEventListener([this](plat::Button* b) {
        if (b) chooseTab(b->getTag());
    });
    tabs->setSelectedTab(Daily);
    tabs->setScaleEnabled(false);
    tabs->setTabRes("btn_new21", "btn_new21_sel");
    tabs->setTabColor(0xc3ad88, 0xfddfae);
    return root;
}

rewardhall::RewardHallPage* PanelRewardHall::page(int tab) {
    switch (tab) {
        case Daily: return &mDaily;
        case Online: return &mOnline;
        case Fifteen: return &mFifteen;
        case GiftCode: return &mCdk;
        default: return nullptr;
    }
}

void PanelRewardHall::chooseTab(int tab) {
    rewardhall::RewardHallPage* chosen = page(tab);
    if (!chosen) return;
    // For mShown 0 page() returns null, so the first choice hides nothing.
    if (rewardhall::RewardHallPage* shown = page(mShown))
        if (auto root = shown->root()) root->setVisible(false);
    mShown = tab;
    auto root = chosen->root();
    if (!mBuilt[size_t(tab - 1)]) {
        // Set before the build, so a failed build is not repeated until initView clears the flag.
        mBuilt[size_t(tab - 1)] = true;
        root = chosen->build(mTabBox.lock());
    }
    if (!root) return;  // its layout could not be built: the page area stays empty
    root->setVisible(true);
    chosen->chosen();
}

}  // namespace app
