/*
 * Puts the same fixed prize into each numbered cell of the castle page at build; it takes no hall,
 * so it needs neither a request nor stored state.
 */
#include "src/app/panels/activities/ActivityHall.h"
#include "src/app/panels/activities/opening/opening_pages.h"

namespace app::opening {

namespace {
constexpr int kPrizeItem = 40000005;
constexpr int kPrizeEffect = 65080;
constexpr int kPrizeCells = 5;
}  // namespace

void buildCastle(const plat::WidgetPtr& page) {
    for (int i = 1; i <= kPrizeCells; ++i)
        hall::awardCell(std::dynamic_pointer_cast<plat::Widget>(page->findByName("icon" + std::to_string(i))), kPrizeItem,
                        1, kPrizeEffect);
}

}  // namespace app::opening
