// The daily activity schedule ("extend_activity"): the day's activities with their time
// windows, level limits and states, a go button on those in progress, and a detail pane
// with the explanation and rewards of the row chosen. The chosen row is kept by place.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"

namespace app {

class PanelActivityGuide : public PanelModule {
public:
    static constexpr const char* kOpen = "extend_activity";
    static constexpr const char* kLayout = "PanelActivityGuide";
    static constexpr const char* kScript = "gui.PanelActivityGuide.onPanelData";
    static constexpr const char* kReplyType = "PanelActivityGuide";
    static constexpr const char* kDoubleExp = "双倍经验";
    static constexpr int kAwardCells = 6;

    // "%02d:%02d" of hours × 100 + minutes.
    static std::string formatTime(int t);
    // "start-end".
    static std::string formatWindow(int start, int end);
    // The state picture of a row that shows none of the go button; "" for none.
    static std::string stateFrame(int openState, const std::string& name);
    // The go request, also the tip popup's.
    static void sendGo(const std::string& name);

    static std::vector<WidgetNeed> widgets();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;

    std::optional<int> selectedPlace() const { return mSelected; }

private:
    void fillRow(plat::Widget& cell);
    void choose(plat::Widget& cell, int place);
    void drawDetail(const plat::Value& row);

    std::optional<int> mSelected;
    std::weak_ptr<plat::Widget> mCurItem;
    std::optional<plat::Value> mAllInfo;
    std::vector<plat::Value> mRows;
    std::weak_ptr<plat::Node> mRoot;
};

}  // namespace app
