// The daily recharge gift ("extend_dailyPay"): how much is still to recharge today, the
// gift's four awards and total value, and one button that claims the gift or leads to
// the recharge screen; the claimed stamp once it is taken.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "src/app/layers/PanelModule.h"

namespace app {

class PanelDailyRecharge : public PanelModule {
public:
    static constexpr const char* kOpen = "extend_dailyPay";
    static constexpr const char* kLayout = "PanelDailyRecharge";
    static constexpr const char* kScript = "gui.PanelDailyRecharge.onPanelData";
    static constexpr const char* kReplyType = "PanelDailyRecharge";
    static constexpr const char* kHalo = "btn_normal_light9";
    static constexpr const char* kDigits = "rechargeNum";
    static constexpr int kCells = 4, kCellEffect = 65073;
    enum class Action { None, Claim, Recharge };

    static std::vector<WidgetNeed> widgets();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;

    Action action() const { return mAction; }

private:
    void onAwards(const plat::Value& data);
    void onButton();

    Action mAction = Action::None;
    std::weak_ptr<plat::Node> mRoot;
    std::weak_ptr<plat::Button> mButton;
    std::weak_ptr<plat::TextAtlas> mAgain;
};

}  // namespace app
