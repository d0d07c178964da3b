/*
 * Helpers shared by the pre-game scenes: switching scenes after a sheet load, reaching layout
 * widgets by name, playing the hero art and scaling to the screen. switchScene goes through
 * loadSheet, which uses the installed loader or else waits for the next frame, and builds the new
 * scene in the callback. The widget helpers look up through child, which accepts a null root, so a
 * scene whose layout did not load can still call them. Callbacks that finish later hold weak
 * references and do nothing once their node is gone.
 */
#include "src/app/scenes/role_scene_common.h"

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

namespace app::scenes {

void toast(const std::string& text) {
    // The cast gives null when PlatformTool is empty or is not a HostBridge; the text then goes to
    // the log.
    if (auto* bridge = dynamic_cast<HostBridge*>(PlatformTool.get())) bridge->showMsg(text);
    else plat::log::info("toast: " + text);
}

// The guard is tested when the load ends, not when it starts, so done is dropped if the node has
// gone meanwhile. An empty guard counts as expired and drops done too, so pass the reference of a
// live node.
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

// The sheet name follows from the scene name: SceneSelectRole loads uipic/SceneSelectRole. The
// scene is created only after that, when its sheet has been loaded. If no scene can be made, the
// error is logged and the current scene stays.
void switchScene(const plat::NodePtr& from, const std::string& name, bool flag) {
    loadSheet("uipic/" + name, [name, flag] {
        plat::ScenePtr next = newScene(name, flag);
        if (!next) {
            plat::log::error("scene switch: no scene class " + name);
            return;
        }
        plat::Director::instance().replaceScene(next);
    }, from ? from->ref() : plat::NodeRef());
}

void replaceWith(const plat::ScenePtr& scene) { plat::Director::instance().replaceScene(scene); }

plat::NodePtr loadLayout(const std::string& name) {
    // Hooked up by the layout loader; a scene without its layout keeps its logic running.
    if (auto& load = layoutLoader()) return load("uilayout/" + name + ".uif");
    plat::log::debug("layout loader missing for " + name);
    return nullptr;
}

// Returned by reference so that start-up code can assign the loader. The function-local static
// exists from the first call, whatever order the program's globals are set up in.
std::function<plat::NodePtr(const std::string&)>& layoutLoader() {
    static std::function<plat::NodePtr(const std::string&)> loader;
    return loader;
}

const std::map<std::string, std::vector<std::string>>& pregameLayoutNames() {
    static const std::map<std::string, std::vector<std::string>> names = {
        {"SceneUpdate", {"Image_Bg", "Panel_1", "Text_Init", "Text_Loading"}},
        {"SceneSelectRole",
         {"img_selectRole_bottom", "node_role", "node_title", "btn_back", "btn_entergame", "box_role_1", "box_role_2",
          "box_role_3", "btn_delete", "lbl_name", "lbl_lv", "lbl_job", "lbl_plus", "imgMask", "layer_confirm", "panel_confirm",
          "lbl_confirm", "btn_confirm", "btn_cancel"}},
        {"SceneCreateRole",
         {"box_roleBase", "node_title", "img_createRole_bottom", "btn_job_1", "btn_job_2", "btn_job_3", "img_job_1",
          "img_job_2", "img_job_3", "img_jobFeature", "btn_gender_1", "btn_gender_2", "btn_randomName", "btn_back",
          "btn_entergame", "img_editBoxBg", "lbl_editBoxText", "lbl_alert"}},
        {"SceneLoading", {"seceneBg", "box_loadingBar", "labPer", "bar_light", "mask", "labDesp"}},
        {"SceneWaiting", {"img_sceneBg", "seceneBarBg", "lbl_hint", "mask", "bar_light"}},
        {"SceneKuaFu", {"seceneBg", "lbl_hint", "seceneBarBg", "bar", "bar_light"}},
    };
    return names;
}

void registerPregameScreens(ScreenRegistry& screens) {
    static const char* const kScenes[] = {"SceneUpdate",       "SceneHealthNotice", "SceneLogin",   "SceneNotice",
                                          "SceneSelectServer", "SceneSelectServer2", "SceneSelectRole",
                                          "SceneCreateRole",   "SceneLoading",      "SceneWaiting", "SceneKuaFu"};
    const auto& names = pregameLayoutNames();
    for (const char* scene : kScenes) {
        ScreenRow row{scene, ScreenKind::Scene, scene, {}, nullptr};
        if (auto it = names.find(scene); it != names.end())
            for (const auto& n : it->second) row.widgets.push_back({n, "", false});
        std::string name = scene;
        row.factory = [name](const plat::Value& extend) -> plat::NodePtr { return newScene(name, extend.truthy()); };
        screens.add(std::move(row));
    }
}

// The root is compared first, so a search for the root's own name succeeds without relying on
// findByName to include it.
plat::NodePtr child(const plat::NodePtr& root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    return root->findByName(name);
}

// A missing widget and one that is not a Text are both passed over silently, so a misspelt name
// shows no error.
void setText(const plat::NodePtr& root, const std::string& name, const std::string& text) {
    if (auto t = std::dynamic_pointer_cast<plat::Text>(child(root, name))) t->setString(text);
}

// An empty result can mean an empty text, a missing widget or a widget of another type.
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

// Touch is switched on here because a widget may come from the layout without it. fn is called
// unchecked, so it must not be empty.
void onClick(const plat::NodePtr& root, const std::string& name, std::function<void()> fn) {
    auto w = std::dynamic_pointer_cast<plat::Widget>(child(root, name));
    if (!w) return;
    w->setTouchEnabled(true);
    w->addClickEventListener([fn = std::move(fn)](plat::Widget*) { fn(); });
}

void setOutline(const plat::NodePtr& root, const std::string& name) {
    if (auto t = std::dynamic_pointer_cast<plat::Text>(child(root, name))) t->enableOutline(plat::Color4B(0, 0, 0, 255), 1);
}

EventProxy netProxy(const plat::NodePtr& owner) { return EventProxy(NetClient, owner); }

// The zeros are fixed text, not padding, so n must stay within 1 to 9. Job 1, gender 2, n 3 gives
// needload/Character/role1_2/003.png.
std::string heroFrame(int job, int gender, int n) {
    return "needload/Character/role" + std::to_string(job) + "_" + std::to_string(gender) + "/00" +
           std::to_string(n) + ".png";
}

namespace {
void loadInto(const plat::NodeRef& image, const std::string& file) {
    // A missing frame leaves the one shown.
    plat::TextureCache::instance().addImageAsync(file, [image, file](const plat::TexturePtr& tex) {
        // The load may end after the image has left the scene; the weak reference then locks to
        // null and the texture is not applied.
        if (auto view = std::dynamic_pointer_cast<plat::ImageView>(image.lock())) {
            if (tex) view->loadTexture(file);
        }
    }, image, true);
}
}  // namespace

// Steps through nine frames, 0.15 s apart, so one round takes 1.35 s. Each delay comes before its
// frame, so the caller should show a first picture itself, as refreshPreview does.
void playHeroAnim(int job, int gender, const plat::NodePtr& image) {
    if (!image) return;
    // Ends the animation of the hero chosen before, whose frames would otherwise alternate with
    // the new ones.
    image->stopAllActions();
    std::vector<plat::FiniteActionPtr> steps;
    plat::NodeRef ref = image->ref();
    for (int n = 1; n <= 9; ++n) {
        steps.push_back(plat::DelayTime::create(0.15f));
        std::string file = heroFrame(job, gender, n);
        steps.push_back(plat::CallFunc::create([ref, file] { loadInto(ref, file); }));
    }
    image->runAction(plat::RepeatForever::create(plat::Sequence::create(steps)));
}

// Grows with the frame height above 640 and never shrinks: 960 gives 1.5, while 640 or less gives
// 1.
float tallScreenScale() {
    float h = plat::Director::instance().getFrameSize().height;
    return h > 640 ? h / 640.0f : 1.0f;
}

// The larger ratio makes 1334 x 750 art cover the visible area on both axes, cropping one instead
// of leaving a border. For 1334 x 1000 the ratios are 1 and 1.33, so 1.33 is used. A zero size
// gives 1.
float MAX_SCALE() {
    auto size = plat::Director::instance().getVisibleSize();
    float s = std::max(size.width / 1334.0f, size.height / 750.0f);
    return s > 0 ? s : 1.0f;
}

float backgroundScale() {
    return plat::Director::instance().getFrameSize().height > 640 ? tallScreenScale() : MAX_SCALE();
}

void releaseSceneSheet(const std::string& sheet) {
    // The frames go first, because a texture they still refer to would not count as unused in the
    // next call.
    plat::SpriteManager::instance().removeFramesByFile(sheet);
    plat::CacheManager::instance().releaseUnused(false);
}

}  // namespace app::scenes
