// The desktop host: an SDL window (or an offscreen surface) of the design size,
// the frame loop that drives the director with real time at its frame rate, input
// as touches and keys, drawing of the running scene, and screenshots.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/sdl/alert_box.h"
#include "platform/sdl/desktop_options.h"
#include "platform/sdl/frame_log.h"
#include "platform/sdl/input_script.h"
#include "platform/sdl/renderer.h"

namespace plat::sdl {

// Text entry for the focused edit box: the host turns SDL's text and IME events
// into these calls while text input is on.
struct TextInputSink {
    std::function<void(const std::string& text)> insert;
    std::function<void(const std::string& composition, int cursor)> compose;
    std::function<void()> backspace;
    std::function<void()> submit;
};

class DesktopHost {
public:
    explicit DesktopHost(DesktopOptions options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Opens the window or the offscreen surface; false (logged) when SDL fails, or
    // (said on stderr, noDisplay()) when a window is asked for and there is no display.
    bool init();
    bool noDisplay() const { return mNoDisplay; }
    bool offscreen() const { return mOffscreen; }
    Renderer& renderer() { return *mRenderer; }

    // Runs frames until the director ends, the window closes or the screenshot is
    // written. Answers the process exit code: kScriptChecksFailed when a check of the
    // input script failed (the picture is still written).
    int run();
    static constexpr int kScriptChecksFailed = 3;

    // Draws the running scene now (and shows it in a window).
    void renderNow();
    // Draws the frame again with its draw records, for the readability check.
    std::vector<DrawRecord> recordFrame();
    // Prints the findings about the screen under test, one line each, and their count.
    void reportReadability();
    bool writeScreenshot(const std::string& path);

    // Window pixels to design coordinates (y-up), through the current mapping.
    Vec2 windowToDesign(int x, int y) const;
    void handleEvent(const SDL_Event& e);

    void setTextInputSink(std::shared_ptr<TextInputSink> sink);
    void stopTextInput();

    // Replays a script from the first frame of run(), through the touch queue and the
    // same text and key handling as the keyboard.
    void setInputScript(InputScript script);
    void typeText(const std::string& text);
    void pressKey(ScriptKey key);

    // How long the game's reconnection takes to give a lost connection up: a headless
    // run without --frames ends only after it.
    void setReconnectSeconds(double seconds) { mReconnectSeconds = seconds; }

private:
    void updateMapping();
    void applyMapping();
    void pollEvents();
    void followEditFocus();
    void installHooks();
    void removeHooks();
    int scriptResult();

    DesktopOptions mOptions;
    double mReconnectSeconds = 0;
    bool mOffscreen = false;
    bool mNoDisplay = false;
    bool mQuit = false;
    bool mMouseDown = false;
    bool mDrawThisFrame = true;
    SDL_Window* mWindow = nullptr;
    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mSdlRenderer = nullptr;
    std::unique_ptr<Renderer> mRenderer;
    std::shared_ptr<TextInputSink> mTextSink;
    std::unique_ptr<InputScriptPlayer> mScript;
    FrameLog mFrameLog;
    AlertBox mAlerts;
    int mInputHook = 0, mAlertHook = 0, mDrawHook = 0, mScriptHook = 0;
};

// Draws a tree offscreen once (the tests' and benchmarks' entry).
void registerAllDrawers(Renderer& r);

}  // namespace plat::sdl
