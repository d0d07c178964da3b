// The gift-code page of the reward hall (tab 4): the code box and its confirm button,
// working as the gift-code screen does.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/edit_box.h"
#include "src/app/panels/rewards/rewardhall/RewardHallPage.h"
#include "src/app/ui/screen_registry.h"

namespace app::rewardhall {

class RewardHallCdk : public RewardHallPage {
public:
    static constexpr const char* kLayout = "PanelRewardHall_cdk";
    static std::vector<WidgetNeed> widgets();

    plat::WidgetPtr build(const plat::WidgetPtr& box) override;
    // A later choice starts with an empty box (the prompt shows as its placeholder).
    void chosen() override;

private:
    std::weak_ptr<plat::EditBox> mBox;
    bool mFirstChoice = true;
};

}  // namespace app::rewardhall
