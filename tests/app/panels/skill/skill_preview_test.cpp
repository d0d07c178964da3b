/*
 * Plays preview scenes on a bare sprite, without the skill screen or a server. SetUp replaces
 * three functions of the shared kit with plain waits and a lookup in the fixture's own recipe
 * table. A scene test fills that table, calls play, steps frames and then reads the figures by
 * name and the counters of effects, ends and notices. Some of the replacements capture the
 * fixture, so TearDown has to empty the kit before the fixture is gone.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/core/actions.h"
#include "platform/ui/sprite.h"
#include "src/app/panels/skill/preview_kit.h"
#include "src/app/panels/skill/preview_stage.h"
#include "tests/support/platform/headless_app.h"

namespace app::skill_preview {
namespace {

// A kit whose actions are plain waits, counting every effect start by id.
class PreviewStageTest : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        ground = plat::Sprite::create();
        scene()->addChild(ground);
        battleKit().getActionAnimate = [](int, int, int state, int) { return plat::DelayTime::create(stateSeconds(state)); };
        // The start is counted before the check for kMissing, so a failed effect counts too. The
        // null return stands for an effect that cannot be built.
        battleKit().newSkillAnimateWithFrameData = [this](int id, int) -> plat::FiniteActionPtr {
            ++effects[id];
            if (id == kMissing) return nullptr;
            return plat::DelayTime::create(0.2f);
        };
        // Hands out a pointer into the map. std::map keeps its elements in place when others are
        // added, so the pointer stays good as long as its recipe is not erased.
        battleKit().skillConfig = [this](int id) -> const PreviewRecipe* {
            auto it = recipes.find(id);
            return it == recipes.end() ? nullptr : &it->second;
        };
    }
    void TearDown() override {
        battleKit() = {};
        HeadlessApp::TearDown();
    }
    plat::NodePtr child(const std::string& name) { return ground->getChildByName(name); }
    // True means that the recipe was found and the scene began. The two callbacks only count, and
    // the counts run on over several plays in one test.
    bool play(int id) {
        return playScene(*ground, id, looks, {[this] { ++ended; }, [this] { ++missing; }});
    }
    static constexpr int kMissing = 99;
    plat::SpritePtr ground;
    std::map<int, PreviewRecipe> recipes;
    std::map<int, int> effects;
    Looks looks{10, 20, 30, 101};
    int ended = 0, missing = 0;
};

TEST_F(PreviewStageTest, FacingSixIsDrawnAsTwoMirroredWithTheShadowUnmirrored) {
    auto figure = plat::Sprite::create();
    for (const char* n : {"clothSprite", "weaponSprite", "wingSprite", "shadowSprite"}) {
        auto l = plat::Sprite::create();
        l->setName(n);
        figure->addChild(l);
    }
    // Ids 1, 0 and 3 are cloth, weapon and wing. Facing 6 borrows the pictures of facing 2 and
    // flips them.
    runFigureAction(*figure, IDLE, 6, 1, 0, 3, true);
    auto layer = [&](const char* n) { return std::static_pointer_cast<plat::Sprite>(figure->getChildByName(n)); };
    EXPECT_EQ(drawnFacing(6), 2);
    EXPECT_TRUE(layer("clothSprite")->isFlippedX());
    EXPECT_FALSE(layer("shadowSprite")->isFlippedX());
    EXPECT_FALSE(layer("weaponSprite")->isVisible());  // id 0 hides the layer
    EXPECT_LT(layer("shadowSprite")->getLocalZOrder(), layer("clothSprite")->getLocalZOrder());
    EXPECT_LT(layer("clothSprite")->getLocalZOrder(), layer("wingSprite")->getLocalZOrder());
}

TEST_F(PreviewStageTest, EachCastCycleStartsTheEffectAnewAndTheSceneEndsShowingTheTarget) {
    PreviewRecipe r;
    r.mine.pos = {100, 100};
    // other is optional, so a recipe without this line has no target part.
    r.other = RecipePart{};
    r.other->pos = {300, 100};
    r.other->res1 = 40;
    r.other->vis = 0;
    r.rep = 3;
    recipes[30200] = r;
    ASSERT_TRUE(play(30200));
    EXPECT_FALSE(child("otherSprite")->isVisible());
    step(40);
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(child("otherSprite")->isVisible()) << "a target with vis 0 stays hidden during the hit";
    // Long enough for all three casts. The caster's part names no res1, so its effect is counted
    // under the recipe id 30200, the target's under its res1 of 40. Both start once per cast,
    // while the end is reported once for the whole scene.
    step(400);
    EXPECT_EQ(effects[30200], 3);
    EXPECT_EQ(effects[40], 3);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(child("otherSprite")->isVisible());
    EXPECT_EQ(child("otherSprite")->getChildByName("clothSprite")->getColor().g, 255);
    EXPECT_EQ(child("otherSprite")->getChildByName("clothSprite")->getColor().r, 0);  // tinted green
}

TEST_F(PreviewStageTest, RepetitionsAreCappedSoEveryRecipeEnds) {
    PreviewRecipe r;
    r.mine.pos = {100, 100};
    r.rep = 100000;
    recipes[700] = r;
    ASSERT_TRUE(play(700));
    // 2400 frames, or 60 s at 40 frames a second. Without the cap, 100000 repetitions would not be
    // through by then and ended would still be 0.
    step(40 * 60);
    EXPECT_EQ(effects[700], kMaxRep);
    EXPECT_EQ(ended, 1);
}

TEST_F(PreviewStageTest, KindsDrawTheirSprites) {
    PreviewRecipe wall;
    wall.mine.pos = {100, 100};
    wall.mine.res1 = 1;
    wall.huoqiang = true;
    wall.other = RecipePart{};
    wall.other->pos = {300, 100};
    wall.other->res1 = 2;
    recipes[500] = wall;
    ASSERT_TRUE(play(500));
    step(12);
    int flames = 0;
    // The flames share one name, so they are counted over all children; a lookup by name would
    // give just one.
    for (const auto& c : ground->getChildren()) flames += c->getName() == "fireSprite";
    EXPECT_EQ(flames, 5);

    PreviewRecipe stealth;
    stealth.mine.pos = {100, 100};
    stealth.mine.opacity = 90;
    recipes[600] = stealth;
    ASSERT_TRUE(play(600));
    step(12);
    EXPECT_EQ(child("avatarSprite")->getChildByName("clothSprite")->getOpacity(), 90);
    // 200 frames are 5 s, enough for the cast to end and the figure to return to its idle loop.
    step(200);
    EXPECT_EQ(child("avatarSprite")->getChildByName("clothSprite")->getOpacity(), 255) << "the idle loop restores it";
}

TEST_F(PreviewStageTest, AShieldSustainsRep2TimesAtItsZOrderAndTheTigerGuardShowsTheTarget) {
    PreviewRecipe shield;
    shield.mine.pos = {100, 100};
    // res1 is the start, res2 the part repeated rep2 times, res3 the end: 0.2 + 3 * 0.2 + 0.2 = 1
    // s, or 40 frames.
    shield.mine.rep2 = 3;
    shield.mine.res1 = 1;
    shield.mine.res2 = 2;
    shield.mine.res3 = 3;
    shield.mine.zorder = 3;
    recipes[400] = shield;
    ASSERT_TRUE(play(400));
    step(1);
    ASSERT_TRUE(child("showSprite"));
    EXPECT_EQ(child("showSprite")->getLocalZOrder(), 3);
    step(28);  // 0.7 s: start 0.2 s, then three sustains of 0.2 s, then the end
    EXPECT_TRUE(child("showSprite")) << "still sustaining";
    // 1 + 28 + 16 = 45 frames, past the 40 of the whole shield.
    step(16);
    EXPECT_FALSE(child("showSprite")) << "removed after 1 s";
    // The sustaining effect is built once and repeated as an action, so its count is 1 although it
    // runs three times.
    EXPECT_EQ((std::vector<int>{effects[1], effects[2], effects[3]}), (std::vector<int>{1, 1, 1}));

    PreviewRecipe tiger;
    tiger.mine.pos = {100, 100};
    tiger.other = RecipePart{};
    tiger.other->pos = {300, 100};
    // Starts hidden like the target of recipe 30200, but here the target appears while the scene
    // is still running.
    tiger.other->vis = 0;
    recipes[30700] = tiger;
    ASSERT_TRUE(play(30700));
    EXPECT_FALSE(child("otherSprite")->isVisible());
    step(12);  // the 0.2 s effect is over, the cast cycle is not
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(child("otherSprite")->isVisible()) << "the guard shows the target";
}

TEST_F(PreviewStageTest, AMissingEffectOrRecipeGivesTheNotice) {
    PreviewRecipe plain;
    plain.mine.pos = {100, 100};
    recipes[kMissing] = plain;
    // The recipe exists, so play returns true and the notice comes from the null effect, leaving
    // showSprite in place but hidden. The unknown id 12345 makes play return false and gives its
    // notice at once, without a frame.
    ASSERT_TRUE(play(kMissing));
    step(2);
    EXPECT_EQ(missing, 1);
    EXPECT_FALSE(child("showSprite")->isVisible());
    EXPECT_FALSE(play(12345));
    EXPECT_EQ(missing, 2);
}

}  // namespace
}  // namespace app::skill_preview
