/*
 * Asks a question with a text box, which is built in code inside the layout's "input_bg" frame.
 * Confirming passes the typed text to the caller's callback, and the dialog then closes unless the
 * request set noAutoClose. Cancelling runs its own callback without the text and closes in either
 * case.
 */
#include "src/app/tips/TipsConfirm2.h"

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "src/app/const.h"
#include "src/app/tips/tips_dialog_parts.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_widget.h"

namespace app {

using namespace tips_parts;

void TipsConfirm2::initView(TipsInstance& instance, const plat::Value& request) {
    if (!instance.xmlTips) return;
    auto frame = find<plat::Widget>(instance, "input_bg");
    plat::EditBoxPtr input;
    // Without the frame no box is made; the buttons still work, and confirming then passes an
    // empty text.
    if (frame) {
        util::EditBoxParams p;
        p.size = frame->getContentSize();
        p.name = "inputText";
        // Half the frame's width and height puts the box at the middle of the frame, as positions
        // of a child count from its parent's lower left corner.
        p.position = plat::Vec2{frame->getContentSize().width / 2, frame->getContentSize().height / 2};
        p.placeHolder = textOr(request["placeHolder"], "");
        p.fontSize = 20;
        p.maxlen = kMaxInput;
        input = util::newEditBox(p);
        frame->addChild(input);
    }
    if (auto text = find<plat::Text>(instance, "lbl_confirm_content"))
        text->setString(textOr(request["lblConfirm"], ""));
    const plat::Value confirm = request["confirmCallBack"], cancel = request["cancelCallBack"];
    // Read now and captured as a bool, so the press does not depend on the request. It affects the
    // confirm button alone.
    const bool stays = request["noAutoClose"].truthy();
    // The buttons live in the dialog: what they keep must not own it.
    TipsInstance self{instance.str, nullptr, instance.request};
    // The button's handler must not keep the text box alive, so it holds a weak pointer and locks
    // it at the press.
    std::weak_ptr<plat::EditBox> weakInput = input;
    if (auto button = find<plat::Button>(instance, "btnConfirm")) {
        button->setTitleText(textOr(request["btnConfirm"], Const::str_titletext_confirm));
        UIRedPoint::addUIPoint(button, [self, confirm, stays, weakInput](plat::Widget*, UIRedPoint::TouchType) {
            auto field = weakInput.lock();
            // The callback gets exactly one argument, a text. It is passed on without a check, so
            // the callback has to deal with an empty or unsuitable entry, and with noAutoClose it
            // can let the user try again.
            run(confirm, {plat::Value(field ? field->getText() : std::string())});
            if (!stays) closeOwnTips(self);
        });
    }
    if (auto button = find<plat::Button>(instance, "btnCancel")) {
        button->setTitleText(textOr(request["btnCancel"], Const::str_titletext_cancel));
        UIRedPoint::addUIPoint(button, [self, cancel](plat::Widget*, UIRedPoint::TouchType) {
            run(cancel);
            closeOwnTips(self);
        });
    }
}

}  // namespace app
