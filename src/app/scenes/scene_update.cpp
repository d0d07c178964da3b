/*
 * Runs the start-up step that brings the client up to date and then hands over to the login scene.
 * Entering the scene loads its sheet and builds the screen; off the phones it finishes at once,
 * while on a phone it stays until checkUpdate starts the update. The update's callbacks drive the
 * screen: progress, error text and the two good ends, which both lead to onSuccess. The end is
 * guarded by a flag, so the handover happens once however many callbacks arrive.
 */
#include "src/app/scenes/scene_update.h"

#include <cmath>
#include <cstdio>

#include "platform/core/director.h"
#include "platform/ui/image_view.h"
#include "platform/ui/sprite_frame_cache.h"
#include "platform/ui/texture_cache.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/host_bridge.h"
#include "src/app/manager/update_manager.h"
#include "src/app/platform_tool.h"
#include "src/app/scene_registry.h"
#include "src/app/scenes/scene_helpers.h"

namespace app {

// The floor is tested before formatting, so 42.5 gives "42.50%" and 100.0 gives the unpacking
// text. A value such as 99.5 still floors to 99 and stays a download figure.
std::string updateProgressText(double percent) {
    if (int(std::floor(percent)) == 100) return "正在解压文件...";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", percent);
    return std::string("正在下载文件 ") + buf + "%";
}

namespace {
// A missing PlatformTool counts as not being on a phone, so the scene then goes straight on
// instead of waiting for an update.
bool onPhone() { return PlatformTool && PlatformTool->isPhone(); }
}  // namespace

void SceneUpdate::onEnter() {
    plat::Scene::onEnter();
    // The first scene loads its sheet at once, so the screen is never black.
    plat::TextureCache::instance().addImage("uipic/SceneUpdate.png");
    // The frames must be registered before build() loads the screen that uses this sheet.
    plat::SpriteFrameCache::instance().addSpriteFramesWithFile("uipic/SceneUpdate.plist");
    build();
    if (!onPhone()) onSuccess();
}

void SceneUpdate::build() {
    mInit = "正在初始化...";
    mRoot = scenes::loadScreen("SceneUpdate");
    if (!mRoot) return;
    addChild(mRoot);
    if (auto bg = std::dynamic_pointer_cast<plat::ImageView>(scenes::child(mRoot, "Image_Bg"))) {
        bg->loadTexture("needload/img_battle.jpg");
        bg->setPosition(Const::center());
        bg->setScale(scenes::tallScreenScale());
    }
    // The offset follows the visible height, so the panel and the text keep their relative place:
    // at a height of 1000 both sit 120 above the bottom. They share one spot because they are
    // shown in turn.
    float y = plat::Director::instance().getVisibleSize().height * 0.12f;
    for (const char* n : {"Panel_1", "Text_Init"})
        if (auto w = scenes::child(mRoot, n)) w->setPosition(Const::bottom(0, y));
    scenes::setVisible(mRoot, "Panel_1", false);
    scenes::setVisible(mRoot, "Text_Init", true);
    scenes::setText(mRoot, "Text_Init", mInit);
}

void SceneUpdate::checkUpdate() {
    if (!onPhone()) {
        onSuccess();
        return;
    }
    mInit = "正在获取版本更新,如若长时间不更新，请关闭客户端再次打开！";
    scenes::setText(mRoot, "Text_Init", mInit);
    updateGame(HOT_UPDATE_URL + "/android/", "888", "", "version.manifest", "project.manifest");
}

// Packs the names and callbacks into UpdateParams and moves them into the manager. Each callback
// holds a weak reference beside the raw pointer and checks it first, because an answer can come
// after the scene is gone.
void SceneUpdate::updateGame(const std::string& url, const std::string&, const std::string& zipFileName,
                             const std::string& versionFileName, const std::string& projectFileName) {
    UpdateParams p;
    std::string version;
    if (auto* bridge = dynamic_cast<HostBridge*>(PlatformTool.get())) version = bridge->getConfigString("version");
    p.rootPath = version.empty() ? "game" : "game" + version + "/";
    p.packageUrl = url;
    p.updateName = zipFileName;
    p.versionFileName = versionFileName;
    p.projectFileName = projectFileName;
    p.android = PlatformTool && PlatformTool->platform() == PlatformKind::Android;
    std::weak_ptr<Node> me = ref();
    // Finding a new version is the point where am.update() is called and the init text gives way
    // to the progress panel. When there is nothing new, onAlreadyUpdate ends the scene without
    // this switch.
    p.onFindNewVersion = [this, me](AssetsManager& am) {
        if (!me.lock()) return;
        am.update();
        mPanel = true;
        scenes::setVisible(mRoot, "Panel_1", true);
        scenes::setVisible(mRoot, "Text_Init", false);
    };
    p.onProgress = [this, me](double per) { if (me.lock()) onProgress(per); };
    p.onSuccess = [this, me] { if (me.lock()) onSuccess(); };
    p.onAlreadyUpdate = [this, me] { if (me.lock()) onSuccess(); };
    p.onError = [this, me](std::optional<std::string> text) { if (me.lock()) onError(text); };
    UpdateManager::create().update(std::move(p));
}

void SceneUpdate::onProgress(double percent) {
    mLoading = updateProgressText(percent);
    scenes::setText(mRoot, "Text_Loading", mLoading);
}

// An error without text changes nothing on the screen. An error with text leaves the scene where
// it is, since mEnded is untouched and a later success can still move on.
void SceneUpdate::onError(const std::optional<std::string>& text) {
    if (!text) return;
    // The error may come before the progress panel shows, so the panel shows with it.
    mLoading = *text;
    scenes::setVisible(mRoot, "Panel_1", true);
    scenes::setText(mRoot, "Text_Loading", mLoading);
}

void SceneUpdate::onSuccess() {
    // The flag is set before the reload and the handover, so a repeated call returns here and
    // cannot start a second scene change.
    if (mEnded) return;
    mEnded = true;
    if (auto& reload = requireAllEntry()) reload();
    if (PlatformTool) {
        game.gameKey = PlatformTool->getAccount();
        game.loginKey = PlatformTool->getToken();
    }
    scenes::loadSheet("uipic/SceneSelectServer", [] {
        // A scene that newScene can build replaces this one directly; enterScene is tried only
        // when it returns nothing but the name is registered.
        if (auto login = newScene("SceneLogin")) plat::Director::instance().replaceScene(login);
        else if (hasScene("SceneLogin")) enterScene("SceneLogin");
    }, ref());
}

std::string SceneUpdate::initText() const { return mInit; }
std::string SceneUpdate::loadingText() const { return mLoading; }
bool SceneUpdate::panelShown() const { return mPanel; }

}  // namespace app
