/*
 * Holds what the hall's pages share: load() turns a layout into a bound page inside the box, and
 * fillAwardCells() maps an award list onto fixed cells.
 */
#include "src/app/panels/rewards/rewardhall/RewardHallPage.h"

#include "platform/core/log.h"
#include "src/app/panels/rewards/rewards_kit.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/screen_registry.h"

namespace app::rewardhall {

using plat::Value;

// Nothing is added to the box until loading and binding have both succeeded. mRoot is weak, so the
// box's tree decides how long the page lives.
plat::WidgetPtr RewardHallPage::load(const plat::WidgetPtr& box, const std::string& layout, float dy) {
    auto page = box ? UILuaLoader::load("uilayout/" + layout + ".uif") : nullptr;
    if (!page || !bindScreen(page, layout)) return nullptr;
    const plat::Size size = page->getContentSize();
    const plat::Vec2 anchor = page->getAnchorPoint();
    // The position is that of the anchor: a page of 800 by 600 anchored at its middle goes to
    // (400, 300 + dy).
    page->setPosition({anchor.x * size.width, anchor.y * size.height + dy});
    box->addChild(page);
    mRoot = page;
    return page;
}

std::string awardCellName(int k) { return "model_item_box_" + std::to_string(k); }

// Three awards fill cells 1 to 3 and hide 4 and 5. A value that is no list counts as empty and
// hides them all.
void fillAwardCells(const plat::Node& parent, const Value& awards, bool passTouches) {
    const size_t count = awards.isList() ? awards.size() : 0;
    if (count > size_t(kAwardCells))
        plat::log::debug("reward hall: " + std::to_string(count) + " awards, the first " + std::to_string(kAwardCells) +
                         " shown");
    for (int k = 1; k <= kAwardCells; ++k) {
        auto cell = below<plat::Widget>(parent, awardCellName(k));
        if (!cell) continue;
        // An entry that is no map hides its own cell without shifting the later ones.
        const bool has = size_t(k) <= count && awards[size_t(k - 1)].isMap();
        cell->setVisible(has);
        if (!has) continue;
        UIItem::getItem(rewards::cellParamOf(awards[size_t(k - 1)], cell));
        if (passTouches) {
            cell->setSwallowTouches(false);
            cell->setPropagateTouchEvents(true);
        }
    }
}

bool isTrue(const Value& v) { return v.isBool() && v.asBool(); }

}  // namespace app::rewardhall
