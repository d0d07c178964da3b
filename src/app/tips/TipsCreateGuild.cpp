/*
 * Builds a name box inside the layout's frame and passes what was typed to the caller when the
 * create button is pressed. The popup then closes, or stays open if the request set noAutoClose,
 * which lets the caller turn down a name and have it typed again. No cancel callback is read or
 * run here.
 */
#include "src/app/tips/TipsCreateGuild.h"

#include "platform/ui/button.h"
#include "src/app/tips/tips_dialog_parts.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_widget.h"

namespace app {

using namespace tips_parts;

void TipsCreateGuild::initView(TipsInstance& instance, const plat::Value& request) {
    if (!instance.xmlTips) return;
    plat::EditBoxPtr input;
    if (auto frame = find<plat::Widget>(instance, "img_editbox_bg")) {
        util::EditBoxParams p;
        p.size = frame->getContentSize();
        p.name = "edit_guild_name";
        // The centre of the frame: a frame of 300 by 40 puts the box at 150, 20.
        p.position = plat::Vec2{p.size.width / 2, p.size.height / 2};
        p.placeHolder = "请输入帮会名";
        p.placeHolderSize = 20;
        p.fontSize = 20;
        p.maxlen = kMaxInput;
        input = util::newEditBox(p);
        input->setText("");
        frame->addChild(input);
    }
    const plat::Value confirm = request["confirmCallBack"];
    const bool stays = request["noAutoClose"].truthy();
    // The button lives in the dialog: what it keeps must not own it.
    TipsInstance self{instance.str, nullptr, instance.request};
    // Stays empty when the layout has no frame. The handler then passes an empty text, as it does
    // when the box is gone by the time of the press.
    std::weak_ptr<plat::EditBox> weakInput = input;
    if (auto button = find<plat::Button>(instance, "btn_create_guild")) {
        UIRedPoint::addUIPoint(button, [self, confirm, stays, weakInput](plat::Widget*, UIRedPoint::TouchType) {
            auto field = weakInput.lock();
            // The name is handed over as typed, so the callback has to check it. It runs before
            // the popup closes, while the box still exists.
            run(confirm, {plat::Value(field ? field->getText() : std::string())});
            if (!stays) closeOwnTips(self);
        });
    }
}

}  // namespace app
