// The rankings screen: the level and fight-power charts (and the star chart that other
// screens open by a numeric tab), the own place and the world-level line, taps on rows
// to the own character screen or the player card, and the held world-level hint.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/button.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/net/social_records.h"

namespace app {

class PanelChart : public PanelModule {
public:
    static constexpr int kLevelChart = 100, kPowerChart = 109, kStarChart = 112;
    static const std::vector<const char*>& widgets();

    // The chart type a tab button names: the three digits after "Button_"; none otherwise.
    static std::optional<int> chartTypeOf(const std::string& buttonName);
    // Column 4 of a row of `type`.
    static std::string figure(int type, const ChartItem& row);
    // The three hint lines shown while the hint button is held.
    static plat::Value hintLines();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override;

    void pushButton(const plat::ButtonPtr& button);
    void handleChartList();
    std::optional<int> chartType() const { return mType; }
    int selectedRow() const { return mSelected; }
    plat::WidgetPtr root() const { return mRoot.lock(); }

private:
    void set_rank();
    void setSelfRank();
    void fillRow(plat::Widget& cell);
    void tapRow(int index);
    const ChartPage* cached(int type) const;

    std::weak_ptr<plat::Widget> mRoot;
    std::optional<int> mType;
    int mSelected = 0;
    std::vector<ChartItem> mRows;
};

}  // namespace app
