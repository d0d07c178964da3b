/*
 * Checks the widget helpers against a headless app: edit boxes, labels, alerts, hit tests, halos,
 * effects and background image loading. A test builds its nodes with panel() or directly, calls
 * one helper, and reads the outcome from the nodes or from what a callback recorded. The alert,
 * texture and touch services are shared singletons, so the fixture resets the UI services before
 * and after a test. Helpers that finish later, such as the halo pulse and the image load, need
 * advance() or step() before their result can be read.
 */
#include "src/app/util_widget.h"

#include <gtest/gtest.h>

#include "platform/core/native_alert.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/texture_cache.h"
#include "platform/ui/touch_dispatcher.h"
#include "tests/support/platform/headless_app.h"
#include "tests/support/platform/widget_helpers.h"

namespace app::util {
namespace {

using plat::Vec2;

class WidgetUtil : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        plat::testing::resetUiServices();
        HeadlessApp::SetUp();
        // Lets a bare name such as pic.png resolve to the file that a test writes under
        // writablePath().
        plat::TextureCache::instance().addSearchRoot(writablePath());
    }
    void TearDown() override {
        HeadlessApp::TearDown();
        plat::testing::resetUiServices();
    }
    // The (0, 0) anchor makes pos the origin corner, so expected rectangles follow directly from
    // pos and size. The scene holds the widget as well, so it stays alive even if a test drops the
    // returned pointer.
    std::shared_ptr<plat::Widget> panel(Vec2 pos, plat::Size size) {
        auto w = plat::Widget::create();
        w->setContentSize(size);
        w->setAnchorPoint(Vec2(0, 0));
        w->setPosition(pos);
        scene()->addChild(w);
        return w;
    }
};

TEST_F(WidgetUtil, AttachedEditBoxHandsOnOnlyNonEmptyText) {
    auto parent = panel(Vec2(10, 10), plat::Size(120, 40));
    std::vector<std::string> ended;
    AttachedEditBoxParams p;
    p.parent = parent;
    p.endCallFunc = [&](const std::string& t) { ended.push_back(t); };
    auto box = createEditBox(p);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getName(), "numInput");
    // The box copies the parent's size, 120 x 40, and anchors at its own origin.
    EXPECT_EQ(box->getContentSize(), plat::Size(120, 40));
    EXPECT_EQ(box->getAnchorPoint(), Vec2(0, 0));

    box->openKeyboard();  // began empties
    box->submit();        // empty return: nothing
    box->openKeyboard();
    box->insertText("25");
    box->submit();
    // A single entry shows two things: the empty submit made no call, and 25 was handed on once.
    EXPECT_EQ(ended, std::vector<std::string>{"25"});
    EXPECT_EQ(box->getText(), "");
}

TEST_F(WidgetUtil, CustomEditBoxNeedsParentAndLabel) {
    auto parent = panel(Vec2(0, 0), plat::Size(50, 20));
    auto label = plat::Text::create("99");
    AttachedEditBoxParams p;
    p.parent = parent;
    EXPECT_FALSE(newCustomEditBox(p));
    p.bindLabel = label;
    EXPECT_TRUE(newCustomEditBox(p));
    // Creating the box blanks the bound label, so the 99 it started with is gone.
    EXPECT_EQ(label->getString(), "");
    // The label is still bound here, so it is the missing parent alone that makes the call fail.
    p.parent = nullptr;
    EXPECT_FALSE(newCustomEditBox(p));
}

TEST_F(WidgetUtil, LabelDefaultsAndOutlineNeedsBoth) {
    LabelParams p;
    p.text = "hi";
    // Just the colour is given. That is not enough for an outline, which the last check confirms.
    p.outlineColor = plat::Color4B(0, 0, 0, 255);
    auto a = newUILabel(p);
    EXPECT_EQ(a->getFontSize(), 24);
    EXPECT_EQ(a->getTextColor(), plat::Color4B(255, 255, 255, 255));
    EXPECT_FALSE(a->getVirtualRenderer()->hasOutline());
}

TEST_F(WidgetUtil, AlertAnswersOnlyWhileOwnerExists) {
    // A null owner means the callback is unconditional. An owner that was given and has since died
    // means it must be dropped.
    struct Case { bool owner; bool dropOwner; bool expectCall; };
    for (const Case c : {Case{false, false, true}, Case{true, false, true}, Case{true, true, false}}) {
        int pressed = 0;
        auto owner = c.owner ? plat::Node::create() : nullptr;
        showAlert("t", "m", {"是", "否"}, [&](int i) { pressed = i; }, owner);
        // The node has no parent, so this releases the last reference, provided that showAlert did
        // not keep one of its own.
        if (c.dropOwner) owner.reset();
        // Answering succeeds in all three cases: the alert is still there when its owner is gone,
        // and just the callback is withheld. Since the answer is 2, a pressed value of 0 proves
        // that no call came.
        ASSERT_TRUE(plat::NativeAlert::instance().answer(2));
        EXPECT_EQ(pressed, c.expectCall ? 2 : 0) << c.owner << c.dropOwner;
    }
}

TEST_F(WidgetUtil, HitTestSamePointOrSender) {
    auto node = panel(Vec2(100, 100), plat::Size(80, 40));
    node->setScale(2);  // world rectangle 100..260 x 100..180
    // Large enough to lie under all the tapped points, the misses included, so that the sender
    // receives a touch in each case.
    auto sender = panel(Vec2(0, 0), plat::Size(1500, 1200));
    sender->setTouchEnabled(true);
    struct Case { Vec2 at; bool inside; };
    for (const Case c : {Case{{101, 101}, true}, Case{{259, 179}, true}, Case{{261, 150}, false},
                         Case{{150, 99}, false}}) {
        plat::testing::tapAt(c.at);
        EXPECT_EQ(hitTest(node, c.at), c.inside) << c.at.x << "," << c.at.y;
        // This overload is given no point; it has to reach the same answer from the touch that the
        // sender has just received.
        EXPECT_EQ(hitTest(node, *sender), c.inside) << c.at.x << "," << c.at.y;
    }
    plat::NodeRef gone;
    { gone = plat::Node::create(); }
    // A NodeRef does not keep its node alive, so the node is already dead here. The answer is
    // nullopt, which differs from the false of a plain miss.
    EXPECT_EQ(hitTest(gone, Vec2(0, 0)), std::nullopt);
    EXPECT_EQ(getWidgetCenterPos(gone), std::nullopt);
    // The centre takes the scale into account: 100 + 80 * 2 / 2 = 180 and 100 + 40 * 2 / 2 = 140.
    EXPECT_EQ(getWidgetCenterPos(node), Vec2(180, 140));
}

TEST_F(WidgetUtil, ChildSearchIsDepthFirst) {
    auto root = plat::Node::create();
    auto a = plat::Node::create(), b = plat::Node::create(), deep = plat::Node::create();
    a->setName("a");
    b->setName("x");
    deep->setName("x");
    root->addChild(a);
    root->addChild(b);
    a->addChild(deep);
    // Both b and deep are called x. Searching a's subtree before moving on to b finds deep; a
    // search level by level would find b.
    EXPECT_EQ(getChildFromNode(root, "x"), deep);
    root->setName("x");
    // The root is itself a candidate and is tested before its children.
    EXPECT_EQ(getChildFromNode(root, "x"), root);
    EXPECT_EQ(getChildFromNode(root, "none"), nullptr);
}

TEST_F(WidgetUtil, ButtonEnableSetsTouchAndBright) {
    auto b = plat::Button::create();
    btnSetEnable(b.get(), false);
    EXPECT_FALSE(b->isTouchEnabled());
    EXPECT_FALSE(b->isBright());
    btnSetEnable(b.get(), true);
    EXPECT_TRUE(b->isTouchEnabled() && b->isBright());
}

TEST_F(WidgetUtil, HaloIsAddedOnceAndBreathes) {
    auto button = panel(Vec2(0, 0), plat::Size(100, 60));
    auto first = addHaloToButton(button, "halo.png");
    auto second = addHaloToButton(button, "halo.png", Vec2(5, 6));
    EXPECT_EQ(first, second);
    EXPECT_EQ(button->getChildrenCount(), 1u);
    EXPECT_EQ(first->getPosition(), Vec2(50, 30));  // a later position does not move it
    EXPECT_EQ(first->getNumberOfRunningActions(), 1u);
    // Half a second takes the halo close to its dimmest and a full second brings it back. The
    // limits of 40 and 215 are loose to absorb the late start.
    advance(0.5);
    EXPECT_LT(first->getOpacity(), 40);  // the pulse starts on the next frame
    advance(0.5);
    EXPECT_GT(first->getOpacity(), 215);
    removeHaloFromButton(button);
    EXPECT_EQ(button->getChildByName(kHaloName), nullptr);
}

TEST_F(WidgetUtil, EffectOncePerName) {
    auto parent = panel(Vec2(0, 0), plat::Size(100, 80));
    auto fx = addEffect(parent, "fx", 2, 90001);
    ASSERT_TRUE(fx);
    EXPECT_TRUE(fx->isBlendAdditive());
    EXPECT_EQ(fx->getPosition(), Vec2(50, 40));
    // The name is the key within the parent: a second effect called fx is refused with null, not
    // handed back as the halo is.
    EXPECT_EQ(addEffect(parent, "fx", 2, 90001), nullptr);
    // A position may fix one axis alone: x becomes 7, while y keeps the centred 80 / 2 = 40.
    auto kept = addEffect(parent, "fx2", 2, 90001, EffectPos{7.0f, std::nullopt}, std::nullopt, true);
    EXPECT_FALSE(kept->isBlendAdditive());
    EXPECT_EQ(kept->getPosition(), Vec2(7, 40));
    EXPECT_EQ(addEffect(parent, "", 2, 1), nullptr);
}

TEST_F(WidgetUtil, UnderlineSpansTheLabel) {
    auto label = plat::Text::create("abcd", "", 20);  // headless width: 4 x 10
    auto line = addUnderLine(label, plat::Color4B(1, 2, 3, 255), 2, 3);
    ASSERT_EQ(line->getPrimitives().size(), 1u);
    const auto& seg = line->getPrimitives()[0];
    EXPECT_EQ(seg.points[0], Vec2(1, 3));
    // The line ends at the label's width, 40 here, and both ends lie at y = 3, the last argument.
    EXPECT_EQ(seg.points[1], Vec2(label->getContentSize().width, 3));
}

TEST_F(WidgetUtil, VipMarkSitsLeftOfTheName) {
    auto plate = plat::Node::create();
    auto name = plat::Text::create("玩家", "", 20);  // two wide characters: 40
    name->setName("mNameLabel");
    auto vip = plat::Node::create();
    vip->setName("mVipSprite");
    vip->setContentSize(plat::Size(30, 20));
    plate->addChild(name);
    plate->addChild(vip);
    updateNamePos(plate);
    // The children are found by name. With a 40 wide name and a 30 wide mark, x is -0.5 * (40 +
    // 30) = -35.
    EXPECT_FLOAT_EQ(vip->getPositionX(), -0.5f * (name->getContentSize().width + 30));
}

TEST_F(WidgetUtil, BackgroundImageArrivesOnlyForLiveWidget) {
    plat::testing::writePng(writablePath() + "pic.png", 16, 8);
    auto parent = panel(Vec2(0, 0), plat::Size(10, 10));
    auto image = plat::ImageView::create();
    image->setName("icon");
    parent->addChild(image);
    EXPECT_FALSE(asyncload(parent, "missing", "pic.png"));
    EXPECT_FALSE(asyncload(parent, "icon", "nofile.png"));
    // Named at once with no picture: it draws as a missing image, not as nothing.
    EXPECT_EQ(image->getImage().name, "nofile.png");
    EXPECT_EQ(image->getImage().frame, nullptr);
    ASSERT_TRUE(asyncload(parent, "icon", "pic.png", true));
    EXPECT_TRUE(image->isTouchEnabled());
    // The call returned true before the picture was there; these frames give the load time to
    // arrive.
    step(2);
    EXPECT_EQ(image->getImage().name, "pic.png");

    auto other = plat::ImageView::create();
    other->setName("other");
    parent->addChild(other);
    ASSERT_TRUE(asyncload(parent, "other", "pic.png"));
    parent->removeChild(other);
    // The parent has let go already, so this destroys the widget while its load may still be under
    // way.
    other.reset();
    step(2);  // nothing to show it on; must not fail
}

}  // namespace
}  // namespace app::util
