/*
 * Draws the gift and drives its single button from the state the server sends. initView builds the
 * view, onPanelOpen asks for "init", and the reply runs onInit, which draws the awards, stores
 * mState and restyles the button. A tap reads the stored mState: 0 sends "receive", -1 opens the
 * recharge panel. Root and button are held weakly, so each use locks them first and skips its work
 * once they are gone.
 */
#include "src/app/panels/rewards/PanelFirstRecharge.h"

#include "platform/native/anim_manager.h"
#include "platform/ui/sprite.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/rewards/PanelCharge.h"
#include "src/app/panels/rewards/rewards_kit.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_widget.h"

namespace app {

using plat::Value;

namespace {

std::string cellName(int k) { return "model_item_box_" + std::to_string(k); }

}  // namespace

std::vector<WidgetNeed> PanelFirstRecharge::widgets() {
    std::vector<WidgetNeed> out = {{"box_recharge", "ImageView"}, {"node_effect", ""},
                                   {"btn_recharge_receive", "Button"}, {"panel_close", "Button"}};
    for (int k = 1; k <= kCells; ++k) out.push_back({cellName(k), ""});
    return out;
}

plat::NodePtr PanelFirstRecharge::initView(const Value&) {
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    auto w = root ? bindScreen(root, kOpen) : std::nullopt;
    if (!w) return nullptr;
    mRoot = root;
    mState = -1;
    util::asyncload(root, "box_recharge", "needload/panel_first_recharge_bg.png");
    auto button = rewards::bound<plat::Button>(*w, "btn_recharge_receive");
    mButton = button;
    button->setVisible(false);  // until the first reply
    UIRedPoint::addUIPoint(button, [this](plat::Widget*, UIRedPoint::TouchType) { onButton(); });
    ReplyRouter(root, {kReplyType}).on("init", [this](const Reply& r) { onInit(r.data["table"]); });
    return root;
}

bool PanelFirstRecharge::onPanelOpen(const Value&) {
    pushScript(kScript, {{"actionid", "init"}});
    return true;
}

void PanelFirstRecharge::onInit(const Value& table) {
    if (!table.isMap()) return;
    // A reply without an award list leaves the cells as they were and still updates the state and
    // the button.
    if (table["awards"].isList()) drawAwards(table["awards"]);
    mState = rewards::intOf(table["state"], -1);
    auto button = mButton.lock();
    if (!button) return;
    // State -1, also the fallback passed to intOf, and state 0 keep the button bright and
    // touchable. State 1 turns it grey and untouchable, still with the "btn_now_receive" frame.
    const bool active = mState <= 0;
    button->setTouchEnabled(active);
    button->setBright(active);
    const char* frame = mState == -1 ? "btn_now_recharge" : "btn_now_receive";
    button->loadTextures(frame, frame, "", plat::TextureResType::PLIST);
    button->setVisible(true);
}

void PanelFirstRecharge::drawAwards(const Value& awards) {
    auto root = mRoot.lock();
    if (!root) return;
    std::optional<int> lastEffect;
    for (int k = 1; k <= kCells; ++k) {
        auto cell = std::dynamic_pointer_cast<plat::Widget>(root->findByName(cellName(k)));
        if (!cell) continue;
        // Cells count from 1, the list from 0. With 3 awards, cell 3 takes awards[2], while cells
        // 4 to 6 get an empty Value and are hidden.
        const Value& award = size_t(k) <= awards.size() ? awards[size_t(k - 1)] : Value();
        if (!award.isMap()) {
            cell->setVisible(false);
            continue;
        }
        UIItem::getItem(rewards::cellParamOf(award, cell));
        cell->setVisible(true);
        if (k <= kLoopingCells) util::addEffect(cell, kCellEffectName, 4, kCellEffect, util::EffectPos{33, 32});
        // Each numeric effect replaces the one before, so the showcase plays that of the last
        // filled cell that has one. With effects on cells 2 and 5, cell 5 wins.
        if (auto effect = rewards::number(award["effect"])) lastEffect = rewards::intOf(Value(*effect));
    }
    if (lastEffect) showcase(*lastEffect);
}

void PanelFirstRecharge::showcase(int effect) {
    auto root = mRoot.lock();
    auto node = root ? root->findByName("node_effect") : nullptr;
    if (!node) return;
    // Clears the sprite of an earlier reply, which would otherwise stay under the new animation.
    node->removeAllChildren();
    auto sprite = std::make_shared<plat::Sprite>();
    sprite->setAnchorPoint({0.5f, 0});
    sprite->setPosition(-45, -280);
    node->addChild(sprite);
    plat::AnimManager::instance().getPlistAnimateAsync(sprite, 4, effect, 4, 0, {5});
}

void PanelFirstRecharge::onButton() {
    if (mState == 0) pushScript(kScript, {{"actionid", "receive"}});
    else if (mState == -1) rewards::openPanel(PanelCharge::kOpen, kOpen);
}

}  // namespace app
