/*
 * Covers the health notice, the login screen and its animated background. SceneHealthNotice fades
 * its text and moves on to the login or server-select scene. SceneLogin builds most of its widgets
 * in code on top of the layout and has two ways in: the host's SDK login, sent when the background
 * arrives and again from the button, and on desktop a test login with account and password boxes.
 * The test login stores the server address in game and then opens SceneNotice. Late picture and
 * network callbacks hold weak references and do nothing once their node is gone.
 */
#include "src/app/scenes/scene_login.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/core/native_alert.h"
#include "platform/native/cache_manager.h"
#include "platform/ui/animate.h"
#include "platform/ui/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "platform/ui/texture_cache.h"
#include "src/app/game.h"
#include "src/app/host_bridge.h"
#include "src/app/manager/login_manager.h"
#include "src/app/manager/platform_center.h"
#include "src/app/native_hooks_asyncload.h"
#include "src/app/play_audio.h"
#include "src/app/scene_registry.h"
#include "src/app/scenes/scene_helpers.h"
#include "src/app/user_config.h"
#include "src/config.h"

namespace app {

using plat::Vec2;

namespace {

constexpr const char* kLoginMusic = "sound/login.mp3";
// This is also frame 0 of the animation: loginFrame(0) gives the same path, and loginFrame(7) ends
// in 00007.jpg.
constexpr const char* kBackground = "res/login/1/00000.jpg";
constexpr const char* kChenmi = "needload/tip_chenmi.png";
constexpr int kLoginFrames = 8;

std::string loginFrame(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "res/login/1/%05d.jpg", n);
    return name;
}

// show and hide take weak references because a notice's own tap handler hides it; a strong one
// stored in that widget would keep it alive for ever.
void show(const std::weak_ptr<plat::Node>& node) {
    if (auto n = node.lock()) n->setVisible(true);
}
void hide(const std::weak_ptr<plat::Node>& node) {
    if (auto n = node.lock()) n->setVisible(false);
}

// musicName is compared first, so entering the scene again does not restart a track that is
// already set.
void playLoginMusic() {
    if (PlayAudio && PlayAudio->musicName != kLoginMusic) PlayAudio->music(std::string(kLoginMusic));
}

// The caller still has to add the button to a parent; the centred anchor can be changed
// afterwards, as onEnter does for the age badge.
std::shared_ptr<plat::Button> makeButton(const std::string& name, const std::string& normal,
                                         const std::string& pressed, Vec2 pos, int z) {
    auto b = plat::Button::create(normal, pressed);
    b->setName(name);
    b->setAnchorPoint({0.5f, 0.5f});
    b->setPosition(pos);
    b->setLocalZOrder(z);
    return b;
}

// The game server of the desktop test list: address and port of its first record.
std::pair<std::string, int> testServerAddress() {
    // "host:7000" becomes {"host", 7000}. Without a colon, which includes an empty list, the
    // configured test IP is used with port 0; a port that is not a number also becomes 0.
    const plat::Value& list = config::GAME_TEST_SERVERS;
    std::string socket = list.isList() && list.size() > 0 ? list.at1(1).get("socket").toString() : "";
    size_t colon = socket.find(':');
    if (colon == std::string::npos) return {config::CONFIG_TEST_IP, 0};
    auto port = plat::Value(socket.substr(colon + 1)).toNumber();
    return {socket.substr(0, colon), port ? static_cast<int>(*port) : 0};
}

}  // namespace

namespace scenes {

// `first` runs when the background picture has arrived and before it is put on the widget. It does
// not run when bg is null, already gone or not an ImageView.
void showLoginBackground(const plat::NodePtr& bg, std::function<void()> first) {
    if (!bg) return;
    std::weak_ptr<plat::Node> bgRef = bg;
    auto& textures = plat::TextureCache::instance();
    textures.addImageAsync(
        kBackground,
        [bgRef, first](const plat::TexturePtr&) {
            auto img = std::dynamic_pointer_cast<plat::ImageView>(bgRef.lock());
            if (!img) return;
            if (first) first();
            img->loadTexture(kBackground);
            img->setScale(MAX_SCALE());
        },
        bg->ref(), true);
    // The animation starts only when every frame is in, so it never shows a gap.
    auto frames = std::make_shared<std::vector<plat::TexturePtr>>(kLoginFrames);
    auto arrived = std::make_shared<int>(0);
    for (int i = 0; i < kLoginFrames; ++i) {
        textures.addImageAsync(
            loginFrame(i),
            [bgRef, frames, arrived, i](const plat::TexturePtr& tex) {
                (*frames)[i] = tex;
                // Frames may arrive in any order, so each goes to its own index and only the
                // eighth arrival goes on. A null texture still counts as an arrival and is left
                // out of the list below.
                if (++*arrived < kLoginFrames) return;
                auto node = bgRef.lock();
                // The name check keeps a second call on the same background from adding another
                // animation.
                if (!node || node->getChildByName("login_anim")) return;
                std::vector<plat::SpriteFramePtr> list;
                for (const auto& t : *frames)
                    if (t) list.push_back(plat::SpriteFrame::fromTexture(t));
                if (list.empty()) return;
                auto sprite = plat::Sprite::createWithSpriteFrame(list.front());
                sprite->setName("login_anim");
                sprite->setPosition(750, 600);
                // One round of eight frames at 0.18 s takes 1.44 s; the huge repeat count keeps it
                // running without an end in practice.
                sprite->runAction(plat::Animate::create(plat::Animation::create(list, 0.18f, 10000000)));
                node->addChild(sprite);
            },
            bg->ref(), true);
    }
}

}  // namespace scenes

void SceneLogin::onEnter() {
    plat::Scene::onEnter();
    playLoginMusic();
    mRoot = scenes::loadScreen("SceneLogin");
    if (!mRoot) return;
    auto win = plat::Director::instance().getWinSize();
    Vec2 centre{win.width / 2, win.height / 2};
    addChild(mRoot);

    // The host login goes out once the background shows, whatever the agreement box says.
    if (auto bg = scenes::child(mRoot, "img_bg")) {
        bg->setPosition(centre);
        scenes::showLoginBackground(bg, [] { hostBridge().doSdkLogin(); });
    }

    auto notice = plat::Text::create("本公司积极履行《网络游戏行业防沉迷自律公约》", config::FONT_NAME, 20);
    notice->setAnchorPoint({0.5f, 1});
    notice->setPosition(win.width * 0.5f, win.height * 0.08f);
    addChild(notice);

    // Built on every host but hidden on desktop at the end of onEnter, where box_login gets its
    // own enter button.
    auto loginBtn = makeButton("btnSdkLogin", "res/login/enter_sel.png", "res/login/enter_gray.png",
                               {win.width * 0.5f, win.height * 0.4f}, 20);
    scenes::onClick(loginBtn, [this] { pushLoginButton(); });
    addChild(loginBtn);

    auto ageNotice = makeButton("tips1", "login/tipsbg.png", "login/tipsbg.png", centre, 20);
    ageNotice->setVisible(false);
    std::weak_ptr<plat::Node> ageRef = ageNotice;
    scenes::onClick(ageNotice, [ageRef] { hide(ageRef); });
    addChild(ageNotice);
    auto badge = makeButton("tips16", "login/tips16.png", "login/tips16.png", {win.width - 100, 60}, 1);
    // With the anchor in the lower right corner, the position {width - 100, 60} is that corner, so
    // the badge extends to the left and up whatever its size.
    badge->setAnchorPoint({1, 0});
    scenes::onClick(badge, [ageRef] { show(ageRef); });
    addChild(badge);

    auto agreementText = makeButton("agmentdetail", "login/agressment1.png", "login/agressment1.png", centre, 20);
    agreementText->setVisible(false);
    std::weak_ptr<plat::Node> agreeRef = agreementText;
    scenes::onClick(agreementText, [agreeRef] { hide(agreeRef); });
    addChild(agreementText);
    auto agreementLine = plat::Text::create("请仔细阅读并同意《游戏用户协议》和《隐私政策》", config::FONT_NAME, 20);
    agreementLine->setName("agment");
    agreementLine->setAnchorPoint({0.5f, 1});
    agreementLine->setPosition(win.width * 0.5f, win.height * 0.3f);
    scenes::onClick(agreementLine, [agreeRef] { show(agreeRef); });
    addChild(agreementLine);

    mAgreement = plat::CheckBox::create("res/login/check_box_bg.png", "res/login/check_box1.png");
    mAgreement->setName("agreementBox");
    // Ticked from the start, so pushLoginButton goes straight to the SDK login unless the player
    // clears the box.
    mAgreement->setSelected(true);
    mAgreement->setPosition(win.width * 0.28f, win.height * 0.28f);
    mAgreement->setScale(0.8f);
    mAgreement->setLocalZOrder(1);
    addChild(mAgreement);

    addChenmiImage();

    if (auto box = scenes::child(mRoot, "box_login")) box->setPosition(centre);
    scenes::setVisible(mRoot, "Text_Prompt", false);
    bool desktop = hostBridge().isDesktop();
    loginBtn->setVisible(!desktop);
    if (desktop) buildDesktopLogin();
}

void SceneLogin::buildDesktopLogin() {
    auto box = scenes::child(mRoot, "box_login");
    if (!box) return;
    auto size = box->getContentSize();
    // The boxes sit right of the layout's "账号" and "密码" labels.
    constexpr float kLabelEnd = 150, kMargin = 40;
    // A box 600 wide leaves 600 - 150 - 40 = 410 for the edit boxes; one of 250 would leave 60,
    // which is raised to 100.
    float width = std::max(size.width - kLabelEnd - kMargin, 100.0f);
    auto makeBox = [&](const std::string& name, float y, bool password) {
        auto edit = plat::EditBox::create({width, 45});
        edit->setName(name);
        edit->setAnchorPoint({0.5f, 0.5f});
        // The anchor is the centre, so half the width is added to put the left edge at the label's
        // end: 150 + 410 / 2 = 355.
        edit->setPosition(kLabelEnd + width / 2, y);
        if (password) edit->setInputFlag(plat::EditBox::InputFlag::PASSWORD);
        box->addChild(edit);
        return edit;
    };
    mAccount = makeBox("edit_account", size.height * 0.7f, false);
    mPassword = makeBox("edit_password", size.height * 0.45f, true);
    if (UserConfig) {
        plat::Value last = UserConfig->getConf("LastAccount");
        if (last.isString()) mAccount->setText(last.asString());
    }
    auto enter = makeButton("btnTestLogin", "res/login/enter_sel.png", "res/login/enter_gray.png",
                            {size.width / 2, size.height * 0.15f}, 1);
    scenes::onClick(enter, [this] { doTestLogin(); });
    box->addChild(enter);
}

// On desktop the agreement box is not consulted; elsewhere a cleared box leads to the reminder
// instead of the SDK login.
void SceneLogin::pushLoginButton() {
    if (hostBridge().isDesktop()) return doTestLogin();
    if (mAgreement && mAgreement->isSelected()) {
        hostBridge().doSdkLogin();
        return;
    }
    plat::NativeAlert::instance().show("", "请勾选同意协议", {"确定"}, nullptr, self());
}

void SceneLogin::doTestLogin() {
    std::string account = mAccount ? mAccount->getText() : "";
    std::string password = mPassword ? mPassword->getText() : "";
    if (account.empty() || password.empty()) return showPrompt(SceneLogin_Account_Empty);
    auto [host, port] = testServerAddress();
    // Kept in game for later connections: SceneKuaFu, for one, uses serverIP and serverPort for
    // the way home.
    game.serverIP = host;
    game.serverPort = port;
    game.gameKey = account;
    // Only the account is remembered; the password never reaches the device.
    if (UserConfig) {
        UserConfig->setConf("LastAccount", plat::Value(account));
        UserConfig->save();
    }
    // The test backend answers as the central login would, with the announcements; one
    // login at a time, and the scene goes on whatever the answer.
    if (mTestLoginPending) return;
    mTestLoginPending = true;
    std::weak_ptr<plat::Node> me = self();
    PlatformCenter::testLogin(loginBackendUrl() + PlatformCenter::kTestLoginPath, account, [me] {
        if (auto scene = me.lock()) scenes::switchScene(scene, "SceneNotice");
    });
}

void SceneLogin::showPrompt(const std::string& text) {
    auto prompt = scenes::child(mRoot, "Text_Prompt");
    if (!prompt) return;
    auto win = plat::Director::instance().getWinSize();
    scenes::setText(mRoot, "Text_Prompt", text);
    // An earlier prompt may still be rising; without this its move would add to the new one and
    // its last step would hide the new text early.
    prompt->stopAllActions();
    // The target is the centre of the window, but a position is relative to the parent, so the
    // point is converted first.
    prompt->setPosition(prompt->getParent() ? prompt->getParent()->convertToNodeSpace({win.width / 2, win.height / 2})
                                            : Vec2{win.width / 2, win.height / 2});
    prompt->setVisible(true);
    prompt->runAction(plat::Sequence::create(plat::MoveBy::create(0.8f, {0, 50}),
                                             plat::CallFuncN::create([](plat::Node* n) { n->setVisible(false); })));
}

void SceneLogin::addChenmiImage() {
    std::weak_ptr<plat::Node> me = self();
    // The picture is added only once it has loaded, and through the weak reference, as the scene
    // may have been left in the meantime.
    plat::TextureCache::instance().addImageAsync(
        kChenmi,
        [me](const plat::TexturePtr&) {
            auto scene = me.lock();
            if (!scene) return;
            auto img = plat::ImageView::create(kChenmi);
            img->setName("img_chenmi");
            img->setAnchorPoint({0.5f, 0});
            img->setPosition(plat::Director::instance().getWinSize().width / 2, 20);
            scene->addChild(img);
        },
        ref(), true);
}

void SceneLogin::onExit() {
    plat::Scene::onExit();
    remove_frames("uipic/SceneSelectServer");
    plat::CacheManager::instance().releaseUnused(false);
}

void SceneHealthNotice::onExit() {
    plat::Scene::onExit();
    plat::CacheManager::instance().releaseUnused(false);
}

void SceneHealthNotice::onEnter() {
    plat::Scene::onEnter();
    auto root = scenes::loadScreen("SceneHealthNotice");
    if (!root) return;
    addChild(root);
    auto win = plat::Director::instance().getWinSize();
    auto title = scenes::child(root, "title");
    auto notice = scenes::child(root, "notice");
    auto fade = [](const plat::NodePtr&) {
        return plat::Sequence::create(plat::FadeIn::create(0.8f), plat::FadeOut::create(0.8f));
    };
    if (notice) {
        notice->setPosition(win.width / 2, win.height / 2 - 20);
        // Starts invisible, so the text does not flash at full strength before FadeIn takes over.
        notice->setOpacity(0);
        notice->runAction(fade(notice));
    }
    if (!title) return;
    title->setPosition(win.width / 2, win.height / 2 + 100);
    title->setOpacity(0);
    std::weak_ptr<plat::Node> me = self();
    // The scene switch hangs on the title: it comes after 0.8 + 0.8 = 1.6 s, when the notice,
    // started in the same call, has faded too.
    title->runAction(plat::Sequence::create(plat::FadeIn::create(0.8f), plat::FadeOut::create(0.8f),
                                            plat::CallFunc::create([me] {
                                                if (me.expired()) return;
                                                auto next = newScene(config::PLATFORM_TEST ? "SceneLogin"
                                                                                    : "SceneSelectServer", false);
                                                if (next) plat::Director::instance().replaceScene(next);
                                            })));
}

}  // namespace app
