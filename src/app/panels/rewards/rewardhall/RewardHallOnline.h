// The online page of the reward hall (tab 2): today's online clock, the reward boxes that
// open at online-time thresholds with their countdowns, and last and this week's totals
// of bound diamonds with the weekly claim. Thresholds, amounts and claims are the server's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "src/app/panels/rewards/rewardhall/RewardHallPage.h"
#include "src/app/ui/screen_registry.h"

namespace app::rewardhall {

class RewardHallOnline : public RewardHallPage {
public:
    static constexpr const char* kLayout = "PanelRewardHall_online";
    static constexpr const char* kScript = "gui.AwardHall_online.handlePanelData";
    static constexpr const char* kHalo = "btn_normal_light3";
    static constexpr const char* kBoxEffectName = "boxeff";
    static constexpr int kBoxEffect = 65095;
    static constexpr unsigned kBoxEffectRuns = 10000;
    static std::vector<WidgetNeed> widgets();
    // The lines shown while "奖励说明" is held.
    static plat::Value explanation();

    plat::WidgetPtr build(const plat::WidgetPtr& box) override;
    // Asks for the page's data on every choice.
    void chosen() override;
    // The "updateOnlineData" reply.
    void onReply(const plat::Value& data);

    enum class BoxState { Claimed, Claimable, NotReached };
    static BoxState boxState(const plat::Value& row, long long onlineSeconds);

private:
    void fillRow(plat::Widget& cell);
    void startClock(long long seconds);
    void updateWeekButton(const plat::Value& data);

    std::vector<plat::Value> mRows;
    long long mOnline = 0;  // today's online seconds as the last reply gave them
    long long mTicks = 0;   // seconds the clock has run since that reply
};

}  // namespace app::rewardhall
