// Renders a small scene offscreen through the screenshot path and checks the picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/director.h"
#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/sdl/desktop_host.h"
#include "platform/ui/button.h"
#include "platform/ui/check_box.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/loading_bar.h"
#include "platform/ui/draw_nodes.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/list_view.h"
#include "platform/ui/progress_timer.h"
#include "platform/ui/sprite.h"
#include "platform/ui/stand_in_names.h"
#include "platform/ui/texture_cache.h"

namespace fs = std::filesystem;
using namespace plat;

namespace {

const Color3B kBackground{20, 20, 60};

struct Rgb {
    int r, g, b;
};

// Writes a PNG of `w` x `h` filled by `colour(x, y)` (y down, as stored).
template <typename F>
void writeImage(const std::string& path, int w, int h, F colour) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb c = colour(x, y);
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = uint8_t(c.r), p[1] = uint8_t(c.g), p[2] = uint8_t(c.b), p[3] = 255;
        }
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

LayoutPtr solid(Color3B c, Size size, Vec2 pos) {
    auto l = Layout::create();
    l->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    l->setBackGroundColor(c);
    l->setContentSize(size);
    l->setPosition(pos);
    return l;
}

// The background and an image whose file is missing, laid out from its lower left corner.
ScenePtr sceneWithMissingImage(Size size, Vec2 at) {
    auto scene = Scene::create();
    scene->addChild(solid(kBackground, {1500, 1200}, {0, 0}));
    auto img = ImageView::create("no_such_image.png");
    img->ignoreContentAdaptWithSize(false);
    img->setContentSize(size);
    img->setAnchorPoint({0, 0});
    img->setPosition(at);
    scene->addChild(img);
    return scene;
}

class RenderScene : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        TextureCache::instance().reset();
        FileUtils::instance().reset();
        dir = fs::temp_directory_path() / ("render_scene_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        FileUtils::instance().addSearchPath(dir.string() + "/");
        TextureCache::instance().addSearchRoot(dir.string());
        Director::instance().setDesignResolutionSize(1500, 1200, ResolutionPolicy::FIXED_WIDTH);
    }
    void TearDown() override {
        if (picture) SDL_FreeSurface(picture);
        TextureCache::instance().reset();
        FileUtils::instance().reset();
        Director::instance().reset();
        fs::remove_all(dir);
    }

    // Runs the scene through the client's screenshot path and loads the picture.
    void render(const ScenePtr& scene) {
        sdl::DesktopOptions o;
        o.headless = true;
        o.screenshot = (dir / "shot.png").string();
        o.frames = 3;
        sdl::DesktopHost host(o);
        ASSERT_TRUE(host.init());
        Director::instance().runWithScene(scene);
        ASSERT_EQ(host.run(), 0);
        picture = IMG_Load(o.screenshot.c_str());
        ASSERT_NE(picture, nullptr);
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(picture);
        picture = rgba;
    }

    // The colour at a design point (y up).
    Rgb at(int x, int y) const {
        int row = picture->h - 1 - y;
        auto* p = static_cast<uint8_t*>(picture->pixels) + row * picture->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    static bool near(Rgb a, Rgb b) {
        return std::abs(a.r - b.r) < 12 && std::abs(a.g - b.g) < 12 && std::abs(a.b - b.b) < 12;
    }
    bool isBackground(int x, int y) const { return near(at(x, y), {kBackground.r, kBackground.g, kBackground.b}); }
    // How many pixels of a design rectangle pass a test.
    template <typename F>
    int count(Rect r, F pass) const {
        int n = 0;
        for (int y = int(r.minY()); y < int(r.maxY()); ++y)
            for (int x = int(r.minX()); x < int(r.maxX()); ++x) n += pass(at(x, y)) ? 1 : 0;
        return n;
    }

    fs::path dir;
    SDL_Surface* picture = nullptr;
};

TEST_F(RenderScene, PictureOfTheDesignSizeWithEachKindDrawn) {
    // Nine-slice source: a 10-pixel red frame around green.
    writeImage((dir / "frame9.png").string(), 30, 30, [](int x, int y) {
        bool border = x < 10 || y < 10 || x >= 20 || y >= 20;
        return border ? Rgb{255, 0, 0} : Rgb{0, 255, 0};
    });
    // Left half blue, right half white: shows mirroring.
    writeImage((dir / "halves.png").string(), 40, 20, [](int x, int) {
        return x < 20 ? Rgb{0, 0, 255} : Rgb{255, 255, 255};
    });

    auto scene = Scene::create();
    scene->addChild(solid(kBackground, {1500, 1200}, {0, 0}));

    auto text = Label::create("中文描边", "DFYuan.ttf", 64);
    text->setTextColor({255, 255, 255, 255});
    text->enableOutline({255, 0, 0, 255}, 3);
    text->setAnchorPoint({0, 0});
    text->setPosition(100, 1000);
    scene->addChild(text);

    auto nine = ImageView::create("frame9.png");
    nine->setScale9Enabled(true);
    nine->setCapInsets(Rect(10, 10, 10, 10));
    nine->setContentSize({300, 150});
    nine->setAnchorPoint({0, 0});
    nine->setPosition(100, 600);
    scene->addChild(nine);

    auto clip = Layout::create();
    clip->setContentSize({200, 100});
    clip->setPosition(600, 600);
    clip->setClippingEnabled(true);
    clip->addChild(solid({255, 255, 0}, {200, 400}, {0, -150}));
    scene->addChild(clip);

    writeImage((dir / "button.png").string(), 30, 30, [](int, int) { return Rgb{90, 90, 90}; });
    auto button = Button::create("button.png");
    button->setScale9Enabled(true);
    button->setContentSize({240, 90});
    button->setTitleText("确定");
    button->setTitleFontSize(40);
    button->setTitleColor({255, 255, 255});
    button->setPosition(300, 300);
    scene->addChild(button);

    // Four 60-high rows in a 100-high list: the lower rows are clipped away.
    auto list = ListView::create();
    list->setDirection(ScrollView::Direction::VERTICAL);
    list->setContentSize({200, 100});
    list->setPosition(900, 600);
    for (Color3B c : {Color3B(255, 0, 255), Color3B(0, 255, 255), Color3B(255, 128, 0), Color3B(0, 0, 255)}) {
        list->pushBackCustomItem(solid(c, {200, 60}, {0, 0}));
    }
    list->doLayout();
    list->jumpToTop();
    scene->addChild(list);

    // A quarter of a radial sweep: the top-right quadrant only.
    writeImage((dir / "disc.png").string(), 100, 100, [](int, int) { return Rgb{0, 200, 0}; });
    auto radial = ProgressTimer::create(Sprite::create("disc.png"));
    radial->setType(ProgressTimer::Type::RADIAL);
    radial->setPercentage(25);
    radial->setPosition(1300, 900);
    scene->addChild(radial);

    // Mask clipping: a square shows only inside a triangle, and the inverted one outside it.
    for (bool inverted : {false, true}) {
        auto mask = DrawNode::create();
        mask->drawPolygon({{0, 0}, {100, 0}, {0, 100}}, {255, 255, 255, 255}, 0, {0, 0, 0, 0});
        auto clipper = ClippingNode::create(mask);
        clipper->setInverted(inverted);
        clipper->setPosition(inverted ? 1300 : 1150, 500);
        clipper->addChild(solid({255, 255, 255}, {100, 100}, {0, 0}));
        scene->addChild(clipper);
    }

    auto mirrored = Sprite::create("halves.png");
    mirrored->setPosition(1000, 300);
    mirrored->setScaleX(-2);
    mirrored->setScaleY(2);
    scene->addChild(mirrored);

    render(scene);
    ASSERT_EQ(picture->w, 1500);
    ASSERT_EQ(picture->h, 1200);

    // Text: glyph pixels in white and the red outline around them.
    Rect textBox(100, 1000, text->getContentSize().width, text->getContentSize().height);
    EXPECT_GT(textBox.size.width, 200);
    EXPECT_GT(count(textBox, [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }), 200);
    EXPECT_GT(count(textBox, [](Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; }), 200);

    // Nine-slice: corners and edges keep 10 pixels of frame, the middle stretches.
    struct Probe { int x, y; Rgb colour; } probes[] = {
        {105, 605, {255, 0, 0}}, {250, 605, {255, 0, 0}}, {395, 675, {255, 0, 0}}, {250, 745, {255, 0, 0}},
        {130, 675, {0, 255, 0}}, {250, 675, {0, 255, 0}}, {370, 630, {0, 255, 0}},
    };
    for (auto& p : probes) EXPECT_TRUE(near(at(p.x, p.y), p.colour)) << p.x << "," << p.y;

    // Clipping: the child shows inside the panel only.
    EXPECT_TRUE(near(at(700, 650), {255, 255, 0}));
    for (int y : {590, 599, 701, 720}) EXPECT_TRUE(isBackground(700, y)) << y;

    // Button: its image around the centred white title.
    EXPECT_TRUE(near(at(190, 265), {90, 90, 90}));
    EXPECT_GT(count(Rect(250, 270, 100, 60), [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }), 100);

    // List view: the first row at the top, the second cut at the bottom edge, nothing outside.
    EXPECT_TRUE(near(at(1000, 670), {255, 0, 255}));
    EXPECT_TRUE(near(at(1000, 620), {0, 255, 255}));
    for (int y : {590, 599, 701, 720}) EXPECT_TRUE(isBackground(1000, y)) << y;
    EXPECT_EQ(count(Rect(900, 450, 200, 150), [](Rgb c) { return c.r == 255 && c.g == 128; }), 0);

    // Radial progress at 25 %: clockwise from twelve o'clock.
    EXPECT_TRUE(near(at(1325, 925), {0, 200, 0}));
    for (auto [x, y] : {std::pair{1275, 925}, {1275, 875}, {1325, 875}}) EXPECT_TRUE(isBackground(x, y)) << x << "," << y;

    // Stencil: the lower-left triangle shows, and its complement when inverted.
    EXPECT_TRUE(near(at(1170, 520), {255, 255, 255}));
    EXPECT_TRUE(isBackground(1230, 580));
    EXPECT_TRUE(isBackground(1320, 520));
    EXPECT_TRUE(near(at(1380, 580), {255, 255, 255}));

    // Mirroring: scale -2 puts the white half on the left.
    EXPECT_TRUE(near(at(975, 300), {255, 255, 255}));
    EXPECT_TRUE(near(at(1025, 300), {0, 0, 255}));
}

TEST_F(RenderScene, MissingImageDrawsAnOutlineOnlyWhenDebugging) {
    for (int level : {0, 1}) {
        log::setDebugLevel(level);
        render(sceneWithMissingImage({200, 100}, {300, 300}));
        int marked = count(Rect(295, 295, 210, 110), [](Rgb c) { return !(c.r == 20 && c.g == 20 && c.b == 60); });
        if (level == 0) EXPECT_EQ(marked, 0);
        else EXPECT_GT(marked, 400);  // the rim and the name
        SDL_FreeSurface(picture);
        picture = nullptr;
        Director::instance().reset();
        Director::instance().setDesignResolutionSize(1500, 1200, ResolutionPolicy::FIXED_WIDTH);
    }
    log::setDebugLevel(1);
}

// Widgets that take their size from an image keep no size when the image is missing;
// their stand-in still covers the laid-out box, placed by the anchor as the art would be.
TEST_F(RenderScene, MissingArtOutlinesTheLaidOutBox) {
    struct Case {
        const char* kind;
        std::function<WidgetPtr()> make;
    };
    const Case cases[] = {
        {"Button", [] { return Button::create("no_such_button.png"); }},
        {"ImageView", [] { return ImageView::create("no_such_image.png"); }},
        {"CheckBox", [] { return CheckBox::create("no_such_box.png", "no_such_tick.png"); }},
        {"LoadingBar", [] { return LoadingBar::create("no_such_bar.png", 50); }},
        {"EditBox", [] { return EditBox::create({200, 100}); }},
    };
    auto drawn = [](Rgb p) { return !(p.r == 20 && p.g == 20 && p.b == 60); };
    for (const auto& c : cases) {
        auto scene = Scene::create();
        scene->addChild(solid(kBackground, {1500, 1200}, {0, 0}));
        WidgetPtr w = c.make();
        w->setContentSize({200, 100});
        w->setAnchorPoint({0.5f, 0.5f});
        w->setPosition(400, 400);
        scene->addChild(w);
        render(scene);
        // The left and right edges of the box at 300..500 x 350..450, nothing beside it.
        EXPECT_GT(count(Rect(298, 370, 4, 60), drawn), 20) << c.kind;
        EXPECT_GT(count(Rect(498, 370, 4, 60), drawn), 20) << c.kind;
        EXPECT_EQ(count(Rect(520, 300, 40, 200), drawn), 0) << c.kind;
        SDL_FreeSurface(picture);
        picture = nullptr;
    }
}

// Item cells of a grid touch its sides, and the grid clips at them: a stand-in's rim has
// to lie inside its box or the clip takes its left and top sides.
TEST_F(RenderScene, StandInRimKeepsInsideAClipAtItsBox) {
    log::setDebugLevel(1);  // stand-ins show while debugging
    auto scene = Scene::create();
    scene->addChild(solid(kBackground, {1500, 1200}, {0, 0}));
    auto list = Layout::create();
    list->setContentSize({200, 100});
    list->setPosition(300, 300);
    list->setClippingEnabled(true);
    scene->addChild(list);
    auto cell = ImageView::create("no_such_cell.png");
    cell->ignoreContentAdaptWithSize(false);
    cell->setContentSize({200, 100});
    cell->setAnchorPoint({0, 0});
    list->addChild(cell);
    render(scene);
    // The rim is brighter than the half-clear fill over the dark background.
    auto rim = [](Rgb p) { return p.r > 80; };
    const struct {
        const char* side;
        Rect strip;  // one pixel wide, just inside the box
    } sides[] = {{"left", Rect(300, 320, 1, 60)},
                 {"right", Rect(499, 320, 1, 60)},
                 {"bottom", Rect(320, 300, 160, 1)},
                 {"top", Rect(320, 399, 160, 1)}};
    for (const auto& s : sides) EXPECT_EQ(count(s.strip, rim), int(s.strip.size.width * s.strip.size.height)) << s.side;
}

// A stand-in flush with the window's corner keeps its whole rim on its own pixels: the
// edges at the window's left and bottom show as the far ones do.
TEST_F(RenderScene, AStandInAtTheWindowsCornerShowsItsWholeRim) {
    render(sceneWithMissingImage({300, 200}, {0, 0}));
    struct Edge {
        const char* name;
        int x, y, innerX, innerY;
    } edges[] = {{"left", 0, 100, 4, 100}, {"bottom", 150, 0, 150, 4}, {"right", 299, 100, 295, 100}, {"top", 150, 199, 150, 195}};
    for (const auto& e : edges) {
        EXPECT_FALSE(near(at(e.x, e.y), at(e.innerX, e.innerY))) << e.name;
        EXPECT_FALSE(isBackground(e.x, e.y)) << e.name;
    }
    EXPECT_TRUE(isBackground(300, 100));
    EXPECT_TRUE(isBackground(150, 200));
}

// A red dot without its art is a small red dot at its centre: the box a missing picture
// otherwise gets would lie over the caption beside it.
TEST_F(RenderScene, AMarkerDotWithoutItsArtDrawsSmall) {
    auto drawn = [](Rgb p) { return !(p.r == 20 && p.g == 20 && p.b == 60); };
    auto red = [](Rgb p) { return p.r > 180 && p.g < 80 && p.b < 80; };
    for (bool dot : {false, true}) {
        auto scene = Scene::create();
        scene->addChild(solid(kBackground, {1500, 1200}, {0, 0}));
        auto w = ImageView::create("no_such_dot", TextureResType::PLIST);
        if (dot) w->setProp(kStandInDot, Value(true));
        w->setPosition(400, 400);
        auto holder = Widget::create();
        holder->setContentSize({300, 200});
        holder->setAnchorPoint({0, 0});
        holder->addChild(w);
        scene->addChild(holder);
        render(scene);
        // Beside the centre, where a caption would be.
        EXPECT_EQ(count(Rect(412, 385, 20, 30), drawn) == 0, dot) << dot;
        if (dot) {
            EXPECT_GT(count(Rect(395, 395, 10, 10), red), 80);
        }
        SDL_FreeSurface(picture);
        picture = nullptr;
    }
}

}  // namespace
