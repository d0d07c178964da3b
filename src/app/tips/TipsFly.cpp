/*
 * Covers the screen, takes the seconds from the request and hangs a once-a-second repeating action
 * on the dialog's root, which rewrites the label until no seconds are left. The final tick and the
 * confirm button both run one teleport closure. They share a single Countdown record through a
 * shared pointer, so whichever comes first sends the request and closes the dialog.
 */
#include "src/app/tips/TipsFly.h"

#include <algorithm>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "src/app/net/net_client.h"
#include "src/app/tips/announcement_parts.h"
#include "src/app/tips/tips_dialog_parts.h"
#include "src/app/ui/UIRedPoint.h"

namespace app {

namespace {

constexpr int kCountdownTag = 7101;
// A countdown from the server longer than this is taken as this.
constexpr int kMaxSeconds = 600;

struct Countdown {
    int left = 0;
    bool sent = false;
};

void writeLeft(const TipsInstance& instance, int left) {
    if (auto label = tips_parts::find<plat::Text>(instance, "lbl_confirm_time"))
        label->setString(std::to_string(left) + "秒后自动传送");
}

}  // namespace

void TipsFly::initView(TipsInstance& instance, const plat::Value& request) {
    if (!instance.xmlTips) return;
    announcement::coverScreen(instance);
    const plat::Size screen = plat::Director::instance().getWinSize();
    if (auto box = tips_parts::find<plat::Widget>(instance, "box_fly")) {
        box->setAnchorPoint({0.5f, 0.5f});
        box->setPosition(screen.width / 2, screen.height / 2);
    }
    const plat::Value& param = request["param"];
    const plat::Value& time = param["time"];
    auto state = std::make_shared<Countdown>();
    // A time of 900 becomes 600 and -5 becomes 0; a time that is not a number also gives 0, so the
    // first tick teleports.
    state->left = time.isNumber() ? std::clamp(time.asInt(), 0, kMaxSeconds) : 0;
    writeLeft(instance, state->left);
    const plat::Value flyId = param["flyId"];
    const TipsInstance self = announcement::closer(instance);
    auto teleport = [state, flyId, self] {
        if (state->sent) return;
        // Set before anything is sent, so a press that follows the last tick, or the reverse,
        // returns above. It is also set when there is no id, and the dialog still closes.
        state->sent = true;
        if (!flyId.isNumber()) plat::log::info("tips: a teleport countdown without a teleport id; nothing sent");
        else if (NetClient)
            NetClient->PushLuaTable("player.reqDirectFly",
                                    plat::Value(plat::ValueMap{{"flyId", flyId.asInt()}}).toJson());
        closeOwnTips(self);
    };
    // The view owns the countdown, so a closed or covered dialog counts no further.
    std::weak_ptr<plat::Widget> view = instance.xmlTips;
    auto tick = plat::CallFunc::create([state, teleport, view, self] {
        // The zero is shown for a second of its own: from 2 the label reads 2, 1, 0 and the third
        // tick teleports.
        if (state->left <= 0) {
            if (auto v = view.lock()) v->stopActionByTag(kCountdownTag);
            teleport();
            return;
        }
        --state->left;
        TipsInstance shown{self.str, view.lock(), self.request};
        writeLeft(shown, state->left);
    });
    auto countdown = plat::RepeatForever::create(plat::Sequence::create(plat::DelayTime::create(1), tick));
    countdown->setTag(kCountdownTag);
    instance.xmlTips->runAction(countdown);
    if (auto button = tips_parts::find<plat::Button>(instance, "btn_confirm"))
        UIRedPoint::addUIPoint(button, [teleport](plat::Widget*, UIRedPoint::TouchType) { teleport(); });
}

}  // namespace app
