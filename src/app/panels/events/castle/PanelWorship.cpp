/*
 * Runs the worship screen as a round of press, request and reply. The plain buttons send a bare
 * verb and change nothing on the screen themselves; a worshipPanel reply redraws it through draw.
 * draw also stores the reward stage in mExpTimes, which pressTen reads to choose between a notice
 * and a confirmation. The figures and glows are sprites made on first use and found again by name
 * in the widget tree, so they outlast a single reply and have to be reset on the next one.
 */
#include "src/app/panels/events/castle/PanelWorship.h"

#include "platform/core/actions.h"
#include "platform/native/anim_manager.h"
#include "platform/ui/button.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/events/event_kit.h"
#include "src/app/panels/kit/held_help.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/role_log.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_widget.h"

namespace app {

namespace {

using plat::Value;
using events::find;

constexpr float kPressedScale = 0.88f;
constexpr int kNameZ = 10;

void send(const char* cmd) { pushScript(PanelWorship::kScript, {{"cmd", cmd}}); }

// The handler keeps cmd as a pointer and copies no text, so pass string literals, as initView
// does.
void bindSend(const plat::NodePtr& root, const char* name, const char* cmd) {
    auto w = find<plat::Widget>(root, name);
    if (w) w->setTouchEnabled(true);
    UIRedPoint::addUIPoint(w, [cmd](plat::Widget*, UIRedPoint::TouchType) { send(cmd); });
}

// While AppBus is null the event is dropped and the press has no effect.
void raise(const EventName& name, plat::ValueMap fields) {
    if (AppBus) AppBus->dispatchEvent(name, std::move(fields));
}

}  // namespace

std::vector<WidgetNeed> PanelWorship::widgets() {
    std::vector<WidgetNeed> out = {
        {"panelbg", "ImageView"},       {"lbl_city_name", "Text"},   {"btn_cityking_stamp", ""},
        {"readyfornull", "ImageView"},  {"btn_dailyaward", "Button"}, {"btn_info", ""},
        {"lbl_time", "Text"},           {"bar", ""},                  {"btn_bishi", "Button"},
        {"btn_mobai", "Button"},        {"btn_fresh", "Button"},      {"lbl_needcoin", "Text"},
        {"btn_ten", "Button"},          {"lbl_left_times", "Text"}};
    for (int i = 1; i <= kStages; ++i) {
        out.push_back({"btn_times" + std::to_string(i), "Button"});
        out.push_back({"lblexp" + std::to_string(i), "Text"});
    }
    return out;
}

Value PanelWorship::ruleLines() {
    return Value(plat::ValueList{
        Value("<font color=#E7BA52 size=18>膜拜城主说明：</font>"),
        Value("<font color=#f1e8d0>1.活动开启后可进行膜拜/鄙视城主,每人每天最多可膜拜/鄙视10次</font>"),
        Value("<font color=#f1e8d0>2.刷新奖励后再进行膜拜可获得更多奖励,刷新失败不掉倍率</font>"),
        Value("<font color=#f1e8d0>3.活动期间内在主城安全区每5秒获得一次经验奖励,等级越高经验越多</font>")});
}

plat::NodePtr PanelWorship::initView(const Value&) {
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    mRoot = root;
    // Drops the stage of an earlier view, so that pressTen does not judge by it before the first
    // reply.
    mExpTimes.reset();
    util::asyncload(root, "panelbg", "needload/img_worship_bg.jpg");
    bindSend(root, "btn_bishi", "bishi");
    bindSend(root, "btn_mobai", "mobai");
    bindSend(root, "btn_fresh", "freshexp");
    bindSend(root, "btn_dailyaward", "getdailyaward");
    if (auto ten = find<plat::Widget>(root, "btn_ten")) {
        ten->setTouchEnabled(true);
        UIRedPoint::addUIPoint(ten, [this](plat::Widget*, UIRedPoint::TouchType) { pressTen(); });
    }
    if (auto stamp = find<plat::Widget>(root, "btn_cityking_stamp")) {
        stamp->setTouchEnabled(true);
        stamp->addTouchEventListener([](plat::Widget*, plat::Widget::TouchEventType t) {
            using T = plat::Widget::TouchEventType;
            // A touch can finish as ENDED or as CANCELED. Without the second case a touch that is
            // broken off would leave the tip open.
            if (t == T::BEGAN) raise(EVENT_SHOW_TIPS, {{"str", "kingcity"}});
            else if (t == T::ENDED || t == T::CANCELED) raise(EVENT_HIDE_TIPS, {{"str", "kingcity"}});
        });
    }
    // Held weakly because the callback is bound to this same widget; a shared pointer inside it
    // could keep the button alive through itself.
    std::weak_ptr<plat::Widget> info = find<plat::Widget>(root, "btn_info");
    bindHeldHelp(info.lock(), ruleLines(), HelpClose::AlertLayer, [info](bool held) {
        if (auto b = info.lock()) b->setScale(held ? kPressedScale : 1.0f);
    });
    // Markers and bar start at nothing reached; draw lights them from the reply.
    for (int i = 1; i <= kStages; ++i)
        if (auto marker = find<plat::Widget>(root, "btn_times" + std::to_string(i))) util::btnSetEnable(marker.get(), false);
    if (auto bar = find<UILoadingBar>(root, "bar")) {
        bar->setLabelVisible(false);
        bar->setPercent(0, 100);
    }
    ReplyRouter(root, {"PanelWorship"}).on("worshipPanel", [this](const Reply& r) { draw(r.data); });
    return root;
}

bool PanelWorship::onPanelOpen(const Value&) {
    send("worshipPanel");
    return true;
}

void PanelWorship::pressTen() {
    // mExpTimes is optional: before the first reply it is empty, which differs from kTopStage, so
    // the confirmation is shown. At stage 4 the notice appears and nothing is sent.
    if (mExpTimes == kTopStage) {
        if (NetClient) NetClient->alertLocalMsg("已刷新至最高倍率", "alert");
        return;
    }
    // The verb ten goes out only from the confirm callback. That callback captures nothing, so it
    // does not depend on the screen still being there when the player answers.
    raise(EVENT_SHOW_TIPS, {{"str", "confirm"},
                            {"lblConfirm", "将要消耗100钻石刷新至顶级奖励"},
                            {"btnConfirm", "购买一次"},
                            {"btnCancel", "取消"},
                            {"checkBox", kTenKey},
                            {"confirmCallBack", Value(plat::Callback([](const plat::ValueList&) {
                                 send("ten");
                                 return Value();
                             }))}});
}

void PanelWorship::draw(const Value& data) {
    auto root = mRoot.lock();
    if (!root) return;
    // When expTimes gives no whole number the stage is 0 and no marker is lit; stage 2 lights
    // markers 1 and 2.
    const int stage = events::wholeInt(data["expTimes"]).value_or(0);
    mExpTimes = stage;
    const double percent = events::number(data["percent"]).value_or(0);
    const Value& awards = data["expAward"];
    for (int i = 1; i <= kStages; ++i) {
        const std::string n = std::to_string(i);
        if (auto marker = find<plat::Widget>(root, "btn_times" + n)) util::btnSetEnable(marker.get(), i <= stage);
        // at1 counts from 1 like the widget names, so entry 3 belongs to lblexp3. An entry that is
        // not a map with exp leaves its label as it is.
        const Value award = awards.isList() ? awards.at1(static_cast<size_t>(i)) : Value();
        if (award.isMap() && award.has("exp")) events::setText(root, "lblexp" + n, "经验:" + events::shown(award["exp"]));
    }
    if (auto bar = find<UILoadingBar>(root, "bar")) bar->setPercent(percent, 100);

    // Only a string counts as the lord's name. The optional is used again below, to compare the
    // lord with the player's own role.
    const std::optional<std::string> lord = data["name"].isString() ? std::optional(data["name"].asString()) : std::nullopt;
    events::setText(root, "lbl_city_name", lord ? events::shown(Value(*lord)) : "无");
    if (auto name = find(root, "lbl_city_name")) name->setLocalZOrder(kNameZ);
    if (data.has("activity_time")) events::setText(root, "lbl_time", events::shown(data["activity_time"]));
    if (data.has("needcoin")) events::setText(root, "lbl_needcoin", events::shown(data["needcoin"]));
    // Time and cost keep their last text when their field is missing; the tries fall back to 10
    // instead, the daily number named in the rules.
    events::setText(root, "lbl_left_times", data.has("worshipTimes") ? events::shown(data["worshipTimes"]) : "10");

    // The reply itself serves as the lord's record: cloth, weapon, wing, gender and name lie at
    // its top level beside the stage and the texts.
    drawFigures(events::PlayerLook::from(data));

    const std::optional<std::string> own = ownRoleName();
    // Both names are tested before they are compared, so an unknown lord or an unknown own name
    // means the player is not the lord.
    const bool isLord = lord && own && *lord == *own;
    if (auto daily = find<plat::Widget>(root, "btn_dailyaward")) {
        daily->setVisible(isLord);
        // Pressable only when awardget is the whole number 0. An empty result does not equal 0, so
        // the button is then disabled.
        util::btnSetEnable(daily.get(), events::wholeInt(data["awardget"]) == 0);
    }
    drawGlow(data["showEffect"].isBool() && data["showEffect"].asBool());
}

// Finds the named sprite in the background or makes it there, hidden, with y at kFigureY. x counts
// only when the sprite is made; on later calls the caller has to move it, as drawFigures does with
// setPositionX.
plat::SpritePtr PanelWorship::figure(const std::string& name, float x) {
    auto bg = find(mRoot.lock(), "panelbg");
    if (!bg) return nullptr;
    if (auto s = std::dynamic_pointer_cast<plat::Sprite>(bg->getChildByName(name))) return s;
    auto s = plat::Sprite::create();
    s->setName(name);
    s->setPosition({x, kFigureY});
    s->setVisible(false);
    bg->addChild(s);
    return s;
}

// Draws either the lord or the default pair, partly on the same sprites. As these stay between
// replies, each branch must undo what the other leaves behind: the places of body and weapon, the
// second body and the second weapon. A change to one branch usually needs its counterpart in the
// other.
void PanelWorship::drawFigures(const events::PlayerLook& look) {
    auto root = mRoot.lock();
    const bool lord = look.occupied();
    events::show(root, "readyfornull", !lord);
    // Made wing first, so that it lies behind.
    auto wing = figure("img_wing", kWingX);
    auto body = figure("img_role", kPairX);
    auto second = figure("femaleCloth", kSecondX);
    auto weapon = figure("img_weapon", kWeaponX);
    if (!wing || !body || !second || !weapon) return;

    // A wing above 0 already makes the look occupied, so without a lord this takes the clearing
    // branch.
    if (look.wing > 0) events::loadLook(wing, events::wingFile(look.wing), true);
    else events::clearLook(wing);

    if (!lord) {
        body->setPositionX(kPairX);
        events::loadLook(body, "stateitem/cloth/" + std::to_string(kPairBody) + ".png", true);
        events::loadLook(second, "stateitem/cloth/" + std::to_string(kPairSecondBody) + ".png", true);
        auto secondWeapon = figure("femaleWeapon", kSecondX);
        weapon->setPositionX(kPairX);
        // Both figures carry the same weapon picture. While iconOf has no icon to give, no weapon
        // picture is loaded here.
        if (const auto icon = events::iconOf(kPairWeapon)) {
            const std::string file = "stateitem/weapon/" + std::to_string(*icon) + ".png";
            events::loadLook(secondWeapon, file, true);
            events::loadLook(weapon, file, true);
        }
        return;
    }
    // The default pair puts the body at 552; a lord stands at 468, the same x as the wing.
    body->setPositionX(kLordX);
    events::loadLook(body, "stateitem/cloth/" + std::to_string(events::bodyImage(look)) + ".png", true);
    events::clearLook(second);
    if (look.weapon > 0) {
        if (const auto icon = events::iconOf(look.weapon))
            events::loadLook(weapon, "stateitem/weapon/" + std::to_string(*icon) + ".png", true);
    } else {
        // The present visibility is passed in, so the weapon gets the empty picture without being
        // shown or hidden, and a load still on its way is dropped.
        events::clearLook(weapon, weapon->isVisible());
    }
    weapon->setPositionX(kLordX);
    // Looked up by name and not through figure, which would create the sprite for a lord who has
    // no use for it.
    if (auto bg = find(root, "panelbg"))
        if (auto secondWeapon = bg->getChildByName("femaleWeapon")) secondWeapon->setVisible(false);
}

// Starts or stops the glow on both buttons. It runs on each drawn reply, so the sprite is first
// stopped and hidden; otherwise repeated replies would stack endless animations on it. When no
// animation is returned the sprite stays hidden.
void PanelWorship::drawGlow(bool on) {
    auto root = mRoot.lock();
    for (const char* name : {"btn_bishi", "btn_mobai"}) {
        auto button = find(root, name);
        if (!button) continue;
        auto sprite = std::dynamic_pointer_cast<plat::Sprite>(button->getChildByName("effectSprite"));
        if (!sprite) {
            sprite = plat::Sprite::create();
            sprite->setName("effectSprite");
            // The sprite is a child of the button, so its place is in the button's own
            // coordinates: a button of 120 by 50 has it at 60, 25.
            const plat::Size size = button->getContentSize();
            sprite->setPosition({size.width / 2, size.height / 2});
            button->addChild(sprite);
        }
        sprite->stopAllActions();
        sprite->setVisible(false);
        if (!on) continue;
        if (auto anim = plat::AnimManager::instance().getPlistAnimate(4, kGlowEffect, 4, 5)) {
            sprite->setVisible(true);
            sprite->runAction(plat::RepeatForever::create(anim));
        }
    }
}

}  // namespace app
