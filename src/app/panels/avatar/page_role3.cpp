/*
 * Builds the extra equipment page and keeps it up to date. `initPageRole3` loads the layout, binds
 * the buttons, draws the boxes, bars, attributes and worn cells, and then subscribes to the change
 * events. It shares `updateRoleAttributes` and `fillEquipCells` with the role page, passing the
 * unscaled form and its own glow settings. The box flag and the bars live in `mView->role3`, apart
 * from the role page's state.
 */
#include "platform/ui/image_view.h"
#include "src/app/panels/avatar/page_role3.h"

#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/avatar/PanelAvatar.h"
#include "src/app/panels/avatar/page_role.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/util_widget.h"
#include "src/app/widget_patches.h"

namespace app {

namespace {

double attr(int index) { return avatar::avatarAttr(index).toNumber().value_or(0); }

std::shared_ptr<UILoadingBar> styledBar(const plat::NodePtr& page, const char* name, double value, double max) {
    auto bar = avatar::find<UILoadingBar>(page, name);
    if (!bar) return nullptr;
    bar->setFontSize(14);
    bar->enableOutline(plat::Color4B(0, 0, 0, 255), 1);
    bar->setPercent(value, max);
    return bar;
}

// One of the two boxes is visible at a time. The picture on the switch names the opposite one:
// while the main box shows, it carries the "vice" art.
void switchExtraBox(const plat::NodePtr& page, bool main) {
    avatar::setVisible(page, "box_main_equips3", main);
    avatar::setVisible(page, "box_vice_equips3", !main);
    if (auto img = avatar::find<plat::ImageView>(page, "img_equips_type3")) {
        img->loadTexture(main ? "word_vice_equips3" : "word_main_equips3", plat::TextureResType::PLIST);
        // The picture is the switch's caption: without the art it names the box's kind.
        img->setProp("standInLabel", plat::Value(main ? "修真" : "星座"));
    }
}

}  // namespace

void PanelAvatar::initPageRole3() {
    auto page = loadPage("role3", "PanelAvatar_role3");
    if (!page) return;
    // The plain click listener, not the common binder.
    if (auto g21 = avatar::find<plat::Widget>(page, "g21")) {
        g21->setTouchEnabled(true);
        addClickEventListener(g21, [](plat::Widget*) { avatar::sendAction(avatar::kFaBaoPath, "reqFaBaoData"); });
    }
    util::asyncload(page, "page_role_bg", "needload/page_role09_bg.png", false);
    avatar::writeNameAndJob(page);
    avatar::onPress(page, "g20", [] { avatar::sendAction(avatar::kSuperVipPath, "g20"); });
    auto& s = mView->role3;
    if (auto box = avatar::findNode(page, "box_role3")) box->setLocalZOrder(4);
    std::weak_ptr<plat::Widget> weakPage = page;
    avatar::onPress(page, "btn_switch_equips3", [this, weakPage] {
        // The handler is stored below the page, so it holds it weakly. The flag is flipped first
        // and the boxes are then drawn from it, which keeps state and display in step.
        auto p = weakPage.lock();
        if (!p) return;
        mView->role3.mShowMainEquips3 = !mView->role3.mShowMainEquips3;
        switchExtraBox(p, mView->role3.mShowMainEquips3);
    });
    // Draws from the stored flag without resetting it, whereas the role page forces its main box
    // on each build.
    switchExtraBox(page, s.mShowMainEquips3);
    s.barHp = styledBar(page, "bar_hp", attr(Const::net_hp), attr(Const::net_maxhp));
    s.barMp = styledBar(page, "bar_mp", attr(Const::net_mp), attr(Const::net_maxmp));
    s.barPower = styledBar(page, "bar_power", attr(Const::net_power), attr(Const::net_maxpower));
    // False selects the "low - high" ranges and the guild name and leaves the drop rate unwritten;
    // the attribute listener below must pass the same value or the rows would change form.
    updateRoleAttributes(page, false);
    fillEquipCells(page, avatar::kExtraGlowBase, {32, 32},
                   [](int row) { return row >= avatar::kStoneFirstRow && row <= avatar::kStoneLastRow; });
    avatar::onPress(page, "btn_strength", [] {
        if (NetClient) NetClient->dispatchEvent(EVENT_OPEN_PANEL, plat::ValueMap{{"str", "extend_strengthen"}});
    });
    listen(page, EVENT_SELF_HPMP_CHANGE, [this] {
        // A bar is null when the layout lacks it, so each one is tested before it is animated.
        if (auto& b = mView->role3.barHp) b->setPercentWithAnimation(attr(Const::net_hp), attr(Const::net_maxhp));
        if (auto& b = mView->role3.barMp) b->setPercentWithAnimation(attr(Const::net_mp), attr(Const::net_maxmp));
    });
    listen(page, EVENT_ATTRIBUTE_CHANGE, [this, weakPage] {
        if (auto p = weakPage.lock()) updateRoleAttributes(p, false);
    });
    listen(page, EVENT_INNERPOWER_CHANGE, [this] {
        if (auto& b = mView->role3.barPower) b->setPercentWithAnimation(attr(Const::net_power), attr(Const::net_maxpower));
    });
}

}  // namespace app
