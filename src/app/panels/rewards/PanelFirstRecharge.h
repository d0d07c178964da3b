// The first-recharge gift ("extend_firstPay"): up to six award cells with a showcase
// animation, and one button that claims the gift, leads to the recharge screen before
// the first recharge, or stays grey once claimed. The state is the server's.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/button.h"
#include "src/app/layers/PanelModule.h"

namespace app {

class PanelFirstRecharge : public PanelModule {
public:
    static constexpr const char* kOpen = "extend_firstPay";
    static constexpr const char* kLayout = "PanelFirstRecharge";
    static constexpr const char* kScript = "gui.PanelFirstRecharge.onPanelData";
    static constexpr const char* kReplyType = "PanelFirstRecharge";
    static constexpr int kCells = 6, kLoopingCells = 4;
    static constexpr int kCellEffect = 65080;
    static constexpr const char* kCellEffectName = "cellEffect";

    static std::vector<WidgetNeed> widgets();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;

    int state() const { return mState; }

private:
    void onInit(const plat::Value& table);
    void drawAwards(const plat::Value& awards);
    void showcase(int effect);
    void onButton();

    int mState = -1;
    std::weak_ptr<plat::Node> mRoot;
    std::weak_ptr<plat::Button> mButton;
};

}  // namespace app
