/*
 * Keeps a box of activity buttons in step with the names the network client allows. init stores
 * weak references to the scene's nodes, places the buttons once, starts the repeating halo pass
 * and listens for list changes. A refresh first rebuilds the second and third working rows from
 * the candidates, then walks the rows, adding, moving or removing buttons by name. The rows share
 * one parent node, so a name stands for one button wherever it is placed.
 */
#include "src/app/hud/UIExtendModel.h"

#include <algorithm>

#include "platform/core/actions.h"
#include "platform/native/anim_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "src/app/bus/events.h"
#include "src/app/host_bridge.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_widget.h"
#include "src/config.h"

namespace app::UIExtendModel {

namespace {

constexpr float kZoom = -0.12f;
constexpr float kHaloSeconds = 1;

struct View {
    plat::NodeRef root, box;
    // The first row keeps its candidates from init and is filtered while drawing; the other two
    // hold allowed names only.
    Rows working;
};
View& view() {
    static View v;
    return v;
}

bool allowed(const std::string& name) { return NetClient->checkGuiButton(name); }

// The first working row (0-based) holding the name.
size_t lineOf(const std::string& name) {
    const Rows& rows = view().working;
    for (size_t r = 0; r < rows.size(); ++r)
        if (std::find(rows[r].begin(), rows[r].end(), name) != rows[r].end()) return r;
    // A name found in no row is placed on the top line.
    return 0;
}

plat::WidgetPtr makeButton(const plat::NodePtr& box, const std::string& name) {
    auto b = plat::Button::create(name, name, "", plat::TextureResType::PLIST);
    // updateExtendButtons finds the button again by this name, and the tap handler sends it as the
    // panel to open.
    b->setName(name);
    b->setPressedActionEnabled(true);
    b->setZoomScale(kZoom);
    b->setTouchEnabled(true);
    UIRedPoint::addUIPoint(b, [](plat::Widget* sender, UIRedPoint::TouchType) {
        NetClient->dispatchEvent(EVENT_OPEN_PANEL, {{"str", plat::Value(sender->getName())}});
    });
    box->addChild(b);
    return b;
}

void resetExtendButtons() {
    const Rows all = candidates();
    Rows& rows = view().working;
    rows.resize(kRowCount);
    // Cleared before refilling, or each refresh would append the same names again.
    rows[1].clear();
    rows[2].clear();
    for (size_t r = 1; r < kRowCount && r < all.size(); ++r)
        for (const std::string& name : all[r]) {
            // Allowed names fill row 1 up to seven; the eighth and later ones spill into row 2,
            // whichever candidate row they came from.
            if (!allowed(name)) continue;
            (rows[1].size() < kSecondRowCap ? rows[1] : rows[2]).push_back(name);
        }
}

void updateExtendButtons(size_t row) {
    auto box = view().box.lock();
    if (!box) return;
    int count = 0;
    for (const std::string& name : view().working[row]) {
        auto button = box->getChildByName(name);
        if (allowed(name)) {
            if (!button) button = makeButton(box, name);
            // The second allowed name of row 1 lands at x -160, y -55. Refused names do not
            // advance the count, so a row has no gaps.
            button->setPosition(kFirstX - kColumnStep * float(count), kRowTop - float(lineOf(name)) * kRowStep);
            ++count;
        } else if (button) {
            button->removeFromParent();
        }
    }
    // The reset has already dropped refused names from rows 1 and 2, so the loop above cannot see
    // their old buttons; this pass over the candidates removes them.
    const Rows all = candidates();
    if (row >= all.size()) return;
    for (const std::string& name : all[row])
        if (auto button = box->getChildByName(name); button && !allowed(name)) button->removeFromParent();
}

}  // namespace

Rows candidates() {
    if (config::PLATFORM_BANSHU) return {{"extend_store"}, {"extend_makeExp"}, {}};
    // The iOS branch erases the found entry directly, so "extend_download" must stay in this list.
    Rows rows = {{"extend_store", "extend_superVip", "extend_invest", "extend_exploit", "extend_lottory",
                  "extend_openServer", "extend_awardHall", "extend_cdkey", "extend_dailyPay", "extend_kingWar",
                  "extend_task", "extend_download", "extend_dice", "extend_events", "extend_heFu",
                  "extend_makeExp", "extend_breakup", "extend_mars", "extend_firstPay"},
                 {},
                 {}};
    // The resource-download reward does not exist on iOS.
    if (hostBridge().platform() == PlatformKind::Ios)
        rows[0].erase(std::find(rows[0].begin(), rows[0].end(), "extend_download"));
    return rows;
}

void handleExtendButtons() {
    if (!view().box.lock()) return;
    resetExtendButtons();
    for (size_t r = 0; r < kRowCount; ++r) updateExtendButtons(r);
}

void doExtendAnimation() {
    auto box = view().box.lock();
    if (!box) return;
    const auto children = box->getChildren();
    for (const auto& child : children) {
        auto halo = std::dynamic_pointer_cast<plat::Sprite>(child->getChildByName(kHaloName));
        if (halo) {
            // Stopping the last run lets the effect start afresh; hiding covers a button whose
            // red-dot records have since gone.
            halo->stopAllActions();
            halo->setVisible(false);
        }
        const plat::Value& red = child->getProp("redParams");
        if (!red.isList() || red.size() == 0) continue;
        if (!halo) {
            halo = std::make_shared<plat::Sprite>();
            halo->setName(kHaloName);
            const plat::Size s = child->getContentSize();
            halo->setPosition(s.width / 2, s.height / 2);
            child->addChild(halo);
        }
        halo->setVisible(true);
        halo->setBlendAdditive(true);
        if (auto anim = plat::AnimManager::instance().getPlistAnimate(config::EFFECT, kHaloEffect, 4, 5))
            halo->runAction(anim);
    }
}

void init(const plat::WidgetPtr& righttop) {
    // Drops the references to the previous scene's nodes, so an early return below leaves nothing
    // stale.
    view() = View{};
    view().working = candidates();
    if (!righttop) return;
    view().root = righttop;
    auto box = util::getChildFromNode(righttop, "box_extend");
    if (!box) return;
    view().box = box;
    handleExtendButtons();
    // The first pass runs at once, the next after each one-second delay.
    box->runAction(plat::RepeatForever::create(plat::Sequence::create(
        plat::CallFunc::create(doExtendAnimation), plat::DelayTime::create(kHaloSeconds))));
    EventProxy(NetClient, box).addEventListener(EVENT_GUI_BUTTON, [](const plat::Value&) { handleExtendButtons(); });
}

}  // namespace app::UIExtendModel
