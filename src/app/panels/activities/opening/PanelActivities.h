// The server-opening activity hall ("extend_openServer"): the activities of a new
// server's first days on the activity hall frame. The server sends the tabs; each tab's
// key picks one of eight page kinds (offers, boss hunt, two recharge pages, four races on
// one page, seven-day ranking, castle prize), whose replies share the reward hall's
// reply type and are told apart by `cmd`.
#pragma once

#include <array>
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

    // The view state the pages share, reset at every build.
    struct View {
        int teHuiIndex = 1;     // the pack pressed at the offer page's build; 0: none
        int teHuiSelected = 0;  // the pack last pressed
        int bossGroup = 1;
        plat::Value bossData;   // the last boss reply's groups
        std::array<std::vector<plat::Value>, 3> lxczData;  // the rows of each tier
        int curDangTab = 0;     // the tier shown, 0 before any
        std::vector<plat::Value> lxczShown, leiChongRows;  // rows in drawing order
        int jinJiIndex = 1;
        std::string curTabName;
        // The last race reply drawn: its race (the claims go to it), rows and clock.
        std::string raceKey;
        std::vector<plat::Value> rankRows, mingRows;
        double rankTime = 0;
        double rankDrawnAtMs = 0;
        std::vector<plat::Value> sevenRows;
    };
    View view;

protected:
    void openHall(const plat::Value& extend) override;
    void resetHall() override;
    void routePages(ReplyRouter& router) override;
};

}  // namespace app
