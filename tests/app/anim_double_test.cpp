/*
 * Checks the animation double that stands in for real effect animations in tests. Each test first
 * tells the double which effect ids exist and how long they last, then asks through AnimManager or
 * app::util::addEffect, and finally reads back the recorded calls or moves the virtual clock.
 * Sprites sit in the fixture's scene, so running actions and removal from the parent show what was
 * played.
 */
#include "tests/support/anim_double.h"

#include <gtest/gtest.h>

#include "platform/core/actions.h"
#include "src/app/util_widget.h"
#include "tests/support/platform/headless_app.h"

namespace {

using plat::AnimManager;

class Effects : public plat::test::HeadlessApp {
protected:
    plat::SpritePtr sprite() {
        auto s = std::make_shared<plat::Sprite>();
        scene()->addChild(s);
        return s;
    }
    // GoogleTest builds a new fixture for each test, so the exact call counts below start from
    // zero.
    test::AnimDouble anims;
};

TEST_F(Effects, TheDoubleAnswersByEffectIdAndRecordsEveryCall) {
    // The later none() wins over the effect() set for the same id, so 60051 yields no animation.
    anims.effect(50019, 0.4f).effect(60051, 1.0f).none(60051);
    auto& m = AnimManager::instance();
    auto once = m.getPlistAnimate(4, 50019, 4, 3);
    ASSERT_TRUE(once);
    // The count of 3 passed above does not stretch the length: 0.4, not 1.2.
    EXPECT_FLOAT_EQ(once->getDuration(), 0.4f);
    ASSERT_EQ(once->getAnimation()->getFrames().size(), size_t(test::AnimDouble::kFrames));
    EXPECT_TRUE(once->getAnimation()->getFrames().front().frame);  // the first frame can be read
    EXPECT_FALSE(m.getPlistAnimate(4, 60051, 4, 0, {5, 2.5}));
    auto s = sprite();
    EXPECT_TRUE(m.getPlistAnimateAsync(s, 4, 50019, 4, 0));
    // Id 1 was never registered; the request fails but is still recorded.
    EXPECT_FALSE(m.getPlistAnimateAsync(s, 4, 1, 4, 0));
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
    step();  // the asynchronous form plays from the next frame, for ever
    EXPECT_EQ(s->getNumberOfRunningActions(), 1u);
    // Over twelve lengths of 0.4, so a single play would have ended.
    advance(5);
    EXPECT_EQ(s->getNumberOfRunningActions(), 1u);

    struct Expected {
        bool async;
        int id, direction, count;
        std::vector<double> further;
    };
    const Expected expected[] = {
        {false, 50019, 4, 3, {}}, {false, 60051, 4, 0, {5, 2.5}}, {true, 50019, 4, 0, {}}, {true, 1, 4, 0, {}}};
    ASSERT_EQ(anims.calls().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto& c = anims.calls()[i];
        EXPECT_EQ(c.group, 4) << i;
        EXPECT_EQ(c.async, expected[i].async) << i;
        EXPECT_EQ(c.id, expected[i].id) << i;
        EXPECT_EQ(c.direction, expected[i].direction) << i;
        EXPECT_EQ(c.count, expected[i].count) << i;
        EXPECT_EQ(c.further, expected[i].further) << i;
    }
}

TEST_F(Effects, AnEffectOncePlaysItsLengthOnTheVirtualClock) {
    anims.effect(50021, 0.5f);
    auto s = sprite();
    s->runAction(plat::Sequence::create(AnimManager::instance().getPlistAnimate(4, 50021, 4, 0),
                                        plat::RemoveSelf::create()));
    // 0.4 is short of the 0.5 length; the next step reaches 0.6, past it, and RemoveSelf has run.
    advance(0.4);
    EXPECT_TRUE(s->getParent());
    advance(0.2);
    EXPECT_FALSE(s->getParent());
}

TEST_F(Effects, AddEffectLoopsTheEffectOfGroupFour) {
    anims.effect(90001, 0.3f);
    auto parent = plat::Node::create();
    scene()->addChild(parent);
    auto played = app::util::addEffect(parent, "fx", 2, 90001);
    auto missing = app::util::addEffect(parent, "fx2", 2, 90002);
    ASSERT_TRUE(played && missing);
    EXPECT_EQ(played->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(missing->getNumberOfRunningActions(), 0u);  // no animation: the sprite plays nothing
    ASSERT_EQ(anims.calls().size(), 2u);
    EXPECT_EQ(anims.calls()[0].group, 4);  // the group asked for is not the one played
    EXPECT_EQ(anims.calls()[0].count, 3);
}

}  // namespace
