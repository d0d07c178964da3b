// The server-opening activity hall ("extend_openServer"): the activities of a new
// server's first days on the activity hall frame. The server sends the tabs; each tab's
// key picks one of eight page kinds (offers, boss hunt, two recharge pages, four races on
// one page, seven-day ranking, castle prize), whose replies share the reward hall's
// reply type and are told apart by `cmd`.
#pragma once

#include <string>
#include <vector>

#include "src/app/panels/activities/ActivityHall.h"

namespace app {

class PanelActivities : public ActivityHall {
public:
    static constexpr const char* kOpen = "extend_openServer";
    static constexpr const char* kLayout = "PanelActivities";
    static constexpr const char* kScript = "gui.PanelActivities.onPanelData";
    static constexpr const char* kReplyType = "PanelRewardHall";
    static constexpr const char* kRedPointScript = "gui.AwardHall_jingji.handlePanelData";

    PanelActivities();
    // The hall's record; the pages' steps call back into `self` (null: the record only
    // serves to list the layouts).
    static HallConfig hallConfig(PanelActivities* self);
    static std::vector<WidgetNeed> widgets() { return frameWidgets(); }
    static std::vector<WidgetNeed> pageWidgets(const std::string& layout);

protected:
    void openHall(const plat::Value& extend) override;
    void resetHall() override;

public:
    // The offer pack pressed first when the offer page is built; 0: none.
    int teHuiIndex = 1;
};

}  // namespace app
