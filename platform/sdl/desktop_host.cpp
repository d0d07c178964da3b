#include "platform/sdl/desktop_host.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/net/socket_manager.h"
#include "platform/sdl/connection_watch.h"
#include "platform/sdl/png_writer.h"
#include "platform/sdl/readability.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/key_dispatcher.h"
#include "platform/ui/texture_cache.h"
#include "platform/ui/touch_dispatcher.h"

namespace plat::sdl {

namespace {
// Longest frame time handed to the director: after a stall (a dragged window, a
// debugger) the game should not jump ahead by seconds.
constexpr double kMaxFrameSeconds = 0.25;

// SDL falls back to these drivers when there is no display: a window there is never seen.
bool isDisplayless(const char* driver) {
    const std::string d = driver ? driver : "";
    return d.empty() || d == "offscreen" || d == "dummy";
}
}  // namespace

DesktopHost::DesktopHost(DesktopOptions options) : mOptions(std::move(options)) {
    mOffscreen = mOptions.headless || !mOptions.screenshot.empty();
}

DesktopHost::~DesktopHost() {
    removeHooks();
    stopTextInput();
    mRenderer.reset();
    if (mSdlRenderer) SDL_DestroyRenderer(mSdlRenderer);
    if (mSurface) SDL_FreeSurface(mSurface);
    if (mWindow) SDL_DestroyWindow(mWindow);
    IMG_Quit();
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
}

bool DesktopHost::init() {
    auto& d = Director::instance();
    Size design = d.getDesignResolutionSize();
    if (mOffscreen) {
        // The software renderer needs no video device, so CI machines can draw.
        if (SDL_Init(0) != 0) {
            log::error(std::string("SDL init failed: ") + SDL_GetError());
            return false;
        }
        // ARGB8888 is the order the software renderer has its fast fills and blends for.
        mSurface = SDL_CreateRGBSurfaceWithFormat(0, int(design.width), int(design.height), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        mSdlRenderer = mSurface ? SDL_CreateSoftwareRenderer(mSurface) : nullptr;
    } else {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || isDisplayless(SDL_GetCurrentVideoDriver())) {
            mNoDisplay = true;
            std::fprintf(stderr, "client: no display (%s); run with --headless, and --frames N --screenshot FILE "
                                 "for a picture\n",
                         SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : SDL_GetError());
            return false;
        }
        SDL_Rect usable{0, 0, 0, 0};
        SDL_GetDisplayUsableBounds(0, &usable);
        // Leave room for the title bar and the borders.
        Size win = fitWindowSize(design, Size(usable.w * 0.95f, usable.h * 0.92f));
        mWindow = SDL_CreateWindow("client", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(win.width),
                                   int(win.height), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (mWindow) {
            mSdlRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            if (!mSdlRenderer) mSdlRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!mSdlRenderer) {
        log::error(std::string("cannot create a renderer: ") + SDL_GetError());
        return false;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    mRenderer = std::make_unique<Renderer>(mSdlRenderer);
    if (mSurface) mRenderer->canvas().setSoftwareTarget(mSurface->format->format);
    mRenderer->setOutlineNames(mOptions.outlineNames);
    registerAllDrawers(*mRenderer);
    updateMapping();
    return true;
}

void DesktopHost::updateMapping() {
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(mSdlRenderer, &pw, &ph);
    auto& d = Director::instance();
    d.setFrameSize(Size(float(pw), float(ph)));
    applyMapping();
}

void DesktopHost::applyMapping() {
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(mSdlRenderer, &pw, &ph);
    auto& d = Director::instance();
    Size design = d.getDesignResolutionSize();
    float sx = d.getScaleX(), sy = d.getScaleY();
    // Centred: letterboxing for the fitting policies, cropping for the filling one.
    mRenderer->canvas().setMapping(sx, sy, pw, ph, (pw - design.width * sx) / 2, (ph - design.height * sy) / 2);
}

Vec2 DesktopHost::windowToDesign(int x, int y) const {
    float px = float(x), py = float(y);
    if (mWindow) {
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(mWindow, &ww, &wh);
        SDL_GetRendererOutputSize(mSdlRenderer, &pw, &ph);
        // High-density displays have more pixels than window units.
        if (ww > 0 && wh > 0) {
            px = px * pw / ww;
            py = py * ph / wh;
        }
    }
    return mRenderer->canvas().toDesign(px, py);
}

void DesktopHost::setTextInputSink(std::shared_ptr<TextInputSink> sink) {
    mTextSink = std::move(sink);
    if (mTextSink && mWindow) SDL_StartTextInput();
}

void DesktopHost::stopTextInput() {
    mTextSink.reset();
    if (mWindow && SDL_IsTextInputActive()) SDL_StopTextInput();
}

void DesktopHost::handleEvent(const SDL_Event& e) {
    auto& touches = TouchDispatcher::instance();
    switch (e.type) {
    case SDL_QUIT: mQuit = true; break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateMapping();
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
        mMouseDown = true;
        touches.dispatch(TouchPhase::Began, 0, windowToDesign(e.button.x, e.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (mMouseDown) touches.dispatch(TouchPhase::Moved, 0, windowToDesign(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT || !mMouseDown) break;
        mMouseDown = false;
        touches.dispatch(TouchPhase::Ended, 0, windowToDesign(e.button.x, e.button.y));
        break;
    case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_ESCAPE) pressKey(ScriptKey::Back);
        else if (e.key.keysym.sym == SDLK_F1) pressKey(ScriptKey::Menu);
        break;
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_BACKSPACE) pressKey(ScriptKey::Backspace);
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) pressKey(ScriptKey::Return);
        break;
    case SDL_TEXTINPUT: typeText(e.text.text); break;
    case SDL_TEXTEDITING:
        if (mTextSink && mTextSink->compose) mTextSink->compose(e.edit.text, e.edit.start);
        break;
    default: break;
    }
}

void DesktopHost::typeText(const std::string& text) {
    if (mTextSink && mTextSink->insert) mTextSink->insert(text);
    else log::debug("typed text with no edit box focused: " + text);
}

void DesktopHost::pressKey(ScriptKey key) {
    switch (key) {
    case ScriptKey::Back: KeyDispatcher::instance().dispatchKey(KeyCode::KEY_BACK); break;
    case ScriptKey::Menu: KeyDispatcher::instance().dispatchKey(KeyCode::KEY_MENU); break;
    case ScriptKey::Backspace:
        if (mTextSink && mTextSink->backspace) mTextSink->backspace();
        break;
    case ScriptKey::Return:
        if (mTextSink && mTextSink->submit) mTextSink->submit();
        break;
    case ScriptKey::Clear:
        // Backspace by backspace, so the box tells its screen of each change as typing does;
        // bounded by the text's bytes, in case a box keeps what it is asked to delete.
        if (!mTextSink || !mTextSink->backspace) break;
        if (auto box = EditBox::focused())
            for (size_t n = box->getText().size(); n > 0 && !box->getText().empty(); --n) mTextSink->backspace();
        break;
    }
}

void DesktopHost::setInputScript(InputScript script) {
    InputInjector inject;
    inject.touch = [](TouchPhase phase, Vec2 at) { TouchDispatcher::instance().queueTouch(phase, 0, at); };
    inject.finger = [](TouchPhase phase, int id, Vec2 at) { TouchDispatcher::instance().queueTouch(phase, id, at); };
    inject.text = [this](const std::string& t) { typeText(t); };
    inject.key = [this](ScriptKey k) { pressKey(k); };
    inject.draws = [this] { return recordFrame(); };
    mScript = std::make_unique<InputScriptPlayer>(std::move(script), std::move(inject),
                                                  [] { return Director::instance().getRunningScene().get(); });
}

void DesktopHost::followEditFocus() {
    auto box = EditBox::focused();
    if (!box) {
        if (mTextSink) stopTextInput();
        return;
    }
    if (mTextSink) return;
    // Typing always goes to the box focused at that moment.
    auto sink = std::make_shared<TextInputSink>();
    sink->insert = [](const std::string& t) {
        if (auto b = EditBox::focused()) b->insertText(t);
    };
    sink->backspace = [] {
        if (auto b = EditBox::focused()) b->deleteBackward();
    };
    sink->submit = [] {
        if (auto b = EditBox::focused()) b->submit();
    };
    setTextInputSink(sink);
    // The IME shows its composition window beside the box.
    Rect r = box->getParent() ? box->getParent()->nodeToWorldTransform().applyRect(box->getBoundingBox())
                              : box->getBoundingBox();
    SDL_FPoint a = mRenderer->canvas().toPixels({r.minX(), r.minY()});
    SDL_Rect area{int(a.x), int(a.y), int(r.size.width * mRenderer->canvas().scaleX()), 1};
    if (mWindow) SDL_SetTextInputRect(&area);
}

void DesktopHost::pollEvents() {
    // Offscreen too: scripted typing goes to the focused box like the keyboard's.
    followEditFocus();
    if (!mWindow) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
}

void DesktopHost::installHooks() {
    auto& d = Director::instance();
    mInputHook = d.addFrameHook(FramePhase::Input, [this](float) { pollEvents(); });
    // After the frame's answers and timers, so an alert asked for this frame is drawn in it.
    mAlertHook = d.addFrameHook(FramePhase::Scheduler, [this](float) { mAlerts.update(); });
    mDrawHook = d.addFrameHook(FramePhase::Draw, [this](float) {
        if (mDrawThisFrame) renderNow();
    });
    if (!mScript) return;
    // Touches queued at the end of a frame reach the game in the input phase of the
    // next: the script's events for frame N are sent at the end of frame N - 1.
    mScriptHook = d.addFrameHook(FramePhase::Draw, [this](float) {
        followEditFocus();
        mScript->step();
    });
    mScript->step();
}

void DesktopHost::removeHooks() {
    auto& d = Director::instance();
    if (mInputHook) d.removeFrameHook(mInputHook);
    if (mAlertHook) d.removeFrameHook(mAlertHook);
    if (mDrawHook) d.removeFrameHook(mDrawHook);
    if (mScriptHook) d.removeFrameHook(mScriptHook);
    mInputHook = mAlertHook = mDrawHook = mScriptHook = 0;
}

void DesktopHost::renderNow() {
    // The start-up may change the resolution policy after the window opened.
    applyMapping();
    auto scene = Director::instance().getRunningScene();
    mRenderer->renderFrame(scene.get(), {0, 0, 0, 255});
    if (mWindow) SDL_RenderPresent(mSdlRenderer);
}

std::vector<DrawRecord> DesktopHost::recordFrame() {
    std::vector<DrawRecord> draws;
    applyMapping();
    mRenderer->recordDraws(&draws);
    mRenderer->renderFrame(Director::instance().getRunningScene().get(), {0, 0, 0, 255});
    mRenderer->recordDraws(nullptr);
    return draws;
}

void DesktopHost::reportReadability() {
    std::vector<DrawRecord> draws = recordFrame();
    const Node* screen = screenUnderTest(draws);
    auto& d = Director::instance();
    Rect window(d.getVisibleOrigin().x, d.getVisibleOrigin().y, d.getVisibleSize().width, d.getVisibleSize().height);
    auto found = findUnreadable(draws, screen, screen, window);
    for (const auto& f : found) std::printf("readable: %s\n", f.line().c_str());
    std::string name = screen ? screen->getProp("screen").asString() : std::string("no screen");
    std::printf("readable: %zu findings on %s\n", found.size(), name.c_str());
    std::fflush(stdout);
}

bool DesktopHost::writeScreenshot(const std::string& path) { return writePng(mSdlRenderer, path); }

int DesktopHost::run() {
    auto& d = Director::instance();
    if (!mOptions.frameLog.empty() && !mFrameLog.open(mOptions.frameLog)) {
        log::error("cannot write the frame log " + mOptions.frameLog);
        return 1;
    }
    installHooks();
    if (!mOptions.screenshot.empty() || mOptions.framesGiven) {
        // Fixed steps make the picture of frame N the same on every run and machine.
        const bool shot = !mOptions.screenshot.empty();
        mDrawThisFrame = false;
        // A script's waits move the last frame back by the frames they held.
        auto last = [this] { return mOptions.frames + (mScript ? mScript->held() : 0); };
        for (int i = 1; i <= last() && !d.isEnding(); ++i) {
            mDrawThisFrame = shot ? i == last() : !mOffscreen;
            double interval = d.getAnimationInterval() > 0 ? d.getAnimationInterval() : 1.0 / 40;
            Uint64 start = SDL_GetPerformanceCounter();
            d.mainLoop(float(interval));
            // Paced, a server has the real time the frames stand for to answer.
            double spent = double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
            mFrameLog.frame(spent);
            if (mOptions.paced && spent < interval) SDL_Delay(Uint32((interval - spent) * 1000));
        }
        removeHooks();
        if (shot) reportReadability();  // draws the frame as shot
        if (shot && !writeScreenshot(mOptions.screenshot)) return 1;
        return scriptResult();
    }
    if (mOffscreen)
        std::fprintf(stderr, "client: headless without --frames: runs until the server closes the connection, "
                             "no game server is reached in %.0f s, or the player quits\n",
                     ConnectionWatch::kNeverReachedSeconds);
    // Without a window there is nothing to look at, so nothing is drawn.
    mDrawThisFrame = !mOffscreen;
    const double freq = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    ConnectionWatch watch(mReconnectSeconds);
    while (!mQuit && !d.isEnding()) {
        Uint64 start = SDL_GetPerformanceCounter();
        double dt = std::min(double(start - last) / freq, kMaxFrameSeconds);
        last = start;
        d.mainLoop(float(dt));
        // The interval is read every frame: the energy-saving setting changes it.
        double interval = d.getAnimationInterval() > 0 ? d.getAnimationInterval() : 1.0 / 40;
        double spent = double(SDL_GetPerformanceCounter() - start) / freq;
        mFrameLog.frame(spent);
        if (spent < interval) SDL_Delay(Uint32((interval - spent) * 1000));
        if (!mOffscreen) continue;
        auto verdict = watch.update(SocketManager::instance().isConnected(), dt);
        if (verdict == ConnectionWatch::Verdict::Gone) {
            std::fprintf(stderr, "client: the server closed the connection and the reconnection gave up; headless run ends\n");
            break;
        }
        if (verdict == ConnectionWatch::Verdict::NeverReached) {
            std::fprintf(stderr, "client: no game server reached in %.0f s; headless run ends\n",
                         ConnectionWatch::kNeverReachedSeconds);
            removeHooks();
            return 1;
        }
    }
    removeHooks();
    return scriptResult();
}

int DesktopHost::scriptResult() {
    if (!mScript) return 0;
    mScript->finish();
    const auto& failed = mScript->failures();
    if (failed.empty()) return 0;
    for (const auto& f : failed) std::fprintf(stderr, "client: %s\n", f.c_str());
    return kScriptChecksFailed;
}

}  // namespace plat::sdl
