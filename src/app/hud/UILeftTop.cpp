/*
 * Builds and updates the head box at the top left: bars, level, fight figure, buffs and the icon
 * previewing the next equipment. Building resets the state record, binds the widgets and registers
 * listeners, which then refresh single parts from the avatar, the network client or the event. A
 * gain in fight points passes through three stages: a label flies to the figure, its arrival
 * starts the rolling digits, and their callback writes the final total. Most nodes are held
 * weakly, so late callbacks find nothing once the screen is gone.
 */
#include "src/app/hud/UILeftTop.h"

#include <cmath>
#include <limits>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/world_constants.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "src/app/bus/event_records.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/hud/UIAttackModel.h"
#include "src/app/hud/UIScrollFight.h"
#include "src/app/hud/head_buffs.h"
#include "src/app/native_hooks_asyncload.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_widget.h"
#include "src/app/world/main_role.h"

namespace app::UILeftTop {

namespace world = plat::world;

namespace {

constexpr float kSlideSeconds = 0.5f;
// The x at which a box counts as out of view, left of the edge.
constexpr float kHiddenX = -500;
constexpr float kGainFlightSeconds = 1.0f;
constexpr float kGainDigitWidth = 15;

// State of one built screen, replaced as a whole by init_ui, so nothing from an earlier build
// carries over. The weak references leave ownership with the widget tree; users lock them and
// return when the node is gone.
struct View {
    plat::NodeRef root;
    BoundWidgets widgets;
    std::weak_ptr<plat::TextAtlas> figure;
    plat::NodeRef rolling, upToLevel, preview;
    std::optional<double> shownLevel;  // the level the label last showed
    bool polled = false;
    bool previewLoading = false;
    // Tag for the next gain label. Tags from kFirstGainTag upwards mark gain labels among the
    // root's children.
    int gainCounter = kFirstGainTag;
    plat::NodeRef lastGain;
};

View& view() {
    static View v;
    return v;
}

// Null both when the name is not bound and when the widget is of another type, so one check covers
// the two cases.
template <class T = plat::Widget>
std::shared_ptr<T> widget(const char* name) {
    auto it = view().widgets.find(name);
    return it == view().widgets.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
}

plat::PixesGhost* avatar() { return plat::CCGhostManager::instance().getMainAvatar(); }

// The fallback replaces a missing attribute as well as NaN and infinity, which would otherwise
// reach the bar's percentage.
double attr(const plat::PixesGhost& g, int index, double fallback) {
    const plat::Value v = g.NetAttr(index);
    return v.isNumber() && std::isfinite(v.asNumber()) ? v.asNumber() : fallback;
}

void setBar(const char* name, double value, double max) {
    if (auto bar = widget<UILoadingBar>(name)) bar->setPercent(value, max);
}

// The four bars from the avatar's attributes (all 0 without one).
void setBars(bool first) {
    auto* g = avatar();
    const double hp = g ? attr(*g, world::net_hp, 0) : 0, maxHp = g ? attr(*g, world::net_maxhp, 0) : 0;
    const double mp = g ? attr(*g, world::net_mp, 0) : 0, maxMp = g ? attr(*g, world::net_maxmp, 0) : 0;
    // With an avatar, missing power values fall back to 1 of 1 and so give a full bar, while
    // health and magic fall back to 0.
    const double power = g ? attr(*g, world::net_power, 1) : 0, maxPower = g ? attr(*g, world::net_maxpower, 1) : 0;
    setBar("pos_hp", hp, maxHp);
    setBar("pos_mp", mp, maxMp);
    setBar("img_simple_hp", hp, maxHp);
    setBar("img_simple_inner_power", power, maxPower);
    // Font and label settings need doing once per build, so refreshes stop here.
    if (!first) return;
    for (const char* name : {"pos_hp", "pos_mp"})
        if (auto bar = widget<UILoadingBar>(name)) bar->setFontSize(14);
    for (const char* name : {"img_simple_hp", "img_simple_inner_power"})
        if (auto bar = widget<UILoadingBar>(name)) bar->setLabelVisible(false);
}

// Every sender of the event gives its param, and the bars read the avatar: a signal, so
// the event needs no record.
void freshHPMP() {
    // Without an avatar the bars keep their last values, where setBars would draw zeros.
    if (!avatar()) return;
    setBars(false);
}

// The record may concern another character, so its source id is matched with the avatar's. The bar
// takes the values from the event itself, not from the attributes.
void updateAvatarPower(const InnerPowerRecord& event) {
    auto* g = avatar();
    if (!g || event.srcId != g->NetAttr(world::net_id).asInt()) return;
    setBar("img_simple_inner_power", event.power, event.maxPower);
}

// Records the level together with the text, since handleLevelChange compares against it. A level
// that does not convert to a number clears the record, and the next message then gives no notice.
void showLevel(const plat::Value& level) {
    auto label = widget<plat::Text>("lblLevel");
    if (!label) return;
    label->setString(level.toString());
    view().shownLevel = level.toNumber();
}

// The label follows every level message; the notice goes out only for a level above
// the one the label showed, since the server repeats the level on other occasions.
void handleLevelChange(const plat::Value& event) {
    const plat::Value& level = event.get("level");
    if (!level.isNumber() && !level.isString()) return;
    // Must be read before showLevel, which overwrites it; afterwards the comparison would be
    // between equal values.
    const std::optional<double> before = view().shownLevel;
    showLevel(level);
    if (!view().upToLevel.lock() || !level.isNumber()) return;
    // With 41 shown, a message of 42 gives the notice and a repeated 42 does not. Without an
    // earlier level there is nothing to compare, so the first one stays silent.
    if (before && level.asNumber() > *before)
        NetClient->alertLocalMsg("恭喜您升级到" + level.toString() + "级", "post");
    if (avatar()) setBars(false);
}

void updatefight() { freshFight(NetClient->mCharacter.mFightPoint); }

// A slide still running is stopped first, so that two moves never pull the box in different
// directions after a quick change of mode.
void slideTo(const plat::WidgetPtr& box, float x) {
    box->stopAllActions();
    box->runAction(plat::MoveTo::create(kSlideSeconds, {x, box->getPositionY()}));
}

// The full box and the simple head trade places: one slides to 0 while the other goes to kHiddenX.
// The position tests skip a box already at its goal but catch one halfway, so a switch in
// mid-slide turns it round. Other modes are ignored.
void handleSwitchUIMode(const plat::Value& event) {
    const int mode = event.get("mode").asInt();
    if (mode != Const::UI_COMPLETE && mode != Const::UI_SIMPLIFIED) return;
    const bool complete = mode == Const::UI_COMPLETE;
    if (auto box = widget("box_left_top")) {
        if (complete && box->getPositionX() < 0) slideTo(box, 0);
        if (!complete && box->getPositionX() > kHiddenX) slideTo(box, kHiddenX);
    }
    if (auto simple = widget("box_simple_head")) {
        if (complete && simple->getPositionX() > kHiddenX) slideTo(simple, kHiddenX);
        if (!complete && simple->getPositionX() < 0) slideTo(simple, 0);
    }
}

// ---- Preview of the next equipment ----

std::optional<int> itemTypeOf(const plat::Value& v) {
    if (!v.isNumber() || v.asNumber() < 0 || v.asNumber() != std::floor(v.asNumber()) ||
        v.asNumber() > std::numeric_limits<int>::max())
        return std::nullopt;
    return v.asInt();
}

// Called for a new icon and for an existing one, so each part is both shown and hidden here. A
// part whose data is missing or unknown disappears instead of keeping the previous picture.
void fillPreview(const plat::WidgetPtr& icon) {
    const plat::Value& data = NetClient->previewData;
    if (auto item = std::dynamic_pointer_cast<plat::ImageView>(icon->findByName("item"))) {
        const std::optional<int> type = itemTypeOf(data.get("showEquip"));
        item->setVisible(type.has_value());
        if (type) item->loadTexture("picicon/" + std::to_string(*type) + ".png");
        else plat::log::debug("head box: preview showEquip is not an item type id; icon hidden");
    }
    const plat::Value& condition = data.get("condition");
    const std::string kind = condition.get("mType").isString() ? condition.get("mType").asString() : "";
    if (auto desp = std::dynamic_pointer_cast<plat::ImageView>(icon->findByName("imgShortDesp"))) {
        const auto frame = previewDespFrame(kind);
        desp->setVisible(frame.has_value());
        if (frame) desp->loadTexture(*frame, plat::TextureResType::PLIST);
    }
    if (auto need = std::dynamic_pointer_cast<plat::Text>(icon->findByName("lblNeedLevel"))) {
        need->setVisible(kind == "level");
        if (kind == "level") need->setString(condition.get("num").toString());
    }
}

void addPreviewLight(const plat::WidgetPtr& icon) {
    auto light = plat::Sprite::createWithSpriteFrameName("preview_light_1");
    light->setPosition(58, 55);
    // Order -1 draws the light behind the icon.
    icon->addChild(light, -1);
    std::vector<plat::FiniteActionPtr> frames;
    for (int i = 1; i <= 3; ++i) {
        // A weak reference, because the light owns the action and the action owns this callback; a
        // strong one would form a cycle and keep the light alive.
        plat::NodeRef ref = light;
        frames.push_back(plat::CallFunc::create([ref, i] {
            if (auto s = std::dynamic_pointer_cast<plat::Sprite>(ref.lock()))
                s->setSpriteFrame("preview_light_" + std::to_string(i));
        }));
        // Three frames of a quarter second each make a loop of 0.75 seconds.
        frames.push_back(plat::DelayTime::create(0.25f));
    }
    light->runAction(plat::RepeatForever::create(plat::Sequence::create(std::move(frames))));
}

void buildPreviewIcon() {
    // Cleared before the early returns, so that a load that comes to nothing does not block later
    // attempts.
    view().previewLoading = false;
    auto root = view().root.lock();
    // The load ends at a later time, when the screen may be gone or an icon may already stand.
    if (!root || view().preview.lock()) return;
    auto icon = UILuaLoader::load("uilayout/PreviewIcon.uif");
    if (!icon || !bindScreen(icon, "PreviewIcon")) return;
    const plat::Size size = root->getContentSize();
    icon->setAnchorPoint({1, 0.5f});
    icon->setPosition(0.4f * size.width, 0.6f * size.height);
    icon->setName("previewIcon");
    icon->setTouchEnabled(true);
    root->addChild(icon);
    UIRedPoint::addUIPoint(icon, [](plat::Widget*, UIRedPoint::TouchType) {
        NetClient->dispatchEvent(EVENT_OPEN_PANEL, {{"str", plat::Value("panel_equippreview")}});
    });
    addPreviewLight(icon);
    view().preview = icon;
    // Reads the client's data as it is now, which covers pushes that came in during the load.
    fillPreview(icon);
}

// Brings the icon in line with the client's data: removes it, refills it, or starts loading its
// pictures when there is none yet.
void showPreview() {
    const plat::Value& data = NetClient->previewData;
    auto icon = std::dynamic_pointer_cast<plat::Widget>(view().preview.lock());
    if (!data.isMap() || !data.get("show").truthy()) {
        if (icon) icon->removeFromParent();
        return;
    }
    if (icon) {
        fillPreview(icon);
        return;
    }
    // Further pushes during a load start no second one; buildPreviewIcon picks up the newest data
    // at its end.
    if (view().previewLoading) return;
    view().previewLoading = true;
    asyncload_frames("uipic/PreviewIcon", ".png", [](const std::string&) { buildPreviewIcon(); }, view().root.lock());
}

void handlePanelData(const plat::Value& event) {
    if (event.get("type").toString() == "equippreview") showPreview();
}

// ---- Gain label ----

std::vector<int> digitsOf(int64_t n) { return UIScrollFight::IntToStringTab(n); }

// Runs when a gain label reaches the figure: clears away labels that landed earlier, then starts
// the rolling digits. The label that has just landed stays until the next arrival or freshFight
// removes it.
void onGainArrived(int tag, int64_t add, int64_t all) {
    auto root = view().root.lock();
    if (!root) return;
    // Iterates over a copy of the child list, since removing a child changes the original.
    for (const auto& child : plat::ChildList(root->getChildren())) {
        if (child->getTag() < kFirstGainTag || child->getTag() == tag) continue;
        // A label in flight has an action carrying its own tag, set in fightChange; finding one
        // means it has not landed yet and must stay.
        if (child->getActionByTag(child->getTag())) continue;
        child->stopAllActions();
        child->removeFromParent();
    }
    auto rolling = std::dynamic_pointer_cast<plat::Widget>(view().rolling.lock());
    if (!rolling) return;
    rolling->setVisible(true);
    UIScrollFight::AddNewFight(rolling, add, all);
}

}  // namespace

std::optional<const char*> previewDespFrame(const std::string& mType) {
    if (mType == "level") return "preview_shortdesp_level";
    if (mType == "upgrade") return "preview_shortdesp_upgrade";
    if (mType == "recycle") return "preview_shortdesp_recycle";
    if (mType == "mon" || mType == "boss") return "preview_shortdesp_kill";
    return std::nullopt;
}

std::vector<const NetBuff*> getMyBuff() { return head_buffs::getMyBuff(); }
const NetBuff* getMyBuff(int buffId) { return head_buffs::getMyBuff(buffId); }

// Writes the figure directly and ends the gain display: the rolling digits are hidden and the last
// label goes, unless its flight is still under way.
void freshFight(int64_t n) {
    if (auto rolling = view().rolling.lock()) rolling->setVisible(false);
    if (auto gain = view().lastGain.lock(); gain && !gain->getActionByTag(gain->getTag())) {
        gain->stopAllActions();
        gain->removeFromParent();
    }
    int64_t shown = 0;
    // The builtin returns true when the product does not fit 64 bits; the figure then shows the
    // limit on the side of n's sign instead of a wrapped number.
    if (__builtin_mul_overflow(n, kFightFactor, &shown))
        shown = n > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    if (auto figure = view().figure.lock()) figure->setString(std::to_string(shown));
}

std::string fightText() {
    auto figure = view().figure.lock();
    return figure ? figure->getString() : "";
}

// Starts the flight of a gain label. The total is not written here; it travels with the callbacks
// until the rolling digits report it.
void fightChange(int64_t add, int64_t all) {
    auto root = view().root.lock();
    auto fightBg = widget("fight_bg");
    if (!root || !fightBg) return;
    std::vector<int> gain = digitsOf(add);
    // A gain with more digits than there are columns loses those at the right end.
    if (gain.size() > size_t(UIScrollFight::kColumns)) gain.resize(size_t(UIScrollFight::kColumns));
    const size_t allDigits = digitsOf(all).size();
    const int tag = view().gainCounter;
    auto box = plat::Widget::create();
    box->setName("sprite_bg_" + std::to_string(tag));
    box->setTag(tag);
    box->setPosition((Const::VISIBLE_WIDTH - Const::VISIBLE_X) / 2, -(Const::VISIBLE_Y + Const::VISIBLE_HEIGHT) / 2);
    // Centres the digits around the box. For three digits half is 1, so the caption sits at -30
    // and the digits at -15, 0 and 15.
    const int half = int(gain.size()) / 2;
    auto caption = plat::Sprite::createWithSpriteFrameName("img_power");
    caption->setPosition(kGainDigitWidth * float(-1 - half), 0);
    box->addChild(caption);
    for (size_t i = 1; i <= gain.size(); ++i) {
        auto digit = plat::Sprite::createWithSpriteFrameName("img_power_" + std::to_string(gain[i - 1]));
        digit->setPosition(kGainDigitWidth * float(int(i) - 1 - half), 0);
        box->addChild(digit);
    }
    root->addChild(box);
    view().lastGain = box;
    // The goal moves right by 24 for each digit of the total, so it follows the width of the
    // figure: 5 digits give 24 * 5 - 60 = 60 past the background's width.
    const plat::Vec2 target{fightBg->getPositionX() + fightBg->getContentSize().width + 24 * float(allDigits) - 60,
                            fightBg->getPositionY() - fightBg->getContentSize().height - 80};
    plat::NodeRef ref = box;
    box->runAction(plat::Sequence::create(plat::DelayTime::create(0.01f), plat::CallFunc::create([ref, target, tag, add, all] {
        auto node = ref.lock();
        if (!node) return;
        auto move = plat::Sequence::create(plat::EaseSineOut::create(plat::MoveTo::create(kGainFlightSeconds, target)),
                                           plat::CallFunc::create([tag, add, all] { onGainArrived(tag, add, all); }));
        // The tag on this action is what marks the label as flying for freshFight and
        // onGainArrived. Without it they would remove labels in mid-flight.
        move->setTag(tag);
        node->runAction(move);
        // Counted up when the flight begins, so that a later gain gets a new tag.
        ++view().gainCounter;
    })));
}

void init_ui(const plat::WidgetPtr& root) {
    // Reset before the checks, so that a failed build leaves an empty state in which root() is
    // null and update() does nothing.
    view() = View{};
    if (!root) return;
    auto bound = bindScreen(root, "UILeftTop");
    if (!bound) return;
    View& v = view();
    // The root and the widgets must be stored before the first call of widget(), which looks in
    // this record.
    v.root = root;
    v.widgets = *bound;
    const plat::Size win = plat::Director::instance().getWinSize();
    root->setAnchorPoint({0, 1});
    root->setPosition(0, win.height);
    util::addEffect(root, "spriteEffect", 4, 11133, util::EffectPos{200, 340});
    if (auto box = widget("box_left_top")) {
        box->setTouchEnabled(true);
        box->setSwallowTouches(true);
    }
    head_buffs::init(v.widgets);
    if (auto status = widget<plat::Button>("btn_main_buff")) {
        status->setPressedActionEnabled(true);
        status->setTouchEnabled(true);
        UIRedPoint::addUIPoint(status, [](plat::Widget*, UIRedPoint::TouchType) { head_buffs::toggleGrid(); });
    }
    // Centres the card in the window. The conversion depends on where the root stands, so it has
    // to come after the root's anchor and position are set.
    if (auto card = widget("buffLayer"))
        card->setPosition(root->convertToNodeSpace({win.width / 2, win.height / 2}));
    auto fightBg = widget("fight_bg");
    auto figure = plat::TextAtlas::create("0", "fonts/clip_zhandouli_shuzi.png", 16, 20, "0");
    figure->setAnchorPoint({0, 0});
    figure->setPosition(7, -1);
    fightBg->addChild(figure);
    v.figure = figure;
    setBars(true);
    if (auto menu = widget("btn_menu")) {
        menu->setTouchEnabled(true);
        UIRedPoint::addUIPoint(menu, [](plat::Widget*, UIRedPoint::TouchType) {
            NetClient->dispatchEvent(EVENT_OPEN_PANEL, {{"str", plat::Value("main_avatar")}});
        });
    }
    // Last stage of a gain: the total handed to this callback goes to freshFight, which hides the
    // digits and writes the figure.
    auto rolling = UIScrollFight::initWidget([](int64_t total) { freshFight(total); });
    rolling->setPosition(fightBg->getContentSize().width, fightBg->getContentSize().height / 2 + 15);
    rolling->setVisible(false);
    fightBg->addChild(rolling);
    v.rolling = rolling;
    // Needs the figure and the rolling widget stored above, as it reaches them through the view.
    freshFight(NetClient->mCharacter.mFightPoint);
    // Also sets the level that later messages are compared with, so the first real rise already
    // gives a notice.
    if (auto* g = avatar()) showLevel(g->NetAttr(world::net_level));
    if (auto up = UILuaLoader::load("uilayout/upToLevel.uif")) {
        up->setVisible(false);
        root->addChild(up);
        // handleLevelChange gives a notice only while this node exists, so a failed load silences
        // it.
        v.upToLevel = up;
    }
    if (auto exit = widget("btn_exit")) exit->setVisible(false);
    EventProxy proxy(NetClient, root);
    proxy.addEventListener(EVENT_SELF_HPMP_CHANGE, freshHPMP);
    proxy.addEventListener(EVENT_LEVEL_CHANGE, handleLevelChange);
    proxy.addEventListener(EVENT_ATTRIBUTE_CHANGE, updatefight);
    proxy.addEventListener(EVENT_PUSH_PANEL_DATA, handlePanelData);
    proxy.addEventListener(EVENT_CHANGE_MAP, [](const plat::Value&) {
        if (auto exit = widget("btn_exit")) exit->setVisible(false);
    });
    proxy.addEventListener(EVENT_BUFF_CHANGE, head_buffs::buffChange);
    proxy.addEventListener(EVENT_SWITCH_UI_MODE, handleSwitchUIMode);
    proxy.addTypedListener<InnerPowerRecord>(updateAvatarPower);
    // The data may have arrived before the screen was built, in which case no further push would
    // bring up the icon.
    if (NetClient->previewData.isMap() && NetClient->previewData.get("show").truthy()) showPreview();
    UIAttackModel::init(widget("box_attack"));
    if (avatar() && MainRole) head_buffs::refreshGrid();
}

// Does its work once per build: init_ui clears the flag, and the first call with a live root
// stores the clock tick. The flag is set only after the root check, so calls made before the build
// do not use it up.
void update() {
    if (!root()) return;
    if (view().polled) return;
    view().polled = true;
    NetClient->mPingDelay = double(game.ClockTick);
}

plat::WidgetPtr root() { return std::dynamic_pointer_cast<plat::Widget>(view().root.lock()); }

void resetTick() {}

// The first names are the ones bindScreen is called with, so they have to change together. The
// typed entries match the casts made through widget().
void registerScreens(ScreenRegistry& screens) {
    std::vector<WidgetNeed> widgets =
        needs({"box_left_top", "box_head", "fight_bg", "buff_content", "buffList", "rolemain_pic1", "lblLevel",
               "box_attack", "box_simple_head", "buffLayer", "buff_icon", "buffname", "buffDesp"});
    for (const char* button : {"btn_main_buff", "btn_menu", "btn_exit", "btn_switch_attack"})
        widgets.push_back({button, "Button"});
    for (const char* bar : {"pos_hp", "pos_mp", "img_simple_hp", "img_simple_inner_power"})
        widgets.push_back({bar, "UILoadingBar"});
    screens.add({"UILeftTop", ScreenKind::Hud, "LTPart", widgets, nullptr});
    screens.add({"UILeftTop.upToLevel", ScreenKind::Hud, "upToLevel", {}, nullptr});
    screens.add({"PreviewIcon", ScreenKind::Hud, "PreviewIcon", needs({"item", "imgShortDesp", "lblNeedLevel"}), nullptr});
}

}  // namespace app::UILeftTop
