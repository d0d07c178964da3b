/*
 * Runs the quick-use item buttons with their cooldown sweeps, the drawer that slides them, the
 * auto-fight button, the nearby-player picker and a buff countdown. init resets the shared state,
 * finds the nodes, binds the taps and then subscribes to the client's events. Shortcut and bag
 * events lead to refreshButton, which stores the item that pushPropButton later uses. Timing runs
 * on node actions: the drawer's delayed close, the sweep that ends a cooldown and the one-second
 * ticks of the buff. Button numbers start at 1, array slots at 0.
 */
#include "src/app/hud/UIPropModel.h"

#include <array>
#include <cmath>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/progress_timer.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/hud/UILeftTop.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UITableView.h"
#include "src/app/world/main_role.h"

namespace app::UIPropModel {

namespace {

constexpr int kSweepTag = 0xcd;
constexpr double kMaxCoolSeconds = 8;

// netItem is a copy of the bag item a tap would use, empty when the slot has nothing to use.
// mIconID is the icon now loaded, which lets refreshButton skip a reload.
struct Button {
    plat::NodeRef button, icon, count, mark;
    std::optional<NetItem> netItem;
    double cdtime = 1;
    std::optional<int> mIconID;
    bool isCD = false;
};

// no_select_player is unset until the first EVENT_SHOW_SELECT_ROLE, then tells whether the latest
// one came without a list. listBuilt keeps the picker from opening a list that was never filled.
struct State {
    plat::NodeRef host, drawer, liehuo, picker, list;
    std::array<Button, kButtons> buttons;
    bool showProps = false;
    bool selectroleListopen = false;
    std::optional<bool> no_select_player;
    bool listBuilt = false;
};

State& state() {
    static State s;
    return s;
}

template <class T = plat::Widget>
std::shared_ptr<T> get(const plat::NodeRef& ref) {
    return std::dynamic_pointer_cast<T>(ref.lock());
}

std::shared_ptr<plat::Widget> find(const plat::WidgetPtr& host, const std::string& name) {
    return std::dynamic_pointer_cast<plat::Widget>(host->findByName(name));
}

// The shortcuts of these buttons follow Const::SHORT_SKILL_END, so button 1 is at SHORT_SKILL_END
// + 1. Returns the item type id, or 0 for an empty slot or a shortcut type other than 1 and 2.
int slotTypeOf(int i) {
    auto it = NetClient->mShortCut.find(Const::SHORT_SKILL_END + i);
    if (it == NetClient->mShortCut.end() || it->second.param == 0) return 0;
    if (it->second.type != 1 && it->second.type != 2) return 0;
    return it->second.param;
}

void setDrawer(bool open) {
    auto toggle = get(state().drawer);
    state().showProps = open;
    if (!toggle) return;
    // Drops the pending close of an earlier opening, which would otherwise shut a drawer opened
    // again within the delay.
    toggle->stopAllActions();
    toggle->setPositionX(open ? kDrawerOpenX : kDrawerClosedX);
    toggle->setScaleX(open ? 1 : -1);
    if (!open) return;
    toggle->runAction(plat::Sequence::create(plat::DelayTime::create(kDrawerCloseSeconds),
                                             plat::CallFunc::create([] { setDrawer(false); })));
}

void showCoolDown(int i, double seconds) {
    Button& b = state().buttons[size_t(i - 1)];
    auto mark = get<plat::ProgressTimer>(b.mark);
    auto button = get(b.button);
    if (!mark || !button) return;
    mark->setVisible(true);
    button->setPressedActionEnabled(false);
    b.isCD = true;
    // Stops just the sweep, by its tag. Left running, its end callback would clear isCD in the
    // middle of the new cooldown.
    mark->stopActionByTag(kSweepTag);
    mark->setPercentage(100);
    // The button stays locked for seconds + kCoolExtra. The callback captures the index and looks
    // the button up again, so it holds no reference into the state.
    auto sweep = plat::Sequence::create(plat::ProgressTo::create(float(seconds + kCoolExtra), 0), plat::CallFunc::create([i] {
        Button& done = state().buttons[size_t(i - 1)];
        done.isCD = false;
        if (auto m = get<plat::Node>(done.mark)) m->setVisible(false);
        if (auto bt = get(done.button)) bt->setPressedActionEnabled(true);
    }));
    sweep->setTag(kSweepTag);
    mark->runAction(sweep);
}

void pushPropButton(int i) {
    Button& b = state().buttons[size_t(i - 1)];
    if (b.isCD) return;
    if (b.netItem) {
        // The cooldown starts at once, without waiting for an answer, and locks this button only.
        // A button without an item opens the quick-set panel instead.
        NetClient->BagUseItem(b.netItem->position, b.netItem->mTypeID, 1);
        showCoolDown(i, b.cdtime);
        return;
    }
    plat::Value param = plat::Value::map();
    param.set("type", 2);
    NetClient->dispatchEvent(EVENT_OPEN_PANEL, {{"str", plat::Value("panel_quickset")}, {"mParam", param}});
}

void clearButton(Button& b) {
    if (auto count = get<plat::Text>(b.count)) count->setString("");
    if (auto icon = get<plat::ImageView>(b.icon)) icon->loadTexture("null", plat::TextureResType::PLIST);
    b.netItem.reset();
    // Forgetting the id forces a load when an item comes back, since the picture was just
    // replaced.
    b.mIconID.reset();
}

void refreshButton(int i) {
    Button& b = state().buttons[size_t(i - 1)];
    const int type = slotTypeOf(i);
    const int count = type ? NetClient->getTypeItemNum(type) : 0;
    // An unset slot and a type with none left in the bag end the same way; a running cooldown
    // isn't touched.
    if (count <= 0) {
        clearButton(b);
        return;
    }
    if (auto label = get<plat::Text>(b.count)) label->setString(std::to_string(count));
    if (const ItemDef* def = NetClient->getItemDefByID(type)) {
        b.cdtime = coolSecondsOf(def->mDC);
        if (b.mIconID != def->mIconID) {
            b.mIconID = def->mIconID;
            auto icon = get<plat::ImageView>(b.icon);
            auto button = get(b.button);
            if (icon) icon->loadTexture("picicon/" + std::to_string(def->mIconID) + ".png");
            if (icon && button) icon->setPositionX(button->getContentSize().width / 2);
        }
    }
    const std::optional<int> pos = NetClient->getNetItemById(type);
    const NetItem* item = pos ? NetClient->getNetItem(*pos) : nullptr;
    if (!item) {
        clearButton(b);
        return;
    }
    // The copy includes the bag position, which can change with the bag, so EVENT_ITEM_CHANGE runs
    // this again.
    b.netItem = *item;
}

void handleQuickButtonState(const plat::Value& event) {
    if (event.get("key").toString() != "fight" || event.get("state").isNil()) return;
    auto image = get<plat::ImageView>(state().host.lock() ? plat::NodeRef(state().host.lock()->findByName("imageFigthState"))
                                                          : plat::NodeRef());
    if (!image) return;
    // The picture shows what a tap will do: state "start" gives the stop picture, other states the
    // fight picture.
    image->loadTexture(event.get("state").toString() == "start" ? "main_auto_stop" : "main_auto_fight",
                       plat::TextureResType::PLIST);
}

void setListOpen(bool open) {
    if (auto list = get(state().list)) list->setVisible(open);
    state().selectroleListopen = open;
}

void pushSelectRole(plat::Widget* row) {
    const int id = row->getProp("pID").asInt();
    if (id > 0) plat::CCGhostManager::instance().selectSomeOne(id);
    if (state().selectroleListopen) setListOpen(false);
}

void updateselectrole(const plat::Value& event) {
    const plat::Value& info = event.get("info");
    // Without a list there is nobody to pick: an open list closes, and onPickerTap shows the
    // notice from then on.
    if (!info.isList()) {
        state().no_select_player = true;
        if (state().selectroleListopen) setListOpen(false);
        return;
    }
    state().no_select_player = false;
    auto list = get<UITableView>(state().list);
    if (!list) return;
    // The main role reports at most seven players; a longer list is cut to them.
    plat::ValueList players = info.asList();
    if (players.size() > 7) players.resize(7);
    list->setTouchEnabled(false);
    list->setViewSize({kPlayerRowWidth, kPlayerRowHeight * float(players.size())});
    list->reloadData(int(players.size()), [players](plat::Widget& copy) {
        const int index = UITableView::itemIndexOf(copy);
        auto name = std::dynamic_pointer_cast<plat::Button>(copy.findByName("rolename"));
        if (!name || index < 1 || size_t(index) > players.size()) return;
        const plat::Value& entry = players[size_t(index - 1)];
        name->setProp("pID", entry.get("pID").asInt());
        name->setTitleText(entry.get("pName").toString());
        name->setTouchEnabled(true);
        // A copy that is filled again keeps its first handler; a second one would handle the same
        // tap twice. The handler reads pID from the tapped row, so it follows the newest fill.
        if (name->hasProp("bound")) return;
        name->setProp("bound", true);
        UIRedPoint::addUIPoint(name, [](plat::Widget* sender, UIRedPoint::TouchType) { pushSelectRole(sender); });
    });
    state().listBuilt = true;
}

void onPickerTap() {
    State& s = state();
    // Before the first event the flag is unset and counts as false; listBuilt is false too, so a
    // tap does nothing.
    if (s.no_select_player.value_or(false)) {
        NetClient->alertLocalMsg("附近无玩家目标", "alert");
        return;
    }
    if (s.listBuilt) setListOpen(!s.selectroleListopen);
}

void bindButtons(const plat::WidgetPtr& host) {
    for (int i = 1; i <= kButtons; ++i) {
        auto button = find(host, "btn_props" + std::to_string(i));
        // A missing button leaves its slot with empty references, which the other functions test
        // before use.
        if (!button) continue;
        Button& b = state().buttons[size_t(i - 1)];
        b.button = button;
        b.icon = button->findByName("img_icon");
        b.count = button->findByName("lbl_props_num");
        button->setPressedActionEnabled(true);
        button->setTouchEnabled(true);
        UIRedPoint::addUIPoint(button, [i](plat::Widget*, UIRedPoint::TouchType) { pushPropButton(i); });
        auto mark = plat::ProgressTimer::create(plat::Sprite::create("picicon/mark_circle.png"));
        mark->setType(plat::ProgressTimer::Type::RADIAL);
        mark->setReverseDirection(true);
        mark->setScale(kMarkScale);
        mark->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
        mark->setVisible(false);
        button->addChild(mark, 100);
        b.mark = mark;
    }
}

}  // namespace

// A value of 2.5 stays 2.5, while 0, negatives, 8 or more, NaN and infinity give 1.
double coolSecondsOf(double mDC) { return std::isfinite(mDC) && mDC > 0 && mDC < kMaxCoolSeconds ? mDC : 1; }

void updatePropIcon() {
    if (!state().host.lock()) return;
    for (int i = 1; i <= kButtons; ++i) refreshButton(i);
}

bool isCooling(int button) { return button >= 1 && button <= kButtons && state().buttons[size_t(button - 1)].isCD; }

bool isDrawerOpen() { return state().showProps; }

void showLiehuoTime(const plat::Value& event) {
    auto box = get<plat::ImageView>(state().liehuo);
    if (!box) return;
    auto hide = [box] {
        box->setVisible(false);
        box->stopAllActions();
    };
    const plat::Value& info = event.get("info");
    // Without a main role, or without a number in info, the box is hidden and its countdown
    // stopped.
    if (!plat::CCGhostManager::instance().getMainAvatar() || !MainRole || MainRole->mID == 0 || !info.isNumber()) {
        hide();
        return;
    }
    const int buffId = info.asInt();
    const int me = MainRole->mID;
    const auto* buffs = NetClient->buffsOf(me);
    const plat::Value def = plat::NetCC::instance().getBuffDef(buffId);
    const NetBuff* rec = UILeftTop::getMyBuff(buffId);
    // A buff that is undefined or no longer held leaves the box as it is, including a running
    // countdown.
    if (!buffs || !buffs->count(buffId) || !def.isMap() || !def.has("name") || !rec) return;
    box->setVisible(true);
    box->loadTexture(def.get("icon").toString(), plat::TextureResType::PLIST);
    // Start plus duration minus now: started at 1000 with timeRemain 10, it gives 6 seconds at
    // 1004.
    const double left = rec->timeRemain + double(rec->starttime) -
                        double(plat::Director::instance().getClock().wallSeconds());
    auto n = std::make_shared<int>(std::isfinite(left) && left > 0 ? plat::Value(std::floor(left)).asInt() : 0);
    auto label = std::dynamic_pointer_cast<plat::Text>(box->findByName("liehuo_time"));
    if (label) label->setString(std::to_string(*n) + "秒");
    box->stopAllActions();
    if (*n <= 0) return;
    // Weak references, because a strong one would let the running action keep the box alive.
    plat::NodeRef boxRef = box, labelRef = label;
    auto tick = [boxRef, labelRef, n, me, buffId] {
        auto b = boxRef.lock();
        if (!b) return;
        const auto* held = NetClient->buffsOf(me);
        // From 6, five ticks show 5 down to 1 and the sixth hides the box. It also hides on the
        // first tick that finds the buff gone.
        if (held && held->count(buffId) && *n > 1) {
            --*n;
            if (auto l = std::dynamic_pointer_cast<plat::Text>(labelRef.lock())) l->setString(std::to_string(*n) + "秒");
            return;
        }
        b->setVisible(false);
        b->stopAllActions();
    };
    box->runAction(plat::Repeat::create(plat::Sequence::create(plat::DelayTime::create(1), plat::CallFunc::create(tick)),
                                        unsigned(*n)));
}

void init(const plat::WidgetPtr& host) {
    // A rebuilt HUD starts without old references, cooldowns or player list.
    state() = State{};
    if (!host) return;
    State& s = state();
    s.host = host;
    auto toggle = find(host, "btn_control_props");
    s.drawer = toggle;
    s.liehuo = host->findByName("liehuo_zhuri");
    s.list = host->findByName("selectroleList");
    if (toggle) {
        toggle->setPressedActionEnabled(true);
        toggle->setTouchEnabled(true);
        UIRedPoint::addUIPoint(toggle, [](plat::Widget*, UIRedPoint::TouchType) { setDrawer(!state().showProps); });
    }
    setDrawer(false);
    bindButtons(host);
    if (auto fight = find(host, "main_autofight")) {
        fight->setTouchEnabled(true);
        UIRedPoint::addUIPoint(fight, [](plat::Widget*, UIRedPoint::TouchType) {
            if (!MainRole) return;
            if (MainRole->_autoFight) MainRole->stopAutoFight();
            else MainRole->startAutoFight();
        });
    }
    if (auto picker = find(host, "mainui_anotherbtns_selectrole")) {
        picker->setTouchEnabled(true);
        UIRedPoint::addUIPoint(picker, [](plat::Widget*, UIRedPoint::TouchType) { onPickerTap(); });
    }
    s.selectroleListopen = false;
    // Comes after s.host is set and the buttons are bound: updatePropIcon returns without a host
    // and can fill only bound nodes.
    updatePropIcon();
    EventProxy proxy(NetClient, host);
    // Shortcuts decide a button's type and the bag decides its count, so either change refreshes
    // all buttons.
    proxy.addEventListener(EVENT_SET_SHORTCUT, [](const plat::Value&) { updatePropIcon(); });
    proxy.addEventListener(EVENT_ITEM_CHANGE, [](const plat::Value&) { updatePropIcon(); });
    proxy.addEventListener(EVENT_QUICKBUTTON_STATE, handleQuickButtonState);
    proxy.addEventListener(EVENT_SHOW_SELECT_ROLE, updateselectrole);
    proxy.addEventListener(EVENT_SHOW_LIEHUO, showLiehuoTime);
}

void update() {}

}  // namespace app::UIPropModel
