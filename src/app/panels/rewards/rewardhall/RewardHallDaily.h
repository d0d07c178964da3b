// The daily sign-in page of the reward hall (tab 1): the month's sign-in count, the
// sign-in button and the rows of rewards for so many sign-ins this month. The server
// decides every state; the page draws what it sends and sends the presses.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "src/app/panels/rewards/rewardhall/RewardHallPage.h"
#include "src/app/ui/screen_registry.h"

namespace app::rewardhall {

class RewardHallDaily : public RewardHallPage {
public:
    static constexpr const char* kLayout = "PanelRewardHall_daily";
    static constexpr const char* kScript = "gui.PanelDailySignIn.onPanelData";
    static constexpr int kSignEffect = 65080;
    static constexpr float kGap = 15;  // around the month's number
    static std::vector<WidgetNeed> widgets();

    plat::WidgetPtr build(const plat::WidgetPtr& box) override;
    // Asks for the page's data on every choice.
    void chosen() override;
    // A "daily" reply, by its `childCmd`.
    void onReply(const plat::Value& data);

    // The caption and state label text of a row's claim state.
    struct RowState {
        bool claimable;
        const char* label;  // "" when claimable
        int color;
    };
    static RowState rowState(const plat::Value& state);

private:
    void onList(const plat::Value& data);
    void onRowState(const plat::Value& data);
    void onCount(const plat::Value& data);
    void onSignButton(const plat::Value& data);
    void fillRow(plat::Widget& cell);

    std::vector<plat::Value> mRows;
};

}  // namespace app::rewardhall
