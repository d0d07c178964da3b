#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/core/director.h"
#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/ui/animate.h"
#include "platform/ui/button.h"
#include "platform/ui/check_box.h"
#include "platform/ui/image_view.h"
#include "platform/ui/loading_bar.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_frame_cache.h"
#include "platform/ui/texture_cache.h"
#include "tests/support/platform/widget_helpers.h"

namespace plat {
namespace {

using plat::testing::writeFile;
using plat::testing::writePng;

class CachesTest : public plat::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        writePng(dir + "/a.png", 64, 32);
        writePng(dir + "/ui/sheet.png", 128, 128);
        writeFile(dir + "/ui/sheet.atlas",
                  R"({"frames": {"btn_n.png": {"x":0,"y":0,"w":60,"h":30},
                                 "btn_p.png": {"x":60,"y":0,"w":60,"h":30},
                                 "bad.png":   {"x":100,"y":100,"w":60,"h":60}}})");
    }
    TextureCache& tex = TextureCache::instance();
    SpriteFrameCache& frames = SpriteFrameCache::instance();
};

TEST_F(CachesTest, ReadsSizeFromThePngHeader) {
    auto t = tex.addImage("a.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width, 64);
    EXPECT_EQ(t->height, 32);
    EXPECT_EQ(tex.addImage("a.png"), t);
    EXPECT_FALSE(tex.addImage("missing.png"));
    writeFile(dir + "/fake.png", "not an image at all, just text");
    EXPECT_FALSE(tex.addImage("fake.png"));
    EXPECT_FALSE(readPngSize(std::string("\x89PNG\r\n\x1a\n", 8)));
}

// A name not found is remembered and logged once; the file arriving later is found only
// once something says files may have come: the pack's clear call, a new file search path
// or a new root.
TEST_F(CachesTest, AMissIsRememberedUntilFilesMayHaveArrived) {
    std::vector<std::string> lines;
    const int level = log::debugLevel();
    log::setDebugLevel(1);
    log::setSink([&](std::string_view l) { lines.emplace_back(l); });
    const auto savedPaths = FileUtils::instance().getSearchPaths();
    const std::string pack = dir + "/pack/", root = dir + "/root/";
    struct Case {
        const char* what;
        const char* name;
        std::string folder;  // where the file arrives
        std::function<void()> announce;
    };
    const Case cases[] = {
        {"a pack installed in a known folder", "late_a.png", dir, [&] { tex.clearMisses(); }},
        {"a new file search path", "late_b.png", pack, [&] { FileUtils::instance().addSearchPath(pack); }},
        {"a new search root", "late_c.png", root, [&] { tex.addSearchRoot(root); }},
    };
    for (const auto& c : cases) {
        lines.clear();
        for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(tex.resolve(c.name)) << c.what;
        EXPECT_EQ(lines.size(), 1u) << c.what << ": the miss is logged once";
        writePng(c.folder + "/" + c.name, 8, 8);
        EXPECT_FALSE(tex.resolve(c.name)) << c.what << ": still remembered as missing";
        EXPECT_FALSE(tex.addImageAsync(c.name, nullptr)) << c.what;
        c.announce();
        EXPECT_TRUE(tex.resolve(c.name)) << c.what;
        EXPECT_TRUE(tex.addImage(c.name)) << c.what;
    }
    FileUtils::instance().setSearchPaths(savedPaths);
    log::setSink(nullptr);
    log::setDebugLevel(level);
}

// A sandbox whose data folder is the only search path, with a sentinel image beside it and
// the working folder in the sandbox: whatever the name, only files inside the data open.
// A path already inside the data (a found bitmap font's page) opens as it stands, with an
// absolute search path and with one relative to the working folder (the desktop's).
TEST_F(CachesTest, NamesOpenOnlyFilesInsideTheData) {
    writePng(dir + "/sentinel.png", 8, 8);
    writePng(dir + "/data/shown.png", 8, 8);
    const auto savedPaths = FileUtils::instance().getSearchPaths();
    const auto savedFolder = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    struct Case {
        std::string name;
        std::optional<std::string> found;
    };
    for (const std::string& data : {dir + "/data/", std::string("data/")}) {
        SCOPED_TRACE(data);
        tex.reset();
        FileUtils::instance().setSearchPaths({data});
        const Case cases[] = {
            {"shown.png", data + "shown.png"},
            {data + "shown.png", data + "shown.png"},
            {"", std::nullopt},
            {"sentinel.png", std::nullopt},  // beside the working folder, not in the data
            {"../sentinel.png", std::nullopt},
            {"data/../sentinel.png", std::nullopt},
            {data + "../sentinel.png", std::nullopt},
            {dir + "/sentinel.png", std::nullopt},
        };
        for (const Case& c : cases) {
            EXPECT_EQ(tex.resolve(c.name), c.found) << c.name;
            EXPECT_EQ(tex.addImage(c.name) != nullptr, c.found.has_value()) << c.name;
        }
    }
    std::filesystem::current_path(savedFolder);
    FileUtils::instance().setSearchPaths(savedPaths);
}

TEST_F(CachesTest, AsyncLoadCompletesOnALaterFrameUnlessItsGuardLeft) {
    auto kept = Node::create(), removed = Node::create();
    scene->addChild(kept);
    scene->addChild(removed);
    int keptCalls = 0, removedCalls = 0, freeCalls = 0;
    ASSERT_TRUE(tex.addImageAsync("a.png", [&](const TexturePtr& t) { keptCalls += t ? 1 : 0; }, kept->ref()));
    ASSERT_TRUE(tex.addImageAsync("a.png", [&](const TexturePtr&) { ++removedCalls; }, removed->ref()));
    ASSERT_TRUE(tex.addImageAsync("a.png", [&](const TexturePtr&) { ++freeCalls; }));
    EXPECT_FALSE(tex.addImageAsync("missing.png", [&](const TexturePtr&) { ++freeCalls; }));
    EXPECT_EQ(keptCalls + removedCalls + freeCalls, 0);
    removed->removeFromParent();  // still alive, but no longer in the scene
    Director::instance().step();
    EXPECT_EQ(keptCalls, 1);
    EXPECT_EQ(removedCalls, 0);
    EXPECT_EQ(freeCalls, 1);
}

TEST_F(CachesTest, ReleaseUnusedKeepsTexturesOfLiveImagesAndSheets) {
    ASSERT_TRUE(frames.addSpriteFramesWithFile("ui/sheet.atlas"));
    EXPECT_TRUE(frames.isSpriteFrameExist("btn_n.png"));
    EXPECT_FALSE(frames.isSpriteFrameExist("bad.png"));  // lies outside its texture
    auto image = ImageView::create("a.png");
    tex.addImage("other.png");
    writePng(dir + "/loose.png", 4, 4);
    tex.addImage("loose.png");
    tex.removeUnusedTextures();
    EXPECT_EQ(tex.names(), (std::vector<std::string>{"a.png", "ui/sheet.png"}));
    image.reset();
    frames.removeSpriteFramesFromFile("ui/sheet.atlas");
    tex.removeUnusedTextures();
    EXPECT_EQ(tex.count(), 0u);
}

TEST_F(CachesTest, MalformedSheetsFailCleanly) {
    writeFile(dir + "/broken.atlas", "{not json");
    writeFile(dir + "/notex.atlas", R"({"texture":"nothere.png","frames":{}})");
    EXPECT_FALSE(frames.addSpriteFramesWithFile("broken.atlas"));
    EXPECT_FALSE(frames.addSpriteFramesWithFile("notex.atlas"));
    EXPECT_FALSE(frames.addSpriteFramesWithFile("absent.atlas"));
    EXPECT_EQ(frames.count(), 0u);
    // A field of the wrong kind reads as absent instead of throwing out of the load.
    writeFile(dir + "/ui/odd.atlas", R"({"texture":"sheet.png","frames":{"r":{"x":0,"y":0,"w":4,"h":4,"rotated":2}}})");
    ASSERT_TRUE(frames.addSpriteFramesWithFile("ui/odd.atlas"));
    ASSERT_TRUE(frames.getSpriteFrameByName("r"));
    EXPECT_FALSE(frames.getSpriteFrameByName("r")->rotated);
}

TEST_F(CachesTest, ButtonShowsPressedAndDisabledImages) {
    frames.addSpriteFramesWithFile("ui/sheet.atlas");
    auto b = Button::create("btn_n.png", "btn_p.png", "", TextureResType::PLIST);
    EXPECT_EQ(b->getContentSize(), Size(60, 30));
    b->setPosition(200, 200);
    scene->addChild(b);
    EXPECT_EQ(b->getCurrentRenderer(), b->getRendererNormal());
    plat::testing::dragWithoutRelease({200, 200}, {200, 200}, 1);
    EXPECT_EQ(b->getCurrentRenderer(), b->getRendererClicked());
    plat::testing::release({200, 200});
    b->loadTextureDisabled("btn_p.png", TextureResType::PLIST);
    b->setBright(false);
    EXPECT_EQ(b->getCurrentRenderer(), b->getRendererDisabled());
}

// The renderer draws a button from its children: three images and the title, in that
// order below the button's own children, whichever images were given.
TEST_F(CachesTest, ButtonKeepsItsImagesAndTitleAsChildren) {
    frames.addSpriteFramesWithFile("ui/sheet.atlas");
    struct Case {
        const char* name;
        ButtonPtr button;
        Size size;
    };
    auto loadedLater = Button::create();
    loadedLater->loadTextures("btn_p.png", "", "missing.png", TextureResType::PLIST);
    const Case cases[] = {
        {"no images", Button::create(), {0, 0}},
        {"all at create", Button::create("btn_n.png", "btn_p.png", "btn_p.png", TextureResType::PLIST), {60, 30}},
        {"loaded later", loadedLater, {60, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& b = *c.button;
        const auto& kids = b.getChildren();
        ASSERT_EQ(kids.size(), 4u);
        EXPECT_EQ(kids[0], b.getRendererNormal());
        EXPECT_EQ(kids[1], b.getRendererClicked());
        EXPECT_EQ(kids[2], b.getRendererDisabled());
        EXPECT_EQ(kids[3], b.getTitleRenderer());
        EXPECT_EQ(kids[0]->getLocalZOrder(), -100);
        EXPECT_EQ(kids[3]->getLocalZOrder(), -50);
        EXPECT_EQ(b.getContentSize(), c.size);
        // Only the image shown now is visible, each placed at the button's centre.
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(kids[k]->isVisible(), kids[k] == b.getCurrentRenderer());
            EXPECT_EQ(kids[k]->getPosition(), Vec2(c.size.width / 2, c.size.height / 2));
        }
    }
    // A disabled image that is named but not loaded still shows (drawn as missing);
    // without one a disabled button shows its normal image.
    loadedLater->setBright(false);
    EXPECT_EQ(loadedLater->getCurrentRenderer(), loadedLater->getRendererDisabled());
    loadedLater->loadTextureDisabled("", TextureResType::PLIST);
    EXPECT_EQ(loadedLater->getCurrentRenderer(), loadedLater->getRendererNormal());
    EXPECT_TRUE(loadedLater->getRendererNormal()->isVisible());
}

TEST_F(CachesTest, AnimatePlaysFramesAndRestoresTheOriginal) {
    frames.addSpriteFramesWithFile("ui/sheet.atlas");
    auto first = frames.getSpriteFrameByName("btn_n.png"), second = frames.getSpriteFrameByName("btn_p.png");
    auto sprite = Sprite::create("a.png");
    auto original = sprite->getSpriteFrame();
    scene->addChild(sprite);
    auto anim = Animation::create({first, second}, 0.1f, 2);
    anim->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(anim));
    Director::instance().step();  // t = 0
    EXPECT_EQ(sprite->getSpriteFrame(), first);
    Director::instance().advance(0.125);
    EXPECT_EQ(sprite->getSpriteFrame(), second);
    Director::instance().advance(0.1);  // second loop
    EXPECT_EQ(sprite->getSpriteFrame(), first);
    Director::instance().advance(0.3);
    EXPECT_EQ(sprite->getSpriteFrame(), original);
}

// Cells of tables and lists are clones of a layout-built model: each clone must draw
// its image where the model does, and image-less widgets keep the size they were given.
TEST_F(CachesTest, ImageWidgetsDrawInPlaceInClonesAndKeepTheirSizeWithoutImages) {
    frames.addSpriteFramesWithFile("ui/sheet.atlas");
    auto image = ImageView::create("btn_n.png", TextureResType::PLIST);
    image->setScale9Enabled(true);
    auto bar = LoadingBar::create();
    bar->loadTexture("btn_n.png", TextureResType::PLIST);
    bar->setScale9Enabled(true);
    auto box = CheckBox::create("btn_n.png", "btn_p.png", TextureResType::PLIST);
    struct Case {
        const char* kind;
        WidgetPtr widget;
        std::function<Node*(Widget&)> renderer;
    };
    const Case cases[] = {
        {"image", image, [](Widget& w) { return static_cast<ImageView&>(w).getRenderer().get(); }},
        {"bar", bar, [](Widget& w) { return static_cast<LoadingBar&>(w).getRenderer().get(); }},
        {"box", box, [](Widget& w) { return static_cast<CheckBox&>(w).getBackgroundRenderer().get(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        c.widget->setContentSize(Size(120, 40));
        auto copy = c.widget->clone();
        Node* r = c.renderer(*copy);
        EXPECT_EQ(copy->getContentSize(), c.widget->getContentSize());
        EXPECT_EQ(r->getPosition(), c.renderer(*c.widget)->getPosition());
        EXPECT_EQ(r->getContentSize(), c.renderer(*c.widget)->getContentSize());
    }

    // No image (none given, or a frame that is not loaded): the given size stays, so the
    // widget can still be tapped and laid out.
    const WidgetPtr bare[] = {ImageView::create("nothing.png", TextureResType::PLIST), LoadingBar::create(),
                              CheckBox::create()};
    for (const auto& w : bare) {
        SCOPED_TRACE(w->kindName());
        w->setContentSize(Size(80, 20));
        EXPECT_EQ(w->getContentSize(), Size(80, 20));
    }
    // A button with only a title is as large as the title.
    auto titled = Button::create();
    titled->setTitleText("确定");
    EXPECT_GT(titled->getContentSize().width, 0);
    EXPECT_EQ(titled->getContentSize(), titled->getTitleRenderer()->getContentSize());
}

}  // namespace
}  // namespace plat
