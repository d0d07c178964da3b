// Every screen of the panel table and every tips dialog opened for the first time of a
// run, from the open request to its first drawn frame on the desktop renderer
// (offscreen, the real font). Each round starts a fresh client (renderer, text and image
// caches, screen layer; the font found and read, as the login scene has it), so each
// opening pays what a player's first opening pays; rounds
// walk the list forwards and backwards in turn, and a screen's figure is its median over
// the rounds. Budget: no screen over one frame (16.7 ms), median of the screens 5 ms.
// Prints the ten slowest; `font_reads` counts the reads of font files over the whole run.
// Each screen is then opened a second time in the same client (`again_median_ms`): what
// that costs too is the drawing of the screen's frames, not its first opening.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/sdl/desktop_host.h"
#include "platform/sdl/real_text_metrics.h"
#include "platform/ui/sprite_frame_cache.h"
#include "platform/ui/text_metrics.h"
#include "platform/ui/texture_cache.h"
#include "src/app/bus/events.h"
#include "src/app/game.h"
#include "src/app/host_bridge.h"
#include "src/app/layers/LayerAlert.h"
#include "src/app/layers/LayerPanel.h"
#include "src/app/layers/LayerTips.h"
#include "src/app/layers/panel_table.h"
#include "src/app/net/net_client.h"
#include "src/app/platform_tool.h"
#include "src/app/startup/screen_list.h"
#include "src/app/tips/UITipsManager.h"
#include "src/app/user_config.h"
#include "src/config.h"
#include "tests/support/platform/headless_app.h"
#include "tests/support/recording_host.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kMaxFrames = 6;  // a screen not shown by then counts as not opened

struct Opening {
    std::string name;
    bool tips = false;
};

std::vector<Opening> everyOpening() {
    std::vector<Opening> list;
    for (const auto& [name, row] : app::panel_all()) list.push_back({name, false});
    for (const auto& t : app::UITipsManager::tipsConfig()) list.push_back({t.key, true});
    return list;
}

// One fresh client in the game scene, drawn by its own offscreen renderer.
class Client {
public:
    // `observer` watches the file layer from the start (the environment resets it).
    explicit Client(std::function<void(plat::FileOp, const std::string&)> observer) {
        plat::FileUtils::instance().setObserver(std::move(observer));
        plat::log::setDebugLevel(0);
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        plat::TextureCache::instance().reset();
        plat::SpriteFrameCache::instance().reset();
        config::loadConfig(true);
        config::CONFIG_TEST_MODE = false;
        app::game = app::Game();
        app::PlatformTool = std::make_shared<app::HostBridge>(std::make_shared<app::RecordingHost>());
        app::UserConfig = std::make_unique<app::UserConfigStore>();
        app::UserConfig->loadConfig();
        app::createNetClient();
        app::registerAllScreens();
        app::MAIN_IS_IN_GAME = true;
        app::NetClient->mGameEntered = true;
        plat::sdl::DesktopOptions o;
        o.headless = true;
        mHost = std::make_unique<plat::sdl::DesktopHost>(o);
        ok = mHost->init();
        plat::setTextMetrics(std::make_shared<plat::sdl::RealTextMetrics>(mHost->renderer().sharedFonts()));
        // The login scene has measured and drawn text before any screen can open: the
        // font is found and read by then.
        plat::textMetrics().lineHeight("", 20);
        mHost->renderer().measureText("登录", plat::sdl::TextStyle{});
        mPanels = app::LayerPanel::create();
        mEnv.scene->addChild(mPanels, 50);
        mEnv.scene->addChild(app::UITipsManager::init(), 105);
        mEnv.scene->addChild(app::LayerTips::init(), 106);
        mEnv.scene->addChild(app::LayerAlert::init(), 110);
        frame();
    }
    ~Client() {
        plat::setTextMetrics(nullptr);
        mPanels.reset();
        app::UITipsManager::reset();
        app::destroyNetClient();
        app::UserConfig.reset();
        app::PlatformTool.reset();
        app::MAIN_IS_IN_GAME = false;
        app::game = app::Game();
    }

    // Milliseconds from the request to the drawn frame that first shows it; < 0 when
    // it never showed.
    double open(const Opening& o) {
        auto start = Clock::now();
        dispatch(o, true);
        for (int i = 0; i < kMaxFrames; ++i) {
            frame();
            if (shown(o)) return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        return -1;
    }
    void close(const Opening& o) {
        dispatch(o, false);
        frame();
        frame();
    }

    // The pixels that differ between the frame that showed the screen (drawn culled, over
    // what the frame before left), the same frame drawn plainly, and culled again afresh.
    size_t cullingChangesPixels() {
        auto& canvas = mHost->renderer().canvas();
        auto read = [&] {
            std::vector<uint32_t> px(size_t(canvas.pixelWidth()) * canvas.pixelHeight());
            SDL_RenderReadPixels(canvas.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), canvas.pixelWidth() * 4);
            return px;
        };
        auto draw = [&](bool cull) {
            canvas.setCulling(cull);
            mHost->renderNow();
            return read();
        };
        auto shown = read();
        auto plain = draw(false), culled = draw(true);
        size_t differ = 0;
        for (size_t i = 0; i < plain.size(); ++i) differ += plain[i] != culled[i] || plain[i] != shown[i];
        return differ;
    }

    bool ok = false;

private:
    void frame() {
        mEnv.step(1);
        mHost->renderNow();
    }
    void dispatch(const Opening& o, bool open) {
        const auto& name = o.tips ? (open ? app::EVENT_SHOW_TIPS : app::EVENT_HIDE_TIPS)
                                  : (open ? app::EVENT_OPEN_PANEL : app::EVENT_CLOSE_PANEL);
        app::NetClient->dispatchEvent(name, plat::ValueMap{{"str", o.name}});
    }
    bool shown(const Opening& o) const {
        if (o.tips) return app::UITipsManager::built(o.name) != nullptr;
        const auto* c = mPanels->container(o.name);
        return c && c->widget->isVisible();
    }

    plat::test::HeadlessEnv mEnv;
    std::unique_ptr<plat::sdl::DesktopHost> mHost;
    std::shared_ptr<app::LayerPanel> mPanels;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_FirstOpenOfEveryScreen(benchmark::State& state) {
    const int rounds = int(state.range(0));
    int fontReads = 0;
    auto countFonts = [&fontReads](plat::FileOp op, const std::string& path) {
        if (op == plat::FileOp::Read && (path.ends_with(".ttf") || path.ends_with(".ttc"))) ++fontReads;
    };
    std::map<std::string, std::vector<double>> times;
    std::vector<double> again;
    std::vector<std::string> neverShown;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            Client client(countFonts);
            if (!client.ok) {
                state.SkipWithError("no offscreen renderer");
                return;
            }
            auto list = everyOpening();
            if (round % 2) std::reverse(list.begin(), list.end());
            for (const auto& o : list) {
                double ms = client.open(o);
                if (ms >= 0) times[o.name].push_back(ms);
                else if (round == 0) neverShown.push_back(o.name);
                client.close(o);
                if (ms < 0) continue;
                again.push_back(client.open(o));
                client.close(o);
            }
        }
    }
    std::vector<std::pair<double, std::string>> byScreen;
    for (auto& [name, v] : times) byScreen.emplace_back(median(v), name);
    std::sort(byScreen.rbegin(), byScreen.rend());
    std::vector<double> all;
    for (auto& [ms, name] : byScreen) all.push_back(ms);
    state.counters["screens"] = double(byScreen.size());
    state.counters["median_ms"] = median(all);
    state.counters["slowest_ms"] = all.empty() ? 0 : all.front();
    state.counters["over_frame"] = double(std::count_if(all.begin(), all.end(), [](double ms) { return ms > 16.7; }));
    state.counters["again_median_ms"] = median(again);
    state.counters["font_reads"] = fontReads;
    std::printf("ten slowest first openings (median of %d rounds):\n", rounds);
    for (size_t i = 0; i < byScreen.size() && i < 10; ++i)
        std::printf("  %-24s %6.2f ms\n", byScreen[i].second.c_str(), byScreen[i].first);
    for (const auto& name : neverShown) std::printf("  not shown: %s\n", name.c_str());
}
BENCHMARK(BM_FirstOpenOfEveryScreen)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);

// The pictures do not change: every screen's first frame drawn with the hidden draws
// culled and without is the same to the pixel (`screens_differing` stays 0).
void BM_CullingKeepsEveryPicture(benchmark::State& state) {
    size_t differing = 0, checked = 0;
    for (auto _ : state) {
        Client client([](plat::FileOp, const std::string&) {});
        if (!client.ok) {
            state.SkipWithError("no offscreen renderer");
            return;
        }
        for (const auto& o : everyOpening()) {
            if (client.open(o) < 0) continue;
            ++checked;
            if (size_t n = client.cullingChangesPixels()) {
                ++differing;
                std::printf("  culling changes %zu pixels of %s\n", n, o.name.c_str());
            }
            client.close(o);
        }
    }
    state.counters["screens"] = double(checked);
    state.counters["screens_differing"] = double(differing);
}
BENCHMARK(BM_CullingKeepsEveryPicture)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
