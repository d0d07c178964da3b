// Frames per second of drawing a busy screen (500 widgets: panels, images, texts,
// buttons) with the desktop renderer on the offscreen software surface.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/director.h"
#include "platform/sdl/desktop_host.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "platform/ui/texture_cache.h"

using namespace plat;

namespace {

// Writes one opaque 64 by 64 picture into `dir` and hands back its path. The surface is freed
// here, so the file is all that outlives the call.
std::string makeImage(const std::filesystem::path& dir) {
    auto path = (dir / "cell.png").string();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 120, 160, 200, 255));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

// The image and the button of every cell are created from the same picture path, so the screen
// repeats one picture 250 times beside 125 different texts.
ScenePtr buildScreen(const std::string& image) {
    auto scene = Scene::create();
    auto bg = Layout::create();
    bg->setContentSize({1500, 1200});
    bg->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    bg->setBackGroundColor({30, 30, 40});
    scene->addChild(bg);
    // 125 cells of four widgets each: a panel, an image, a text and a button.
    for (int i = 0; i < 125; ++i) {
        // `i / 25` divides as integers, giving the row: cell 37 is column 12, row 1, at (720,
        // 240). The 25 columns and 5 rows span the 1500 by 1200 background exactly.
        float x = float(i % 25) * 60, y = float(i / 25) * 240;
        auto panel = Layout::create();
        panel->setContentSize({58, 230});
        panel->setPosition(x, y);
        panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
        panel->setBackGroundColor({60, 60, 80});
        auto img = ImageView::create(image);
        // Half the panel's width of 58; children are placed relative to their panel.
        img->setPosition(29, 190);
        auto text = Text::create("等级" + std::to_string(i), "", 18);
        text->setPosition(29, 130);
        auto button = Button::create(image);
        button->setTitleText("确定");
        button->setPosition(29, 60);
        panel->addChild(img);
        panel->addChild(text);
        panel->addChild(button);
        scene->addChild(panel);
    }
    return scene;
}

// Host, picture and scene are made before the loop, so their cost stays out of the timing.
void BM_RenderScreen(benchmark::State& state) {
    Director::instance().reset();
    auto dir = std::filesystem::temp_directory_path() / "bench_render_screen";
    std::filesystem::create_directories(dir);
    sdl::DesktopOptions o;
    o.headless = true;
    sdl::DesktopHost host(o);
    if (!host.init()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    TextureCache::instance().addSearchRoot(dir.string());
    Director::instance().runWithScene(buildScreen(makeImage(dir)));
    for (auto _ : state) host.renderNow();
    // The rate flag divides the count by the measured time: 200 frames in 2 s read as 100.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    // `host` is a local, so it is still alive while the scene and textures are dropped.
    Director::instance().reset();
    TextureCache::instance().reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RenderScreen)->Unit(benchmark::kMillisecond);

}  // namespace
