/*
 * Draws the daily gift from the server's reply and lets one button either claim it or open the
 * recharge screen. `initView` builds the parts the layout lacks and keeps the button hidden; each
 * opening asks for the data, and `onAwards` fills the screen and sets `mAction`. That field is
 * what a tap obeys, so the button's picture and its action must be changed together.
 */
#include "src/app/panels/rewards/PanelDailyRecharge.h"

#include "platform/native/anim_manager.h"
#include "platform/ui/sprite.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/rewards/PanelCharge.h"
#include "src/app/panels/rewards/rewards_kit.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_widget.h"

namespace app {

using plat::Value;

namespace {

std::string iconName(int i) { return "icon" + std::to_string(i); }

void setPictures(plat::Button& b, const char* frame) { b.loadTextures(frame, frame, "", plat::TextureResType::PLIST); }

}  // namespace

std::vector<WidgetNeed> PanelDailyRecharge::widgets() {
    std::vector<WidgetNeed> out = {{"panelBg", "ImageView"}, {"btnState", "Button"}, {"labAllVcion", "Text"},
                                   {"imgYlq", "ImageView"},  {"panel_close", "Button"}};
    for (int i = 1; i <= kCells; ++i) out.push_back({iconName(i), ""});
    return out;
}

plat::NodePtr PanelDailyRecharge::initView(const Value&) {
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    auto w = root ? bindScreen(root, kOpen) : std::nullopt;
    if (!w) return nullptr;
    mRoot = root;
    mAction = Action::None;
    util::asyncload(root, "panelBg", "needload/panel_daily_recharge.png");
    ReplyRouter(root, {kReplyType}).on("updateRechargeAwards", [this](const Reply& r) { onAwards(r.data); });

    // The digit label is made in code, from an atlas of the ten digits in cells of 20 by 60, and
    // it shows 0 until the first reply.
    auto digits = plat::TextAtlas::create("0123456789", "fonts/rechargeNum.png", 20, 60, "0");
    digits->setName(kDigits);
    digits->setString("0");
    digits->setAnchorPoint({0.5f, 0.5f});
    digits->setPosition(388, 100);
    root->addChild(digits);
    mAgain = digits;

    auto button = rewards::bound<plat::Button>(*w, "btnState");
    mButton = button;
    // Hidden until a reply says what it should do; `onAwards` decides when it is shown.
    button->setVisible(false);
    UIRedPoint::addUIPoint(button, [this](plat::Widget*, UIRedPoint::TouchType) { onButton(); });

    for (int i = 1; i <= kCells; ++i) {
        auto cell = rewards::bound<plat::Widget>(*w, iconName(i).c_str());
        if (!cell) continue;
        // The effect sprites are added once with the view and not in `onAwards`, which runs for
        // each reply and would stack them. Order 10 puts them above cell children of a lower
        // order.
        auto sprite = std::make_shared<plat::Sprite>();
        sprite->setPosition(32, 32);
        sprite->setBlendAdditive(true);
        cell->addChild(sprite, 10);
        plat::AnimManager::instance().getPlistAnimateAsync(sprite, 4, kCellEffect, 4, 0, {5});
    }
    return root;
}

bool PanelDailyRecharge::onPanelOpen(const Value&) {
    pushScript(kScript, {{"actionid", "reqUpdateData"}});
    return true;
}

void PanelDailyRecharge::onAwards(const Value& data) {
    auto root = mRoot.lock();
    if (!root) return;
    const double again = rewards::number(data["againc"]).value_or(0);
    const double ling = rewards::number(data["ling"]).value_or(0);
    const Value& table = data["dataTable"];
    if (auto digits = mAgain.lock()) digits->setString(rewards::numberText(again));
    if (auto total = std::dynamic_pointer_cast<plat::Text>(root->findByName("labAllVcion")))
        total->setString("礼包总价值：" + rewards::numberText(rewards::number(table["value"]).value_or(0)) + "钻石");
    for (int i = 1; i <= kCells; ++i) {
        UIItem::ItemCellParam p;
        p.parent = std::dynamic_pointer_cast<plat::Widget>(root->findByName(iconName(i)));
        if (!p.parent) continue;
        // Cells count from 1 and the server's lists from 0, so icon1 takes entry 0. A field that
        // is no list reads as an empty value, which leaves the cell's type or count unset.
        const Value& id = table["ids"].isList() ? table["ids"][size_t(i - 1)] : Value();
        const Value& num = table["nums"].isList() ? table["nums"][size_t(i - 1)] : Value();
        if (rewards::number(id)) p.typeId = rewards::intOf(id);
        if (auto n = rewards::number(num)) p.num = Value(double(rewards::intOf(Value(*n))));
        UIItem::getItem(p);
    }
    auto button = mButton.lock();
    if (!button) return;
    // Both at zero means the gift can be claimed. With `againc` at 30 and `ling` at 0 the button
    // leads to the recharge screen instead. Any other pair, such as a `ling` of 1, keeps the
    // picture and action set before.
    if (again == 0 && ling == 0) {
        setPictures(*button, "btn_lqjl");
        mAction = Action::Claim;
        util::addHaloToButton(button, kHalo);
    } else if (again > 0 && ling == 0) {
        const int need = rewards::intOf(table["need"]);
        // The needed sum picks only the picture; the action is the same for both.
        setPictures(*button, need == 700 || need == 600 ? "btn_cdxq" : "btn_jxcz");
        mAction = Action::Recharge;
        // A halo left by an earlier claimable reply has to go when the button turns to recharging.
        util::removeHaloFromButton(button);
    }
    // Button and stamp are opposites: exactly a true `hideBtn` hides the one and shows the other.
    // A missing or non-boolean field counts as not claimed.
    const bool claimed = data["hideBtn"].isBool() && data["hideBtn"].asBool();
    button->setVisible(!claimed);
    if (auto stamp = root->findByName("imgYlq")) stamp->setVisible(claimed);
}

void PanelDailyRecharge::onButton() {
    // A claim only sends the request; the button stays as it is until another awards reply redraws
    // it. While the action is None a tap does nothing.
    if (mAction == Action::Claim) pushScript(kScript, {{"actionid", "receive"}});
    else if (mAction == Action::Recharge) rewards::openPanel(PanelCharge::kOpen);
}

}  // namespace app
