/*
 * Runs the announcement in two stages: the icon flies to the middle while the card is hidden, then
 * the arrival step shows the card, hides the flying icon, allows dismissal and starts the timer. A
 * tap on the dialog and the timer share one dismiss closure and one Dismiss record, so the dialog
 * is closed and the panel opened at most once. The actions hold the widgets weakly and lock them
 * when they run.
 */
#include "src/app/tips/TipsOpenFun.h"

#include <cctype>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/native/anim_manager.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/tips/announcement_parts.h"
#include "src/app/tips/tips_dialog_parts.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_widget.h"

namespace app {

namespace {

constexpr float kFlightSeconds = 0.5f;
constexpr float kShowSeconds = 7;
constexpr size_t kMaxIconKey = 64;
constexpr const char kArt[] = "needload/OpenFun/";

// The icon names a picture of the function-open folder: a short key, never a path.
bool iconKeyOk(const std::string& key) {
    // The key becomes part of a file name, so "bag_2" passes and gives needload/OpenFun/bag_2.png,
    // while "a/b", "a.b", an empty key or one of 65 characters is refused.
    if (key.empty() || key.size() > kMaxIconKey) return false;
    for (unsigned char c : key)
        if (!std::isalnum(c) && c != '_') return false;
    return true;
}

void addEffect(plat::Widget& box) {
    auto effect = plat::Sprite::create();
    effect->setName("funEffect");
    effect->setPosition(163, 167.5f);
    box.addChild(effect, 1);
    if (auto animate = plat::AnimManager::instance().getPlistAnimate(4, 50023, 4, 3))
        effect->runAction(plat::RepeatForever::create(animate));
}

// ready turns true when the flight has ended, done at the first dismissal; a dismissal goes
// through only between the two, so a tap during the flight does nothing.
struct Dismiss {
    bool ready = false;
    bool done = false;
};

}  // namespace

void TipsOpenFun::initView(TipsInstance& instance, const plat::Value& request) {
    if (!instance.xmlTips) return;
    announcement::coverScreen(instance);
    const plat::Size screen = plat::Director::instance().getWinSize();
    auto box = tips_parts::find<plat::Widget>(instance, "box_open");
    // Without the box nothing further is set up: no tap, no flight and no timer.
    if (!box) return;
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(screen.width / 2, screen.height / 2);
    // Stays hidden until the arrival step shows it.
    box->setVisible(false);
    if (auto show = tips_parts::find<plat::Widget>(instance, "imgShowFun")) show->setLocalZOrder(2);
    if (auto title = tips_parts::find<plat::Text>(instance, "funTitle"))
        title->setString(request["funName"].isString() ? request["funName"].asString() : "");
    addEffect(*box);
    util::asyncload(instance.xmlTips, "funBg", std::string(kArt) + "open_img_dt.png");
    util::asyncload(instance.xmlTips, "imgTitleBg", std::string(kArt) + "open_img_zidi.png");
    const std::string icon = request["icon"].isString() ? request["icon"].asString() : "";
    if (iconKeyOk(icon)) {
        util::asyncload(instance.xmlTips, "imgFlyIcon", kArt + icon + ".png");
        util::asyncload(instance.xmlTips, "imgShowFun", kArt + icon + ".png");
    } else {
        plat::log::info("tips: a function-open icon that is not a plain key; no icon shown");
    }

    auto state = std::make_shared<Dismiss>();
    const TipsInstance self = announcement::closer(instance);
    const plat::Value panel = request["openpanel"];
    auto dismiss = [state, self, panel] {
        if (!state->ready || state->done) return;
        state->done = true;
        closeOwnTips(self);
        const std::string name = panel.isString() ? panel.asString() : "";
        // An empty name, the text "null" or a value that is not a string opens no panel; the
        // dialog has been closed all the same.
        if (!name.empty() && name != "null" && AppBus) AppBus->dispatchEvent(EVENT_OPEN_PANEL, {{"str", name}});
    };
    UIRedPoint::addUIPoint(instance.xmlTips, [dismiss](plat::Widget*, UIRedPoint::TouchType) { dismiss(); });

    std::weak_ptr<plat::Widget> boxRef = box, viewRef = instance.xmlTips;
    auto fly = tips_parts::find<plat::Widget>(instance, "imgFlyIcon");
    std::weak_ptr<plat::Widget> flyRef = fly;
    auto arrived = plat::CallFunc::create([boxRef, flyRef, viewRef, state, dismiss] {
        if (auto b = boxRef.lock()) b->setVisible(true);
        if (auto f = flyRef.lock()) f->setVisible(false);
        state->ready = true;
        // The timer starts only on arrival, so an untouched card closes about 7.5 seconds after
        // the build: 0.5 of flight and 7 of showing.
        if (auto v = viewRef.lock())
            v->runAction(plat::Sequence::create(plat::DelayTime::create(kShowSeconds), plat::CallFunc::create(dismiss)));
    });
    if (fly) {
        fly->setVisible(true);
        fly->setPosition(screen.width, screen.height - 195);
        // On a 1000 by 600 screen an icon 80 wide flies from (1000, 405) to (540, 300), half its
        // width right of the middle.
        const plat::Vec2 end(screen.width / 2 + fly->getContentSize().width / 2, screen.height / 2);
        fly->runAction(plat::Sequence::create(plat::MoveTo::create(kFlightSeconds, end), arrived));
    } else {
        // With no icon to fly, the root waits out the same half second. The arrival step must
        // still run, or the card would stay hidden and ready false.
        instance.xmlTips->runAction(plat::Sequence::create(plat::DelayTime::create(kFlightSeconds), arrived));
    }
}

}  // namespace app
