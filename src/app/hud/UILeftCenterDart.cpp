/*
 * Drives the escort box, the guardian buttons and the equipment-source list of the left-centre
 * HUD. Its buttons send requests or open panels, and the answers arrive as decoded pushes that are
 * applied to widgets found by name under the shared root. The guardian swap is drawn at the tap
 * already, with an undo armed until a reply settles it. initGetEquip has to run before
 * updateEquipGetButtons, which ignores pushes until the shared view marks the box as ready.
 */
#include "src/app/hud/UILeftCenterDart.h"

#include <cmath>

#include "platform/core/director.h"
#include "platform/native/world_constants.h"
#include "platform/ui/button.h"
#include "platform/ui/list_view.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/hud/UILeftCenter.h"
#include "src/app/hud/tracker_kit.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIItem.h"
#include "src/app/util_widget.h"
#include "src/app/world/guardian_pair.h"

namespace app::UILeftCenterDart {

namespace {

constexpr char kDartPath[] = "gui.PanelDart.handlePanelData";
// kMargin is both the gap set on the list and a term of the height sum in updateEquipGetButtons,
// so the two stay in step.
constexpr float kButtonHeight = 41, kButtonWidth = 150, kMargin = 5;
constexpr int kRebirthLevelNeeded = 5;

plat::NodePtr rootNode() { return UILeftCenter::root(); }

void openPanel(const char* name) {
    if (AppBus) AppBus->dispatchEvent(EVENT_OPEN_PANEL, {{"str", name}});
}

// The end is a moment on the clock of tracker::now, not a duration, although the push calls it
// time_left. With end = 1000 the step at 999 still writes one second left; at 1000 it returns
// false and leaves the text alone. The label is held weakly, so the countdown does not keep it
// alive.
void showDartTime(int64_t end) {
    auto label = tracker::find<plat::Node>(rootNode(), "lb_time");
    tracker::everySecond(label, [label = plat::NodeRef(label), end] {
        const auto left = end - tracker::now();
        if (left - 1 < 0) return false;
        tracker::setText(label.lock(), "lb_time", tracker::minSec(left));
        return true;
    });
}

// State 0 is stopped: red text and a halo on the auto button. Any other number counts as moving:
// green text and no halo.
void showDartState(int state) {
    auto r = rootNode();
    auto label = tracker::find<plat::Text>(r, "lb_state");
    auto automatic = tracker::find(r, "btn_auto");
    if (state == 0) {
        if (label) label->setString("停止"), label->setTextColor({0xFF, 0x3E, 0x3E, 255});
        if (automatic) util::addHaloToButton(automatic, "btn_normal_light1", std::nullopt, 100, 36);
    } else {
        if (label) label->setString("移动中"), label->setTextColor({0x30, 0xFF, 0x00, 255});
        if (automatic) util::removeHaloFromButton(automatic);
    }
}

// The index picks both the cell name and the list entry. An entry without an id hides its cell,
// and a missing num counts as 1.
void showReward(const plat::NodePtr& r, int i, const plat::Value& award) {
    auto cell = tracker::find(r, "item_pride" + std::to_string(i));
    if (!cell) return;
    const auto& entry = award[static_cast<size_t>(i)];
    auto id = tracker::integer(entry, "id");
    cell->setVisible(id.has_value());
    if (!id) return;
    UIItem::getItemOfType(cell, *id, plat::Value(tracker::integer(entry, "num").value_or(1)));
}

// The names come from the pushed button list; a tap on a button with any other name does nothing.
void actByName(const std::string& name) {
    if (name == "btnAnDian") tracker::sendAction("gui.PanelBag.handlePanelData", "flyAnDianNpc");
    else if (name == "btnBoss") openPanel("btn_main_boss");
    else if (name == "btnHeCheng") openPanel("main_compose");
    else if (name == "btnShenZhuang") openPanel("extend_openServer");
}

void slideDartPanel(bool inView) {
    auto r = rootNode();
    auto arrow = tracker::find(r, "btnLeftDart");
    if (!arrow) return;
    arrow->setPositionX(inView ? 213 : 237);
    if (auto flag = tracker::find<plat::Node>(arrow, "img_left_flag")) flag->setRotation(inView ? -90 : 90);
    // left_bg is shown only while the panel is away, as the opposite of the panel itself.
    if (auto panel = tracker::find<plat::Node>(r, "dart_info")) tracker::show(panel, "left_bg", !inView);
}

// The two buttons exclude each other: btn_huan shows while the guardian is summoned, btn_jing
// while it is not.
void setGuardian(bool summoned) {
    auto r = rootNode();
    tracker::show(r, "btn_huan", summoned);
    if (auto jing = tracker::find(r, "btn_jing")) {
        jing->setEnabled(!summoned);
        jing->setVisible(!summoned);
        jing->setTouchEnabled(!summoned);
    }
}

// The swap shows at once; a refusal sets nothing, so it is taken back after the wait.
void tapGuardian(bool summon) {
    setGuardian(summon);
    tracker::sendAction(guardian_pair::kPath, summon ? "reqZhaoHuan" : "reqZhaoHui", plat::Value::map());
    // The undo draws the opposite of the tap: after a summon that gets no settling reply it runs
    // setGuardian(false).
    guardian_pair::armSwapBack(rootNode(), [summon] { setGuardian(!summon); });
}

}  // namespace

void onGuardianReply(const plat::Value& data) {
    const std::string cmd = data["cmd"].isString() ? data["cmd"].asString() : "";
    // Commands that do not concern the pair return here and leave an armed undo waiting.
    if (!guardian_pair::setsPair(cmd)) return;
    // Settled before the buttons are set, so that a pending undo cannot overwrite the state from
    // the reply. The two named commands fix the state themselves; others need a numeric state,
    // where 1 means summoned, and without one the buttons stay as they are.
    guardian_pair::settle(rootNode());
    if (cmd == "huWeiZhaoHuan") setGuardian(true);
    else if (cmd == "huWeiZhaoHui") setGuardian(false);
    else if (data["state"].isNumber()) setGuardian(data["state"].asNumber() == 1);
}

void setupDartBox() {
    auto r = rootNode();
    const auto visible = plat::Director::instance().getVisibleSize();
    // The target is a screen point, at half the width and a quarter of the height plus 20, so 1280
    // by 720 gives (640, 200). It is converted into the parent's space, which is why init_ui
    // places the root before calling this.
    if (auto hp = tracker::find<plat::Node>(r, "dart_hp"); hp && hp->getParent())
        hp->setPosition(hp->getParent()->convertToNodeSpace({visible.width / 2, visible.height / 4 + 20}));
    tracker::setBar(tracker::find<plat::Node>(r, "pro_hp"), 100, 100);
    tracker::onClick(tracker::find(r, "btn_trans"), [](plat::Widget*) { tracker::sendAction(kDartPath, "reqTrans"); });
    tracker::onClick(tracker::find(r, "btn_giveup"), [](plat::Widget*) { tracker::sendAction(kDartPath, "reqGiveup"); });
    tracker::onClick(tracker::find(r, "btn_auto"), [](plat::Widget*) { tracker::sendAction(kDartPath, "reqAuto"); });
}

void bindButtons() {
    auto r = rootNode();
    auto panel = tracker::find(r, "dart_info");
    auto arrow = tracker::find(r, "btnLeftDart");
    if (panel && arrow) UILeftCenter::addArrowCallback(panel, arrow, slideDartPanel);
    tracker::onClick(tracker::find(r, "extend_mars2"), [](plat::Widget*) {
        // The level is read at the tap, so reaching it later opens the panel without binding the
        // button again.
        if (tracker::ownAttr(plat::world::net_zslevel).asInt() >= kRebirthLevelNeeded) openPanel("extend_mars2");
        else if (NetClient) NetClient->alertLocalMsg("转生达到5级，开启此功能！", "alert");
    });
    tracker::onClick(tracker::find(r, "btn_jing"), [](plat::Widget*) { tapGuardian(true); });
    tracker::onClick(tracker::find(r, "btn_huan"), [](plat::Widget*) { tapGuardian(false); });
}

// The fields are optional, and an absent one leaves its widget unchanged. A hide returns at once,
// so other fields in the same push are not read.
void updateDartInfo(const plat::Value& data) {
    auto r = rootNode();
    if (!r) return;
    if (tracker::isOne(data, "hide")) {
        tracker::show(r, "box_dart", false);
        tracker::show(r, "box_main", true);
        return;
    }
    if (tracker::isOne(data, "show")) {
        tracker::show(r, "box_dart", true);
        tracker::show(r, "box_main", false);
    }
    if (auto end = tracker::num(data, "time_left")) showDartTime(plat::Value(*end).asInt64());
    if (auto state = tracker::integer(data, "dart_state")) showDartState(*state);
    // The share is rounded up to a whole percent: 1500 of 2000 gives 75, and 1 of 3000 gives 1, so
    // the bar is not empty while any health is left.
    auto hp = tracker::num(data, "dart_hp");
    auto maxhp = tracker::num(data, "dart_maxhp");
    // A push without both leaves the bar as it was; the maximum divides.
    if (hp && maxhp && *maxhp > 0)
        tracker::setBar(tracker::find<plat::Node>(r, "pro_hp"), std::ceil(*hp * 100 / *maxhp), 100);
    const auto& award = tracker::list(data, "award");
    if (award.isList())
        for (int i = 0; i < 2; ++i) showReward(r, i, award);
}

// Showing only sends the request; the box becomes visible when the reply reaches
// updateEquipGetButtons. Position and margin are set once per layout, because init_ui resets
// equipBoxReady.
void initGetEquip(bool show) {
    auto r = rootNode();
    auto box = tracker::find(r, "box_equip_get");
    if (!box) return;
    auto& v = UILeftCenter::view();
    if (!v.equipBoxReady) {
        box->setPosition(305, 145);
        if (auto list = tracker::find<plat::ListView>(box, "list_equip_get")) list->setItemsMargin(kMargin);
        v.equipBoxReady = true;
    }
    if (show) {
        if (NetClient) NetClient->PushLuaTable("gui.moduleGuiButton.reqEquipGetButtons", "");
    } else {
        box->setVisible(false);
    }
}

void updateEquipGetButtons(const plat::Value& data) {
    auto r = rootNode();
    const auto& buttons = tracker::list(data, "buttons");
    if (!r || !UILeftCenter::view().equipBoxReady || !buttons.isList()) return;
    auto box = tracker::find(r, "box_equip_get");
    auto model = tracker::find<plat::Button>(box, "btn_model");
    auto list = tracker::find<plat::ListView>(box, "list_equip_get");
    if (!box || !model || !list) return;
    // The model is only a template and stays hidden; each clone is made visible on its own.
    model->setVisible(false);
    list->removeAllItems();
    size_t n = 0;
    for (const auto& entry : buttons.asList()) {
        // The limit counts buttons added, not entries read, because n rises only at the end of a
        // full pass; nameless entries use up no place.
        if (n == kMaxEquipButtons) break;
        auto name = tracker::text(entry, "name");
        if (!name) continue;
        auto button = std::dynamic_pointer_cast<plat::Button>(model->clone());
        if (!button) continue;
        button->setName(*name);
        button->setTitleText(tracker::text(entry, "title").value_or(""));
        button->setVisible(true);
        button->setScale9Enabled(true);
        button->setCapInsets({35, 13, 1, 1});
        button->setContentSize({kButtonWidth, kButtonHeight});
        list->pushBackCustomItem(button);
        // The name is copied into the handler, which outlives the pushed data.
        tracker::onClick(button, [name = *name](plat::Widget*) { actByName(name); });
        ++n;
    }
    // n buttons have n - 1 gaps, so one margin is taken off before the padding of 20. Three
    // buttons give 46 * 3 - 5 + 20 = 153 for the list and 163 for the box.
    const float h = (kButtonHeight + kMargin) * n - kMargin + 20;
    box->setContentSize({box->getContentSize().width, h + 10});
    list->setContentSize({list->getContentSize().width, h});
    // Anchored at the middle of its top edge, so the list hangs down from y = h - 5, which is 15
    // below the top of the box.
    list->setAnchorPoint({0.5f, 1});
    list->setPosition(box->getContentSize().width / 2, h - 5);
    box->setVisible(true);
}

}  // namespace app::UILeftCenterDart
