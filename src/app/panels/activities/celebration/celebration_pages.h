// The pages of the celebration, server-merge and festival halls. The three halls draw
// the same pages with small differences; each hall is one `Style` record of those
// differences, read by the page steps below, plus the page state in `View`.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/panels/activities/ActivityHall.h"
#include "src/app/panels/kit/draw_claim.h"
#include "src/app/panels/kit/record_list.h"
#include "src/app/panels/kit/wheel_spin.h"

namespace app::celebration {

inline constexpr const char kMysteryScript[] = "gui.PanelMysteryStore.handlePanelData";
inline constexpr const char kWheelScript[] = "gui.PanelZhuanPan.handlePanelData";
inline constexpr const char kWheelType[] = "PanelZhuanPan";

// What a server list draws at most; the rest are dropped with a log line.
inline constexpr size_t kMaxGoods = 50;
inline constexpr size_t kMaxRows = 100;
inline constexpr size_t kMaxPlaces = 3;
inline constexpr size_t kMaxOffers = 100;
inline constexpr size_t kWheelRecords = 30;
inline constexpr double kWheelOffset = -15;  // the festival wheel stops 3 degrees past a cell's centre

// The differences between the halls, as their tables give them.
struct Style {
    // The page layouts caption "剩余时间：" beside `labCount`: the count shows the time alone.
    hall::CountStyle count{false, std::nullopt, "", 8, hall::kEnded};
    bool askEveryChoice = false;          // ruishou, doubleexp and lottery ask at every choice
    const char* chongzhiHalo = "btn_normal_light9";
    bool loginHalo = true;
    bool zhekouNameFromDef = false;       // the good's name from its item definition
    plat::Size digitGlyph{22, 32};
    plat::Vec2 digitAt{111, 156};
    // Return pages (langya, longxin).
    bool returnGate = false;              // below the threshold the button is disabled
    bool langyaSlider = false, longxinSlider = false;
    bool alwaysScroll = false;            // else the list scrolls only when it holds more than fit
    bool returnHintOnReply = false;       // else on every choice, before asking
    const char* returnVerb = "使用";
    const char* hintWidget = "labDesp";
    const char* langyaHint = "温馨提示：活动期间内使用相应狼牙碎片后，可领取狼牙碎片";
    const char* longxinHint = "温馨提示：活动期间内使用相应龙心碎片后，可领取龙心碎片";
    // Siege days.
    bool sczbClaims = true;
    // Mystery shop.
    bool smsdZeroShowsZero = false;       // `time` 0 or less: the count stops at "00时00分00秒"
    bool smsdBuyDisabled = false;         // `con` ≥ 1 disables the buy button (else dims it)
    // Ranking page.
    size_t xiaofeiCells = 3;
    const char* xiaofeiCaption = "已消费钻石：";
    const char* xiaofeiThreshold = nullptr;  // the text "labName1_0_0_1" gets at every reply
};

const Style& celebrationStyle();
const Style& mergeStyle();
const Style& festivalStyle();

// Page state kept by a hall build.
struct View {
    // The lists' rows, held while their table views fill cells from them.
    std::vector<plat::Value> goods, langyaRows, longxinRows, siegeDays, offers, czRows, xfRows;
    double langyaUse = 0, longxinUse = 0, czNum = 0, xfNum = 0;
    // The mystery shop's refresh: the moment counted to, and the last one "time_fresh" was
    // sent for (each moment is asked for at most once).
    long long refreshAt = 0;
    std::optional<long long> askedFor;
    // The wheel page.
    bool tenDraws = false;
    double yuTimes = 0;
    std::shared_ptr<WheelSpin> spin = std::make_shared<WheelSpin>(kWheelOffset);
    DrawClaim claim{kWheelScript};  // the standalone wheel spins on the same replies
    RecordList records;
};

// The hall class the three halls derive from: the frame plus the pages' style and state.
class Hall : public ActivityHall {
public:
    Hall(HallConfig config, const Style& style) : ActivityHall(std::move(config)), mStyle(style) {}
    const Style& style() const { return mStyle; }
    // The frame's build, then the late item names of the shops' cells.
    plat::NodePtr initView(const plat::Value& extend) override;
    View view;

protected:
    void resetHall() override { view = View{}; }

private:
    const Style& mStyle;
};

// The widgets each page layout must hold.
std::vector<WidgetNeed> pageWidgets(const std::string& layout);

// Purchase and login pages.
void buildRuiShou(Hall& h, const plat::WidgetPtr& page);
void buildChongZhi(Hall& h, const plat::WidgetPtr& page);
void buildLogin(Hall& h, const plat::WidgetPtr& page);
void buildLottery(Hall& h, const plat::WidgetPtr& page);
void onlyCount(Hall& h, const char* key, const plat::Value& data);  // ruishou, doubleexp
void updateChongZhi(Hall& h, const plat::Value& data);
void updateLogin(Hall& h, const plat::Value& data);
void updateLottery(Hall& h, const plat::Value& data);
void updateZheKou(Hall& h, const plat::Value& data);
// The undiscounted price's text, or nothing for a kind that keeps the layout's text.
std::optional<std::string> originalPrice(const plat::Value& good);
// The digits a digit label may show: a whole, non-negative number, else "".
std::string digitsOf(const plat::Value& v);

// Spending, return, siege and mystery-shop pages.
void updateXiaoFei(Hall& h, const char* key, const plat::Value& data);
void chooseReturn(Hall& h, const char* key, const plat::WidgetPtr& page);
void updateReturn(Hall& h, const char* key, const plat::Value& data);
void updateSczb(Hall& h, const plat::Value& data);
void chooseSmsd(Hall& h, const plat::WidgetPtr& page);
void updateSmsd(Hall& h, const plat::Value& data);
void onDefinition(Hall& h, const plat::Value& event);  // late item names of the shops

// The festival's own pages.
void buildRuleTip(const plat::WidgetPtr& page, const char* title, const char* line);
void updateCumulative(Hall& h, bool recharge, const plat::Value& data);
void buildWheel(Hall& h, const plat::WidgetPtr& page);
void onWheelReply(Hall& h, const std::string& cmd, const plat::Value& data);

}  // namespace app::celebration
