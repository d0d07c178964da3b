// The fifteen-day login page of the reward hall (tab 3): a strip of day cells on a bar
// that scrolls sideways, and the award box of the selected day with its claim button.
// The page asks once per build and then follows the server's "fifteen" replies.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/text.h"
#include "src/app/panels/rewards/rewardhall/RewardHallPage.h"
#include "src/app/ui/screen_registry.h"

namespace app::rewardhall {

class RewardHallFifteen : public RewardHallPage {
public:
    static constexpr const char* kLayout = "PanelRewardHall_fifteen";
    static constexpr const char* kScript = "gui.PanelFifteenSignIn.onPanelData";
    static constexpr const char* kHalo = "btn_normal_light11";
    static constexpr const char* kNumberFont = "fonts/fifteenNum.fnt";
    static constexpr const char* kNumberLabel = "fifteenNum";
    static constexpr int kDays = 15;
    static constexpr float kCellStep = 120;
    static std::vector<WidgetNeed> widgets();

    plat::WidgetPtr build(const plat::WidgetPtr& box) override;
    // A "fifteen" reply, by its `childCmd`.
    void onReply(const plat::Value& data);

    // The picture key of an award kind 1 to 15; nothing for any other value.
    static std::optional<std::string> kindKey(const plat::Value& aType);
    // The strip's scroll position, in percent, that shows `day` (held within 1 to 15).
    static float scrollPercent(int day);
    // "第" + the day in Chinese numerals + "天".
    static std::string dayCaption(int day);

    int selectedDay() const { return mSelected; }

private:
    void onList(const plat::Value& data);
    void onDayState(const plat::Value& data);
    plat::WidgetPtr cellOf(int day);
    void fillCell(int day);
    void sizeBar(int days);
    void select(int day);
    void highlight(int day, bool on);

    std::vector<plat::Value> mDays;
    std::vector<std::weak_ptr<plat::Widget>> mCells;  // [0] is day 1: the layout's model cell
    std::weak_ptr<plat::TextBMFont> mNumber;
    int mSelected = 1;
    int mHighlighted = 0;
};

}  // namespace app::rewardhall
