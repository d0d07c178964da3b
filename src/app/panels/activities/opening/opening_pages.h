// The page kinds of the server-opening activity hall: each page's build, its step on
// every choice and its reply handlers, over the hall's view state.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/ui/screen_registry.h"

namespace app {
class PanelActivities;
}

namespace app::opening {

inline constexpr const char kTeHuiLayout[] = "PanelActivities_tehui";
inline constexpr const char kBossLayout[] = "PanelActivities_boss";
inline constexpr const char kLxczLayout[] = "PanelActivities_lxrecharge";
inline constexpr const char kLeiChongLayout[] = "PanelActivities_leichong";
inline constexpr const char kRaceLayout[] = "PanelActivities_jingji";
inline constexpr const char kSevenLayout[] = "PanelActivities_sevenday";
inline constexpr const char kCastleLayout[] = "PanelActivities_wangcheng";

inline constexpr const char kTeHuiScript[] = "gui.AwardHall_tehui.handlePanelData";
inline constexpr const char kBossScript[] = "gui.AwardHall_boss.handlePanelData";
inline constexpr const char kLxczScript[] = "gui.AwardHall_lxrecharge.handlePanelData";
inline constexpr const char kLeiChongScript[] = "gui.AwardHall_leichong.handlePanelData";
inline constexpr const char kRaceScript[] = "gui.AwardHall_jingji.handlePanelData";
inline constexpr const char kSevenScript[] = "gui.AwardHall_sevenday.handlePanelData";

// The four races: tab key, race number, data request, reply, claim request, and the
// milestone picture's frame prefix ("" for the level race's one picture).
struct Race {
    const char* key;
    int number;
    const char* request;
    const char* reply;
    const char* claim;
    const char* frame;
};
const std::array<Race, 4>& races();
const Race* raceOfKey(const std::string& key);
const Race* raceOfReply(const std::string& cmd);

// The widgets each page layout must hold.
std::vector<WidgetNeed> pageWidgets(const std::string& layout);

template <class T>
std::shared_ptr<T> below(const plat::Node& parent, const std::string& name) {
    return std::dynamic_pointer_cast<T>(parent.findByName(name));
}
// A button bound to `fn` that acts only when its touch ends inside the list's view.
void bindInList(const plat::WidgetPtr& button, const std::weak_ptr<plat::Widget>& list, std::function<void()> fn);

// Offers.
void buildTeHui(PanelActivities& h, const plat::WidgetPtr& page);
void pressPack(PanelActivities& h, int n);
void updateTeHuiShow(PanelActivities& h, const plat::Value& data);

// Boss hunt.
void buildBoss(PanelActivities& h, const plat::WidgetPtr& page);
void updateBoss(PanelActivities& h, const plat::Value& data);
void showBossGroup(PanelActivities& h, int step);

// Consecutive and cumulative recharge.
void buildLxRecharge(PanelActivities& h, const plat::WidgetPtr& page);
void manageLxczData(PanelActivities& h, const plat::Value& data);
void lxczTier(PanelActivities& h, int tier);
void updateRechargeData(PanelActivities& h, const plat::Value& data);
// Rows in drawing order: claimed (`flag` 3) after all others, server order kept.
std::vector<plat::Value> claimedLast(std::vector<plat::Value> rows);

// Races.
void buildJingJi(PanelActivities& h, const plat::WidgetPtr& page);
void chooseJingJi(PanelActivities& h, const plat::WidgetPtr& page, const Race& race);
void initJinJiList(PanelActivities& h, const Race& race, const plat::Value& data);
void updateRankInfo(PanelActivities& h, const plat::Value& data);
// A milestone's target text, or nothing when the row leaves it unchanged.
std::optional<std::string> milestoneTarget(const Race& race, const plat::Value& row);

// Seven days.
void buildSevenDay(PanelActivities& h, const plat::WidgetPtr& page);
void updataSevenDay(PanelActivities& h, const plat::Value& data);

// Castle prize: five fixed cells, filled once at build.
void buildCastle(const plat::WidgetPtr& page);

}  // namespace app::opening
