// One page of the reward hall: built into the hall's page box on the first choice of its
// tab and kept, then only shown and hidden. What the pages share is here too.
#pragma once

#include <memory>
#include <string>

#include "platform/core/value.h"
#include "platform/ui/widget.h"

namespace app::rewardhall {

// The reply type of the hall (the server-opening hall shares it, with other `cmd`s).
inline constexpr const char* kReplyType = "PanelRewardHall";
// Award cells a row or day shows at most.
inline constexpr int kAwardCells = 5;

class RewardHallPage {
public:
    virtual ~RewardHallPage() = default;
    // Loads the page into `box`; null when its layout cannot be built (no page then).
    virtual plat::WidgetPtr build(const plat::WidgetPtr& box) = 0;
    // Each choice of the tab, the first included, once the page shows.
    virtual void chosen() {}
    // The built page, while it exists.
    plat::WidgetPtr root() const { return mRoot.lock(); }
    // A new build of the hall starts without the pages of the one before.
    void forget() { mRoot.reset(); }

protected:
    // Loads `layout`, binds its row and puts it into `box` with its left-bottom corner
    // `dy` above the box's origin; null when the layout or a needed widget is missing.
    plat::WidgetPtr load(const plat::WidgetPtr& box, const std::string& layout, float dy = 0);

    std::weak_ptr<plat::Widget> mRoot;
};

template <class T>
std::shared_ptr<T> below(const plat::Node& parent, const std::string& name) {
    return std::dynamic_pointer_cast<T>(parent.findByName(name));
}

// "model_item_box_" + k.
std::string awardCellName(int k);
// The first five awards of `awards` into the cells `model_item_box_1` to `_5` below
// `parent`: a cell with an award shows it, one without is hidden. `passTouches` lets a
// drag over a cell reach the list under it.
void fillAwardCells(const plat::Node& parent, const plat::Value& awards, bool passTouches);
// True for a `noReplace` that is present and true.
bool isTrue(const plat::Value& v);

}  // namespace app::rewardhall
