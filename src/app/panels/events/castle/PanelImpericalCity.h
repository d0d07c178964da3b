// The castle siege screen ("extend_kingWar"): the siege time, the guild that holds the
// castle, the castle lord's look and name (the vice seats are filled out of sight), the
// rules held under a finger, the trip to the battlefield and the daily castle reward.
// The castle script takes its verb in `cmd`.
#pragma once

#include <array>
#include <memory>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/events/castle/player_look.h"

namespace app {

class PanelImpericalCity : public PanelModule {
public:
    static constexpr const char* kOpen = "extend_kingWar";
    static constexpr const char* kLayout = "PanelImpericalCity";
    static constexpr const char* kScript = "npc.huangcheng.onPanelData";
    static constexpr const char* kRewardScript = "gui.PanelLotteryExchange1.handlePanelData";
    static constexpr int kSeats = 5;

    static std::vector<WidgetNeed> widgets();
    static plat::Value ruleLines();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    void draw(const plat::Value& data);
    const events::LookSeat& seat(int i) const { return mSeats.at(static_cast<size_t>(i - 1)); }

private:
    void drawSeat(int i, const events::PlayerLook& look);

    std::weak_ptr<plat::Widget> mRoot;
    std::array<events::LookSeat, kSeats> mSeats;
};

}  // namespace app
