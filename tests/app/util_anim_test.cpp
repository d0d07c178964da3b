/*
 * Builds animations from loose picture files and from sprite sheets, then tints sprites and
 * buttons, checking the result each time. The fixture writes real PNG and atlas files under the
 * writable path, so the loaders go through the texture and frame caches rather than a stub.
 * Without a callback the file-list loader returns its animation at once; with one, the result
 * arrives only after frames have been stepped. The node passed in bounds that wait: once it leaves
 * the scene, the callback is not run. The shader tests need no app and use plain `TEST`.
 */
#include "src/app/util_anim.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_frame_cache.h"
#include "platform/ui/texture_cache.h"
#include "src/app/util_shader.h"
#include "tests/support/platform/headless_app.h"
#include "tests/support/platform/widget_helpers.h"

namespace app::util {
namespace {

class AnimUtil : public plat::test::HeadlessApp {
protected:
    // The pictures are numbered 001 to 003, so a list reaching 000 or 004 names a missing file.
    // The sheet is 32 by 16 and holds two 16 by 16 frames side by side: "a" from x 0 and "b" from
    // x 16.
    void SetUp() override {
        plat::testing::resetUiServices();
        HeadlessApp::SetUp();
        plat::TextureCache::instance().addSearchRoot(writablePath());
        for (int i = 1; i <= 3; ++i) plat::testing::writePng(writablePath() + "fx/00" + std::to_string(i) + ".png", 8, 8);
        plat::testing::writePng(writablePath() + "sheet.png", 32, 16);
        plat::testing::writeFile(writablePath() + "sheet.atlas",
                                 R"({"frames":{"a":{"x":0,"y":0,"w":16,"h":16},"b":{"x":16,"y":0,"w":16,"h":16}}})");
    }
    // Services are reset again after the app has gone, so textures and sheets cached by one test
    // cannot satisfy a load in the next.
    void TearDown() override {
        HeadlessApp::TearDown();
        plat::testing::resetUiServices();
    }
    // The node is attached to the scene because background loading delivers its result only while
    // its node is still there.
    plat::NodePtr liveNode() {
        auto n = plat::Node::create();
        scene()->addChild(n);
        return n;
    }
};

TEST(FileList, NamesAreZeroFilled) {
    // The fourth argument is a minimum width: 2 with width 3 becomes "002", while 10 with width 1
    // keeps both digits.
    EXPECT_EQ(getFilelist("eff", 2, 4, 3), (std::vector<std::string>{"eff/002.png", "eff/003.png", "eff/004.png"}));
    EXPECT_EQ(getFilelist("a", 9, 10, 1, "jpg"), (std::vector<std::string>{"a/9.jpg", "a/10.jpg"}));
    EXPECT_TRUE(getFilelist("a", 3, 2, 2).empty());
    EXPECT_EQ(getFilelist("a", INT_MAX, INT_MAX, 1).size(), 1u);  // the count must not wrap
}

TEST_F(AnimUtil, FileListAtOnceFallsBackToTheFirstPicture) {
    struct Case { int last; size_t frames; float delay; };
    // A list up to 3 finds every file and keeps the requested 0.1 delay. A list up to 4 includes
    // the missing fx/004.png, so the result shrinks to one frame with a delay of 1.
    for (const Case c : {Case{3, 3, 0.1f}, Case{4, 1, 1.0f}}) {
        auto anim = getAnimateByFileList(getFilelist("fx", 1, c.last, 3), nullptr, 0.1f);
        ASSERT_TRUE(anim) << c.last;
        EXPECT_EQ(anim->getFrames().size(), c.frames) << c.last;
        EXPECT_FLOAT_EQ(anim->getDelayPerUnit(), c.delay) << c.last;
    }
    // Here the first name, fx/000.png, is itself missing, so there is no picture to fall back to
    // and the result is null.
    EXPECT_EQ(getAnimateByFileList(getFilelist("fx", 0, 3, 3), nullptr, 0.1f), nullptr);
    EXPECT_EQ(getAnimateByFileList({}, nullptr, 0.1f), nullptr);
}

TEST_F(AnimUtil, FileListInBackgroundEndsWithItsNode) {
    auto files = getFilelist("fx", 1, 3, 3);
    plat::AnimationPtr got;
    auto node = liveNode();
    // With a callback the return value is null even though loading will succeed; the animation
    // comes only through `got`, and not before the first step.
    EXPECT_EQ(getAnimateByFileList(files, node, 0.2f, [&](const plat::AnimationPtr& a) { got = a; }), nullptr);
    EXPECT_FALSE(got);
    step(3);
    ASSERT_TRUE(got);
    ASSERT_EQ(got->getFrames().size(), 3u);
    EXPECT_EQ(got->getFrames()[2].frame->texture->name, "fx/003.png");

    got.reset();
    auto leaving = liveNode();
    getAnimateByFileList(files, leaving, 0.2f, [&](const plat::AnimationPtr& a) { got = a; });
    // The node leaves before any frame is stepped, so the load is still pending when its owner
    // goes.
    leaving->removeFromParent();
    step(3);
    EXPECT_FALSE(got);
}

TEST_F(AnimUtil, FrameListLoadsSheetThenReleasesIt) {
    plat::AnimationPtr got;
    auto node = liveNode();
    // The names are given as "b", "a", against the atlas order, to show that frames follow the
    // list and not the sheet.
    ASSERT_TRUE(getAnimateByFrameList("sheet", ".png", {"b", "a"}, node, 0.05f,
                                      [&](const plat::AnimationPtr& a) { got = a; }));
    step(2);
    ASSERT_TRUE(got);
    ASSERT_EQ(got->getFrames().size(), 2u);
    EXPECT_EQ(got->getFrames()[0].frame->name, "b");
    EXPECT_FLOAT_EQ(got->getDelayPerUnit(), 0.05f);
    // The sheet is dropped from the cache once the callback has run, while `got` still holds its
    // frames.
    EXPECT_FALSE(plat::SpriteFrameCache::instance().isSheetLoaded("sheet.atlas"));

    got.reset();
    auto leaving = liveNode();
    ASSERT_TRUE(getAnimateByFrameList("sheet", ".png", {"a"}, leaving, 0.05f,
                                      [&](const plat::AnimationPtr& a) { got = a; }));
    leaving->removeFromParent();
    step(2);
    EXPECT_FALSE(got);
    // The sheet must be released on this path too, even though no callback ran to mark the end of
    // its use.
    EXPECT_FALSE(plat::SpriteFrameCache::instance().isSheetLoaded("sheet.atlas"));
    EXPECT_FALSE(getAnimateByFrameList("nosheet", ".png", {"a"}, nullptr, 0.1f, [](const plat::AnimationPtr&) {}));
}

TEST(Shader, TintsByType) {
    auto sprite = std::make_shared<plat::Sprite>();
    EXPECT_TRUE(shadeNode({sprite, "gray"}));
    EXPECT_TRUE(sprite->isGrey());
    EXPECT_TRUE(shadeNode({sprite, "outline"}));
    // Components are fractions of 255, rounded: 0.2 gives 51, 1 gives 255, and 0.3 gives 76.5,
    // which becomes 77.
    EXPECT_EQ(sprite->getOutlineTintColor(), plat::Color3B(51, 255, 77));
    EXPECT_TRUE(shadeNode({sprite, "outline", "1,0,0"}));
    EXPECT_EQ(sprite->getOutlineTintColor(), plat::Color3B(255, 0, 0));
    unshadeNode(sprite);
    EXPECT_FALSE(sprite->isGrey() || sprite->isOutlineTint());

    auto button = plat::Button::create();
    EXPECT_TRUE(shadeNode({button, "gray"}));
    EXPECT_TRUE(button->getRendererNormal()->isGrey());

    struct Bad { plat::NodePtr node; std::string type; std::string rgb; };
    // Refused in turn: no node, an unknown type, two components instead of three, a component that
    // is no number, one above 1, and a plain node that cannot be tinted.
    for (const Bad& b : {Bad{nullptr, "gray", "0.2,1,0.3"}, Bad{sprite, "blur", "0.2,1,0.3"},
                         Bad{sprite, "outline", "1,2"}, Bad{sprite, "outline", "1,x,0"},
                         Bad{sprite, "outline", "2,0,0"}, Bad{plat::Node::create(), "gray", "0.2,1,0.3"}})
        EXPECT_FALSE(shadeNode({b.node, b.type, b.rgb})) << b.type << " " << b.rgb;
    // The sprite was unshaded above, so this shows that the refused outline calls changed nothing
    // before failing.
    EXPECT_FALSE(sprite->isOutlineTint());
}

}  // namespace
}  // namespace app::util
