// The war-soul screen ("extend_dice"): tab 1 the dice game that earns war-soul points,
// tab 2 the war-soul track on its seven-circle stage page. Each open selects tab 1 and
// asks whether tab 2 carries a red point.
#pragma once

#include <memory>
#include <optional>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/companions/StageRingPage.h"
#include "src/app/panels/companions/WuHunDicePage.h"

namespace app {

class PanelWuHun : public PanelModule {
public:
    static constexpr const char* kOpen = "extend_dice";
    static constexpr const char* kPath = "gui.PanelWuHun.handlePanelData";
    static constexpr float kRedPointX = 36, kRedPointY = 85;
    static constexpr int kTabZ = 10;  // the tab strip lies over the pages' backgrounds
    static std::vector<WidgetNeed> widgets();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override { return true; }

    // The tab listener: 1 the dice page, 2 the stage page.
    void pushTabsButton(int tab);
    void selectTab(int tab);
    StageRingPage* stagePage() { return mStage ? &*mStage : nullptr; }
    WuHunDicePage* dicePage() { return mDice ? &*mDice : nullptr; }

private:
    void onReply(const std::string& cmd, const plat::Value& data);

    std::weak_ptr<plat::Widget> mRoot;
    std::optional<StageRingPage> mStage;
    std::optional<WuHunDicePage> mDice;
    bool mStageBuilt = false;
};

// Shows or hides the red point of tab `tab` of the box, placed where the screens want it.
void showTabRedPoint(const plat::NodePtr& root, int tab, bool shown);

}  // namespace app
