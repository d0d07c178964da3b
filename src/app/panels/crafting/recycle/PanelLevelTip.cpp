/*
 * Shows the level reached and rolls in the experience gained. The values come either from the
 * parameters the panel is opened with or from a later recycleUpLevel reply, and both paths end in
 * showExpEffect. The root and the level label are held weakly, so calls after the popup has gone
 * change nothing.
 */
#include "src/app/panels/crafting/recycle/PanelLevelTip.h"

#include <cmath>

#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/crafting/recycle/num_roll.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"

namespace app {

namespace {

using plat::Value;

constexpr const char* kPrefix = "lv";

// The level as the label shows it: a whole number, 1 when absent or not a number.
std::string levelText(const Value& v) {
    // The finite check comes before the clamp because a NaN would pass through the clamp and make
    // the cast undefined. A fraction is cut off, so 45.9 shows 45, and a negative level shows 0.
    if (!v.isNumber() || !std::isfinite(v.asNumber())) return "1";
    const double d = std::clamp(v.asNumber(), 0.0, 1e9);
    return std::to_string(static_cast<long long>(d));
}

}  // namespace

const std::vector<const char*>& PanelLevelTip::widgetNames() {
    static const std::vector<const char*> names = {"panelBg", "Image_2", "Image_3", "Image_4", "Image_4_0", "numBox",
                                                   "num1",    "num2",    "num3",    "num4",    "num5",      "num6",
                                                   "num7",    "num8",    "num9",    "num10"};
    return names;
}

plat::NodePtr PanelLevelTip::initView(const Value&) {
    auto root = UILuaLoader::load("uilayout/PanelLevelTip.uif");
    // The root is remembered only after the screen is bound, so a failed start leaves nothing for
    // showExpEffect to draw on.
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    mRoot = root;
    auto bg = plat::widgetCast<plat::Widget>(root->findByName("panelBg"));
    if (bg) bg->setTouchEnabled(true);
    UIRedPoint::addUIPoint(bg, [](plat::Widget*, UIRedPoint::TouchType) {
        if (AppBus) AppBus->dispatchEvent(EVENT_CLOSE_PANEL, {{"str", kOpen}});
    });
    auto label = plat::TextAtlas::create("0", kLevelFont, kGlyphWidth, kGlyphHeight, "0");
    label->setName("lbl_up_level");
    label->setPosition({kLevelX, kLevelY});
    if (bg) bg->addChild(label);
    // The background owns the label as its child. Without a background the label ends with this
    // function and the pointer is empty.
    mLevel = label;
    if (auto row = plat::widgetCast<plat::Widget>(root->findByName("numBox")))
        numroll::prepare(*row, {kPrefix, kRowFullX, kRowStep}, numroll::kMaxAmount, true);
    // A later level crossed while the popup stands: the reply carries the same two fields.
    ReplyRouter(root, {"PanelLevelTip"}).on("recycleUpLevel", [this](const Reply& r) {
        showExpEffect(r.data["exp"], r.data["upLevel"]);
    });
    return root;
}

bool PanelLevelTip::onPanelOpen(const Value& extend) {
    const Value& param = extend["mParam"];
    // Opening without a parameter map still succeeds; the label then keeps the 0 it was created
    // with.
    if (param.isMap()) showExpEffect(param["exp"], param["upLevel"]);
    return true;
}

void PanelLevelTip::showExpEffect(const Value& exp, const Value& upLevel) {
    // The level is set before the amount is checked, so an unusable amount still leaves the new
    // level on show.
    if (auto label = mLevel.lock()) label->setString(levelText(upLevel));
    auto root = mRoot.lock();
    auto row = root ? plat::widgetCast<plat::Widget>(root->findByName("numBox")) : nullptr;
    const auto amount = numroll::amountOf(exp);
    if (!row || !amount) return;
    // The cells keep the images they show; the roll replaces them one by one.
    numroll::prepare(*row, {kPrefix, kRowFullX, kRowStep}, *amount, false);
    numroll::start(*row, kPrefix, *amount, kRollDelay);
}

}  // namespace app
