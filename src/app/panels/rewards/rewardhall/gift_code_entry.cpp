/*
 * Builds the code input and handles its confirm press, handing an accepted code to the sender that
 * start-up installs through giftCodeSender().
 */
#include "src/app/panels/rewards/rewardhall/gift_code_entry.h"

#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/rewards/rewards_kit.h"
#include "src/app/util_widget.h"

namespace app::rewardhall {

// Returns a reference to one function-local object, so assigning to the result installs the sender
// for both screens that use it.
GiftCodeSender& giftCodeSender() {
    static GiftCodeSender sender;
    return sender;
}

plat::EditBoxPtr addCodeBox(const plat::WidgetPtr& holder) {
    if (!holder) return nullptr;
    util::EditBoxParams p;
    p.image = "picicon/null.png";
    p.size = holder->getContentSize();
    p.name = kCodeBoxName;
    p.fontSize = 22;
    p.placeHolderSize = 22;
    p.placeHolder = Const::str_input;
    p.anchor = {0, 0};
    p.position = plat::Vec2(0, 0);
    auto box = util::newEditBox(p);
    box->setText("");
    holder->addChild(box, 1, 100);
    return box;
}

void confirmCode(const plat::EditBoxPtr& box, const plat::NodePtr& owner) {
    if (!box) return;
    const std::string code = box->getText();
    if (code.empty()) {
        rewards::notice("请输入正确的激活码！");
        return;
    }
    // Tested before sending, so the player can empty the bag and confirm the same text again.
    // Without a net client this check is skipped.
    if (NetClient && NetClient->isBagFull()) {
        rewards::notice("背包已满，先清理再兑换！");
        return;
    }
    if (auto& send = giftCodeSender()) send(code, owner);
    box->setText("");
}

}  // namespace app::rewardhall
