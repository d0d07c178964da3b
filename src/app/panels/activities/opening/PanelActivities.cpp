#include "src/app/panels/activities/opening/PanelActivities.h"

#include "src/app/panels/activities/opening/opening_pages.h"
#include "src/app/panels/rewards/rewards_kit.h"

namespace app {

using plat::Value;

HallConfig PanelActivities::hallConfig(PanelActivities* self) {
    HallConfig c;
    c.open = kOpen;
    c.layout = kLayout;
    c.script = kScript;
    c.replyTypes = {kReplyType};
    c.tabListCmd = "updateActTabs";
    c.askTabList = HallConfig::Ask::AtBuild;
    c.redPointScript = kRedPointScript;
    c.record = HallConfig::Record::ByIndex;
    c.clearRecordOnReload = true;
    c.redDots = HallConfig::RedDots::ByIndexIsShow;
    c.defaultTab = HallConfig::DefaultTab::FirstRowWhileNone;
    c.reshow = HallConfig::Reshow::Nothing;
    c.outline = "outline(0e0600,1)";
    c.fillColor = plat::Color3B(0xFD, 0xDF, 0xAE);
    c.buttonsPassTouches = true;
    (void)self;
    c.pages = {
        {"wangcheng", "", opening::kCastleLayout, "needload/PanelRewardHall/img_act_sbkbg.jpg", "img_sbk_bg",
         opening::buildCastle, nullptr},
    };
    return c;
}

std::vector<WidgetNeed> PanelActivities::pageWidgets(const std::string& layout) { return opening::pageWidgets(layout); }

PanelActivities::PanelActivities() : ActivityHall(hallConfig(this)) {}

void PanelActivities::resetHall() { teHuiIndex = 1; }

void PanelActivities::openHall(const Value& extend) {
    const Value& param = extend["mParam"];
    // An opening with `mParam` but no `index` presses no pack at the offer page's build.
    if (param.isMap()) teHuiIndex = rewards::number(param["index"]) ? rewards::intOf(param["index"]) : 0;
}

}  // namespace app
