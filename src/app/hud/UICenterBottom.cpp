/*
 * Drives the bottom centre of the screen: the health and mana orb, the experience bar, the menu
 * buttons, the bag mark and the switch between the two layouts. init_ui stores the root and then
 * sets up each part; afterwards NetClient events call the refresh functions. They look widgets up
 * by name through find on each call, so a missing widget or a root that is gone just skips that
 * part. The static View also holds the layout flag notPk and the lock can_move.
 */
#include "src/app/hud/UICenterBottom.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/world_constants.h"
#include "platform/ui/image_view.h"
#include "platform/ui/loading_bar.h"
#include "platform/ui/text.h"
#include "src/app/bus/events.h"
#include "src/app/hud/UIFuncPreview.h"
#include "src/app/hud/UILeftBottom.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_touch.h"
#include "src/app/util_widget.h"
#include "src/app/widget_patches.h"
#include "src/app/ui/screen_registry.h"

namespace app::UICenterBottom {

namespace {

constexpr int kHpEffect = 11121;

struct MenuButton {
    const char* name;
    const char* opens;
};
// Static because the click handlers keep references to the rows.
const std::vector<MenuButton>& menuButtons() {
    static const std::vector<MenuButton> rows = {
        {"btnRole", "main_avatar"},         {"btn_menu_jineng", "main_skill"},  {"btn_main_forge", "main_forge"},
        {"btn_furnace", "main_furnace"},    {"btnWing", "btn_main_wing"},       {"btnAchieve", "main_achieve"},
        {"btnBoss1", "main_puzzle"},        {"btn_main_consign", "main_consign"}, {"btn_main_rank", "btn_main_rank"},
    };
    return rows;
}

struct View {
    plat::NodeRef root, layerLeftBtn, panelBtn, layerMoreBtn;
    bool notPk = false;
    // False while the panel is moving; handleSetPKNoraml ignores calls until it is true again.
    bool can_move = true;
};
View& view() {
    static View v;
    return v;
}

plat::NodePtr find(const std::string& name) {
    auto r = view().root.lock();
    return r ? util::getChildFromNode(r, name) : nullptr;
}

void hideMoreButtons() {
    if (auto more = view().layerMoreBtn.lock()) more->setVisible(false);
}

void openPanel(plat::ValueMap fields) { NetClient->dispatchEvent(EVENT_OPEN_PANEL, std::move(fields)); }

// Share of a value in its maximum, in percent within 0 to 100; 0 for a maximum of 0.
double percentOf(double value, double maximum) {
    // Written as a negation so that a NaN maximum also gives 0. A value above its maximum, such as
    // 120 of 100, is held at 100.
    if (!(maximum > 0)) return 0;
    return std::clamp(value / maximum * 100.0, 0.0, 100.0);
}

void setBar(const std::string& name, double percent) {
    if (auto bar = std::dynamic_pointer_cast<plat::LoadingBar>(find(name))) bar->setPercent(float(percent));
}

void setUpExpBar() {
    auto bar = std::dynamic_pointer_cast<UILoadingBar>(find("progressBarExp"));
    if (!bar) return;
    bar->setFontSize(12);
    bar->setFormatString("EXP:%s/%s");
    bar->setFormat2String("(%.2f%%)");
    bar->setTextColor({255, 247, 235});
    bar->enableOutline({0, 0, 0, 255}, 1);
    // Fills in the current figures at once instead of waiting for the first change event.
    handleExpChange();
}

void setUpOrb() {
    auto hpBar = find("progressHpBar");
    auto hpEffect = find("progressHpBar1");
    if (hpBar) hpBar->setRotation(90);
    if (hpEffect) hpEffect->setRotation(90);
    if (auto mp = find("progressMpBar")) mp->setRotation(-90);
    if (hpEffect) {
        auto effect = util::addEffect(hpEffect, "hpeffect", 4, kHpEffect, util::EffectPos{60.f, 34.f}, std::nullopt,
                                      true);
        // Turns the effect back by the 90 degrees it takes over from its rotated parent, so that
        // it stands upright.
        if (effect) effect->setRotation(-90);
    }
    if (auto text = find("hp_Text_1")) text->setRotation(-90);
    // The bar shows the missing share, so 0 is a full orb. It stands until handlefreshHPMP finds
    // an avatar.
    setBar("progressHpBar", 0);
}

void bindButtons() {
    if (auto quick = std::dynamic_pointer_cast<plat::Widget>(find("btn_short_kuaijie"))) {
        quick->setTouchEnabled(true);
        addClickEventListener(quick, [](plat::Widget*) {
            openPanel({{"str", plat::Value("panel_quickset")},
                       {"mParam", plat::Value(plat::ValueMap{{"type", plat::Value(2)}})}});
        });
    }
    for (const MenuButton& row : menuButtons()) {
        auto w = std::dynamic_pointer_cast<plat::Widget>(find(row.name));
        if (!w) continue;
        w->setTouchEnabled(true);
        UIRedPoint::addUIPoint(w, [&row](plat::Widget*, UIRedPoint::TouchType) {
            // The pop-up box is closed before the panel event goes out.
            hideMoreButtons();
            openPanel({{"str", plat::Value(row.opens)}});
        });
    }
}

// Any touch that starts anywhere hides the pop-up box and still goes on below.
void addTouchCatcher() {
    auto more = view().layerMoreBtn.lock();
    auto parent = more ? more->getParentPtr() : nullptr;
    if (!parent) return;
    // One step below the box among the same parent's children, so the catcher lies under the box
    // and not over its buttons.
    util::clickOtherPlace(parent, more->getLocalZOrder() - 1, [](plat::Touch&, plat::TouchPhase phase) {
        if (phase == plat::TouchPhase::Began) hideMoreButtons();
    });
}

void subscribe(const plat::NodePtr& root) {
    EventProxy(NetClient, root)
        .addEventListener(EVENT_EXP_CHANGE, handleExpChange)
        .addEventListener(EVENT_SELF_HPMP_CHANGE, handlefreshHPMP)
        .addEventListener(EVENT_BAG_UNFULL, showBagFull);
}

}  // namespace

// Returns a reference so that other code can put its function in. It is empty until then, which is
// why the switch tests it before calling.
std::function<void(bool)>& skillPosHook() {
    static std::function<void(bool)> hook;
    return hook;
}

void init_ui(const plat::WidgetPtr& root) {
    view() = View{};
    // On failure the view stays empty, so later events find no widgets and do nothing.
    if (!root || !bindScreen(root, "hud_CBPart")) return;
    view().root = root;
    const plat::Size win = plat::Director::instance().getWinSize();
    root->setAnchorPoint({0.5f, 0});
    root->setPosition(win.width / 2, 0);
    // From here on find works; it returns null until the root is stored.
    if (auto hp = std::dynamic_pointer_cast<plat::Widget>(find("layerHpMp"))) hp->setTouchEnabled(true);
    view().layerLeftBtn = find("layerLeftBtn");
    view().panelBtn = find("Panel_btn");
    view().layerMoreBtn = find("layerMoreBtn");
    if (auto toggle = std::dynamic_pointer_cast<plat::Widget>(find("btnShowOrHide"))) {
        toggle->setTouchEnabled(true);
        addClickEventListener(toggle, [](plat::Widget*) { handleSetPKNoraml(); });
    }
    subscribe(root);
    setUpExpBar();
    setUpOrb();
    bindButtons();
    // Needs layerMoreBtn from above, for its parent and its z-order.
    addTouchCatcher();
    // Must follow setUpOrb, which sets the health bar to 0 and would wipe out the real value.
    handlefreshHPMP();
}

void handlefreshHPMP() {
    auto* avatar = plat::CCGhostManager::instance().getMainAvatar();
    if (!view().root.lock() || !avatar) return;
    namespace w = plat::world;
    const double hp = percentOf(avatar->NetAttr(w::net_hp).asNumber(), avatar->NetAttr(w::net_maxhp).asNumber());
    const double mp = percentOf(avatar->NetAttr(w::net_mp).asNumber(), avatar->NetAttr(w::net_maxmp).asNumber());
    // The bars take the missing share. Health 750 of 1000 gives hp = 75, a bar of 25 and the text
    // "75%".
    setBar("progressHpBar", 100 - hp);
    setBar("progressMpBar", 100 - mp);
    // Rounded down, so 999 of 1000 reads "99%" and "100%" appears only at full health.
    if (auto text = std::dynamic_pointer_cast<plat::Text>(find("hp_Text_1")))
        text->setString(std::to_string(int(std::floor(hp))) + "%");
}

void handleExpChange() {
    auto bar = std::dynamic_pointer_cast<UILoadingBar>(find("progressBarExp"));
    if (!bar) return;
    const auto& c = NetClient->mCharacter;
    bar->setPercent(c.mCurExperience, c.mCurrentLevelMaxExp);
}

// Despite the event's name, a true "vis" shows the mark and a false one hides it. Both pictures
// are made on the first event and found by name afterwards, so repeated events add no second copy.
void showBagFull(const plat::Value& event) {
    auto bag = find("btnBag");
    if (!bag) return;
    auto dot = bag->getChildByName("img_red_dot");
    if (!dot) {
        dot = plat::ImageView::create("img_red_dot", plat::TextureResType::PLIST);
        dot->setName("img_red_dot");
        dot->setPosition(60, 65);
        bag->addChild(dot);
    }
    auto full = bag->getChildByName("img_bag_full");
    if (!full) {
        // Starts without a picture; asyncload below is given the bag and this node's name to
        // supply it.
        full = plat::ImageView::create();
        full->setName("img_bag_full");
        full->setPosition(60, 65);
        bag->addChild(full);
    }
    util::asyncload(bag, "img_bag_full", "needload/img_bag_full.png");
    const bool vis = event.get("vis").truthy();
    dot->setVisible(vis);
    full->setVisible(vis);
}

// The first call after init_ui turns notPk on: the left buttons show, the panel rises, and the
// chat and the function preview hide. The next call reverses all of it.
void handleSetPKNoraml() {
    View& v = view();
    auto panel = v.panelBtn.lock();
    if (!v.root.lock() || !v.can_move) return;
    v.can_move = false;
    v.notPk = !v.notPk;
    if (auto left = v.layerLeftBtn.lock()) left->setVisible(v.notPk);
    if (panel) {
        panel->setVisible(true);
        // MoveBy is relative, so each rise has to be matched by one equal drop. The lock lets one
        // move finish before the next begins, which keeps the panel from drifting.
        const float rise = v.notPk ? kMenuRowRise : -kMenuRowRise;
        panel->runAction(plat::Sequence::create(plat::MoveBy::create(kSwitchSeconds, {0, rise}),
                                                plat::CallFunc::create([] { view().can_move = true; })));
    } else {
        // With no panel there is no move to end the lock, so it is released here; otherwise the
        // switch would stay dead.
        v.can_move = true;
    }
    UILeftBottom::set_chat_visible(!v.notPk);
    if (skillPosHook()) skillPosHook()(v.notPk);
    UIFuncPreview::set_UIFuncPreview_visible(!v.notPk);
}

bool notPk() { return view().notPk; }

plat::WidgetPtr root() { return std::dynamic_pointer_cast<plat::Widget>(view().root.lock()); }

}  // namespace app::UICenterBottom
