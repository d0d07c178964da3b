/*
 * Shared helpers for scenes: loading a sprite sheet before continuing, switching scenes, loading
 * screen layouts, reading and changing named widgets, looping a hero animation and computing
 * scales. startAfterSheet and switchScene both continue through loadSheet, which drops the
 * continuation once its guard node is gone. The widget helpers find their target through child and
 * quietly do nothing when it is missing or of the wrong type. loadScreen returns null until a
 * loader has been assigned through layoutLoader.
 */
#include "src/app/scenes/scene_helpers.h"

#include <algorithm>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/native/cache_manager.h"
#include "platform/native/sprite_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "platform/ui/texture_cache.h"
#include "src/app/game.h"
#include "src/app/host_bridge.h"
#include "src/app/net/net_client.h"
#include "src/app/scene_registry.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/screen_registry.h"

namespace app::scenes {

// Falls back to the log when the platform tool is absent or is not a host bridge.
void toast(const std::string& text) {
    if (auto* bridge = dynamic_cast<HostBridge*>(PlatformTool.get())) bridge->showMsg(text);
    else plat::log::info("toast: " + text);
}

// Runs done after the sheet has loaded, but only if the guard node still exists at that moment. An
// empty done is accepted.
void loadSheet(const std::string& sheet, std::function<void()> done, const plat::NodeRef& guard) {
    auto guarded = [done = std::move(done), guard] {
        if (!guard.expired() && done) done();
    };
    if (auto& load = gameHooks().asyncLoadFrames) {
        load(sheet, guarded);
        return;
    }
    // Without the sheet loader the switch still happens on the next frame, like a load.
    plat::Director::instance().getScheduler().performInNextFrame(guarded);
}

// Never below 10, so 0 percent still draws a short bar. There is no upper limit: 120 percent
// exceeds kBarFullWidth.
float barWidth(double percent) { return std::max(float(percent * kBarFullWidth / 100.0), 10.0f); }

// After the sheet loads, build runs first, then the tick is scheduled, and started receives the
// schedule id last. If the scene is gone by then, none of the three happens.
void startAfterSheet(const plat::NodePtr& scene, SheetStart start, std::function<void(plat::ScheduleId)> started) {
    if (!scene) return;
    plat::NodeRef guard = scene->ref();
    // Copied out because start is moved into the callback in the same call that passes the sheet
    // name.
    std::string sheet = start.sheet;
    loadSheet(sheet, [guard, start = std::move(start), started = std::move(started)] {
        if (start.build) start.build();
        auto tick = start.tick;
        // The guard only silences the tick once the scene is gone; it does not end the schedule,
        // which is identified by the id given to started.
        plat::ScheduleId id = plat::Director::instance().getScheduler().schedule(
            [guard, tick](float) {
                if (!guard.expired() && tick) tick();
            },
            start.interval);
        if (started) started(id);
    }, guard);
}

void switchScene(const plat::NodePtr& from, const std::string& name, bool flag) {
    loadSheet("uipic/" + name, [name, flag] {
        // The next scene is created only after its sheet has loaded. An unknown name is logged and
        // the current scene stays.
        plat::ScenePtr next = newScene(name, flag);
        if (!next) {
            plat::log::error("scene switch: no scene class " + name);
            return;
        }
        plat::Director::instance().replaceScene(next);
    }, from ? from->ref() : plat::NodeRef());
}

void replaceWith(const plat::ScenePtr& scene) { plat::Director::instance().replaceScene(scene); }

plat::NodePtr loadScreen(const std::string& screenName) {
    // Hooked up by the layout loader; a scene without its layout keeps its logic running.
    auto& load = layoutLoader();
    if (!load) {
        plat::log::debug("layout loader missing for " + screenName);
        return nullptr;
    }
    const ScreenRow* row = ScreenRegistry::instance().find(screenName);
    if (!row) {
        plat::log::error("screens: no screen named " + screenName);
        return nullptr;
    }
    // The file name comes from the registry row's layout, which need not equal the screen name.
    plat::NodePtr root = load("uilayout/" + row->layout + ".uif");
    if (!bindScreen(root, screenName)) return nullptr;
    return root;
}

// One shared slot, created on first use and returned by reference so that the loader can be
// assigned through it.
std::function<plat::NodePtr(const std::string&)>& layoutLoader() {
    static std::function<plat::NodePtr(const std::string&)> loader;
    return loader;
}

// The root itself may be the match, so callers can pass a widget together with its own name.
plat::NodePtr child(const plat::NodePtr& root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    return root->findByName(name);
}

void setText(const plat::NodePtr& root, const std::string& name, const std::string& text) {
    if (auto t = std::dynamic_pointer_cast<plat::Text>(child(root, name))) t->setString(text);
}

// An empty result means either an empty text or no such text widget.
std::string getText(const plat::NodePtr& root, const std::string& name) {
    if (auto t = std::dynamic_pointer_cast<plat::Text>(child(root, name))) return t->getString();
    return "";
}

void setVisible(const plat::NodePtr& root, const std::string& name, bool visible) {
    if (auto n = child(root, name)) n->setVisible(visible);
}

bool isVisible(const plat::NodePtr& root, const std::string& name) {
    auto n = child(root, name);
    return n && n->isVisible();
}

void onClick(const plat::NodePtr& widget, std::function<void()> fn) {
    auto w = std::dynamic_pointer_cast<plat::Widget>(widget);
    if (!w) return;
    // The widget is made touchable here, so callers need not enable touch themselves.
    w->setTouchEnabled(true);
    UIRedPoint::addUIPoint(w, [fn = std::move(fn)](plat::Widget*, UIRedPoint::TouchType) {
        if (fn) fn();
    });
}

void onClick(const plat::NodePtr& root, const std::string& name, std::function<void()> fn) {
    onClick(child(root, name), std::move(fn));
}

void setOutline(const plat::NodePtr& root, const std::string& name) {
    if (auto t = std::dynamic_pointer_cast<plat::Text>(child(root, name))) t->enableOutline(plat::Color4B(0, 0, 0, 255), 1);
}

EventProxy netProxy(const plat::NodePtr& owner) { return EventProxy(NetClient, owner); }

// Job 2, gender 1 and n 3 give needload/Character/role2_1/003.png. The two zeros are fixed, so n
// is expected to be a single digit.
std::string heroFrame(int job, int gender, int n) {
    return "needload/Character/role" + std::to_string(job) + "_" + std::to_string(gender) + "/00" +
           std::to_string(n) + ".png";
}

namespace {
void loadInto(const plat::NodeRef& image, const std::string& file) {
    // A missing frame leaves the one shown.
    plat::TextureCache::instance().addImageAsync(file, [image, file](const plat::TexturePtr& tex) {
        if (auto view = std::dynamic_pointer_cast<plat::ImageView>(image.lock())) {
            if (tex) view->loadTexture(file);
        }
    }, image, true);
}
}  // namespace

void playHeroAnim(int job, int gender, const plat::NodePtr& image) {
    if (!image) return;
    // Stops the previous loop, so that changing the hero does not leave two loops writing to one
    // image.
    image->stopAllActions();
    std::vector<plat::FiniteActionPtr> steps;
    // Weak because the image owns the action; a strong reference would keep the image alive
    // through its own animation.
    plat::NodeRef ref = image->ref();
    // Each frame follows a 0.15 second delay, so the nine frames take 1.35 seconds and the old
    // picture stays for the first 0.15.
    for (int n = 1; n <= 9; ++n) {
        steps.push_back(plat::DelayTime::create(0.15f));
        std::string file = heroFrame(job, gender, n);
        steps.push_back(plat::CallFunc::create([ref, file] { loadInto(ref, file); }));
    }
    image->runAction(plat::RepeatForever::create(plat::Sequence::create(steps)));
}

// A frame height of 768 gives 1.2; heights of 640 or less give 1.
float tallScreenScale() {
    float h = plat::Director::instance().getFrameSize().height;
    return h > 640 ? h / 640.0f : 1.0f;
}

// The larger ratio makes a 1334 by 750 picture cover the visible area: 1334 by 900 gives 1.2.
// Small areas give less than 1, and a zero size gives 1.
float MAX_SCALE() {
    auto size = plat::Director::instance().getVisibleSize();
    float s = std::max(size.width / 1334.0f, size.height / 750.0f);
    return s > 0 ? s : 1.0f;
}

// The frame height picks the rule: 800 gives 1.25 from the tall-screen scale, while 640 uses the
// covering scale of the visible size.
float backgroundScale() {
    return plat::Director::instance().getFrameSize().height > 640 ? tallScreenScale() : MAX_SCALE();
}

// The sheet's frames are removed before the cache is asked to release what is unused.
void releaseSceneSheet(const std::string& sheet) {
    plat::SpriteManager::instance().removeFramesByFile(sheet);
    plat::CacheManager::instance().releaseUnused(false);
}

}  // namespace app::scenes
