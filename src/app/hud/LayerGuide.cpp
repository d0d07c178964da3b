/*
 * Walks the player through levels of tutorial steps, using one process-wide State that the event
 * handlers, touch listeners and frame refresh share. A start event picks a level, which either
 * waits for its screen to open or looks up the step's widget at once; when that is found, the
 * arrow, label, bubble and mask are set up and placed on it. A tap on the widget only advances the
 * step index and forgets the target. The next call of updateGuidePosition then searches for the
 * new widget, so moving on relies on that call being made regularly. init must run first, since it
 * makes the layer that holds the parts.
 */
#include "src/app/hud/LayerGuide.h"

#include <algorithm>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/native/pixes_main_avatar.h"
#include "platform/ui/draw_nodes.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_dispatcher.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/game.h"
#include "src/app/hud/gesture_guide.h"
#include "src/app/hud/guide_table.h"
#include "src/app/net/main_role_hooks.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIRedDot.h"
#include "src/app/util_widget.h"
#include "src/app/world/main_role.h"
#include "src/config.h"

namespace app::LayerGuide {

namespace {

using guide::ARROW_TYPE;
using guide::GUIDE_TYPE;

constexpr int kBobTag = 1;
constexpr float kBobSeconds = 0.35f;
constexpr const char* kTapOnce = "点  击";
constexpr const char* kTapTimes = "点击   次";

// Nodes are held by weak reference only: the node tree owns them, and a destroyed part or target
// simply stops locking. level and step are set and cleared together; both empty means that no
// guide runs.
struct State {
    const std::map<int, guide::GuideLevel>* table = &guide::guideTable();
    std::weak_ptr<plat::Widget> layer;
    std::optional<int> level;
    std::optional<size_t> step;
    plat::NodeRef target;
    bool hasTarget = false;
    // Stays set after the screen has opened, until the guide ends, so that handlePanelDictUpdate
    // can also notice when that screen closes.
    std::optional<std::string> waitingScreen;
    bool forced = false;
    std::deque<int> queue;
    std::vector<std::string> openScreens;
    // Parts, made on first use.
    plat::NodeRef holder, image, label, times, bubble, bubbleText, mask, hole;
};

State& state() {
    static State s;
    return s;
}

void dispatch(const std::string& name, plat::ValueMap fields) {
    if (AppBus) AppBus->dispatchEvent(name, std::move(fields));
}

const guide::GuideLevel* levelOf(int lv) {
    auto it = state().table->find(lv);
    return it == state().table->end() ? nullptr : &it->second;
}

// Null when no guide runs, the level is not in the table or the index is past its end. The pointer
// goes into the table itself, so it is valid only as long as the table is.
const guide::guideStep* currentStep() {
    auto& s = state();
    if (!s.level || !s.step) return nullptr;
    const guide::GuideLevel* lv = levelOf(*s.level);
    if (!lv || *s.step >= lv->size()) return nullptr;
    return &(*lv)[*s.step];
}

bool screenOpen(const std::string& name) {
    const auto& open = state().openScreens;
    return std::find(open.begin(), open.end(), name) != open.end();
}

plat::NodePtr liveTarget() {
    auto& s = state();
    return s.hasTarget ? s.target.lock() : nullptr;
}

bool insideTarget(plat::Vec2 point) {
    auto t = liveTarget();
    return t && util::hitTest(t, point).value_or(false);
}

// Stopping the bob matters as much as hiding: it repeats forever and setUpArrow starts a new one
// each time, so without this the movements of several steps would add up. Parts not made yet are
// skipped.
void hideParts() {
    auto& s = state();
    if (auto holder = s.holder.lock()) holder->setVisible(false);
    if (auto image = s.image.lock()) image->stopActionByTag(kBobTag);
    if (auto bubble = s.bubble.lock()) bubble->setVisible(false);
    if (auto mask = s.mask.lock()) mask->setVisible(false);
}

// Does nothing while the holder still exists. The nesting is holder, image, label, times: the
// holder is moved to follow the target while the image bobs inside it, so placing the arrow again
// does not disturb the bob.
void makeArrow(plat::Node& layer) {
    auto& s = state();
    if (!s.holder.expired()) return;
    auto holder = plat::Node::create();
    holder->setName("guide_arrow_holder");
    holder->setVisible(false);
    auto image = plat::Sprite::createWithSpriteFrameName("null");
    image->setName("img_guide_arrow");
    holder->addChild(image);
    auto label = plat::Text::create(kTapOnce, "", 22);
    label->setName("lbl_guide");
    label->setTextColor(Game::getColor4(0xfff38e));
    label->enableOutline(Game::getColor4(0x1e0b00), 1);
    image->addChild(label);
    auto times = plat::Text::create("", "", 24);
    times->setName("lbl_times");
    times->setTextColor(Game::getColor4(0x30ff00));
    times->enableOutline(Game::getColor4(0x1e0b00), 1);
    label->addChild(times);
    layer.addChild(holder, 5);
    s.holder = holder;
    s.image = image;
    s.label = label;
    s.times = times;
}

// A step with times set to 3 reads as 点击 3 次. One without it gets the plain text and an empty
// count, which clears the number left by an earlier step.
void setLabel(const guide::guideStep& step) {
    auto& s = state();
    auto label = std::dynamic_pointer_cast<plat::Text>(s.label.lock());
    auto times = std::dynamic_pointer_cast<plat::Text>(s.times.lock());
    if (!label || !times) return;
    label->setString(step.times ? kTapTimes : kTapOnce);
    times->setString(step.times ? std::to_string(*step.times) : "");
    // The count sits in the gap of the text, 10 px right of its centre.
    plat::Size ls = label->getContentSize();
    times->setPosition(ls.width / 2 + 10, ls.height / 2);
}

struct ArrowSetup {
    plat::Vec2 anchor;
    plat::Vec2 labelOffset;  // from the image's centre
    plat::Vec2 bob;
};

// The type names the edge of the image that touches the target. TOP anchors the image by its top
// edge, so it hangs under the target, with the label 12 px below the image's centre and a bob of
// 20 px down and back. placeArrow picks the matching edge of the target, so the two switches must
// change together.
ArrowSetup arrowSetup(ARROW_TYPE arrow) {
    switch (arrow) {
    case ARROW_TYPE::TOP: return {{0.5f, 1}, {0, -12}, {0, -20}};
    case ARROW_TYPE::DOWN: return {{0.5f, 0}, {0, 12}, {0, 20}};
    case ARROW_TYPE::LEFT: return {{0, 0.5f}, {10, 0}, {20, 0}};
    case ARROW_TYPE::RIGHT: return {{1, 0.5f}, {-10, 0}, {-20, 0}};
    }
    return {{0.5f, 1}, {0, -12}, {0, -20}};
}

void setUpArrow(const guide::guideStep& step) {
    auto& s = state();
    auto image = std::dynamic_pointer_cast<plat::Sprite>(s.image.lock());
    auto holder = s.holder.lock();
    auto label = s.label.lock();
    if (!image || !holder || !label) return;
    image->setSpriteFrame(guide::arrowImage(step.arrow));
    image->setFlippedX(guide::arrowMirrored(step.arrow));
    const ArrowSetup setup = arrowSetup(step.arrow);
    image->setAnchorPoint(setup.anchor);
    image->setPosition(0, 0);
    // Read after the new frame is set, because the label is placed from the centre of the current
    // image.
    plat::Size is = image->getContentSize();
    label->setPosition(is.width / 2 + setup.labelOffset.x, is.height / 2 + setup.labelOffset.y);
    auto away = plat::MoveBy::create(kBobSeconds, setup.bob);
    auto back = plat::MoveBy::create(kBobSeconds, plat::Vec2(-setup.bob.x, -setup.bob.y));
    auto bob = plat::RepeatForever::create(plat::Sequence::create(away, back));
    bob->setTag(kBobTag);
    image->runAction(bob);
    holder->setVisible(true);
}

void showGuidBubble(plat::Node& layer, const std::string& text) {
    auto& s = state();
    if (s.bubble.expired()) {
        auto bubble = plat::Scale9Sprite::create("img_guide_bg", plat::TextureResType::PLIST);
        bubble->setScale9Enabled(true);
        auto label = plat::Label::create("", config::FONT_NAME, 24);
        label->setName("labelBubble");
        label->setTextColor(plat::Color4B(0, 0, 0, 255));
        label->setMaxLineWidth(200);
        label->setHorizontalAlignment(plat::TextHAlignment::LEFT);
        label->setVerticalAlignment(plat::TextVAlignment::TOP);
        label->setAnchorPoint({0, 1});
        bubble->addChild(label);
        layer.addChild(bubble, 5);
        s.bubble = bubble;
        s.bubbleText = label;
    }
    auto bubble = std::dynamic_pointer_cast<plat::Scale9Sprite>(s.bubble.lock());
    auto label = std::dynamic_pointer_cast<plat::Label>(s.bubbleText.lock());
    if (!bubble || !label) return;
    label->setString(text);
    plat::Size ts = label->getContentSize();
    // Text of 200 by 60 gives a bubble of 230 by 90 with the label's top left corner at (15, 80):
    // margins of 15 px at the sides, 10 above and 20 below. Short text still gets at least 75 by
    // 85.
    plat::Size size(std::max(ts.width + 30, 75.f), std::max(ts.height + 30, 85.f));
    bubble->setPreferredSize(size);
    label->setPosition(15, size.height - 10);
    bubble->setVisible(true);
}

void showGuideStencil(plat::Node& layer) {
    auto& s = state();
    if (s.mask.expired()) {
        plat::Size screen = plat::Director::instance().getWinSize();
        auto hole = plat::Sprite::createWithSpriteFrameName("btn_com");
        auto clip = plat::ClippingNode::create(hole);
        clip->setName("guide_mask");
        // Inverted clipping draws the half-transparent black everywhere except where the stencil
        // sprite lies; placeMask stretches that sprite over the target.
        clip->setInverted(true);
        clip->setAlphaThreshold(0);
        clip->addChild(plat::LayerColor::create(plat::Color4B(0, 0, 0, 128), screen.width, screen.height));
        layer.addChild(clip, 0);
        s.mask = clip;
        s.hole = hole;
    }
    if (auto mask = s.mask.lock()) mask->setVisible(true);
}

// Puts the holder on the middle of the target edge that faces the arrow, then adds the step's own
// offset. For a target centred at (300, 200) and 100 by 60 in size, TOP gives (300, 170) and LEFT
// gives (350, 200).
void placeArrow(const guide::guideStep& step, plat::Vec2 c, plat::Size size) {
    auto holder = state().holder.lock();
    if (!holder || !holder->isVisible()) return;
    plat::Vec2 p = c;
    switch (step.arrow) {
    case ARROW_TYPE::TOP: p.y = c.y - size.height / 2; break;
    case ARROW_TYPE::DOWN: p.y = c.y + size.height / 2; break;
    case ARROW_TYPE::LEFT: p.x = c.x + size.width / 2; break;
    case ARROW_TYPE::RIGHT: p.x = c.x - size.width / 2; break;
    }
    holder->setPosition(p.x + step.offX, p.y + step.offY);
}

void placeBubble(plat::Vec2 c, plat::Size size) {
    auto bubble = state().bubble.lock();
    if (!bubble || !bubble->isVisible()) return;
    plat::Size screen = plat::Director::instance().getWinSize();
    // Near a side of the screen the bubble grows inwards. At a screen width of 1000, a target at x
    // 150 anchors it by its left edge, one at 900 by its right edge and one at 500 by its middle.
    float ax = c.x < 0.2f * screen.width ? 0 : c.x > 0.8f * screen.width ? 1 : 0.5f;
    bool below = c.y > 0.2f * screen.height;
    bubble->setAnchorPoint({ax, below ? 1.f : 0.f});
    bubble->setPosition(c.x, below ? c.y - size.height / 2 : c.y + size.height / 2);
}

void placeMask(plat::Vec2 c, plat::Size size) {
    auto& s = state();
    auto mask = s.mask.lock();
    auto hole = s.hole.lock();
    if (!mask || !mask->isVisible() || !hole) return;
    plat::Size hs = hole->getContentSize();
    hole->setScaleX(hs.width > 0 ? size.width / hs.width : 1);
    hole->setScaleY(hs.height > 0 ? size.height / hs.height : 1);
    hole->setPosition(c);
}

void doGuideAction();

// The three helpers skip a part that is hidden, so the parts must be made visible before this
// runs, as doGuideAction does.
void place() {
    const guide::guideStep* step = currentStep();
    auto target = liveTarget();
    if (!step || !target) return;
    auto c = util::getWidgetCenterPos(target);
    if (!c) return;
    const plat::Size size = target->getContentSize();
    placeArrow(*step, *c, size);
    placeBubble(*c, size);
    placeMask(*c, size);
}

// Shows the current step on its target, if the target can be found now.
void doGuideAction() {
    auto& s = state();
    auto layer = s.layer.lock();
    const guide::guideStep* step = currentStep();
    if (!layer || !step) return;
    auto& locator = UIRedDot::widgetLocator();
    plat::NodePtr target = locator ? locator(step->root, step->panel, step->node) : nullptr;
    // Nothing has been changed up to here, so a failed search can simply be repeated by
    // updateGuidePosition.
    if (!target) return;
    s.target = target;
    s.hasTarget = true;
    s.forced = step->gType == GUIDE_TYPE::COMP;
    makeArrow(*layer);
    setLabel(*step);
    // Clears what the previous step left, so that a step without a bubble or mask does not inherit
    // one. The parts this step needs are shown again below.
    hideParts();
    setUpArrow(*step);
    if (!step->bubble.empty()) showGuidBubble(*layer, step->bubble);
    if (s.forced) showGuideStencil(*layer);
    // Lets the guide_response listener accept taps; tapEnded turns it off until the next target is
    // shown.
    game.guiding = true;
    place();
}

void handleGuideAction() {
    auto& s = state();
    hideParts();
    const guide::guideStep* step = currentStep();
    if (!step) return;
    // A step inside a panel needs its screen to be listed in openScreens. If it is not, the name
    // is noted and handlePanelDictUpdate tries the step when that screen is announced. Steps with
    // another root are tried at once.
    if (step->root == "LayerPanel") {
        if (!screenOpen(step->panel)) {
            s.waitingScreen = step->panel;
            return;
        }
        if (step->gType == GUIDE_TYPE::COMP) dispatch(EVENT_HANDLE_ALL_TRANSLUCENTBG, {{"visible", false}});
    }
    doGuideAction();
}

void doNextGuide() {
    auto& s = state();
    if (s.queue.empty()) {
        handleGuideEnded();
        return;
    }
    int next = s.queue.front();
    s.queue.pop_front();
    handleGuideStart(next);
}

// A tap that began inside the target ended: inside, it counts as the step's tap.
void tapEnded(plat::Vec2 point) {
    auto& s = state();
    if (!insideTarget(point)) return;
    const guide::GuideLevel* lv = s.level ? levelOf(*s.level) : nullptr;
    // Without a target guide_block lets touches through as well, although forced may still be set.
    s.target.reset();
    s.hasTarget = false;
    game.guiding = false;
    if (!lv || !s.step) return;
    // In a level of three steps a tap at index 2 gives 3 >= 3 and finishes the level; at index 0
    // or 1 it only moves on.
    if (*s.step + 1 >= lv->size()) {
        // The next level starts on the next frame, after the target's own tap has run.
        if (auto layer = s.layer.lock()) layer->runAction(plat::CallFunc::create([] { doNextGuide(); }));
        return;
    }
    ++*s.step;
}

plat::NodePtr touchLayer(const char* name, bool swallow, std::function<bool(plat::Touch&)> began,
                         std::function<void(plat::Touch&)> ended) {
    auto node = plat::Node::create();
    node->setName(name);
    auto listener = plat::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = std::move(began);
    if (ended) listener->onTouchEnded = std::move(ended);
    plat::TouchDispatcher::instance().addListener(listener, node.get());
    return node;
}

// A whole-number level from outside, or nothing.
std::optional<int> knownLevel(const plat::Value& v) {
    if (!v.isNumber()) return std::nullopt;
    // 3.0 passes, while 3.5 is refused because it differs from its whole part 3. A level absent
    // from the table is refused too.
    if (v.asNumber() != static_cast<double>(v.asInt()) || !levelOf(v.asInt())) return std::nullopt;
    return v.asInt();
}

}  // namespace

plat::NodePtr init() { return initWithTable(guide::guideTable()); }

plat::NodePtr initWithTable(const std::map<int, guide::GuideLevel>& table) {
    auto& s = state();
    s = State{};
    s.table = &table;
    game.guiding = false;
    plat::Size screen = plat::Director::instance().getWinSize();
    auto layer = plat::Widget::create();
    layer->setName("LayerGuide");
    layer->setContentSize(screen);
    // Half anchors at half the screen size put the layer's lower left corner on its parent's
    // origin: 960 by 640 is placed at (480, 320) and starts at (0, 0).
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setPosition(screen.width / 2, screen.height / 2);
    // Does not swallow, so the target's own button can still receive the tap that the guide
    // counts.
    layer->addChild(touchLayer(
                        "guide_response", false,
                        [](plat::Touch& t) { return game.guiding && insideTarget(t.getLocation()); },
                        [](plat::Touch& t) { tapEnded(t.getLocation()); }),
                    10);
    // During a forced step this claims and swallows touches outside the target. It needs a live
    // target, so a widget that cannot be found does not lock the player out.
    layer->addChild(touchLayer(
                        "guide_block", true,
                        [](plat::Touch& t) {
                            return state().forced && liveTarget() && !insideTarget(t.getLocation());
                        },
                        nullptr),
                    20);
    s.layer = layer;
    gesture_guide::reset();
    if (AppBus) {
        EventProxy proxy(AppBus, layer);
        proxy.addEventListener(EVENT_SHOW_GUIDE, [](const plat::Value& e) { handleGuideArray(e); });
        proxy.addEventListener(EVENT_END_GUIDE, [](const plat::Value& e) { handleStopGuide(e); });
        proxy.addEventListener(EVENT_UPDATE_PANELDICT, [](const plat::Value& e) { handlePanelDictUpdate(e); });
        proxy.addEventListener(EVENT_OPEN_PANEL, [](const plat::Value& e) { handlePanelOpen(e); });
        proxy.addEventListener(EVENT_SHOW_GESTURE_GUIDE, [](const plat::Value& e) {
            if (auto l = state().layer.lock()) gesture_guide::showGestureGuide(*l, e);
        });
        proxy.addEventListener(EVENT_REMOVE_GESTURE_GUIDE, [](const plat::Value& e) {
            if (auto l = state().layer.lock()) gesture_guide::removeGestureGuide(*l, e);
        });
    }
    return layer;
}

void updateGuidePosition() {
    auto& s = state();
    if (s.layer.expired()) return;
    if (liveTarget()) {
        place();
        return;
    }
    // None yet, or destroyed (its screen freed, its part rebuilt): search again; the
    // arrow keeps its last place meanwhile.
    s.hasTarget = false;
    if (currentStep()) doGuideAction();
}

void handleGuideArray(const plat::Value& event) {
    const plat::Value& lv = event["lv"];
    if (lv.isNumber()) {
        if (auto level = knownLevel(lv)) handleGuideStart(*level);
        return;
    }
    if (!lv.isList()) return;
    std::vector<int> levels;
    for (const auto& v : lv.asList()) {
        if (levels.size() == kMaxQueuedLevels) {
            plat::log::info("guide: a start request of more than 32 levels; the rest is dropped");
            break;
        }
        if (auto level = knownLevel(v)) levels.push_back(*level);
    }
    if (levels.empty()) return;
    // If all its levels are known, [3, 5, 7] puts 5 and 7 behind whatever is already queued and
    // starts 3 now, in place of the running level.
    auto& q = state().queue;
    for (size_t i = 1; i < levels.size(); ++i) {
        if (q.size() >= kMaxQueuedLevels) {
            plat::log::info("guide: the level queue is full; a queued level is dropped");
            break;
        }
        q.push_back(levels[i]);
    }
    handleGuideStart(levels.front());
}

void handleGuideStart(int lv) {
    const guide::GuideLevel* level = levelOf(lv);
    if (!level || level->empty()) return;
    auto& s = state();
    s.level = lv;
    s.step = 0;
    s.target.reset();
    s.hasTarget = false;
    // Judged by the first step alone: a forced step later in the level does not stop movement or
    // fighting.
    if (level->front().gType == GUIDE_TYPE::COMP) {
        if (plat::PixesMainAvatar* avatar = own::avatar()) avatar->clearAutoMove();
        if (MainRole) {
            MainRole->_moveToNearAttack = false;
            MainRole->stopAutoFight();
        }
    }
    handleGuideAction();
}

// Without a level the request ends whatever is running; with one, it counts only if that is the
// current level.
void handleStopGuide(const plat::Value& event) {
    if (!event.isMap() || !event.has("lv") || event["lv"].isNil()) {
        handleGuideEnded();
        return;
    }
    auto lv = knownLevel(event["lv"]);
    // Both sides are optional, and two empty ones compare equal. The first test keeps an unknown
    // level from ending anything while no guide runs.
    if (lv && lv == state().level) handleGuideEnded();
}

void handleGuideEnded() {
    auto& s = state();
    hideParts();
    s.waitingScreen.reset();
    s.target.reset();
    s.hasTarget = false;
    game.guiding = false;
    if (NetClient && NetClient->guideTab.isList() && NetClient->guideTab.size() > 0) {
        // The entry is copied out and the list emptied before the event is sent, so a handler that
        // ends the guide again finds nothing to send twice.
        plat::Value held = NetClient->guideTab[size_t{0}];
        NetClient->guideTab = plat::Value::list();
        dispatch(EVENT_OPEN_NEWFUNC, {{"data", held}});
    }
    s.queue.clear();
    s.forced = false;
    s.level.reset();
    s.step.reset();
    dispatch(EVENT_HANDLE_ALL_TRANSLUCENTBG, {{"visible", true}});
}

void handlePanelDictUpdate(const plat::Value& event) {
    auto& s = state();
    s.openScreens.clear();
    const plat::Value& panels = event["panels"];
    if (panels.isMap())
        for (const auto& [name, v] : panels.asMap()) s.openScreens.push_back(name);
    const plat::Value& pName = event["pName"];
    if (pName.isString()) {
        if (s.waitingScreen && pName.asString() == *s.waitingScreen) {
            const guide::guideStep* step = currentStep();
            if (step && step->gType == GUIDE_TYPE::COMP)
                dispatch(EVENT_HANDLE_ALL_TRANSLUCENTBG, {{"visible", false}});
            doGuideAction();
        }
        return;
    }
    // Reached when the event names no screen. The guide ends if the awaited screen is no longer
    // open and the current step still lies on it; a step that has moved on to another root or
    // panel is left running.
    if (!s.waitingScreen || screenOpen(*s.waitingScreen)) return;
    const guide::guideStep* step = currentStep();
    if (step && step->root == "LayerPanel" && step->panel == *s.waitingScreen) handleGuideEnded();
}

void handlePanelOpen(const plat::Value&) {
    auto& s = state();
    // An empty level or step compares unequal here, so opening a panel while no guide runs does
    // nothing.
    if (s.level == 6 && s.step == size_t{0}) handleGuideEnded();
}

Snapshot snapshot() {
    auto& s = state();
    return {s.level, s.step, bool(liveTarget()), s.waitingScreen, s.forced, s.queue};
}

plat::WidgetPtr layer() { return state().layer.lock(); }
plat::NodePtr arrowHolder() { return state().holder.lock(); }
plat::NodePtr arrowImage() { return state().image.lock(); }
plat::NodePtr bubble() { return state().bubble.lock(); }
plat::NodePtr mask() { return state().mask.lock(); }

}  // namespace app::LayerGuide
