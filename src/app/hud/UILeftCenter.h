// The left-centre HUD part: the task area (task and team tabs, escort box), the tracker
// cards loaded on first use and the three tracker layers of its own layout. It routes
// the tracker pushes of the script channel, owns the slide arrows, the move between the
// complete and simplified HUD, the bookkeeping of the cards and the countdown rules.
// Its view state is rebuilt by every init_ui.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/widget.h"

namespace app::UILeftCenter {

// The card kinds, each created on its first push and then only shown and hidden.
enum class Card { PersonBoss, CaiLiao, Soul, Defend, Shaozhu, Count };

struct View {
    plat::NodeRef root;
    plat::NodeRef taskArea;  // box_maintask
    plat::NodeRef curBg;     // the current card, or none
    plat::NodeRef cards[static_cast<int>(Card::Count)];
    // Personal boss: the name, and when the live push arrived with how long it had.
    std::string bossName;
    std::optional<std::pair<int64_t, long long>> bossTimer;
    // Team page: selected row index (from 1), last tapped member name.
    int selectedIndex = 0;
    std::optional<std::string> lastTappedName;
    // Equipment-source box set up.
    bool equipBoxReady = false;
    // Defence card: the statue entity.
    std::optional<int> statueId;
    // Activity layer: the reward texts shown last.
    plat::Value shownAwardTable;
    bool passOperateBound = false;
    // Roast-pig card: the count labels on the two summon buttons.
    plat::NodeRef leitingCount, haoyueCount;
};
View& view();

void init_ui(const plat::WidgetPtr& root);
// Every 10th frame: the defence statue's HP bar while the defence card is current.
void update();
plat::WidgetPtr root();

// EVENT_PUSH_PANEL_DATA: decodes `data` once and routes by `type`; other types are ignored.
void handlePanelData(const plat::Value& event);
// The card of a kind, created on first use from "uilayout/" + file; shown, current, and
// the task area hidden. Null when the layout does not load.
plat::WidgetPtr initCopyTip(Card kind, const std::string& file);
// Makes an existing card current again: shown, task area hidden.
void handleCopyTips(Card kind);
plat::WidgetPtr card(Card kind);
bool isCurrent(Card kind);
void handleChangeMap();
// EVENT_SWITCH_UI_MODE {mode}.
void handleSwitchUIMode(const plat::Value& event);
// A slide arrow for a layer, bound once per button; the callback gets true when the
// layer comes into view and false once it has slid away.
void addArrowCallback(const plat::WidgetPtr& layer, const plat::WidgetPtr& button, std::function<void(bool inView)> callback);
// Whether a layer is moving by its slide arrow.
bool isSliding(const plat::NodePtr& layer);

void showTaskArea(bool visible);
void hideGroupMenus();
// The task tab (true) or the tab of team members.
void selectTab(bool tasks);

}  // namespace app::UILeftCenter
