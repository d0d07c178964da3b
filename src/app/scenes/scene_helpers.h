// What the pre-game scenes share: the scene switch that loads the next scene's sheet
// first, host toasts, the checked build of a declared scene's layout, widget lookups by
// name, and the looping role preview.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/scheduler.h"
#include "platform/core/value.h"
#include "src/app/bus/event_bus.h"

namespace app::scenes {

// A host toast (logged when no host bridge is up).
void toast(const std::string& text);

// Loads the sprite sheet (name without extension) in the background, then runs `done`
// while `guard` still exists.
void loadSheet(const std::string& sheet, std::function<void()> done, const plat::NodeRef& guard);

// How often a pre-game scene's progress bar moves: once a frame of the 40 fps clock.
inline constexpr float kBarTickSeconds = 1.0f / 40.0f;

// The bars' geometry: a full bar is 1024 px wide; on the cross-server and waiting bars the
// light at the bar's head moves 8.9 px per step.
inline constexpr float kBarFullWidth = 1024.0f;
inline constexpr float kBarLightStep = 8.9f;
// The width of a bar `percent` full, never below the 10 px of its cap.
float barWidth(double percent);

// The start of a pre-game scene with a bar: load the sheet in the background, then build
// the widgets, then tick every `interval` seconds for as long as the scene exists.
struct SheetStart {
    std::string sheet;
    std::function<void()> build;
    std::function<void()> tick;
    float interval = kBarTickSeconds;
};
// Runs `start` for `scene`; `started` receives the tick's scheduler id (for the scene to
// stop it) right after the first build. Nothing runs once the scene is gone.
void startAfterSheet(const plat::NodePtr& scene, SheetStart start,
                     std::function<void(plat::ScheduleId)> started = {});

// Loads "uipic/" + name, then, if `from` still exists, replaces the running scene by a
// new scene of the class registered under `name`.
void switchScene(const plat::NodePtr& from, const std::string& name, bool flag = false);

// Replaces the running scene at once (the game scene, whose sheets the loading preloaded).
void replaceWith(const plat::ScenePtr& scene);

// Builds the layout of the declared screen `screenName` and binds the widgets its row
// needs in one checked step. Null when the loader is not available (the scene keeps its
// logic running without widgets), when the file is missing, or when a required widget is
// missing (one log line naming the layout and the widget): the scene then builds nothing.
plat::NodePtr loadScreen(const std::string& screenName);
// The layout loader the toolkit installs (file path -> built root).
std::function<plat::NodePtr(const std::string& file)>& layoutLoader();

// Lookups below a root; all are no-ops for a missing root or widget.
plat::NodePtr child(const plat::NodePtr& root, const std::string& name);
void setText(const plat::NodePtr& root, const std::string& name, const std::string& text);
std::string getText(const plat::NodePtr& root, const std::string& name);
void setVisible(const plat::NodePtr& root, const std::string& name, bool visible);
bool isVisible(const plat::NodePtr& root, const std::string& name);
// Binds a tap through the one button binder (UIRedPoint::addUIPoint, with its sound) and
// lets the widget take touches; a non-widget or missing node is left alone.
void onClick(const plat::NodePtr& widget, std::function<void()> fn);
void onClick(const plat::NodePtr& root, const std::string& name, std::function<void()> fn);
void setOutline(const plat::NodePtr& root, const std::string& name);

// Subscriptions owned by `owner` on the current network client.
EventProxy netProxy(const plat::NodePtr& owner);

// The nine-frame role preview of a job index (1-3) and gender index (1-2): one frame
// every 0.15 s, loaded in the background, for ever until the image's actions stop.
void playHeroAnim(int job, int gender, const plat::NodePtr& image);
std::string heroFrame(int job, int gender, int n);

// Scales a full-screen part by screen height / 640 on screens taller than 640 px.
float tallScreenScale();

// The screen-fill factor of a full-screen background: its art is drawn for 1334 x 750,
// and it is scaled so that it covers the whole visible area.
float MAX_SCALE();
// The scale of a background that tall screens scale by height / 640 and all others
// by the screen-fill factor.
float backgroundScale();

// Drops a scene's sheet frames ("uipic/<Scene>") and every picture nothing uses.
void releaseSceneSheet(const std::string& sheet);

}  // namespace app::scenes
