// The reward hall ("extend_awardHall"): four pages beside a vertical tab strip, daily
// sign-in, online rewards, fifteen-day login and gift codes. A page is built on the first
// choice of its tab and then only shown and hidden; the server's "PanelRewardHall"
// replies go to the page they name (the server-opening hall shares the reply type with
// `cmd`s of its own, which this screen ignores).
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/rewards/rewardhall/RewardHallCdk.h"
#include "src/app/panels/rewards/rewardhall/RewardHallDaily.h"
#include "src/app/panels/rewards/rewardhall/RewardHallFifteen.h"
#include "src/app/panels/rewards/rewardhall/RewardHallOnline.h"

namespace app {

class PanelRewardHall : public PanelModule {
public:
    static constexpr const char* kOpen = "extend_awardHall";
    static constexpr const char* kLayout = "PanelRewardHall";
    // The names the red dots 1031 to 1033 find the first three tabs by.
    static constexpr std::array<const char*, 3> kTabNames = {"btn_tab_sign", "btn_tab_online", "btn_tab_fifteen"};
    enum Tab { Daily = 1, Online, Fifteen, GiftCode };

    static std::vector<WidgetNeed> widgets();

    plat::NodePtr initView(const plat::Value& extend) override;

    int shownTab() const { return mShown; }

private:
    void chooseTab(int tab);
    rewardhall::RewardHallPage* page(int tab);

    std::weak_ptr<plat::Widget> mTabBox;
    rewardhall::RewardHallDaily mDaily;
    rewardhall::RewardHallOnline mOnline;
    rewardhall::RewardHallFifteen mFifteen;
    rewardhall::RewardHallCdk mCdk;
    std::array<bool, 4> mBuilt{};
    int mShown = 0;
};

}  // namespace app
