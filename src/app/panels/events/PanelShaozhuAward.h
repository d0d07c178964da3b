// The wave-event reward screen ("panel_shaozhuAward"): how the experience gathered is
// taken, once for free or two to eight times for diamonds. The server opens it with the
// run's figures; the client sends only the choice, and charging is the server's.
#pragma once

#include <memory>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"

namespace app {

class PanelShaozhuAward : public PanelModule {
public:
    static constexpr const char* kOpen = "panel_shaozhuAward";
    static constexpr const char* kLayout = "PanelShaozhuAward";
    static constexpr const char* kScript = "npc.task.n018.btnGetAward";
    static constexpr int kChoices = 6;
    static constexpr int kMultiples[kChoices] = {1, 2, 3, 4, 5, 8};
    static constexpr float kAmountGap = 10, kRowHeight = 10;

    static std::vector<WidgetNeed> widgets();

    plat::NodePtr initView(const plat::Value& extend) override;

private:
    void fill(const plat::NodePtr& root, const plat::Value& param);
    void placeRow(const plat::NodePtr& root, int choice);
};

}  // namespace app
