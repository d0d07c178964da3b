#include "src/app/panels/activities/opening/opening_pages.h"

namespace app::opening {

std::vector<WidgetNeed> pageWidgets(const std::string& layout) {
    if (layout == kCastleLayout)
        return {{"img_sbk_bg", "ImageView"}, {"icon1", ""}, {"icon2", ""}, {"icon3", ""}, {"icon4", ""}, {"icon5", ""}};
    return {};
}

}  // namespace app::opening
