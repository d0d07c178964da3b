/*
 * Checks how touches and keys find their way to widgets and node listeners, and how widget trees
 * are searched, cast and cloned. A simulated touch enters the TouchDispatcher, which offers its
 * beginning to the scene from front to back; whoever takes it hears the later phases, and a taker
 * that swallows hides it from what lies behind. Handlers append letters to strings or logs, so a
 * whole sequence is compared in one check. Many tests let a handler remove nodes, change
 * listeners, start another touch, reset the dispatcher or throw while a touch is being offered.
 * The dispatcher is one shared instance, so tests that loop over cases clear their nodes, and
 * where needed the dispatcher, before the next case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/key_dispatcher.h"
#include "platform/ui/layout.h"
#include "platform/ui/list_view.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_dispatcher.h"
#include "tests/support/platform/widget_helpers.h"

namespace plat {
namespace {

using plat::testing::centreOf;
using plat::testing::drag;
using plat::testing::tapAt;
using Type = Widget::TouchEventType;

// Turns a log into one letter per phase, so that "BMME" is a touch with two moves that ended
// normally. Whatever is not began, moved or ended is written as C.
std::string phases(const std::vector<Type>& v) {
    std::string s;
    for (auto t : v) s += t == Type::BEGAN ? "B" : t == Type::MOVED ? "M" : t == Type::ENDED ? "E" : "C";
    return s;
}

// Supplies the two usual receivers of a touch: a widget that logs its phases and a bare node with
// a dispatcher listener.
class WidgetTouchTest : public plat::testing::UiTest {
protected:
    // A 100x100 touchable widget with its lower-left corner at (100, 100).
    WidgetPtr addTarget(const std::string& name, std::vector<Type>& log, int z = 0) {
        auto w = Widget::create();
        w->setName(name);
        // The default anchor of a widget is its middle; the corner makes the position below the
        // lower-left corner, so the hit area runs from 100 to 200 on both axes.
        w->setAnchorPoint(Vec2(0, 0));
        w->setContentSize(Size(100, 100));
        w->setPosition(100, 100);
        w->setTouchEnabled(true);
        // Keeps a reference to the log, so the log has to outlive the widget. A test that sets
        // another touch listener replaces this one, and the log then gets no entries from here.
        w->addTouchEventListener([&log](Widget*, Type t) { log.push_back(t); });
        scene->addChild(w, z);
        return w;
    }
    // A listener on the node whose began runs `began`.
    TouchListenerPtr listen(Node& node, std::function<bool(Touch&)> began) {
        // The listener is returned so that a test can add its ended and cancelled callbacks or its
        // swallowing after registration. The value `began` returns decides whether the listener
        // takes the touch.
        auto l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = std::move(began);
        TouchDispatcher::instance().addListener(l, &node);
        return l;
    }
};

TEST_F(WidgetTouchTest, PhaseSequences) {
    struct Case {
        const char* name;
        Vec2 from, to;
        bool enabled;
        // A drag without a step count makes four moves. They are reported even when the start and
        // the end are the same point, which is why the first case has four M.
        const char* expected;
    };
    const Case cases[] = {
        {"tap inside", {150, 150}, {150, 150}, true, "BMMMME"},
        {"drag off the widget ends as cancelled", {150, 150}, {400, 400}, true, "BMMMMC"},
        {"drag back onto the widget ends normally", {150, 150}, {160, 160}, true, "BMMMME"},
        {"began outside reaches nothing", {50, 50}, {150, 150}, true, ""},
        {"a disabled widget gets nothing", {150, 150}, {150, 150}, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Type> log;
        auto w = addTarget("w", log);
        w->setEnabled(c.enabled);
        drag(c.from, c.to);
        EXPECT_EQ(phases(log), c.expected);
        // The widgets of all cases share one place, so one left behind would lie under the next
        // and could take its touches.
        w->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, ClickOnlyOnReleaseInside) {
    std::vector<Type> log;
    auto w = addTarget("w", log);
    int clicks = 0;
    w->addClickEventListener([&](Widget*) { ++clicks; });
    tapAt({150, 150});
    drag({150, 150}, {500, 500});
    // The tap counts; the drag began on the widget too but was released outside it, and adds
    // nothing.
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTouchTest, InvisibleAncestorOrUntouchableTakesNothing) {
    std::vector<Type> log;
    auto parent = Layout::create();
    scene->addChild(parent);
    auto w = addTarget("w", log);
    // addTarget puts the widget straight into the scene; it is taken out again so that the layout
    // becomes its ancestor.
    w->removeFromParent();
    parent->addChild(w);
    parent->setVisible(false);
    tapAt({150, 150});
    parent->setVisible(true);
    w->setTouchEnabled(false);
    tapAt({150, 150});
    EXPECT_EQ(phases(log), "");
    w->setTouchEnabled(true);
    // The counter-check: the same tap at the same place works once both obstacles are gone, so the
    // silence before came from the settings and not from a missed position.
    tapAt({150, 150});
    EXPECT_EQ(phases(log), "BE");
}

TEST_F(WidgetTouchTest, SwallowStopsTouchFromReachingWidgetsBelow) {
    for (bool swallow : {true, false}) {
        SCOPED_TRACE(swallow ? "swallow" : "pass through");
        std::vector<Type> below, above;
        auto list = addTarget("list", below, 0);
        auto button = addTarget("button", above, 1);
        button->setSwallowTouches(swallow);
        tapAt({150, 150});
        EXPECT_EQ(phases(above), "BE");
        // The upper widget takes the tap in both runs. Without swallowing, the lower one hears the
        // complete touch as well, its end included.
        EXPECT_EQ(phases(below), swallow ? "" : "BE");
        list->removeFromParent();
        button->removeFromParent();
    }
}

// The probe of the tap checks names the widgets a real tap begins on, and runs nothing.
TEST_F(WidgetTouchTest, TakersAtNamesTheWidgetsATapWouldBeginOn) {
    struct Case {
        const char* name;
        std::function<void(Widget& front)> set;
        // Names from front to back, the order in which the widgets are offered the touch.
        std::vector<std::string> takers;
    };
    const Case cases[] = {
        {"front swallows", [](Widget&) {}, {"front"}},
        {"front passes on", [](Widget& w) { w.setSwallowTouches(false); }, {"front", "below"}},
        {"front disabled", [](Widget& w) { w.setEnabled(false); }, {"below"}},
        {"front untouchable", [](Widget& w) { w.setTouchEnabled(false); }, {"below"}},
        {"front hidden", [](Widget& w) { w.setVisible(false); }, {"below"}},
        {"front elsewhere", [](Widget& w) { w.setPosition(300, 300); }, {"below"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Type> belowLog, frontLog;
        auto below = addTarget("below", belowLog, 0);
        auto front = addTarget("front", frontLog, 1);
        // Set explicitly so that each case starts from a swallowing front widget and changes one
        // setting.
        front->setSwallowTouches(true);
        c.set(*front);
        std::vector<std::string> probed;
        for (Widget* w : TouchDispatcher::instance().takersAt({150, 150})) probed.push_back(w->getName());
        EXPECT_EQ(probed, c.takers);
        EXPECT_TRUE(belowLog.empty() && frontLog.empty()) << "the probe ran a handler";
        // The real tap follows the probe on the unchanged scene, so a probe that judged by other
        // rules than the dispatch would show up as a difference here.
        tapAt({150, 150});
        std::vector<std::string> began;
        if (!frontLog.empty()) began.push_back("front");
        if (!belowLog.empty()) began.push_back("below");
        EXPECT_EQ(began, c.takers);
        below->removeFromParent();
        front->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, FrontMostFirstByZThenLaterSiblingThenChild) {
    std::vector<std::string> order;
    auto make = [&](const std::string& name) {
        auto w = Widget::create();
        w->setName(name);
        w->setAnchorPoint(Vec2(0, 0));
        w->setContentSize(Size(1000, 1000));
        w->setTouchEnabled(true);
        // Without this the front widget would keep the tap to itself and the order of the others
        // would stay unseen.
        w->setSwallowTouches(false);
        w->addTouchEventListener([&order, name](Widget*, Type t) {
            if (t == Type::BEGAN) order.push_back(name);
        });
        return w;
    };
    auto low = make("low"), high = make("high"), first = make("first"), second = make("second"),
         child = make("child");
    // Added out of z order, so the result cannot come from the order of insertion. Between the two
    // siblings at z 0 the later one is in front, and a child is in front of its parent but stays
    // behind the parent's later sibling.
    scene->addChild(high, 5);
    scene->addChild(low, -1);
    scene->addChild(first, 0);
    scene->addChild(second, 0);
    first->addChild(child);
    tapAt({10, 10});
    EXPECT_EQ(order, (std::vector<std::string>{"high", "second", "child", "first", "low"}));
}

TEST_F(WidgetTouchTest, ScrollViewClipsHitAreaOfItsChildren) {
    auto list = ListView::create();
    list->setContentSize(Size(200, 100));
    scene->addChild(list);
    std::vector<Type> log;
    for (int i = 0; i < 4; ++i) {
        auto item = Widget::create();
        item->setContentSize(Size(200, 50));
        item->setTouchEnabled(true);
        if (i == 3) item->addTouchEventListener([&](Widget*, Type t) { log.push_back(t); });
        list->pushBackCustomItem(item);
    }
    // The last item lies below the view, at y -75 in the world; a tap there misses it.
    auto last = list->getItem(3);
    tapAt(centreOf(*last));
    EXPECT_EQ(phases(log), "");
    // Four items of 50 in a view of 100 leave 100 to scroll. After the jump the last item lies
    // within the view, and its centre is computed again because the item has moved.
    list->jumpToBottom();
    tapAt(centreOf(*last));
    EXPECT_EQ(phases(log), "BE");
}

TEST_F(WidgetTouchTest, DragInListCancelsTheItemPress) {
    auto list = ListView::create();
    list->setContentSize(Size(200, 100));
    scene->addChild(list);
    std::vector<Type> log;
    int clicks = 0;
    for (int i = 0; i < 6; ++i) {
        auto b = Button::create();
        // Without this the button keeps the size of its own content and the size set next would
        // not hold; the items are to fill the list's width.
        b->ignoreContentAdaptWithSize(false);
        b->setContentSize(Size(200, 50));
        b->addTouchEventListener([&](Widget*, Type t) { log.push_back(t); });
        b->addClickEventListener([&](Widget*) { ++clicks; });
        list->pushBackCustomItem(b);
    }
    Vec2 before = list->getInnerContainerPosition();
    // Six items of 50 in a view of 100 leave 200 to scroll, so a drag of 30 upwards has room to
    // move the content.
    drag({100, 60}, {100, 90});
    EXPECT_GT(list->getInnerContainerPosition().y, before.y);
    EXPECT_EQ(clicks, 0);
    // The press begins on a button, and once the finger has moved far enough the list takes the
    // touch over. The button is then told of a cancel rather than an end, and so no click follows.
    EXPECT_EQ(log.back(), Type::CANCELED);
}

TEST_F(WidgetTouchTest, ListenerMayRemoveItsWidget) {
    std::vector<Type> log;
    auto w = addTarget("w", log);
    // Takes the place of the listener set by addTarget; were both kept, the log would show the
    // began phase twice.
    w->addTouchEventListener([&](Widget* sender, Type t) {
        log.push_back(t);
        sender->removeFromParent();
    });
    // Leaves the scene as the owner, so removing the widget inside its handler drops the last
    // lasting reference while the handler is still running. The end of the tap then has nobody to
    // go to.
    w.reset();
    tapAt({150, 150});
    EXPECT_EQ(phases(log), "B");
}

TEST_F(WidgetTouchTest, NodeListenerTakesRawTouchesAndEndsWithItsNode) {
    auto layer = Node::create();
    scene->addChild(layer);
    auto listener = EventListenerTouchOneByOne::create();
    std::string seen;
    // Returning true takes the touch; without it the moved and ended callbacks would not be
    // called.
    listener->onTouchBegan = [&](Touch&) { seen += "B"; return true; };
    listener->onTouchMoved = [&](Touch&) { seen += "M"; };
    listener->onTouchEnded = [&](Touch&) { seen += "E"; };
    TouchDispatcher::instance().addListener(listener, layer.get());
    drag({5, 5}, {20, 20}, 2);
    EXPECT_EQ(seen, "BMME");
    // The listener object itself lives on in the local variable, but it is bound to the node, and
    // with the node gone the second tap adds nothing.
    layer->removeFromParent();
    layer.reset();
    tapAt({5, 5});
    EXPECT_EQ(seen, "BMME");
}

// The all-at-once listener: one finger per began, ended and cancelled report, every
// finger down in a moved report; a swallowing widget above hides nothing from it, and it
// hears nothing once its node has left the scene.
TEST_F(WidgetTouchTest, AllAtOnceListenerSeesEveryFinger) {
    std::vector<Type> log;
    auto target = addTarget("w", log, 5);
    target->setSwallowTouches(true);
    auto layer = Node::create();
    scene->addChild(layer);
    auto listener = EventListenerTouchAllAtOnce::create();
    std::vector<std::string> seen;
    // Builds the callback for one phase. A report becomes a line such as "M 1@150 2@450": the
    // phase, then id and x position of each finger it carries.
    auto record = [&](const char* phase) {
        return [&seen, phase](const std::vector<Touch>& touches) {
            std::string line = phase;
            for (const Touch& t : touches) line += " " + std::to_string(t.id) + "@" + std::to_string(int(t.location.x));
            seen.push_back(line);
        };
    };
    listener->onTouchesBegan = record("B");
    listener->onTouchesMoved = record("M");
    listener->onTouchesEnded = record("E");
    listener->onTouchesCancelled = record("C");
    TouchDispatcher::instance().addListener(listener, layer.get());
    auto& d = TouchDispatcher::instance();
    d.dispatch(TouchPhase::Began, 1, {150, 150});
    d.dispatch(TouchPhase::Began, 2, {400, 150});
    // Only the second finger moves, yet the report lists both, the first at its old position.
    d.dispatch(TouchPhase::Moved, 2, {450, 150});
    d.dispatch(TouchPhase::Ended, 1, {150, 150});
    // Finger 1 has ended by now, so turning the dispatch off cancels finger 2 alone, at the place
    // it last moved to.
    d.setEnabled(false);
    d.setEnabled(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"B 1@150", "B 2@400", "M 1@150 2@450", "E 1@150", "C 2@450"}));
    // The widget covers x from 100 to 200, so it hears finger 1, and finger 2 at 400 passes it by.
    EXPECT_EQ(phases(log), "BE");
    layer->removeFromParent();
    // The count stays at the five reports gathered before the node was removed.
    d.dispatch(TouchPhase::Began, 3, {10, 10});
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(WidgetTouchTest, DisabledDispatchCancelsTouchesInFlight) {
    std::vector<Type> log;
    addTarget("w", log);
    plat::testing::dragWithoutRelease({150, 150}, {150, 150}, 1);
    TouchDispatcher::instance().setEnabled(false);
    // The widget was already told of the cancel when the dispatch was turned off; the release
    // arrives while it is off and adds no E.
    plat::testing::release({150, 150});
    // Turned on again here because the dispatcher is a shared instance that keeps the setting.
    TouchDispatcher::instance().setEnabled(true);
    EXPECT_EQ(phases(log), "BMC");
}

TEST_F(WidgetTouchTest, PressedZoomGrowsWhileHeldAndRestores) {
    auto b = Button::create();
    b->ignoreContentAdaptWithSize(false);
    b->setContentSize(Size(100, 100));
    b->setPosition(200, 200);
    b->setPressedActionEnabled(true);
    // The zoom is added to the scale of 1, so a negative value shrinks the button while it is
    // held: 1 - 0.12 = 0.88.
    b->setZoomScale(-0.12f);
    scene->addChild(b);
    plat::testing::dragWithoutRelease({200, 200}, {200, 200}, 1);
    EXPECT_FLOAT_EQ(b->getScaleX(), 0.88f);
    plat::testing::release({200, 200});
    EXPECT_FLOAT_EQ(b->getScaleX(), 1.0f);
}

// A widget without listeners still keeps where each phase of its last touch was.
TEST_F(WidgetTouchTest, TouchPositionsOfEachPhaseAreKeptWithoutListeners) {
    auto w = Widget::create();
    w->setAnchorPoint(Vec2(0, 0));
    w->setContentSize(Size(100, 100));
    w->setPosition(100, 100);
    w->setTouchEnabled(true);
    scene->addChild(w);
    EXPECT_EQ(w->getTouchEndPosition(), Vec2());
    plat::testing::dragWithoutRelease({120, 120}, {150, 160}, 2);
    // Released away from the last move on purpose: the end position changes, while the move
    // position keeps the last reported move.
    plat::testing::release({170, 180});
    EXPECT_EQ(w->getTouchBeganPosition(), Vec2(120, 120));
    EXPECT_EQ(w->getTouchMovePosition(), Vec2(150, 160));
    EXPECT_EQ(w->getTouchEndPosition(), Vec2(170, 180));
}

TEST_F(WidgetTouchTest, BackKeyGoesToNewestRunningListener) {
    auto a = Node::create(), b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    std::string heard;
    // Both handlers return true, which ends the search, so one key press is heard by one listener:
    // first by the newer, and after that node is gone by the older.
    KeyDispatcher::instance().addListener(a.get(), [&](KeyCode) { heard += "a"; return true; });
    KeyDispatcher::instance().addListener(b.get(), [&](KeyCode) { heard += "b"; return true; });
    KeyDispatcher::instance().dispatchKey(KeyCode::KEY_BACK);
    b->removeFromParent();
    b.reset();
    KeyDispatcher::instance().dispatchKey(KeyCode::KEY_BACK);
    EXPECT_EQ(heard, "ba");
    // The entry of the freed node has been dropped, not just passed over.
    EXPECT_EQ(KeyDispatcher::instance().count(), 1u);
}

TEST(WidgetTree, GetWidgetByNameIsDepthFirstFirstMatch) {
    auto root = Layout::create();
    LayoutPtr a = Layout::create();
    WidgetPtr b = Widget::create(), deep = Widget::create(), late = Widget::create();
    a->setName("a");
    deep->setName("target");
    // Two widgets carry the same name, so the tag tells which one was found.
    deep->setTag(1);
    late->setName("target");
    late->setTag(2);
    b->setName("b");
    root->addChild(a);
    root->addChild(late);
    a->addChild(b);
    b->addChild(deep);
    // The search goes down through the first child to its end before it looks at the next, so the
    // match two levels deeper wins over the direct child added later.
    EXPECT_EQ(root->getWidgetByName("target")->getTag(), 1);
    // Unlike the widget search, this one looks at direct children and no deeper: it finds the
    // later one and misses "b", which is a grandchild.
    EXPECT_EQ(root->getChildByName("target"), late);
    EXPECT_EQ(root->getChildByName("b"), nullptr);
    EXPECT_EQ(root->getWidgetByName("missing"), nullptr);
}

// Only widgets answer: a plain node's widget children are searched, the plain node and
// the renderers a widget is drawn with are not.
TEST(WidgetTree, GetWidgetByNameAnswersOnlyWithWidgets) {
    auto root = Layout::create();
    auto layer = Node::create();
    layer->setName("layer");
    auto inLayer = Widget::create();
    inLayer->setName("inLayer");
    inLayer->setTag(3);
    auto button = Button::create();
    // The title is a plain node inside the button. Naming it shows that the search does not give
    // out the parts a widget is drawn with.
    button->getTitleRenderer()->setName("title");
    root->addChild(layer);
    layer->addChild(inLayer);
    root->addChild(button);
    struct Case {
        const char* name;
        int tag;  // 0: not found
    };
    const Case cases[] = {{"inLayer", 3}, {"layer", 0}, {"title", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto found = root->getWidgetByName(c.name);
        EXPECT_EQ(found ? found->getTag() : 0, c.tag);
    }
}

// Lookup and clone skip nodes holding no widgets; a widget reaches them whichever
// way the tree was put together: a plain node gaining it after being attached, a
// plain node attached with it, a widget attached under a button or its title.
TEST(WidgetTree, WidgetsAreFoundAndClonedWhateverTheBuildOrder) {
    struct Case {
        const char* what;
        std::function<void(Layout& root, const WidgetPtr& w)> attach;
        bool cloned;  // only widget children are cloned, not widgets under plain nodes
    };
    const Case cases[] = {
        {"plain node gains it when attached",
         [](Layout& root, const WidgetPtr& w) {
             auto layer = Node::create();
             root.addChild(layer);
             layer->addChild(w);
         },
         false},
        {"plain node attached holding it",
         [](Layout& root, const WidgetPtr& w) {
             auto layer = Node::create();
             layer->addChild(w);
             root.addChild(layer);
         },
         false},
        {"under a button",
         [](Layout& root, const WidgetPtr& w) {
             auto button = Button::create();
             root.addChild(button);
             button->addChild(w);
         },
         true},
        {"under a button's title",
         [](Layout& root, const WidgetPtr& w) {
             auto button = Button::create();
             root.addChild(button);
             button->getTitleRenderer()->addChild(w);
         },
         false},
        {"under an image, after a plain node was taken away",
         [](Layout& root, const WidgetPtr& w) {
             // The image first holds a plain node and loses it again. This must not leave the
             // image looking like a node without widgets, or the widget added at the end would be
             // missed.
             auto image = ImageView::create();
             auto plain = Node::create();
             image->addChild(plain);
             image->removeChild(plain);
             root.addChild(image);
             image->addChild(w);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto root = Layout::create();
        auto w = Widget::create();
        w->setName("late");
        c.attach(*root, w);
        // Each way of attaching must lead to the widget itself in the original tree, whatever the
        // clone does with it.
        EXPECT_EQ(root->getWidgetByName("late"), w);
        auto copy = root->clone();
        auto found = copy->getWidgetByName("late");
        EXPECT_EQ(found != nullptr, c.cloned);
        // Where the clone has a widget of that name it must be a copy; in the other cases the
        // result is null, which differs too.
        EXPECT_NE(found, w);
    }
}

TEST(WidgetTree, CloneKeepsNamesSettingsAndOwnPropertyBag) {
    auto root = Layout::create();
    root->setName("root");
    root->setClippingEnabled(true);
    root->setContentSize(Size(300, 200));
    auto text = Text::create("你好", "", 24);
    text->setName("label");
    text->setProp("redParams", Value("x"));
    auto button = Button::create();
    button->setName("btn");
    button->setTitleText("OK");
    button->setPressedActionEnabled(true);
    button->setZoomScale(0.2f);
    button->setUserData(Value(7));
    root->addChild(text);
    root->addChild(button);
    // Gives the text a child, so that the comparison of child counts further down is not one of
    // zero with zero.
    text->addChild(Widget::create());

    // clone returns a more general pointer; the cast succeeding shows that the copy is a Layout
    // itself.
    auto copy = std::dynamic_pointer_cast<Layout>(root->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getName(), "root");
    EXPECT_TRUE(copy->isClippingEnabled());
    EXPECT_EQ(copy->getContentSize(), Size(300, 200));
    auto t = widgetCast<Text>(copy->getWidgetByName("label"));
    auto b = widgetCast<Button>(copy->getWidgetByName("btn"));
    ASSERT_TRUE(t && b);
    EXPECT_NE(t, text);
    EXPECT_EQ(t->getString(), "你好");
    EXPECT_EQ(t->getFontSize(), 24);
    EXPECT_EQ(t->getContentSize(), text->getContentSize());
    EXPECT_EQ(b->getTitleText(), "OK");
    EXPECT_FLOAT_EQ(b->getZoomScale(), 0.2f);
    EXPECT_EQ(b->getUserData().asInt(), 7);
    EXPECT_EQ(t->getChildrenCount(), text->getChildrenCount());
    // The bags are separate: a change on the clone stays there.
    EXPECT_EQ(t->getProp("redParams").asString(), "x");
    // Writes to the clone's bag after the copy was checked; if both shared one bag, the original
    // would read "y" in the next line.
    t->setProp("redParams", Value("y"));
    EXPECT_EQ(text->getProp("redParams").asString(), "x");
}

TEST(WidgetTree, AnchorDefaultsPerKind) {
    EXPECT_EQ(Widget::create()->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(Button::create()->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(ImageView::create()->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(Text::create()->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Layouts and lists are placed by their lower-left corner, the other kinds by their middle.
    // Code that positions one has to take this difference into account.
    EXPECT_EQ(Layout::create()->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(ListView::create()->getAnchorPoint(), Vec2(0, 0));
}

// widgetCast remembers its answer per kind of node: asked again and again, over more
// kinds than it remembers at once, it answers as dynamic_cast does.
TEST(WidgetTree, WidgetCastAnswersAsDynamicCastWhenAskedRepeatedly) {
    const std::vector<NodePtr> nodes = {Node::create(),     Widget::create(),   Layout::create(),
                                        ScrollView::create(), ListView::create(), Button::create(),
                                        Text::create(),     ImageView::create(), Label::create(),
                                        nullptr};
    // The first round asks for each kind afresh, and the later ones repeat the questions after
    // many other kinds have been asked about. Wrong answers count as much as right ones here: a
    // cast to an unrelated kind has to stay null, and so does the cast of a null pointer.
    for (int round = 0; round < 3; ++round)
        for (const auto& n : nodes) {
            SCOPED_TRACE(n ? n->kindName() : "null");
            EXPECT_EQ(widgetCast<Widget>(n), std::dynamic_pointer_cast<Widget>(n));
            EXPECT_EQ(widgetCast<Layout>(n), std::dynamic_pointer_cast<Layout>(n));
            EXPECT_EQ(widgetCast<ScrollView>(n), std::dynamic_pointer_cast<ScrollView>(n));
            EXPECT_EQ(widgetCast<ListView>(n), std::dynamic_pointer_cast<ListView>(n));
            EXPECT_EQ(widgetCast<Button>(n), std::dynamic_pointer_cast<Button>(n));
        }
    // The cast shares ownership with the node it came from.
    auto list = ListView::create();
    NodePtr asNode = list;
    EXPECT_EQ(widgetCast<ScrollView>(asNode).use_count(), list.use_count() + 1);
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

TEST_F(WidgetTouchTest, ListenersFollowTheFrontFirstOrderAndInsertionWithinANode) {
    std::string order;
    auto back = Node::create(), front = Node::create();
    scene->addChild(front, 2);
    scene->addChild(back, 1);
    auto& d = TouchDispatcher::instance();
    auto make = [&](char tag, bool take) {
        auto l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [&order, tag, take](Touch&) { order += tag; return take; };
        // One flag sets both taking and swallowing. If 'x' were reached it would show up in the
        // order as the last letter, since it was added last to the node behind.
        l->setSwallowTouches(take);
        return l;
    };
    auto b1 = make('b', false), f1 = make('f', false), f2 = make('g', false), gone = make('x', true);
    d.addListener(b1, back.get());
    d.addListener(f1, front.get());
    d.addListener(f2, front.get());
    d.addListener(gone, back.get());
    // Removed during the dispatch, by a listener in front of it: it hears nothing.
    f1->onTouchBegan = [&](Touch&) { order += 'f'; d.removeListener(gone); return false; };
    tapAt({10, 10});
    // Both listeners of the front node come first, in the order they were added, then the one on
    // the node behind. The front node wins by z although it was added to the scene first.
    EXPECT_EQ(order, "fgb");
}

// What a handler does to the listeners during a touch shows in the same touch: the node
// in front changes things from its handler, the node behind is reached afterwards.
TEST_F(WidgetTouchTest, ListenerChangesDuringATouchShowInThatTouch) {
    auto& d = TouchDispatcher::instance();
    struct Case {
        const char* name;
        std::function<void(Node& front, Node& back, const TouchListenerPtr& behind)> change;
        const char* heard;
    };
    std::string heard;
    auto make = [&heard](char tag) {
        auto l = EventListenerTouchOneByOne::create();
        // Returning false leaves the touch untaken, so it travels on to the next listener and the
        // string shows the whole route.
        l->onTouchBegan = [&heard, tag](Touch&) { heard += tag; return false; };
        return l;
    };
    const Case cases[] = {
        {"added behind is reached", [&](Node&, Node& back, auto&) { d.addListener(make('n'), &back); }, "fbn"},
        {"added to the node whose turn it is waits", [&](Node& front, Node&, auto&) { d.addListener(make('n'), &front); }, "fb"},
        {"removed behind is skipped", [&](Node&, Node&, auto& behind) { d.removeListener(behind); }, "f"},
        {"node's listeners dropped", [&](Node&, Node& back, auto&) { d.removeListenersForNode(&back); }, "f"},
        {"node behind removed from the scene", [&](Node&, Node& back, auto&) { back.removeFromParent(); }, "f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        auto front = Node::create(), back = Node::create();
        scene->addChild(front, 2);
        scene->addChild(back, 1);
        auto behind = make('b');
        d.addListener(behind, back.get());
        auto first = make('f');
        // Limits the change to one run of the handler, so that a case describes a single change to
        // the listeners.
        bool changed = false;
        first->onTouchBegan = [&](Touch&) {
            heard += 'f';
            if (!changed) c.change(*front, *back, behind);
            changed = true;
            return false;
        };
        d.addListener(first, front.get());
        tapAt({10, 10});
        // In the first case the new listener joins the node behind, which has yet to be reached,
        // and is heard after the one already there. In the second it joins the front node, whose
        // listeners are being called at that moment, and has to wait for a later touch.
        EXPECT_EQ(heard, c.heard);
        // Clears the dispatcher before the nodes go, so the next case starts without listeners or
        // touches of this one.
        d.reset();
        scene->removeAllChildren();
    }
}

// A touch begun from inside a handler walks the scene as it is then; the outer touch
// goes on through the rest of the order it took, without the node added meanwhile.
TEST_F(WidgetTouchTest, TouchBegunInsideAHandlerLeavesTheOuterTouchWhole) {
    auto& d = TouchDispatcher::instance();
    std::string heard;
    std::vector<Type> log;
    auto w = addTarget("w", log);
    w->setSwallowTouches(false);
    auto front = Node::create(), back = Node::create();
    scene->addChild(front, 2);
    scene->addChild(back, -1);
    auto f = EventListenerTouchOneByOne::create(), b = EventListenerTouchOneByOne::create();
    auto x = EventListenerTouchOneByOne::create();
    f->onTouchBegan = [&](Touch& t) {
        heard += "f" + std::to_string(t.id);
        // Touch 2 is started from inside this very handler, so without the check the handler would
        // start touches without end.
        if (t.id != 1) return false;
        auto added = Node::create();
        scene->addChild(added, 1);
        d.addListener(x, added.get());
        // Runs to its end before the outer touch goes on. The node added just above is already in
        // the scene and takes part in this inner touch.
        d.dispatch(TouchPhase::Began, 2, t.location);
        return false;
    };
    b->onTouchBegan = [&](Touch& t) { heard += "b" + std::to_string(t.id); return false; };
    x->onTouchBegan = [&](Touch& t) { heard += "x" + std::to_string(t.id); return false; };
    d.addListener(f, front.get());
    d.addListener(b, back.get());
    d.dispatch(TouchPhase::Began, 1, {150, 150});
    // The inner touch is offered to front, the added node, the widget and back in full, then the
    // outer one resumes after the front node. There is no x1, because the added node was not in
    // the order the outer touch took.
    EXPECT_EQ(heard, "f1f2x2b2b1");
    EXPECT_EQ(phases(log), "BB");
    // The widget took both touches and hears an end for each, whichever finger lifts first.
    d.dispatch(TouchPhase::Ended, 2, {150, 150});
    d.dispatch(TouchPhase::Ended, 1, {150, 150});
    EXPECT_EQ(phases(log), "BBEE");
}

// Listeners end with their node: a node made where a freed one lay hears nothing of
// the old listener, and removing that listener later is harmless.
TEST_F(WidgetTouchTest, NodeInAFreedNodesPlaceInheritsNoListeners) {
    auto& d = TouchDispatcher::instance();
    std::string heard;
    auto old = Node::create();
    scene->addChild(old);
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch&) { heard += 'o'; return true; };
    d.addListener(l, old.get());
    old->removeFromParent();
    // Drops the last reference, so the node is really freed and its memory can be used again. An
    // address alone therefore cannot tell the dispatcher whose listener it holds.
    old.reset();
    auto fresh = Node::create();  // the pool hands back the block just freed
    scene->addChild(fresh);
    tapAt({10, 10});
    EXPECT_EQ(heard, "");
    // The listener's node is long gone. The tap after this shows that the removal did not disturb
    // the new node, which can still be given a listener of its own.
    d.removeListener(l);
    auto mine = EventListenerTouchOneByOne::create();
    mine->onTouchBegan = [&](Touch&) { heard += 'm'; return true; };
    d.addListener(mine, fresh.get());
    tapAt({10, 10});
    EXPECT_EQ(heard, "m");
}

// One listener on two nodes: it hears a touch once per node, and removing it silences both.
TEST_F(WidgetTouchTest, ListenerOnTwoNodesHearsForEachUntilRemoved) {
    auto& d = TouchDispatcher::instance();
    int heard = 0;
    auto a = Node::create(), b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch&) { ++heard; return false; };
    d.addListener(l, a.get());
    d.addListener(l, b.get());
    tapAt({10, 10});
    EXPECT_EQ(heard, 2);
    // Takes away the entry for this node; the same listener stays registered for the other one, so
    // the next tap adds 1.
    d.removeListenersForNode(a.get());
    tapAt({10, 10});
    EXPECT_EQ(heard, 3);
    d.removeListener(l);
    tapAt({10, 10});
    EXPECT_EQ(heard, 3);
    d.addListener(l, a.get());
    tapAt({10, 10});
    // Adding it again to one node adds exactly 1, which also shows that nothing was left over from
    // the entry on the other node.
    EXPECT_EQ(heard, 4);
}

// A taker freed by its own handler still decides, by its swallowing, what lies below
// hears; a listener freeing its node silences that node's later listeners only.
TEST_F(WidgetTouchTest, TakerFreedByItsHandlerStillSwallowsAsSet) {
    auto& d = TouchDispatcher::instance();
    for (bool swallow : {true, false}) {
        SCOPED_TRACE(swallow ? "swallowing" : "passing on");
        std::vector<Type> topLog, belowLog;
        auto below = addTarget("below", belowLog, 1);
        auto top = addTarget("top", topLog, 2);
        top->setSwallowTouches(swallow);
        // Replaces the logging listener of addTarget, so the began phase appears once in the log.
        top->addTouchEventListener([&](Widget* sender, Type t) {
            topLog.push_back(t);
            sender->removeFromParent();
        });
        // Now the scene holds the widget, and the removal in the handler frees it in the middle of
        // the dispatch. Whether it swallows can no longer be asked of the widget afterwards, yet
        // the lower widget must hear the tap or not hear it accordingly.
        top.reset();
        tapAt({150, 150});
        EXPECT_EQ(phases(topLog), "B");
        EXPECT_EQ(phases(belowLog), swallow ? "" : "BE");
        scene->removeAllChildren();
    }
    std::string heard;
    auto layer = Node::create(), back = Node::create();
    scene->addChild(layer, 2);
    scene->addChild(back, 1);
    auto first = EventListenerTouchOneByOne::create(), second = EventListenerTouchOneByOne::create();
    auto behind = EventListenerTouchOneByOne::create();
    // Leaves the scene and drops the test's own reference, so the node goes away between its first
    // and its second listener.
    first->onTouchBegan = [&](Touch&) { heard += '1'; layer->removeFromParent(); layer.reset(); return false; };
    second->onTouchBegan = [&](Touch&) { heard += '2'; return false; };
    behind->onTouchBegan = [&](Touch&) { heard += 'b'; return false; };
    d.addListener(first, layer.get());
    d.addListener(second, layer.get());
    d.addListener(behind, back.get());
    tapAt({10, 10});
    // The second listener falls silent with its node, and the node further back is still offered
    // the touch.
    EXPECT_EQ(heard, "1b");
}

// Nodes come and go with listeners on them, enough for the dispatcher to forget the
// gone ones along the way: each live node's listener hears a touch once, no other does.
TEST_F(WidgetTouchTest, ListenersOfNodesThatComeAndGoStayWithTheirOwnNode) {
    auto& d = TouchDispatcher::instance();
    std::vector<int> heard;
    std::vector<NodePtr> live;
    auto listen = [&](int id) {
        auto n = Node::create();
        scene->addChild(n);
        auto l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [&heard, id](Touch&) { heard.push_back(id); return false; };
        d.addListener(l, n.get());
        return n;
    };
    std::vector<int> expected;
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 60; ++i) {
            // Rounds are 100 apart and hold 60 nodes, so no number occurs twice: round 2, node 5
            // is 205.
            int id = round * 100 + i;
            auto n = listen(id);
            if (i % 3 == 0) {
                // Nothing else holds this node, so it is freed when the pass ends, and nodes made
                // later may lie in its place while the dispatcher still has an entry for it.
                n->removeFromParent();
            } else {
                live.push_back(n);
                expected.push_back(id);
            }
        }
    }
    tapAt({10, 10});
    // The later sibling is in front, so the listeners hear the tap from the highest number down;
    // expected was filled upwards. Comparing whole lists also catches a listener that is heard
    // twice or by a stranger's number.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, expected);
}

// A full-screen layer in front whose began handler frees or takes away nodes behind it
// (a selection ring under a tapped entity): the rest of the touch's order skips them,
// also when new nodes take their place, and still reaches what lies further back.
TEST_F(WidgetTouchTest, NodesTakenAwayByAFrontLayersHandlerAreSkipped) {
    auto& d = TouchDispatcher::instance();
    struct Case {
        const char* name;
        // Runs inside the began handler of the front layer, when the order behind it may already
        // have been gathered.
        std::function<void(Node& victims, std::vector<NodePtr>& kept)> change;
        const char* heard;  // v: a victim widget or listener heard it, b: the node behind did
    };
    const Case cases[] = {
        {"freed", [](Node& victims, auto&) { victims.removeAllChildren(); }, "b"},
        {"freed, new nodes in their place",
         [&](Node& victims, auto&) {
             victims.removeAllChildren();
             // As many nodes as were removed, so that freed memory is likely to be used again by
             // nodes without listeners.
             for (int i = 0; i < 40; ++i) victims.addChild(Node::create());
         },
         "b"},
        {"taken off the scene, kept elsewhere",
         [](Node& victims, auto& kept) {
             // Holds the nodes so that they stay alive after they leave the scene. Being alive is
             // not enough: a node outside the scene must not hear the touch.
             kept.assign(victims.getChildren().begin(), victims.getChildren().end());
             victims.removeAllChildren();
         },
         "b"},
        {"left alone", [](Node&, auto&) {}, "vb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string heard;
        std::vector<NodePtr> kept;
        auto layer = Node::create(), victims = Node::create(), back = Node::create();
        layer->setContentSize(Director::instance().getWinSize());
        scene->addChild(layer, 10);
        scene->addChild(victims, 5);
        scene->addChild(back, 1);
        // Enough victims that the order's look-ahead reaches past them, widgets and
        // nodes with listeners among them.
        for (int i = 0; i < 40; ++i) {
            // Of 40 nodes, 10 are widgets, 10 carry a listener and 20 have neither, so both kinds
            // of receiver occur throughout the row.
            if (i % 4 == 0) {
                auto w = Widget::create();
                w->setAnchorPoint(Vec2(0, 0));
                w->setContentSize(Size(1500, 1200));
                w->setTouchEnabled(true);
                // The widgets take the tap but let it pass, otherwise the node at the back would
                // stay silent in the untouched case.
                w->setSwallowTouches(false);
                w->addTouchEventListener([&heard](Widget*, Type t) {
                    // Noted once, however many victims hear it, so that the untouched case reads
                    // "vb" and not a long row of letters.
                    if (t == Type::BEGAN && heard.find('v') == std::string::npos) heard += 'v';
                });
                victims->addChild(w);
            } else {
                auto n = Node::create();
                if (i % 4 == 1) listen(*n, [&heard](Touch&) {
                        if (heard.find('v') == std::string::npos) heard += 'v';
                        return false;
                    });
                victims->addChild(n);
            }
        }
        listen(*layer, [&](Touch&) {
            c.change(*victims, kept);
            return false;
        });
        listen(*back, [&](Touch&) {
            heard += 'b';
            return false;
        });
        tapAt({150, 150});
        EXPECT_EQ(heard, c.heard);
        d.reset();
        scene->removeAllChildren();
    }
}

// A handler that forgets every touch (reset) or turns dispatch off while a touch is
// offered: the touch goes no further, what took it before is told as the call says
// (nothing after a reset, a cancel when dispatch is turned off), and the next touch is
// dispatched as usual.
TEST_F(WidgetTouchTest, AHandlerMayResetOrDisableTheDispatcherWhileItRuns) {
    auto& d = TouchDispatcher::instance();
    struct Case {
        const char* name;
        bool fromWidget;  // else from a node's listener
        bool disable;     // else reset
        const char* taker;  // what the taking handler saw
    };
    const Case cases[] = {
        {"a listener resets", false, false, "B"},
        {"a widget's handler resets", true, false, "B"},
        {"a listener turns dispatch off", false, true, "BC"},
        {"a widget's handler turns dispatch off", true, true, "BC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string taker, behind;
        auto forget = [&] {
            // Turning the dispatch off cancels the touch for whoever took it, while a reset
            // forgets it without telling anyone. The expected strings "BC" and "B" differ for this
            // reason.
            if (c.disable) d.setEnabled(false);
            else d.reset();
        };
        std::vector<Type> widgetLog;
        if (c.fromWidget) {
            auto w = addTarget("w", widgetLog, 2);
            // Lets the touch pass, so that the silence of the node behind must come from the reset
            // or the disabling and not from swallowing.
            w->setSwallowTouches(false);
            w->addTouchEventListener([&](Widget*, Type t) {
                taker += phases({t});
                if (t == Type::BEGAN) forget();
            });
        } else {
            auto front = Node::create();
            scene->addChild(front, 2);
            auto l = listen(*front, [&](Touch&) {
                taker += 'B';
                forget();
                // Still takes the touch after forgetting it, so the dispatcher gets its answer for
                // a touch it no longer has.
                return true;
            });
            l->onTouchEnded = [&](Touch&) { taker += 'E'; };
            l->onTouchCancelled = [&](Touch&) { taker += 'C'; };
        }
        auto back = Node::create();
        scene->addChild(back, 1);
        listen(*back, [&](Touch&) {
            behind += 'B';
            return true;
        });
        d.dispatch(TouchPhase::Began, 1, {150, 150});
        // Needed where the handler turned the dispatch off; after a reset it changes nothing. The
        // end sent next belongs to a forgotten touch and must reach nobody, or an E would appear.
        d.setEnabled(true);
        d.dispatch(TouchPhase::Ended, 1, {150, 150});
        EXPECT_EQ(taker, c.taker);
        EXPECT_EQ(behind, "");
        // Afresh: a node with a listener takes the next touch whole.
        std::string fresh;
        auto next = Node::create();
        scene->addChild(next, 3);
        auto n = listen(*next, [&](Touch&) { fresh += 'B'; return true; });
        n->onTouchEnded = [&](Touch&) { fresh += 'E'; };
        // Placed in front and swallowing, so the receivers left from the first half cannot take
        // part in the second.
        n->setSwallowTouches(true);
        tapAt({150, 150});
        EXPECT_EQ(fresh, "BE");
        d.reset();
        scene->removeAllChildren();
    }
}

// A handler that throws, a standard exception or anything else, is reported and counts
// as not taking the touch: the touch goes on to what lies behind, the widget that threw
// is not left pressed, and later phases and touches go on as usual.
TEST_F(WidgetTouchTest, AThrowingHandlerIsReportedAndTheTouchGoesOn) {
    auto& d = TouchDispatcher::instance();
    struct Case {
        const char* name;
        bool fromWidget;
        bool standard;
        const char* reported;
    };
    const Case cases[] = {
        {"a listener, standard", false, true, "began"},
        {"a listener, not standard", false, false, "unknown exception"},
        {"a widget's handler, standard", true, true, "began"},
        {"a widget's handler, not standard", true, false, "unknown exception"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> reports;
        // The handler writes into a local list by reference, so it has to be taken off again
        // before that list goes out of scope at the end of the pass.
        log::setErrorHandler([&](std::string_view what, std::string_view) { reports.emplace_back(what); });
        auto raise = [&] {
            if (c.standard) throw std::runtime_error("began");
            // An int carries no message, so the report falls back to a fixed text instead of the
            // words of the exception.
            throw 3;
        };
        std::vector<Type> widgetLog;
        WidgetPtr thrower;
        if (c.fromWidget) {
            thrower = addTarget("w", widgetLog, 2);
            thrower->addTouchEventListener([&](Widget*, Type t) {
                widgetLog.push_back(t);
                if (t == Type::BEGAN) raise();
            });
        } else {
            auto front = Node::create();
            scene->addChild(front, 2);
            // Set to swallow, and it would return true if it got that far. Having thrown, it
            // counts as not taking, so the swallowing has no effect and the node behind hears the
            // tap.
            listen(*front, [&](Touch&) -> bool { raise(); return true; })->setSwallowTouches(true);
        }
        std::string behind;
        auto back = Node::create();
        scene->addChild(back, 1);
        // The callback for the end is set on the listener that listen returns. It notes the letter
        // before it throws, so the string shows that it ran and the report shows that it failed.
        listen(*back, [&](Touch&) { behind += 'B'; return true; })->onTouchEnded = [&](Touch&) {
            behind += 'E';
            throw std::runtime_error("ended");
        };
        EXPECT_NO_THROW(tapAt({150, 150}));
        // A second tap shows that the first left no touch behind and that a listener that threw is
        // still called.
        EXPECT_NO_THROW(tapAt({150, 150}));
        log::setErrorHandler(nullptr);
        EXPECT_EQ(behind, "BEBE");
        const std::vector<std::string> expected = {c.reported, "ended", c.reported, "ended"};
        EXPECT_EQ(reports, expected);
        if (thrower) {
            // The widget that threw is sent a cancel, which undoes the press it had already begun;
            // this is what clears the highlight as well. It happens on both taps.
            EXPECT_EQ(phases(widgetLog), "BCBC");
            EXPECT_FALSE(thrower->isHighlighted());
        }
        d.reset();
        scene->removeAllChildren();
    }
}

}  // namespace
}  // namespace plat
