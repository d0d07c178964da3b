// The picture recycling dialog of the boss picture collection, on the screen's frame
// over both pages: the bag's picture pieces on the left, the ones chosen for recycling
// on the right, moved by a double tap or the tip card's button, all at once by
// "一键投入", and recycled by "一键回收".
#pragma once

#include <vector>

#include "src/app/ui/screen_registry.h"

namespace app {
class PanelBossPictrue;
}

namespace app::bosspic_huishou {

inline constexpr int kCells = 150, kZOrder = 20;
inline constexpr float kX = 465, kY = 295;
inline constexpr int kLeftPlace = 6, kRightPlace = 3;

std::vector<WidgetNeed> widgets();
// Builds the dialog on first use, shows it and starts both lists from the bag.
void open(PanelBossPictrue& screen);
// After a recycle: both lists start again from the bag, when the dialog exists.
void refresh(PanelBossPictrue& screen);
void initLists(PanelBossPictrue& screen);
// A move of the position a cell shows, from its list to the end of the other.
void moveFromBag(PanelBossPictrue& screen, int pos);
void moveFromShou(PanelBossPictrue& screen, int pos);
// "一键投入" and "一键回收".
void addAll(PanelBossPictrue& screen);
void recycle(PanelBossPictrue& screen);

}  // namespace app::bosspic_huishou
