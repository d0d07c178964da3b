/*
 * Checks the managers that load sheets, textures, animations and avatar records, using small files
 * written by the fixture together with the data under kData. Asynchronous requests answer at once
 * whether they were accepted, but their results and callbacks come only when the Director steps,
 * so the tests look at the caches on both sides of a step. The managers and caches are singletons
 * that outlive a test, which is why SetUp resets them before use.
 */
#include <gtest/gtest.h>

#include "platform/core/director.h"
#include "platform/core/file_utils.h"
#include "platform/native/anim_manager.h"
#include "platform/native/bin_manager.h"
#include "platform/native/cache_manager.h"
#include "platform/native/sprite_manager.h"
#include "platform/ui/sprite_frame_cache.h"
#include "tests/support/platform/widget_helpers.h"

namespace plat {
namespace {

const std::string kData = std::string(SOURCE_ROOT) + "/tests/data/ui/";

class ResourceManagersTest : public plat::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Textures and plain files are looked up through separate search lists, so kData has to be
        // added here and to FileUtils below.
        TextureCache::instance().addSearchRoot(kData);
        plat::testing::writePng(dir + "/anim/4/80001.png", 128, 32);
        plat::testing::writePng(dir + "/uipic/SceneLogin.png", 64, 64);
        plat::testing::writeFile(dir + "/uipic/SceneLogin.atlas", R"({"frames":{"logo":{"x":0,"y":0,"w":64,"h":64}}})");
        FileUtils::instance().reset();
        // This has to follow the reset, which would otherwise drop the path again.
        FileUtils::instance().addSearchPath(kData);
        BinManager::instance().reset();
        AnimManager::instance().remAllAnimate();
        SpriteManager::instance().reset();
    }
    void TearDown() override {
        FileUtils::instance().reset();
        UiTest::TearDown();
    }
};

TEST_F(ResourceManagersTest, SpriteManagerAnnouncesLoadedSheets) {
    auto& sm = SpriteManager::instance();
    std::vector<std::string> loaded;
    // Only successful loads are recorded, so the list says nothing about how a failed one is
    // announced.
    sm.addFramesLoadedListener([&](const std::string& f, bool ok) {
        if (ok) loaded.push_back(f);
    });
    EXPECT_TRUE(sm.asyncLoadFrames("uipic/SceneLogin", ".png"));
    EXPECT_FALSE(sm.asyncLoadFrames("uipic/Nothing", ".png"));
    // Acceptance is not completion: the frame is still absent here and exists only after the step
    // below.
    EXPECT_FALSE(SpriteFrameCache::instance().isSpriteFrameExist("logo"));
    Director::instance().step();
    EXPECT_EQ(loaded, std::vector<std::string>{"uipic/SceneLogin"});
    EXPECT_TRUE(SpriteFrameCache::instance().isSpriteFrameExist("logo"));
    sm.removeFramesByFile("uipic/SceneLogin");
    EXPECT_FALSE(SpriteFrameCache::instance().isSpriteFrameExist("logo"));
}

TEST_F(ResourceManagersTest, CacheManagerAsyncRetainAndRelease) {
    auto& cm = CacheManager::instance();
    auto& tex = TextureCache::instance();
    std::vector<std::string> seen;
    // The last argument says whether the texture is kept after its callback. A missing file is
    // refused at once and its callback never runs, so seen holds just the second path.
    EXPECT_FALSE(cm.asyncLoadAndListener("nope.png", [&](auto& p, auto&) { seen.push_back(p); }, true));
    EXPECT_TRUE(cm.asyncLoadAndListener("uipic/SceneLogin.png", [&](auto& p, auto&) { seen.push_back(p); }, false));
    Director::instance().step();
    EXPECT_EQ(seen, std::vector<std::string>{"uipic/SceneLogin.png"});
    EXPECT_FALSE(tex.hasTexture("uipic/SceneLogin.png"));  // not retained, nobody kept it
    // A null callback is allowed; with retain set, the request simply preloads the texture until
    // releaseCache drops it.
    EXPECT_TRUE(cm.asyncLoadAndListener("uipic/SceneLogin.png", nullptr, true));
    Director::instance().step();
    EXPECT_TRUE(tex.hasTexture("uipic/SceneLogin.png"));
    cm.releaseCache("uipic/SceneLogin.png");
    EXPECT_FALSE(tex.hasTexture("uipic/SceneLogin.png"));

    // A guard that left the scene, or is gone before the load starts, gets no callback;
    // the picture that was not to be kept does not stay behind.
    seen.clear();
    auto left = Node::create();
    scene->addChild(left);
    auto gone = Node::create();
    NodeRef goneRef = gone->ref();
    // This was the only owner, so goneRef has expired before it is even handed over. The request
    // is still accepted, and the guard only stops the callback.
    gone.reset();
    EXPECT_TRUE(cm.asyncLoadAndListener("uipic/SceneLogin.png", [&](auto& p, auto&) { seen.push_back(p); }, false,
                                        left->ref()));
    EXPECT_TRUE(cm.asyncLoadAndListener("uipic/SceneLogin.png", [&](auto& p, auto&) { seen.push_back(p); }, false,
                                        goneRef));
    // The node stays alive through left, so it is leaving the scene, not being destroyed, that
    // silences this callback.
    left->removeFromParent();
    Director::instance().step();
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(tex.hasTexture("uipic/SceneLogin.png"));

    SpriteManager::instance().loadFrames("uipic/SceneLogin", ".png");
    // With false, a texture that sprite frames still refer to survives; with true, even those go
    // and the cache ends up empty.
    cm.releaseUnused(false);
    EXPECT_TRUE(tex.hasTexture("uipic/SceneLogin.png"));  // its frames still use it
    cm.releaseUnused(true);
    EXPECT_EQ(tex.count(), 0u);
}

TEST_F(ResourceManagersTest, AnimManagerBuildsFrameAnimations) {
    auto& am = AnimManager::instance();
    struct Case {
        int group, id, direction, count;
        size_t frames;  // 0: no animation
    };
    // The count is an upper limit: direction 4 gives 3 frames when 7 are asked for and 2 when 2
    // are, while a count of 0 in direction 0 still gives one. A direction without frames and an id
    // without a sheet both give null.
    const Case cases[] = {
        {4, 80001, 4, 7, 3}, {4, 80001, 4, 2, 2}, {4, 80001, 0, 0, 1}, {4, 80001, 2, 7, 0}, {4, 80009, 4, 7, 0},
    };
    for (const auto& c : cases) {
        // Direction 4 with count 7 shows as 47 in a failure message.
        SCOPED_TRACE(c.direction * 10 + c.count);
        auto a = am.getPlistAnimate(c.group, c.id, c.direction, c.count);
        if (c.frames == 0) {
            EXPECT_EQ(a, nullptr);
            continue;
        }
        ASSERT_TRUE(a);
        EXPECT_EQ(a->getAnimation()->getFrames().size(), c.frames);
        EXPECT_FLOAT_EQ(a->getAnimation()->getDelayPerUnit(), 0.08f);
    }
    am.remAllAnimate();
    EXPECT_EQ(am.cachedCount(), 0u);
    // Clearing the animations also removes the sprite frames they were built from, not just the
    // cached entries.
    EXPECT_FALSE(SpriteFrameCache::instance().isSpriteFrameExist("80001_4_0"));
}

TEST_F(ResourceManagersTest, AnimManagerAsyncPlaysWhileTheSpriteExists) {
    auto& am = AnimManager::instance();
    auto sprite = Sprite::create();
    scene->addChild(sprite);
    // Never added to the scene, so the reset below drops the test's only reference while its
    // request is still waiting.
    auto gone = Sprite::create();
    EXPECT_TRUE(am.getPlistAnimateAsync(sprite, 4, 80001, 4, 7));
    EXPECT_TRUE(am.getPlistAnimateAsync(gone, 4, 80001, 4, 7));
    // An id without a sheet is refused straight away, so it adds no second action to the sprite.
    EXPECT_FALSE(am.getPlistAnimateAsync(sprite, 4, 1, 4, 7));
    gone.reset();
    Director::instance().step(3);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(sprite->getSpriteFrame());
}

// Each group merges base files and difference files by record id, and the counts trace it: 2 after
// the first base, 3 after the difference, 4 after the second base.
TEST_F(ResourceManagersTest, BinManagerLoadsBaseAndDifferenceData) {
    auto& bm = BinManager::instance();
    EXPECT_TRUE(bm.loadBiz(0, "avatar/cloth.biz"));
    EXPECT_EQ(bm.recordCount(0), 2u);
    EXPECT_EQ(bm.getRecord(0, 1001)->offsetX, -12);
    EXPECT_TRUE(bm.loadDiff(0, "avatar/cloth.diz"));
    EXPECT_EQ(bm.recordCount(0), 3u);
    EXPECT_EQ(bm.getRecord(0, 1002)->frames, 7);
    // Broken, missing or mislabelled files change nothing.
    EXPECT_FALSE(bm.loadBiz(0, "avatar/broken.biz"));
    EXPECT_FALSE(bm.loadBiz(0, "avatar/none.biz"));
    // A base file offered as a difference is refused, and the count of 3 below shows that none of
    // the failed loads left records behind.
    EXPECT_FALSE(bm.loadDiff(0, "avatar/cloth.biz"));
    EXPECT_EQ(bm.recordCount(0), 3u);
    // Records belong to their group: 1001 exists in group 0 but not in group 1.
    EXPECT_FALSE(bm.getRecord(1, 1001));
    // A second base file of the group adds to it; the earlier difference still wins.
    EXPECT_TRUE(bm.loadBiz(0, "avatar/npc.biz"));
    EXPECT_EQ(bm.recordCount(0), 4u);
    // The values seen before the second base file was loaded must still hold, so load order does
    // not let a later base undo a difference.
    EXPECT_EQ(bm.getRecord(0, 1001)->offsetX, -12);
    EXPECT_EQ(bm.getRecord(0, 2001)->frames, 4);
    EXPECT_EQ(bm.getRecord(0, 1002)->frames, 7);
}

}  // namespace
}  // namespace plat
