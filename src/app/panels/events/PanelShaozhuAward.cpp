/*
 * Builds the reward screen from its layout and fills it once, from the map in the open request's
 * mParam. Choice n owns a button, a box, a cost label and an amount label, all found by the number
 * at the end of their names. fill writes an amount first and then calls placeRow, which has to
 * measure the finished text to lay out the row. The multiples serve the display alone; a press
 * sends n.
 */
#include "src/app/panels/events/PanelShaozhuAward.h"

#include "platform/ui/text.h"
#include "src/app/panels/events/event_kit.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"

namespace app {

namespace {

using plat::Value;
using events::find;

std::string numbered(const char* stem, int n) { return stem + std::to_string(n); }

}  // namespace

std::vector<WidgetNeed> PanelShaozhuAward::widgets() {
    std::vector<WidgetNeed> w = {{"img_title", "ImageView"}, {"lbl_pass_section", "Text"}, {"lbl_exp_total", "Text"}};
    for (int n = 1; n <= kChoices; ++n) {
        w.push_back({numbered("btn_get", n), "Button"});
        w.push_back({numbered("box_award", n), ""});
        w.push_back({numbered("lbl_cost", n), "Text"});
        w.push_back({numbered("lbl_exp", n), "Text"});
    }
    return w;
}

plat::NodePtr PanelShaozhuAward::initView(const Value& extend) {
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    // Without the run's figures the placeholders stay and no choice sends anything.
    if (const Value& param = extend["mParam"]; param.isMap()) fill(root, param);
    return root;
}

void PanelShaozhuAward::fill(const plat::NodePtr& root, const Value& param) {
    if (param.has("pass_title_str")) events::setText(root, "lbl_pass_section", events::shown(param["pass_title_str"]));
    if (param.has("exp_str")) events::setText(root, "lbl_exp_total", events::shown(param["exp_str"]));
    const auto exp = events::number(param["exp"]);
    for (int n = 1; n <= kChoices; ++n) {
        // The handler captures only n by value, so it depends on neither the screen nor the run's
        // figures.
        UIRedPoint::addUIPoint(find<plat::Widget>(root, numbered("btn_get", n)), [n](plat::Widget*, UIRedPoint::TouchType) {
            pushScript(kScript, {{"actionid", "getAward"}, {"params", plat::ValueMap{{"id", n}}}});
        });
        // With exp at 1500, row 6 takes kMultiples[5] = 8 and its amount is 12000, while its
        // button still sends id 6. Without a number in exp the amounts of the layout stay.
        if (exp) events::setText(root, numbered("lbl_exp", n), Value(*exp * kMultiples[n - 1]).toString() + "经验");
        placeRow(root, n);
    }
}

// The amount 10 px after the cost, the row as wide as both and centred under its button.
void PanelShaozhuAward::placeRow(const plat::NodePtr& root, int n) {
    auto box = find<plat::Widget>(root, numbered("box_award", n));
    auto cost = find<plat::Text>(root, numbered("lbl_cost", n));
    auto amount = find<plat::Text>(root, numbered("lbl_exp", n));
    auto button = find<plat::Widget>(root, numbered("btn_get", n));
    // A row that lacks one of its four widgets keeps the placing of the layout.
    if (!box || !cost || !amount || !button) return;
    const float costWidth = cost->getContentSize().width, amountWidth = amount->getContentSize().width;
    // Both labels are anchored at their left middle, so x is a left edge: a cost 60 wide puts the
    // amount at 70.
    cost->setAnchorPoint({0, 0.5f});
    cost->setPosition({0, kRowHeight / 2});
    amount->setAnchorPoint({0, 0.5f});
    amount->setPosition({costWidth + kAmountGap, kRowHeight / 2});
    const float width = costWidth + amountWidth;
    box->setContentSize({width, kRowHeight});
    box->setAnchorPoint({0.5f, 0.5f});
    // Only x follows the button; the y position of the box is left alone.
    box->setPositionX(button->getPositionX());
}

}  // namespace app
