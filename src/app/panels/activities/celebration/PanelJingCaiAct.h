// The festival hall ("extend_events"): the tabs of the value-feedback events, seven
// pages of the celebration hall (with the festival's differences) and its own cumulative
// recharge and spending pages and lucky wheel. It asks for its tabs at every opening and
// chooses "tabName4" once per tab list.
#pragma once

#include <string>
#include <vector>

#include "src/app/panels/activities/celebration/celebration_pages.h"

namespace app {

class PanelJingCaiAct : public celebration::Hall {
public:
    static constexpr const char* kOpen = "extend_events";
    static constexpr const char* kLayout = "PanelJingCaiAct";
    static constexpr const char* kScript = "gui.PanelJingCaiAct.onPanelData";
    static constexpr const char* kReplyType = "PanelJingCaiAct";

    PanelJingCaiAct();
    static HallConfig hallConfig(celebration::Hall* self);
    static std::vector<WidgetNeed> widgets() { return frameWidgets(); }

protected:
    void routePages(ReplyRouter& router) override;
};

}  // namespace app
