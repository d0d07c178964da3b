/*
 * Fills three small dialogs from their request and gives each button an action followed by the
 * close of its dialog. bindButton fixes that order, so an action that returns early still ends in
 * a close. The last dialog also runs a countdown on its view and sends an answer itself when the
 * time lapses.
 */
#include "src/app/tips/social/friend_dialogs.h"

#include "platform/core/actions.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "src/app/net/net_client.h"
#include "src/app/tips/social/friend_call.h"
#include "src/app/tips/tips_dialog_parts.h"
#include "src/app/ui/UIRedPoint.h"

namespace app {

using namespace tips_parts;

namespace {

constexpr int kCountdownTag = 5108;

std::string textOf(const plat::Value& v) { return v.isString() ? v.asString() : ""; }

void setText(const TipsInstance& instance, const char* name, const std::string& text) {
    if (auto t = find<plat::Text>(instance, name)) t->setString(text);
}

// Runs `fn`, then closes the dialog built from `instance`.
void bindButton(const TipsInstance& instance, const char* name, std::function<void()> fn) {
    auto b = find<plat::Widget>(instance, name);
    if (!b) return;
    // The handler is stored on a button of the dialog, so it keeps no pointer to the view that
    // owns the button.
    TipsInstance self{instance.str, nullptr, instance.request};
    b->setTouchEnabled(true);
    UIRedPoint::addUIPoint(b, [self, fn = std::move(fn)](plat::Widget*, UIRedPoint::TouchType) {
        fn();
        closeOwnTips(self);
    });
}

std::string countdownText(int n) { return "取消倒计时" + std::to_string(n) + "秒"; }

// A field of the request, else of its `param` (the form of the server's "openTips" push).
const plat::Value& field(const plat::Value& request, const char* key) {
    // The request's own field wins: with pName "A" there and "B" in param, the result is "A". The
    // reference points into the request and must not outlive it.
    return request[key].isNil() ? request["param"][key] : request[key];
}

}  // namespace

std::string TipsAddFriend::requester(const plat::Value& request) { return textOf(field(request, "pName")); }

void TipsAddFriend::initView(TipsInstance& instance, const plat::Value& request) {
    if (!instance.xmlTips) return;
    const std::string name = requester(request);
    setText(instance, "lblname", name);
    bindButton(instance, "btn_agree", [name] {
        if (NetClient) NetClient->FriendApplyAgree(name, 1);
    });
    bindButton(instance, "btn_refuse", [name] {
        if (NetClient) NetClient->FriendApplyAgree(name, 0);
    });
}

void TipsSendCallFriend::initView(TipsInstance& instance, const plat::Value& request) {
    if (!instance.xmlTips) return;
    const std::string name = textOf(field(request, "playerName"));
    setText(instance, "lblname", name);
    const plat::Value& price = field(request, "vcoin");
    // The price is for display only; sendCall carries just the name.
    setText(instance, "lblvcoin", price.isNumber() || price.isString() ? price.toString() : "0");
    bindButton(instance, "btn_call", [name] {
        // Read at the press, not when the dialog opens, so a dialog left open until the cooldown
        // ends can still call. After 100 of the 120 seconds the alert names 20, and the return
        // leaves only this action: the dialog closes all the same.
        if (const int left = friend_call::cooldownLeft(); left > 0) {
            if (NetClient) NetClient->alertLocalMsg("距离下次召唤好友还有" + std::to_string(left) + "秒！", "alert");
            return;
        }
        friend_call::sendCall(name);
    });
}

void TipsGotCallFriend::initView(TipsInstance& instance, const plat::Value& request) {
    if (!instance.xmlTips) return;
    const std::string name = textOf(request["playerName"]);
    setText(instance, "lblname", name);
    setText(instance, "lblcountdown", countdownText(friend_call::kAnswerSeconds));
    bindButton(instance, "btn_agree", [name] { friend_call::sendAnswer(name, "agree"); });
    bindButton(instance, "btn_refuse", [name] { friend_call::sendAnswer(name, "refuse"); });
    // One tick a second on the dialog's own widget; at 0 the lapse is answered once.
    TipsInstance self{instance.str, nullptr, instance.request};
    // Shared, so that each repeat of the tick lowers the same number.
    auto count = std::make_shared<int>(friend_call::kAnswerSeconds);
    std::weak_ptr<plat::Widget> label = find<plat::Widget>(instance, "lblcountdown");
    // The first tick comes after one second and shows 29, the 29th shows 1, and the 30th sends
    // "noOperate" and closes without showing 0.
    auto tick = plat::Sequence::create({plat::DelayTime::create(1), plat::CallFunc::create([count, label, self, name] {
        if (*count <= 0) return;
        --*count;
        if (auto l = std::dynamic_pointer_cast<plat::Text>(label.lock()); l && *count > 0)
            l->setString(countdownText(*count));
        if (*count > 0) return;
        friend_call::sendAnswer(name, "noOperate");
        closeOwnTips(self);
    })});
    // The repeats must match the starting count: with fewer, the count would not reach 0 and the
    // lapse would go unanswered.
    auto repeat = plat::Repeat::create(tick, friend_call::kAnswerSeconds);
    repeat->setTag(kCountdownTag);
    instance.xmlTips->runAction(repeat);
}

}  // namespace app
