/*
 * Builds the gift-code page and passes a press of its button to confirmCode. Later choices of the
 * page empty the box, steered by a flag that build sets and the first chosen() uses up.
 */
#include "src/app/panels/rewards/rewardhall/RewardHallCdk.h"

#include "src/app/panels/rewards/rewardhall/gift_code_entry.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_widget.h"

namespace app::rewardhall {

std::vector<WidgetNeed> RewardHallCdk::widgets() {
    return {{"cdkBg", "ImageView"}, {"label_input_bg", ""}, {"Text_1", "Text"}, {"btnCdk", "Button"}};
}

plat::WidgetPtr RewardHallCdk::build(const plat::WidgetPtr& box) {
    mFirstChoice = true;
    auto page = load(box, kLayout);
    if (!page) return nullptr;
    util::asyncload(page, "cdkBg", "needload/PanelRewardHall/img_cdk_bg.jpg");
    auto code = addCodeBox(below<plat::Widget>(*page, "label_input_bg"));
    mBox = code;
    // Weak references keep the handler from prolonging the life of box and page; confirmCode
    // receives null for one that is gone.
    std::weak_ptr<plat::EditBox> codeRef = code;
    std::weak_ptr<plat::Widget> pageRef = page;
    UIRedPoint::addUIPoint(below<plat::Widget>(*page, "btnCdk"), [codeRef, pageRef](plat::Widget*, UIRedPoint::TouchType) {
        confirmCode(codeRef.lock(), pageRef.lock());
    });
    return page;
}

void RewardHallCdk::chosen() {
    if (mFirstChoice) {
        mFirstChoice = false;
        return;
    }
    if (auto code = mBox.lock()) code->setText("");
}

}  // namespace app::rewardhall
