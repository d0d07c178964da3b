/*
 * Runs the skill screen's frame and shows one of its two pages at a time. initView loads the frame
 * and ties the tab control to selectTab; onPanelOpen then chooses the starting skill and tab.
 * Pages are built when first shown, added to the frame and found again through weak references.
 */
#include "src/app/panels/skill/PanelSkill.h"

#include "src/app/net/net_client.h"
#include "src/app/panels/skill/preview_page.h"
#include "src/app/panels/skill/skill_page.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UITab.h"

namespace app {

namespace {

constexpr int kTabZ = 10;
const char* const kPageKeys[] = {"skill", "show"};

}  // namespace

plat::NodePtr PanelSkill::initView(const plat::Value&) {
    mView = View{};
    auto frame = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    if (!frame) return nullptr;
    auto bound = bindScreen(frame, "main_skill");
    if (!bound) return nullptr;
    mView.frame = frame;
    auto tabs = std::dynamic_pointer_cast<UITab>((*bound)["box_tab"]);
    if (tabs) {
        if (auto host = tabs->getParent()) host->setLocalZOrder(kTabZ);
        // The handler is held by the tab control, so it keeps only a weak reference to it and
        // avoids an ownership cycle.
        tabs->addTabEventListener([this, weak = tabs->ref()](plat::Button*) {
            if (auto t = std::dynamic_pointer_cast<UITab>(weak.lock())) selectTab(t->getCurIndex());
        });
        mView.tabs = tabs;
    }
    return frame;
}

bool PanelSkill::onPanelOpen(const plat::Value& extend) {
    const plat::Value& skill = extend["skillId"];
    // Only an id present in the player's skill list is taken. It must be set before a tab is
    // selected, because the skill page reads it once, when built.
    if (skill.isNumber() && skill.asInt() > 0 && NetClient && NetClient->m_netSkill.count(skill.asInt()))
        mView.defaultSkill = skill.asInt();
    const int index = extend["index"].isNumber() ? extend["index"].asInt() : 1;
    if (auto tabs = std::dynamic_pointer_cast<UITab>(mView.tabs.lock())) tabs->setSelectedTab(index);
    else selectTab(index);
    return true;
}

void PanelSkill::selectTab(int index) {
    auto frame = mView.frame.lock();
    if (!frame || index < 1 || index > 2) return;
    for (auto& [key, ref] : mView.pages)
        if (auto page = ref.lock()) page->setVisible(false);
    const std::string key = kPageKeys[index - 1];
    auto page = mView.pages[key].lock();
    if (!page) {
        page = index == 1 ? skill_page::initPageSkill(mView.defaultSkill) : skill_preview::initPageShow();
        if (!page) return;
        page->setAnchorPoint({0, 0});
        page->setPosition({0, 0});
        frame->addChild(page);
        mView.pages[key] = page;
    }
    // Runs at each show, not only after building, so the preview list is requested again whenever
    // the tab is selected.
    if (index == 2) skill_preview::openPageShow();
    page->setVisible(true);
}

}  // namespace app
