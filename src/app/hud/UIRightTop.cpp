/*
 * Runs the right-top part as free functions over one static View, which init_ui resets and fills.
 * init_ui binds the widget tree, opens the box by the same path as a tap on the toggle, and then
 * subscribes the handlers to NetClient's events. handleExtendVisible keeps the toggle, the box and
 * the boss shortcut in step, while extVisible remembers the player's own choice and lock holds
 * back the show events. Boss notices wait in a queue whose front is the one on screen; nextNotice
 * plays them one after another through chained actions. The widgets are held weakly, so once the
 * scene is gone the handlers find nothing and return.
 */
#include "src/app/hud/UIRightTop.h"

#include <string>
#include <vector>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/hud/UIExtendModel.h"
#include "src/app/hud/UIMiniMap.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/util_widget.h"
#include "src/app/world/game_looks.h"
#include "src/app/ui/screen_registry.h"

namespace app::UIRightTop {

namespace {

// kNoticeOut and kNoticeIn are offsets from the part's width, and the label is anchored at its
// right end. With a width of 600 the label's right end waits at x 860 and slides in to x 560.
constexpr float kNoticeY = 220, kNoticeOut = 260, kNoticeIn = -40;
constexpr float kToggleScale = 0.9f, kBossScale = 0.9f;
constexpr const char* kNoticeName = "rich_refresh_boss";

struct Shortcut {
    const char* widget;
    const char* opens;
};
// The table is static because bindShortcuts keeps references to its rows inside the tap handlers;
// a table built for each call would leave them dangling.
const std::vector<Shortcut>& shortcuts() {
    static const std::vector<Shortcut> rows = {
        {"btn_main_boss", "btn_main_boss"}, {"extend_mars", "menu_setting"},   {"extend_hecheng", "main_superVip"},
        {"extend_beibao", "menu_bag"},      {"Button_chongzhi", "panel_charge"}, {"btnLottery", "main_dashang"},
        {"btn_vip", "panel_vip"},           {"extend_cdkey", "extend_cdkey"},
    };
    return rows;
}

enum class Axis { X, Y };
// One widget that slides with the HUD mode. `in` and `out` are coordinates on `axis` alone, and
// `in` must be the smaller one, since moveWidget's comparisons rely on that order.
struct SlideRow {
    const char* widget;
    Axis axis;
    float in, out;
};
const std::vector<SlideRow>& slideWidget() {
    static const std::vector<SlideRow> rows = {
        {"btn_control_extend", Axis::Y, 319, 481},
        {"box_extend", Axis::Y, 325, 575},
        {"btn_main_boss", Axis::Y, 328, 472},
        {"extend_mars", Axis::X, 679, 850},
    };
    return rows;
}

// The state of the current scene's part. The node references are weak and must be locked at each
// use.
struct View {
    plat::NodeRef righttop, btnControlExtend, notice;
    // Taken once in init_ui; the notice's parked and shown positions are derived from it.
    float rtWidth = 0;
    // The player's last choice with the toggle. A hide event leaves it alone, so that a later show
    // event can bring back what the player had.
    bool extVisible = false;
    // While set, show events are ignored; hide events and taps on the toggle still work.
    bool lock = false;
    // The front is the record being shown and the others wait behind it, so the front may be
    // removed only by nextNotice.
    std::deque<plat::Value> refreshBoss;
};
View& view() {
    static View v;
    return v;
}

// A direct child of the root: the shortcut "extend_mars" also names an entry inside the box.
plat::NodePtr part(const std::string& name) {
    auto r = view().righttop.lock();
    if (!r) return nullptr;
    if (auto direct = r->getChildByName(name)) return direct;
    // The deeper search is only a fallback for names that are no direct child. The result may
    // still be null, and callers check for it.
    return util::getChildFromNode(r, name);
}

void openPanel(const std::string& name) { NetClient->dispatchEvent(EVENT_OPEN_PANEL, {{"str", plat::Value(name)}}); }

void bindShortcuts() {
    for (const Shortcut& s : shortcuts()) {
        auto w = std::dynamic_pointer_cast<plat::Widget>(part(s.widget));
        // A layout without one of the shortcuts is accepted; the other rows are still bound.
        if (!w) continue;
        w->setTouchEnabled(true);
        w->setPressedActionEnabled(true);
        UIRedPoint::addUIPoint(w, [&s](plat::Widget*, UIRedPoint::TouchType) {
            if (std::string(s.widget) == "extend_cdkey") plat::log::info("打开兑换码");
            openPanel(s.opens);
        });
    }
}

// Direct children only: the slide table's "extend_mars" is the part's own shortcut.
void moveWidget(const SlideRow& row, bool slideIn) {
    auto r = view().righttop.lock();
    auto w = r ? r->getChildByName(row.widget) : nullptr;
    if (!w) return;
    const plat::Vec2 at = w->getPosition();
    const float now = row.axis == Axis::X ? at.x : at.y;
    const float target = slideIn ? row.in : row.out;
    const bool move = slideIn ? now > row.in : now < row.out;
    if (!move) return;
    // Stops only an earlier slide, by its tag, so that two moves never pull the widget at once and
    // its other actions go on.
    w->stopActionByTag(kSlideTag);
    // The other coordinate is kept from the current position, as the table gives only one.
    const plat::Vec2 to = row.axis == Axis::X ? plat::Vec2{target, at.y} : plat::Vec2{at.x, target};
    auto action = plat::MoveTo::create(kSlideSeconds, to);
    action->setTag(kSlideTag);
    w->runAction(action);
}

void nextNotice(bool start);

// Returns the one notice label, building it on first need, or null when the part has gone. The
// label starts hidden and outside the right edge, where each later cycle also leaves it.
std::shared_ptr<UIRichLabel> ensureNotice() {
    if (auto existing = std::dynamic_pointer_cast<UIRichLabel>(view().notice.lock())) return existing;
    auto r = view().righttop.lock();
    if (!r) return nullptr;
    UIRichLabelParams params;
    params.outline = {0, 0, 0, 255, 1};
    params.anchor = {1, 0.5f};
    params.name = kNoticeName;
    // Sized to its text: the default box would wrap every character onto its own line.
    params.ignoreSize = true;
    auto label = UIRichLabel::create(params);
    label->setName(kNoticeName);
    label->setAnchorPoint({1, 0.5f});
    label->setPosition(view().rtWidth + kNoticeOut, kNoticeY);
    label->setVisible(false);
    auto fly = plat::Button::create("btn_fly_small", "btn_fly_small", "", plat::TextureResType::PLIST);
    fly->setName("btn_fly_mon");
    fly->setPressedActionEnabled(true);
    fly->setTouchEnabled(true);
    UIRedPoint::addUIPoint(fly, [](plat::Widget* sender, UIRedPoint::TouchType) {
        // Read at the tap and not captured, because the same button serves record after record;
        // fillNotice stores the current id on it.
        const plat::Value monId = sender->getProp("monId");
        if (monId.isNil()) return;
        auto notice = view().notice.lock();
        if (!notice) return;
        // Cancels the running cycle together with its closing nextNotice call. The short sequence
        // below makes that call instead, so the record is dropped from the queue once and not
        // twice.
        notice->stopAllActions();
        notice->runAction(plat::Sequence::create(
            plat::MoveTo::create(kNoticeInSeconds, {view().rtWidth + kNoticeOut, kNoticeY}), plat::Hide::create(),
            plat::CallFunc::create([] { nextNotice(false); })));
        NetClient->PushLuaTable("mon.bossRefresh.onPanelData",
                                plat::Value(plat::ValueMap{{"actionid", plat::Value("flyToMon")}, {"monId", monId}})
                                    .toJson());
    });
    label->addChild(fly);
    r->addChild(label);
    // The reference is weak: the part owns the label as its child, and both go together.
    view().notice = label;
    return label;
}

// Writes the record's text and puts the fly button behind it, using the size the label reports. A
// text of 180 by 24 puts the button at (200, 12). The boss id travels as a property of the button,
// and a nil id makes a tap do nothing.
void fillNotice(UIRichLabel& label, const plat::Value& record) {
    const plat::Size size = label.setRichLabel(record.get("tips").toString(), plat::Value("label"), 18.f);
    if (auto fly = label.getChildByName("btn_fly_mon")) {
        fly->setProp("monId", record.get("monId"));
        fly->setPosition(size.width + 20, size.height / 2);
    }
}

// One cycle of the notice: the first record is shown, then dropped when the next starts.
void nextNotice(bool start) {
    auto label = std::dynamic_pointer_cast<UIRichLabel>(view().notice.lock());
    if (!label) return;
    label->stopAllActions();
    auto& queue = view().refreshBoss;
    if (!start && !queue.empty()) queue.pop_front();
    // Ends the chain with the label hidden. The next record pushed onto the empty queue starts it
    // anew.
    if (queue.empty()) return;
    const float w = view().rtWidth;
    label->runAction(plat::Sequence::create(
        plat::CallFunc::create([] {
            // The label is looked up again because a strong pointer held by an action that the
            // label itself runs would keep the label alive.
            auto l = std::dynamic_pointer_cast<UIRichLabel>(view().notice.lock());
            if (l && !view().refreshBoss.empty()) fillNotice(*l, view().refreshBoss.front());
        }),
        plat::Show::create(), plat::MoveTo::create(kNoticeInSeconds, {w + kNoticeIn, kNoticeY}),
        plat::DelayTime::create(kNoticeStaySeconds), plat::MoveTo::create(kNoticeInSeconds, {w + kNoticeOut, kNoticeY}),
        plat::Hide::create(), plat::CallFunc::create([] { nextNotice(false); })));
}

}  // namespace

void init_ui(const plat::WidgetPtr& root) {
    // Comes before the null check, so even a call without a root drops the old queue, the lock and
    // the widget references.
    view() = View{};
    if (!root) return;
    NetClient->PushLuaTable("gui.PanelGem.handlePanelData",
                            plat::Value(plat::ValueMap{{"actionid", plat::Value("getServerDay")},
                                                       {"params", plat::Value::map()}})
                                .toJson());
    // On failure righttop stays empty, so root() is null and update and onRefreshBoss do nothing.
    if (!bindScreen(root, "hud_RTPart")) return;
    // Must be set before the first part() call, which searches from it.
    view().righttop = root;
    const plat::Size win = plat::Director::instance().getWinSize();
    root->setAnchorPoint({1, 1});
    root->setPosition(win.width, win.height);
    view().rtWidth = root->getContentSize().width;
    if (auto toggle = std::dynamic_pointer_cast<plat::Widget>(part("btn_control_extend"))) {
        view().btnControlExtend = toggle;
        toggle->setScale(kToggleScale);
        toggle->setPressedActionEnabled(true);
        toggle->setTouchEnabled(true);
        // The flag starts false so that the pushControlButton call below flips it to true: the box
        // begins open and extVisible agrees with it.
        toggle->setProp("showFlag", plat::Value(false));
        if (auto box = part("box_extend")) box->setProp("showFlag", plat::Value(false));
        UIRedPoint::addUIPoint(toggle, [](plat::Widget* sender, UIRedPoint::TouchType) { pushControlButton(sender); });
        pushControlButton(toggle.get());
    }
    bindShortcuts();
    // Follows the opening of the box on purpose: it records canShow and then shows the boss
    // shortcut only if the box's showFlag is already set.
    handleGuiButtons();
    UIExtendModel::init(root);
    EventProxy(NetClient, root)
        .addEventListener(EVENT_ONEKEY_SHOW, onekeyShow)
        .addEventListener(EVENT_PUSH_PANEL_DATA, handlePanelData)
        .addEventListener(EVENT_GUI_BUTTON, [](const plat::Value&) { handleGuiButtons(); })
        .addEventListener(EVENT_BAG_UNFULL, showBagFull)
        .addEventListener(EVENT_EXTEND_VISIBLE, onExtendVisible)
        .addEventListener(EVENT_SWITCH_UI_MODE, onSwitchUiMode)
        .addEventListener(EVENT_REFRESH_BOSS, onRefreshBoss);
    UIMiniMap::init(part("main_map_bg"));
}

void update() {
    if (!root()) return;
    UIMiniMap::update();
}

// Flips the flag on the sender and not extVisible, since the two differ after a hide event. If
// extVisible is true but the event has closed the box, showFlag is false, and the tap opens the
// box.
void pushControlButton(plat::Node* sender) {
    if (!sender) return;
    view().extVisible = !sender->getProp("showFlag").truthy();
    handleExtendVisible(view().extVisible);
}

// Applies a visibility without touching extVisible; a caller that acts for the player sets that
// first.
void handleExtendVisible(bool visible) {
    auto toggle = view().btnControlExtend.lock();
    auto box = part("box_extend");
    if (toggle) {
        toggle->setProp("showFlag", plat::Value(visible));
        // A scale of -1 mirrors the toggle on both axes, which looks like a half turn and points
        // it the other way.
        toggle->setScale(visible ? 1 : -1);
    }
    if (box) {
        box->setProp("showFlag", plat::Value(visible));
        box->setVisible(visible);
    }
    if (auto boss = part("btn_main_boss")) {
        boss->setScale(kBossScale);
        // The boss shortcut needs both the permission stored by handleGuiButtons and an open box.
        boss->setVisible(boss->getProp("canShow").truthy() && visible);
    }
}

void handleGuiButtons() {
    auto boss = part("btn_main_boss");
    auto box = part("box_extend");
    const bool allowed = NetClient->checkGuiButton("btn_main_boss");
    if (boss) boss->setProp("canShow", plat::Value(allowed));
    // The box moves to x 400 when the boss shortcut takes its place in the row, and to 520 when it
    // does not.
    if (box) box->setPositionX(allowed ? kBoxXWithBoss : kBoxXWithoutBoss);
    // A permission that arrives while the box is shut only waits in canShow; handleExtendVisible
    // uses it at the next opening.
    if (allowed && boss && box && box->getProp("showFlag").truthy()) boss->setVisible(true);
}

void onExtendVisible(const plat::Value& event) {
    const std::string lock = event.get("lock").toString();
    // Unlocking is applied before the visibility and locking after it, so one event can show the
    // box and lock it: {visible: true, lock: "lock"} still takes effect itself, and only later
    // show events are held back.
    if (lock == "unlock") view().lock = false;
    const bool visible = event.get("visible").truthy();
    if (!visible) handleExtendVisible(false);
    else if (!view().lock) handleExtendVisible(view().extVisible);
    if (lock == "lock") view().lock = true;
}

void onSwitchUiMode(const plat::Value& event) {
    const int mode = event.get("mode").asInt();
    // Other modes leave the widgets where they are.
    if (mode != Const::UI_COMPLETE && mode != Const::UI_SIMPLIFIED) return;
    for (const SlideRow& row : slideWidget()) moveWidget(row, mode == Const::UI_COMPLETE);
}

void onRefreshBoss(const plat::Value& event) {
    auto& queue = view().refreshBoss;
    if (!root()) return;
    if (queue.size() >= kMaxBossNotices) {
        // The first record is on screen; the oldest waiting one goes.
        plat::log::info("UIRightTop: boss notice queue full, oldest waiting notice dropped");
        // Index 1 is the oldest waiting record, and the limit of 8 guarantees that it exists.
        // Seven records remain, and the push below makes eight again.
        queue.erase(queue.begin() + 1);
    }
    queue.push_back(event.get("info"));
    // More than one record means a cycle is already running and will reach this one. Restarting
    // here would cut short the notice on screen.
    if (queue.size() > 1) return;
    if (!ensureNotice()) return;
    nextNotice(true);
}

// Builds the dot and the mark on the first event and only switches their visibility afterwards.
void showBagFull(const plat::Value& event) {
    auto bag = part("extend_beibao");
    if (!bag) return;
    auto dot = bag->getChildByName("img_red_dot");
    if (!dot) {
        dot = plat::ImageView::create("img_red_dot", plat::TextureResType::PLIST);
        dot->setName("img_red_dot");
        dot->setPosition(20, 50);
        bag->addChild(dot);
    }
    auto full = bag->getChildByName("img_bag_full");
    if (!full) {
        full = plat::ImageView::create();
        full->setName("img_bag_full");
        full->setPosition(20, 50);
        bag->addChild(full);
        // The image is addressed by its parent and name, so it is named and attached before the
        // load is asked for.
        util::asyncload(bag, "img_bag_full", "needload/img_bag_full.png");
    }
    const bool vis = event.get("vis").truthy();
    dot->setVisible(vis);
    full->setVisible(vis);
}

void handlePanelData(const plat::Value& event) {
    const std::string type = event.get("type").toString();
    if (type != "changeQiangHuaLev" && type != "server_start_day") return;
    const plat::Value& raw = event.get("data");
    // The payload may come as a JSON string or as a ready value. Text that does not parse becomes
    // a nil value, which the map check then drops.
    const plat::Value data = raw.isString() ? plat::Value::fromJson(raw.asString()).value_or(plat::Value()) : raw;
    if (!data.isMap()) return;
    if (type == "changeQiangHuaLev") game_looks::setQiangHuaTable(data);
    else if (data.has("dayNum")) NetClient->severDay = data.get("dayNum").asInt();
}

// Only ever opens the box, and does so through the toggle's path so that extVisible becomes true
// as well.
void onekeyShow(const plat::Value&) {
    auto toggle = view().btnControlExtend.lock();
    if (toggle && !toggle->getProp("showFlag").truthy()) pushControlButton(toggle.get());
}

const std::deque<plat::Value>& refreshBoss() { return view().refreshBoss; }
bool isLocked() { return view().lock; }

plat::WidgetPtr root() { return std::dynamic_pointer_cast<plat::Widget>(view().righttop.lock()); }

}  // namespace app::UIRightTop
