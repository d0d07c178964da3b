/*
 * Asks a question with a confirm and a cancel button, either as one text or as a list of rich-text
 * lines. Each button runs its own callback and then closes the dialog; confirming also records the
 * suppress box in between. When the request's key is already suppressed, initView runs the confirm
 * callback at once and closes the dialog, so callers must expect that callback before the user has
 * pressed anything.
 */
#include "src/app/tips/TipsConfirm.h"

#include "platform/ui/button.h"
#include "platform/ui/list_view.h"
#include "platform/ui/text.h"
#include "src/app/const.h"
#include "src/app/tips/tips_dialog_parts.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UIRichLabel.h"

namespace app {

using namespace tips_parts;

namespace {

// Empties the list first, so a refill does not add to older lines.
void fillLines(plat::ListView& list, const plat::ValueList& lines) {
    list.removeAllItems();
    size_t n = 0;
    for (const auto& line : lines) {
        // The limit counts lines added, not entries read, because n grows just for an entry that
        // passes the type test below.
        if (n == kMaxConfirmLines) break;
        if (!line.isString() && !line.isNumber()) continue;
        UIRichLabelParams p;
        p.size = {list.getContentSize().width, 30};
        p.space = 3;
        // The increment both counts the line and numbers its name from 1: a text, a nil and
        // another text give "hintMsg1" and "hintMsg2", without a gap.
        p.name = "hintMsg" + std::to_string(++n);
        auto label = UIRichLabel::create(p);
        label->setRichLabel(line.toString(), plat::Value("TipsConfirm"), 20.0f);
        list.pushBackCustomItem(label);
    }
}

}  // namespace

void TipsConfirm::initView(TipsInstance& instance, const plat::Value& request) {
    if (!instance.xmlTips) return;
    auto box = suppressBox(instance);
    const plat::Value key = request["checkBox"];
    // Both callbacks are copied out of the request because the button handlers run after initView
    // has returned.
    const plat::Value confirm = request["confirmCallBack"], cancel = request["cancelCallBack"];
    // The buttons live in the dialog: what they keep must not own it.
    TipsInstance self{instance.str, nullptr, instance.request};
    if (auto button = find<plat::Button>(instance, "btnConfirm")) {
        button->setTitleText(textOr(request["btnConfirm"], Const::str_titletext_confirm));
        UIRedPoint::addUIPoint(button, [self, key, confirm, weakBox = std::weak_ptr<AlertCheckbox>(box)](plat::Widget*, UIRedPoint::TouchType) {
            // The callback runs while the dialog is still open, and the box is read before
            // closing, while its weak pointer can still be locked.
            run(confirm);
            // Only a confirmed question is suppressed: a refused purchase never runs unasked.
            recordSuppress(key, weakBox.lock());
            closeOwnTips(self);
        });
    }
    if (auto button = find<plat::Button>(instance, "btnCancel")) {
        button->setTitleText(textOr(request["btnCancel"], Const::str_titletext_cancel));
        UIRedPoint::addUIPoint(button, [self, cancel](plat::Widget*, UIRedPoint::TouchType) {
            run(cancel);
            closeOwnTips(self);
        });
    }
    const plat::Value& question = request["lblConfirm"];
    // The kind of "lblConfirm" picks the widget: a text or number goes to the label, a list to the
    // list view. Any other kind leaves both as they were.
    if (question.isString() || question.isNumber()) {
        if (auto text = find<plat::Text>(instance, "lbl_confirm_content")) text->setString(question.toString());
    } else if (question.isList()) {
        if (auto list = find<plat::ListView>(instance, "list_confirm_content")) fillLines(*list, question.asList());
    }
    if (!key.isString()) return;
    if (box) box->setVisible(true);
    // Comes last, after the buttons and the question are set up, and takes the confirm path alone;
    // the cancel callback is not run here.
    if (isSuppressed(key)) {
        run(confirm);
        closeOwnTips(instance);
    }
}

}  // namespace app
