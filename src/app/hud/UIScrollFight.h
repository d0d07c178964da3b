// The rolling combat-power counter: ten digit columns in a 300 by 30 clip; a gain rolls
// each changed column upwards through the digits between, rightmost column first, like a
// mechanical counter. The module holds the state of its one widget.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui/widget.h"

namespace app::UIScrollFight {

inline constexpr int kColumns = 10;
inline constexpr float kColumnWidth = 15;
inline constexpr float kRowHeight = 35;
inline constexpr float kStepSeconds = 0.1f;

// Called with the new total at the end of every run.
using DoneCallback = std::function<void(int64_t total)>;

// Builds the widget (replacing the module's state) and returns it.
plat::WidgetPtr initWidget(DoneCallback callback);
// Starts a run from `all` to `all + add`; a run in progress is abandoned first.
void AddNewFight(const plat::WidgetPtr& widget, int64_t add, int64_t all);
// The decimal digits of |n|, most significant first; 0 gives {0}.
std::vector<int> IntToStringTab(int64_t n);
// The digits a column shows on its way from a to b, always upwards through 9 to 0.
std::vector<int> ScrollAToB(int a, int b);
// Abandons the run: every sprite back on its row, the run state reset.
void clearData();
bool isRunning();

}  // namespace app::UIScrollFight
