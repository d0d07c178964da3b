// The celebration hall ("extend_activities") and the server-merge hall ("extend_heFu"):
// one frame, eleven page kinds picked by the tab keys "tabName1" to "tabName11", the
// merge hall being the same screen under its own script and reply type with the
// differences of its `Style` and record (red dots by key, no default at a re-show).
#pragma once

#include <string>
#include <vector>

#include "src/app/panels/activities/celebration/celebration_pages.h"

namespace app {

class PanelCelebrationAct : public celebration::Hall {
public:
    static constexpr const char* kOpen = "extend_activities";
    static constexpr const char* kLayout = "PanelCelebrationAct";
    static constexpr const char* kScript = "gui.PanelCelebrationAct.onPanelData";
    static constexpr const char* kReplyType = "PanelCelebrationAct";

    PanelCelebrationAct();
    // The record of either hall; the pages' steps call back into `self` (null: the
    // record only lists the layouts).
    static HallConfig hallConfig(celebration::Hall* self, bool merge);
    static std::vector<WidgetNeed> widgets();

protected:
    explicit PanelCelebrationAct(bool merge);
    void routePages(ReplyRouter& router) override;
    void tabListDrawn(const plat::Value& data) override;
};

class PanelHeQuAct : public PanelCelebrationAct {
public:
    static constexpr const char* kOpen = "extend_heFu";
    static constexpr const char* kScript = "gui.PanelHeQuAct.onPanelData";
    static constexpr const char* kReplyType = "PanelHeQuAct";

    PanelHeQuAct() : PanelCelebrationAct(true) {}
};

}  // namespace app
