/*
 * Two helpers over a TipsInstance: one changes its view in place and skips a null view, the other
 * copies it with the view left null.
 */
#include "src/app/tips/announcement_parts.h"

#include "platform/core/director.h"

namespace app::announcement {

void coverScreen(TipsInstance& instance) {
    if (!instance.xmlTips) return;
    instance.xmlTips->setContentSize(plat::Director::instance().getWinSize());
    instance.xmlTips->setTouchEnabled(true);
    instance.xmlTips->setSwallowTouches(true);
}

TipsInstance closer(const TipsInstance& instance) { return TipsInstance{instance.str, nullptr, instance.request}; }

}  // namespace app::announcement
