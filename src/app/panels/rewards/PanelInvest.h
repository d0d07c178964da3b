// The investment plans ("extend_invest"): three plans on a vertical tab strip, each page
// built on the first choice of its tab and kept. The first plan pays by level or
// reincarnation level and sells a limited number of shares, the other two pay by the day
// of the investment. Prices, conditions and claims are the server's.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"

namespace app {

class PanelInvest : public PanelModule {
public:
    static constexpr const char* kOpen = "extend_invest";
    static constexpr const char* kLayout = "PanelInvest";
    static constexpr const char* kScript = "gui.PanelInvest.handlePanelData";
    static constexpr const char* kReplyType = "PanelInvest";

    struct Plan {
        const char* key;     // "yr", "my", "xh": the reply's `cmd` and the requests' suffix
        const char* init;    // its init request
        const char* layout;  // its page
        int tab;             // also the suffix of its widgets
    };
    static const std::array<Plan, 3>& plans();

    static std::vector<WidgetNeed> widgets();
    // The page layouts' rows (registered as dialogs so the sweep covers them).
    static std::vector<WidgetNeed> pageWidgets(int tab);

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;

    // The caption of a plan's row.
    static std::string rowCaption(const Plan& plan, const plat::Value& row);

private:
    void chooseTab(int tab);
    plat::WidgetPtr buildPage(const Plan& plan);
    void onList(const Plan& plan, const plat::Value& data);
    void fillRow(const Plan& plan, plat::Widget& cell);

    std::weak_ptr<plat::Widget> mTabBox;
    std::array<std::weak_ptr<plat::Widget>, 3> mPages;
    std::array<std::vector<plat::Value>, 3> mRows;
    int mShown = 0;
};

}  // namespace app
