// The battle animation helpers: action animations re-timed by the timing table, skill
// effects re-timed from frame data (lead-in, runs, last tick, missing images, sound),
// the run time and the console aid.
#include "src/app/hud/LayerBattle.h"

#include <gtest/gtest.h>

#include "platform/core/actions.h"
#include "platform/core/file_utils.h"
#include "platform/ui/texture_cache.h"
#include "platform/native/anim_manager.h"
#include "platform/ui/animate.h"
#include "src/app/hud/skillFrameRate.h"
#include "tests/support/app_fixture.h"
#include "tests/support/platform/widget_helpers.h"

namespace {

namespace B = app::LayerBattle;

// The fixture writes its own sprite sheets to the writable path and reads them back through the
// real texture cache and animation manager, so a case chooses how many images a resource has by
// calling writeAnim before it asks for an animation.
class BattleAnim : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        plat::TextureCache::instance().addSearchRoot(writablePath());
        plat::FileUtils::instance().addSearchPath(writablePath());
        // The manager outlives a single case, so it is emptied here and again in TearDown.
        // Otherwise an animation built from one case's sheet could still be there when the next
        // case writes its own.
        plat::AnimManager::instance().remAllAnimate();
    }
    void TearDown() override {
        plat::AnimManager::instance().remAllAnimate();
        AppFixture::TearDown();
    }
    // A sheet of `frames` frames for direction `dir` of resource `id` in `group`.
    void writeAnim(int group, int id, int dir, int frames) {
        // The frame keys in the atlas have the form id_direction_index. With id 1004 and direction
        // 2 the third frame is "1004_2_2" at x 64, since the images are 32 px wide and lie in one
        // row.
        const std::string stem = writablePath() + "anim/" + std::to_string(group) + "/" + std::to_string(id);
        plat::testing::writePng(stem + ".png", 32 * frames, 32);
        std::string json = R"({"frames":{)";
        for (int i = 0; i < frames; ++i)
            json += (i ? "," : "") + std::string("\"") + std::to_string(id) + "_" + std::to_string(dir) + "_" +
                    std::to_string(i) + R"(":{"x":)" + std::to_string(32 * i) + R"(,"y":0,"w":32,"h":32})";
        plat::testing::writeFile(stem + ".atlas", json + "}}");
    }
    // Gives the delay of the frames in order, in animation units. A null action, or one that is
    // not a plain Animate, gives an empty list, so comparing with a non-empty list also proves
    // that the animation was made.
    static std::vector<float> units(const plat::FiniteActionPtr& a) {
        std::vector<float> out;
        if (auto* animate = dynamic_cast<plat::Animate*>(a.get()))
            for (const auto& f : animate->getAnimation()->getFrames()) out.push_back(f.delayUnits);
        return out;
    }
};

TEST_F(BattleAnim, ActionAnimationKeepsTheTimedFrames) {
    writeAnim(0, 1004, 2, 9);
    writeAnim(0, 2004, 2, 4);
    // The sheet has nine images, but the timing has six entries, so six frames come out. Their
    // units add up to 2+2+2+2+1+2 = 11, and at 30 units a second that is 11/30 s.
    auto full = B::getActionAnimate(0, 1004, B::STATE::ATTACK, 2);
    EXPECT_EQ(units(full), (std::vector<float>{2, 2, 2, 2, 1, 2}));
    EXPECT_NEAR(full->getDuration(), 11 / 30.0, 1e-5);
    // With four images the same timing stops after its fourth entry: 4 x 2 = 8 units, or 8/30 s. A
    // short sheet shortens the action and does not stretch the remaining frames.
    auto shortSheet = B::getActionAnimate(0, 2004, B::STATE::ATTACK, 2);
    EXPECT_EQ(units(shortSheet), (std::vector<float>{2, 2, 2, 2}));
    EXPECT_NEAR(shortSheet->getDuration(), 8 / 30.0, 1e-5);
    EXPECT_EQ(units(B::getActionAnimate(0, 1004, B::STATE::DAZUO, 2)).size(), 9u) << "no timing row: every frame";
    EXPECT_FALSE(B::getActionAnimate(0, 9999, B::STATE::ATTACK, 2)) << "no resource";
    EXPECT_FALSE(B::getActionAnimate(std::nullopt, 1004, 4, 2));
    EXPECT_FALSE(B::getActionAnimate(0, 1004, B::STATE::ATTACK, std::nullopt));
}

TEST(BattleFrames, TicksBecomeFrames) {
    struct Case {
        const char* what;
        std::vector<int> rate;
        size_t images;
        int leadIn;
        std::vector<std::pair<int, int>> frames;
    };
    // The second number of a rate list is the tick count and the ticks follow it; -1 is a tick
    // without an image. In the first case eight ticks follow: two empty ones make the lead-in,
    // then image 0 lasts 2 ticks, image 1 lasts 3 and image 2 lasts 1.
    const Case cases[] = {
        {"lead-in then runs", {4, 8, -1, -1, 0, 0, 1, 1, 1, 2}, 4, 2, {{0, 2}, {1, 3}, {2, 1}}},
        {"no empty tick: no lead-in", {2, 3, 0, 0, 1}, 2, 0, {{0, 2}, {1, 1}}},
        {"the last tick alone ends with one unit", {3, 4, 0, 1, 1, 2}, 3, 0, {{0, 1}, {1, 2}, {2, 1}}},
        {"an image beyond the sheet gives no frame", {2, 3, 0, 5, 1}, 2, 0, {{0, 1}, {1, 1}}},
        {"an empty tick after an image keeps it shown", {2, 4, 0, -1, 1, 1}, 2, 0, {{0, 2}, {1, 2}}},
        {"n longer than the list reads what is there", {2, 50, 0, 1}, 2, 0, {{0, 1}, {1, 1}}},
        {"no ticks", {2}, 2, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto plan = B::planSkillFrames(c.rate, c.images);
        EXPECT_EQ(plan.leadInTicks, c.leadIn);
        EXPECT_EQ(plan.frames, c.frames);
    }
}

TEST_F(BattleAnim, SkillEffectWithLeadInAndSound) {
    // 10600: ticks -1, -1, 0, 1, 2, 3, 4, 4, 5, 5 and its sound at tick 3.
    writeAnim(4, 10600, 4, 6);
    // The two empty ticks count toward the length: 2 of lead-in plus 8 with an image make 10
    // ticks, hence 10/30 s. The sheet has six images because the ticks go up to index 5.
    auto action = B::newSkillAnimateWithFrameData(10600, 4);
    ASSERT_TRUE(action);
    EXPECT_NEAR(action->getDuration(), 10 / 30.0, 1e-5);
    auto sprite = plat::Sprite::create();
    scene()->addChild(sprite);
    sprite->runAction(action);
    step(1);
    EXPECT_FALSE(sprite->isVisible()) << "hidden during the lead-in";
    step(4);
    EXPECT_TRUE(sprite->isVisible());
    // An effect without frame data plays the manager's animation as it is.
    writeAnim(4, 777, 4, 3);
    auto plain = B::newSkillAnimateWithFrameData(777, 4);
    ASSERT_TRUE(plain);
    // Three frames in 0.3 s is a tenth of a second per frame, slower than the thirtieth that a
    // tick lasts in timed effects.
    EXPECT_NEAR(plain->getDuration(), 0.3, 1e-5);
    EXPECT_FALSE(B::newSkillAnimateWithFrameData(555, 4)) << "neither frames nor sound";
}

TEST(BattleHelpers, MoveTimeAndPrintKey) {
    // A tile is 66 wide and 44 high and takes 8/30 s, so 132 across is two tiles and 16/30 s.
    EXPECT_DOUBLE_EQ(B::moveTime({0, 0}, {132, 0}), 16 / 30.0);
    EXPECT_DOUBLE_EQ(B::moveTime({5, 5}, {5, 5}), 0);
    EXPECT_DOUBLE_EQ(B::moveTime({0, 0}, {66, -44}), 16 / 30.0) << "one tile diagonally, two straight";
    EXPECT_EQ(B::zorderOf("weapon", 0), 2);
    EXPECT_EQ(B::zorderOf("weapon", 3), 4);
    EXPECT_EQ(B::zorderOf("hat", 3), 0);
    // Two names share the value 0, and the result must list both of them between the key and value
    // headings, leaving ATTACK out.
    const plat::Value table(plat::ValueMap{{"ATTACK", plat::Value(4)}, {"IDLE", plat::Value(0)}, {"STAND", plat::Value(0)}});
    EXPECT_EQ(B::printKey(table, plat::Value(0)), (std::vector<std::string>{"--key--", "IDLE", "STAND", "--value--", "0"}));
    EXPECT_GT(app::skillFrameRate::getSkillTime(41200), 0);
    EXPECT_EQ(app::skillFrameRate::getSkillSound(1), (std::pair<int, int>{0, 0}));
}

}  // namespace
