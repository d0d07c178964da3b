// Renders text offscreen and checks where its pixels land: bitmap-font glyphs cut
// from their page, and letter spacing drawn as it is measured.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/director.h"
#include "platform/core/file_utils.h"
#include "platform/sdl/desktop_host.h"
#include "platform/ui/bitmap_font.h"
#include "platform/ui/label.h"
#include "platform/ui/text.h"
#include "platform/ui/texture_cache.h"
#include "tests/support/platform/widget_helpers.h"

using namespace plat;

namespace {

const std::string kFonts = std::string(SOURCE_ROOT) + "/tests/data/ui/fonts/";

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

class TextRender : public ::testing::Test {
protected:
    void SetUp() override {
        plat::testing::resetUiServices();
        FileUtils::instance().reset();
        BitmapFontCache::instance().clear();
        dir = plat::testing::makeTempDir("text_render");
        FileUtils::instance().addSearchPath(dir + "/");
        Director::instance().setDesignResolutionSize(1500, 1200, ResolutionPolicy::FIXED_WIDTH);
    }
    void TearDown() override {
        if (picture) SDL_FreeSurface(picture);
        BitmapFontCache::instance().clear();
        FileUtils::instance().reset();
        plat::testing::resetUiServices();
        std::filesystem::remove_all(dir);
    }

    void render(const ScenePtr& scene) {
        sdl::DesktopOptions o;
        o.headless = true;
        o.screenshot = dir + "/shot.png";
        o.frames = 2;
        sdl::DesktopHost host(o);
        ASSERT_TRUE(host.init());
        Director::instance().runWithScene(scene);
        ASSERT_EQ(host.run(), 0);
        SDL_Surface* s = IMG_Load(o.screenshot.c_str());
        ASSERT_NE(s, nullptr);
        picture = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
    }
    // The colour at a design point (y up).
    Rgb at(int x, int y) const {
        auto* p = static_cast<uint8_t*>(picture->pixels) + (picture->h - 1 - y) * picture->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    // Leftmost and rightmost columns with a lit pixel in a band of rows.
    std::pair<int, int> inkColumns(int y0, int y1) const {
        int lo = picture->w, hi = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < picture->w; ++x)
                if (at(x, y) != Rgb{0, 0, 0}) lo = std::min(lo, x), hi = std::max(hi, x);
        return {lo, hi};
    }

    std::string dir;
    SDL_Surface* picture = nullptr;
};

TEST_F(TextRender, BitmapFontGlyphsComeFromTheirPageCells) {
    // The fixture font over a page whose A cell is red, B cell green, the rest blue.
    std::ifstream in(kFonts + "tiny.fnt");
    std::string fnt((std::istreambuf_iterator<char>(in)), {});
    plat::testing::writeFile(dir + "/tiny.fnt", fnt);
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(page, nullptr);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            auto* p = static_cast<uint8_t*>(page->pixels) + y * page->pitch + x * 4;
            bool cell = y < 10 && x < 16;
            p[0] = cell && x < 8 ? 255 : 0, p[1] = cell && x >= 8 ? 255 : 0, p[2] = cell ? 0 : 255, p[3] = 255;
        }
    ASSERT_EQ(IMG_SavePNG(page, (dir + "/tiny.png").c_str()), 0);
    SDL_FreeSurface(page);

    auto scene = Scene::create();
    auto text = TextBMFont::create("A B", "tiny.fnt");
    ASSERT_TRUE(text->getBitmapFont());
    text->setAnchorPoint({0, 0});
    text->setPosition(100, 100);
    scene->addChild(text);
    render(scene);

    // A: 8 x 10 at the pen, one pixel below the line top (12); the space advances 5;
    // B: one pixel right of the pen at 14.
    const Rgb red{255, 0, 0}, green{0, 255, 0}, black{0, 0, 0};
    EXPECT_EQ(at(100, 101), red);
    EXPECT_EQ(at(107, 110), red);
    EXPECT_EQ(at(103, 111), black);
    EXPECT_EQ(at(111, 105), black);
    EXPECT_EQ(at(115, 101), green);
    EXPECT_EQ(at(122, 110), green);
    EXPECT_EQ(at(123, 105), black);
}

TEST_F(TextRender, LetterSpacingWidensTheDrawnLine) {
    auto scene = Scene::create();
    auto plain = Label::create("HHHHHHHH", "", 40);
    auto spaced = Label::create("HHHHHHHH", "", 40);
    spaced->setAdditionalKerning(10);
    for (auto [label, y] : {std::pair{plain, 100}, std::pair{spaced, 300}}) {
        label->setAnchorPoint({0, 0});
        label->setPosition(100, float(y));
        label->setTextColor({255, 255, 255, 255});
        scene->addChild(label);
    }
    render(scene);
    auto [plainLeft, plainRight] = inkColumns(100, 200);
    auto [spacedLeft, spacedRight] = inkColumns(300, 400);
    ASSERT_GT(plainRight, plainLeft);
    EXPECT_NEAR(spacedLeft, plainLeft, 1);
    EXPECT_NEAR((spacedRight - spacedLeft) - (plainRight - plainLeft), 7 * 10, 3);
}

// Every size, outline and library opens from one copy of the font file in memory: the
// file is read once per run, however many sizes the screens ask for.
TEST_F(TextRender, TheFontFileIsReadOncePerRun) {
    const std::string installed = sdl::findFallbackFont();
    if (installed.empty()) GTEST_SKIP() << "no font covering Chinese text is installed";
    // A copy under a name of its own, so no earlier case of this run has read it yet.
    const std::string copy = dir + "/once.ttf";
    std::filesystem::copy_file(installed, copy);
    int reads = 0;
    FileUtils::instance().setObserver([&](FileOp op, const std::string& path) {
        if (op == FileOp::Read && path == copy) ++reads;
    });
    for (int library = 0; library < 2; ++library) {
        sdl::FontLibrary fonts;
        fonts.setResolver([&](const std::string&) { return copy; });
        for (int size : {12, 18, 24, 40}) {
            EXPECT_GT(fonts.measure("font", size, "等级 42").width, 0) << size;
            SDL_Surface* s = fonts.render("font", size, "确定", library + 1);
            ASSERT_NE(s, nullptr) << size;
            EXPECT_GT(s->w, 0);
            SDL_FreeSurface(s);
        }
    }
    FileUtils::instance().setObserver(nullptr);
    EXPECT_EQ(reads, 1);
}

}  // namespace
