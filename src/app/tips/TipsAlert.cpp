/*
 * Shows one rich-text message with a confirm button and, when the request has a text under
 * "checkBox", a box to suppress it in future. A press runs the caller's callback, records the
 * box's state and closes the dialog, in that order. If the key is already suppressed, initView
 * itself runs the callback and closes the dialog, so the caller gets its confirmation without a
 * press.
 */
#include "src/app/tips/TipsAlert.h"

#include <algorithm>

#include "platform/core/system_util.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/tips/tips_dialog_parts.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UIRichLabel.h"

namespace app {

using namespace tips_parts;

namespace {

// One line is centred; a longer message fills the label's width from its centre.
void fillMessage(plat::Text& host, const std::string& markup) {
    host.setString("");
    const plat::Size size = host.getContentSize();
    // The width is estimated from the text without its markup, since tags take no room on screen,
    // and is counted in characters rather than bytes.
    const std::string plain = Game::clearHtmlText(markup).first;
    const float estimate = TipsAlert::kPointsPerChar * static_cast<float>(plat::SystemUtil::getUtf8StrLen(plain));
    const bool severalLines = estimate > size.width;
    // std::clamp needs a host width that is not negative. With a host 400 wide, 10 characters give
    // 210 and keep it, while 20 give 420 and are cut to 400.
    const float used = std::clamp(estimate, 0.0f, size.width);
    UIRichLabelParams p;
    p.size = {used, 30};
    p.space = 10;
    p.name = "richtext";
    auto label = UIRichLabel::create(p);
    label->setAnchorPoint({0, 0});
    label->setPosition({size.width / 2, size.height / 2});
    host.addChild(label);
    label->setContentSize({used, 30});
    label->setRichLabel(markup, plat::Value("TipsAlert"), 20.0f);
    // Moves a single line left by half its estimated width: 210 in a host of 400 starts at 200 -
    // 105 = 95.
    if (!severalLines) label->setPositionX(size.width / 2 - used / 2);
}

}  // namespace

void TipsAlert::initView(TipsInstance& instance, const plat::Value& request) {
    if (!instance.xmlTips) return;
    auto box = suppressBox(instance);
    const plat::Value key = request["checkBox"];
    const plat::Value confirm = request["confirmCallBack"];
    if (auto button = find<plat::Button>(instance, "btnConfirm")) {
        button->setTitleText(textOr(request["btnConfirm"], Const::str_titletext_confirm));
        // The buttons live in the dialog: what they keep must not own it.
    TipsInstance self{instance.str, nullptr, instance.request};
        // The callback and key are captured by value because the press comes after initView has
        // returned. The box is held weakly, so lock() gives null once it is gone.
        UIRedPoint::addUIPoint(button, [self, key, confirm, weakBox = std::weak_ptr<AlertCheckbox>(box)](plat::Widget*, UIRedPoint::TouchType) {
            run(confirm);
            recordSuppress(key, weakBox.lock());
            closeOwnTips(self);
        });
    }
    const plat::Value& message = request["lblConfirm"];
    if (auto host = find<plat::Text>(instance, "lbl_confirm_content"); host && message.isString())
        fillMessage(*host, message.asString());
    // Without a text key there is nothing to remember the choice under, so the box is not switched
    // on here.
    if (!key.isString()) return;
    if (box) box->setVisible(true);
    if (isSuppressed(key)) {
        run(confirm);
        closeOwnTips(instance);
    }
}

}  // namespace app
