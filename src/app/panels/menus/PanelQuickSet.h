// The shortcut setup screen: the player selects a skill slot of the wheel or an item slot
// of the item bar, then taps a skill or a bag item to put it there. Every change is
// written into the shortcut slots and saved to the server at once.
#pragma once

#include <optional>
#include <vector>

#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/ui/screen_registry.h"

namespace app {

class PanelQuickSet : public PanelModule {
public:
    static constexpr int kSkillPage = 1, kItemPage = 2;
    static constexpr int kBagCells = 150;

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override;

    void setShortCutSkill(int skillId);
    void setShortCutProp(int typeId);
    void clearAllSet();
    // "skill": the skill page; anything else: the item page.
    void changeDaoJu(const std::string& page);
    void updateRightSkill();
    void initYaoList();
    // The bag positions offered for the item slots, in order.
    static std::vector<int> getNeedItems();

    std::optional<int> curSelected() const { return mCurSelected; }
    int curType() const { return mCurType; }

    // Completes the screen's panel row.
    static void registerScreens(ScreenRegistry& screens);

private:
    void initSkillList();
    void initBtnClick();
    void initBagItems();
    void skillSelect();
    void addHint();
    void pushToSelectContent(const plat::WidgetPtr& slot, int number);
    plat::WidgetPtr widget(const char* name) const;

    plat::NodeRef mRoot;
    BoundWidgets mWidgets;
    std::optional<int> mCurSelected;
    plat::NodeRef mImgSelected;
    int mCurType = kSkillPage;
};

}  // namespace app
