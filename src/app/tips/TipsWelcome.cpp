/*
 * Covers the screen, places the welcome box and puts an animated effect on the start button. A
 * press first sends the continue-task event, then asks the server for the tips, and closes the
 * dialog last; the bus and the net client are each skipped when absent.
 */
#include "src/app/tips/TipsWelcome.h"

#include "platform/core/director.h"
#include "platform/native/anim_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/sprite.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/tips/announcement_parts.h"
#include "src/app/tips/tips_dialog_parts.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_widget.h"

namespace app {

void TipsWelcome::initView(TipsInstance& instance, const plat::Value&) {
    if (!instance.xmlTips) return;
    announcement::coverScreen(instance);
    const plat::Size screen = plat::Director::instance().getWinSize();
    if (auto box = tips_parts::find<plat::Widget>(instance, "box_start_game")) {
        box->setAnchorPoint({0.5f, 0.5f});
        // Above the middle: on a screen 600 high the box is centred at 360.
        box->setPosition(screen.width / 2, 0.6f * screen.height);
    }
    util::asyncload(instance.xmlTips, "img_start_game", "needload/img_start_game.png");
    auto button = tips_parts::find<plat::Button>(instance, "btn_start_game");
    // The effect and the press handler both hang on the button, so without it there is nothing
    // more to do.
    if (!button) return;
    button->setScale(1.5f);
    auto effect = plat::Sprite::create();
    effect->setName("welcomeEffect");
    const plat::Size bs = button->getContentSize();
    effect->setPosition(bs.width / 2, bs.height / 2);
    // The effect is a child of the button and takes on its scale too: 1.5 times 0.75 shows it at
    // 1.125.
    effect->setScale(0.75f);
    button->addChild(effect);
    plat::AnimManager::instance().getPlistAnimateAsync(effect, 4, 50017, 4, 0);
    const TipsInstance self = announcement::closer(instance);
    UIRedPoint::addUIPoint(button, [self](plat::Widget*, UIRedPoint::TouchType) {
        if (AppBus) AppBus->dispatchEvent(EVENT_CONTINUE_TASK);
        if (NetClient) NetClient->PushLuaTable("task.task1000.reqTaskTips", "");
        closeOwnTips(self);
    });
}

}  // namespace app
