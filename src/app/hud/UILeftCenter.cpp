/*
 * Connects the left-centre HUD frame to the event bus and hands each tracker push to the Dart,
 * Dungeon, Defend or Pass code beside it. init_ui must run first: it replaces the shared view
 * state, keeps weak references to the layout, subscribes to events and binds the buttons, and
 * later calls look their nodes up through that state. A push goes from handlePanelData through a
 * table keyed by type to one handler. initCopyTip puts a card in place of the task area until
 * handleChangeMap brings the area back.
 */
#include "src/app/hud/UILeftCenter.h"

#include <map>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/hud/UILeftCenterDart.h"
#include "src/app/hud/UILeftCenterDefend.h"
#include "src/app/hud/UILeftCenterDungeon.h"
#include "src/app/hud/UILeftCenterPass.h"
#include "src/app/hud/UILeftCenterTeam.h"
#include "src/app/hud/UITaskModel.h"
#include "src/app/hud/tracker_kit.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UILuaLoader.h"

namespace app::UILeftCenter {

namespace {

// Measured from the top edge of the visible area down to the root's top edge; with a visible
// height of 640 the root sits at y = 504.
constexpr float kTopOffset = 136;
constexpr uint8_t kTaskBgOpacity = 102;
constexpr float kSlideSeconds = 0.1f;
constexpr float kModeSeconds = 0.5f;
// The root's resting x in the simplified HUD; 0 is its resting x in the complete one.
constexpr float kSimplifiedX = -400;
// Property names: this one is set on the moving layer, kArrowBound on the arrow button.
constexpr char kSlidingMark[] = "_action";
constexpr char kArrowBound[] = "_arrowBound";

using Route = void (*)(const plat::Value& data);

// The tracker pushes by type.
const std::map<std::string, Route>& routes() {
    // Built on the first push and kept. showPersonBoss is also called with a second argument in
    // init_ui, so a lambda fits it to the one-argument Route.
    static const std::map<std::string, Route> table = {
        {"dartInfo", UILeftCenterDart::updateDartInfo},
        {"equipGetButtons", UILeftCenterDart::updateEquipGetButtons},
        {"PanelHuWei", UILeftCenterDart::onGuardianReply},
        {"hidePersonBoss", [](const plat::Value& d) { UILeftCenterDungeon::showPersonBoss(d); }},
        {"setBossNum", UILeftCenterDungeon::updateBossState},
        {"showGrBoss", UILeftCenterDungeon::updateGrBoss},
        {"showCaiLiao", UILeftCenterDungeon::updatecailiao},
        {"showshiwang", UILeftCenterDungeon::updateshiwang},
        {"showshengwei", UILeftCenterDungeon::updateshengwei},
        {"showtxdy", UILeftCenterDungeon::updatetxdy},
        {"showyuanshen", UILeftCenterDefend::handleShowYuanshen},
        {"defendInfo", UILeftCenterDefend::updateDefendInfo},
        {"shaozhuInfo", UILeftCenterDefend::updateShaozhuInfo},
        {"custompass", UILeftCenterPass::handleCustomPass},
        {"showjyg", UILeftCenterPass::updateJYGLayer},
        {"showtjcf", UILeftCenterPass::updateTJCFLayer},
        {"showyxshacheng", UILeftCenterPass::updateYXLayer},
        {"showshanghaipaiming", UILeftCenterPass::updateShanghaiLayer},
    };
    return table;
}

// Types whose trackers act on a body that is absent or not an object (taken as empty).
bool takesEmptyBody(const std::string& type) { return type == "dartInfo" || type == "setBossNum" || type == "shaozhuInfo" || type == "showyuanshen"; }

// Null before init_ui and after the widget is destroyed, because the view refers to the root
// weakly.
plat::NodePtr rootNode() { return view().root.lock(); }

// Callback of the frame's arrow, so it runs at the start of a slide in but at the end of a slide
// out.
void slideArrowOfFrame(bool inView) {
    auto r = rootNode();
    auto arrow = tracker::find(r, "btnLeft");
    if (!arrow) return;
    arrow->setPositionX(inView ? 10 : -15);
    if (auto flag = tracker::find<plat::Node>(arrow, "img_left_flag")) flag->setRotation(inView ? -90 : 90);
}

void bindTabs() {
    auto r = rootNode();
    tracker::onClick(tracker::find(r, "btnTask"), [](plat::Widget*) { selectTab(true); });
    tracker::onClick(tracker::find(r, "btnGroup"), [](plat::Widget*) { selectTab(false); });
    auto box = tracker::find(r, "box_main");
    auto arrow = tracker::find(r, "btnLeft");
    if (box && arrow) addArrowCallback(box, arrow, slideArrowOfFrame);
}

// The frame's buttons, then the task tab.
void btnClickChange() {
    bindTabs();
    UILeftCenterTeam::bindCreateButton();
    UILeftCenterDart::bindButtons();
    selectTab(true);
}

// Without a bus the part is still laid out, but no push, map change or mode switch reaches it.
void subscribe(const plat::NodePtr& r) {
    if (!AppBus) return;
    EventProxy(AppBus, r)
        .addEventListener(EVENT_CHANGE_MAP, [](const plat::Value&) { handleChangeMap(); })
        .addEventListener(EVENT_PUSH_PANEL_DATA, [](const plat::Value& e) { handlePanelData(e); })
        .addEventListener(EVENT_GROUP_LIST_CHANGED, [](const plat::Value&) { UILeftCenterTeam::updateMyGroup(); })
        .addEventListener(EVENT_SCREEN_TOUCHED, [](const plat::Value&) { UILeftCenterTeam::hideGroupSelect(); })
        .addEventListener(EVENT_SWITCH_UI_MODE, [](const plat::Value& e) { handleSwitchUIMode(e); });
}

void placeRoot(const plat::WidgetPtr& r) {
    const auto visible = plat::Director::instance().getVisibleSize();
    r->setAnchorPoint({0, 1});
    r->setPosition(0, visible.height - kTopOffset);
}

}  // namespace

// One instance for the whole process. init_ui assigns a fresh View into it, so a held reference
// stays valid while its contents are reset.
View& view() {
    static View v;
    return v;
}

void init_ui(const plat::WidgetPtr& r) {
    // Reset before the null test, so that even a missing layout leaves no reference or flag from
    // the previous one.
    view() = View{};
    if (!r) return;
    view().root = r;
    view().taskArea = tracker::find<plat::Node>(r, "box_maintask");
    placeRoot(r);
    tracker::show(r, "task_progress", false);
    if (auto bg = tracker::find(r, "img_task_bg")) {
        bg->setTouchEnabled(true);
        // Keeps taps on the task background from falling through to whatever lies beneath.
        bg->setSwallowTouches(true);
        bg->setOpacity(kTaskBgOpacity);
    }
    UILeftCenterDart::setupDartBox();
    tracker::sendAction("gui.PanelBoss.onPanelData", "showLeftTip");
    hideGroupMenus();
    // The boss data may have been stored before this part was built, so it is shown now instead of
    // waiting for another push. handleChangeMap clears it, which keeps a later rebuild from
    // showing the boss of a map already left.
    if (NetClient && !NetClient->PersonBossData.empty())
        UILeftCenterDungeon::showPersonBoss(tracker::decodeObject(NetClient->PersonBossData, "hidePersonBoss"), true);
    auto list = tracker::find(r, "list_task");
    if (list) list->setTouchEnabled(false);
    subscribe(r);
    btnClickChange();
    UILeftCenterTeam::operateTeammate();
    UITaskModel::init(tracker::find(r, "box_task"));
    // Sent last, when the subscription and the escort box are already in place for the pushes that
    // may follow.
    tracker::sendAction("gui.PanelDart.handlePanelData", "initOK");
}

void update() {
    if (!root()) return;
    UILeftCenterDefend::updateStatueBar();
}

plat::WidgetPtr root() { return std::dynamic_pointer_cast<plat::Widget>(view().root.lock()); }

void handlePanelData(const plat::Value& event) {
    if (!root() || !event["type"].isString()) return;
    const std::string& type = event["type"].asString();
    auto route = routes().find(type);
    if (route == routes().end()) return;
    // A body that is not a string is decoded as an empty one. If the result is nil, the push is
    // dropped, except for the types in takesEmptyBody, whose handlers get an empty map:
    // "setBossNum" without data still reaches updateBossState.
    plat::Value data = tracker::decodeObject(event["data"].isString() ? event["data"].asString() : "", type);
    if (data.isNil() && !takesEmptyBody(type)) return;
    if (data.isNil()) data = plat::Value::map();
    route->second(data);
}

// The kind indexes the array unchecked, so it must be a real card and not Count.
plat::WidgetPtr card(Card kind) {
    return std::dynamic_pointer_cast<plat::Widget>(view().cards[static_cast<int>(kind)].lock());
}

bool isCurrent(Card kind) {
    auto c = card(kind);
    // Testing c first matters: a card not yet created and an empty curBg are both null and would
    // otherwise compare equal.
    return c && c == view().curBg.lock();
}

plat::WidgetPtr initCopyTip(Card kind, const std::string& file) {
    auto r = root();
    if (!r) return nullptr;
    auto c = card(kind);
    if (!c) {
        c = UILuaLoader::load("uilayout/" + file);
        if (!c) return nullptr;
        c->setAnchorPoint({0, 0.5f});
        c->setPosition(0, r->getContentSize().height / 2 - 15);
        // The root owns the card from here on and the view refers to it only weakly. The order -1
        // draws it behind children with the default order.
        r->addChild(c, -1);
        c->setTouchEnabled(true);
        view().cards[static_cast<int>(kind)] = c;
    }
    handleCopyTips(kind);
    return c;
}

void handleCopyTips(Card kind) {
    auto c = card(kind);
    if (!c) return;
    c->setVisible(true);
    view().curBg = c;
    showTaskArea(false);
}

// The card is hidden but stays in the root, so the next push of its kind reuses it without loading
// the layout again.
void handleChangeMap() {
    if (auto cur = view().curBg.lock()) cur->setVisible(false);
    showTaskArea(true);
    view().curBg.reset();
    if (NetClient) NetClient->PersonBossData.clear();
}

// The position test makes a repeated event harmless: complete mode at x = 0 does nothing, while at
// x = -150 it moves back to 0. Other modes are ignored.
void handleSwitchUIMode(const plat::Value& event) {
    auto r = rootNode();
    if (!r) return;
    const int mode = event["mode"].asInt();
    float target;
    if (mode == Const::UI_COMPLETE && r->getPositionX() < 0) target = 0;
    else if (mode == Const::UI_SIMPLIFIED && r->getPositionX() > kSimplifiedX) target = kSimplifiedX;
    else return;
    // A move still under way is stopped first, or two moves would pull the root to different
    // targets.
    r->stopAllActions();
    r->runAction(plat::MoveTo::create(kModeSeconds, {target, r->getPositionY()}));
}

bool isSliding(const plat::NodePtr& layer) { return layer && layer->getProp(kSlidingMark).asBool(); }

// The direction comes from the layer's x at the tap: a layer 200 wide at x = 0 goes to -200, and
// from any negative x it returns to 0. A tap halfway through a slide out therefore brings the
// layer back, and the callback with false for the broken-off slide never runs.
void addArrowCallback(const plat::WidgetPtr& layer, const plat::WidgetPtr& button, std::function<void(bool)> callback) {
    if (!layer || !button || button->getProp(kArrowBound).asBool()) return;
    button->setProp(kArrowBound, true);
    // Weak, because an arrow inside its own layer would otherwise keep that layer alive through
    // its handler.
    plat::NodeRef layerRef = layer;
    tracker::onClick(button, [layerRef, callback](plat::Widget*) {
        auto l = layerRef.lock();
        if (!l) return;
        l->stopAllActions();
        l->setProp(kSlidingMark, true);
        // A plain pointer is enough, since the final step runs as an action of this same layer; a
        // shared one would make the layer hold itself.
        plat::Node* raw = l.get();
        const float y = l->getPositionY();
        if (l->getPositionX() >= 0) {
            auto done = plat::CallFunc::create([raw, callback] {
                raw->setProp(kSlidingMark, false);
                if (callback) callback(false);
            });
            l->runAction(plat::Sequence::create(plat::MoveTo::create(kSlideSeconds, {-l->getContentSize().width, y}), done));
        } else {
            // Called before the move, so that the arrow already has its new place and direction
            // while the layer comes in.
            if (callback) callback(true);
            auto done = plat::CallFunc::create([raw] { raw->setProp(kSlidingMark, false); });
            l->runAction(plat::Sequence::create(plat::MoveTo::create(kSlideSeconds, {0, y}), done));
        }
    });
}

void showTaskArea(bool visible) {
    if (auto area = view().taskArea.lock()) area->setVisible(visible);
}

void hideGroupMenus() {
    auto r = rootNode();
    for (const char* name : {"box_group_operate", "box_group_operate2", "box_group_operate3"}) tracker::show(r, name, false);
}

// Opening the team tab also refreshes the member list; the task tab only switches visibility and
// highlight.
void selectTab(bool tasks) {
    auto r = rootNode();
    tracker::show(r, "contentGroup", !tasks);
    tracker::show(r, "list_task", tasks);
    using BS = plat::Widget::BrightStyle;
    if (auto t = tracker::find(r, "btnTask")) t->setBrightStyle(tasks ? BS::HIGHLIGHT : BS::NORMAL);
    if (auto g = tracker::find(r, "btnGroup")) g->setBrightStyle(tasks ? BS::NORMAL : BS::HIGHLIGHT);
    if (!tasks) UILeftCenterTeam::updateMyGroup();
}

}  // namespace app::UILeftCenter
