/*
 * Lets the player choose a server and log in to it, with progress, errors and a notice for servers
 * not yet open. LoginManager supplies the server records; mChosen holds only a serverId, which is
 * looked up again when needed, so it outlives a renewed list. A tap in the list sets mChosen and
 * returns to the login panel, and the enter button passes the chosen record's id to selectServer.
 * After a login NetClient is asked for the characters, and their event opens role selection or
 * creation. mVariant changes which servers can be chosen, the new-server mark and the way out on
 * logout.
 */
#include "src/app/scenes/scene_select_server.h"

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include <map>

#include "platform/core/native_alert.h"
#include "platform/native/cache_manager.h"
#include "platform/ui/animate.h"
#include "platform/ui/sprite.h"
#include "platform/ui/image_view.h"
#include "platform/ui/list_view.h"
#include "platform/ui/text.h"
#include "platform/ui/texture_cache.h"
#include "src/app/game.h"
#include "src/app/host_bridge.h"
#include "src/app/native_hooks_asyncload.h"
#include "src/config.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/play_audio.h"
#include "src/app/scene_registry.h"
#include "src/app/scenes/scene_helpers.h"
#include "src/app/scenes/scene_login.h"
#include "src/app/scenes/scene_notice.h"
#include "src/app/ui/UITableView.h"
#include "src/app/user_config.h"

namespace app {

using plat::Value;

namespace {

// Texts of the language keys this scene shows; the variant has its own two keys.
const std::string& lang(const std::string& key) {
    // An unknown key comes back as it is, as a reference to the argument. A result made from a
    // temporary key must therefore be used within the same expression. Some keys are built from
    // layoutName(), so a new layout name needs its own two entries.
    static const std::map<std::string, std::string> texts = {
        {"Com_Resource", "资源版本"},
        {"Com_Game", "游戏版本"},
        {"Com_Loading", "正在进入..."},
        {"Com_Tip", "提示"},
        {"Com_Confirm", "确定"},
        {"Com_Cancel", "取消"},
        {"Com_Not_Open", "尚未开放"},
        {"Com_Open_Zone_Time", "开区时间"},
        {"SceneSelectServer_Refresh_List", "是否刷新服务器列表"},
        {"SceneSelectServer_ServerData_YiChang", "服务器数据异常,请稍后重试"},
        {"SceneSelectServer2_Refresh_List", "是否刷新服务器列表"},
        {"SceneSelectServer2_ServerData_YiChang", "服务器数据异常,请稍后重试"},
    };
    auto it = texts.find(key);
    return it == texts.end() ? key : it->second;
}

constexpr const char* kDoorImage = "needload/OpenDoor/img_login_open.png";
constexpr const char* kSpinner = "connect_spinner";

void showFrame(const plat::NodePtr& node, const std::string& frame) {
    // A node that is missing or is not an image is passed over.
    if (auto img = std::dynamic_pointer_cast<plat::ImageView>(node)) img->loadTexture(frame, plat::TextureResType::PLIST);
}

// Gives a frame number from 0 to 2: a missing or unreadable status and -3 give 0, 2 stays 2, and 5
// gives 1.
std::string statusIcon(const Value& status) {
    auto n = status.toNumber();
    int s = n ? Value(*n).asInt() : 0;
    if (s > 2) s = 1;
    if (s < 0) s = 0;
    return "img_svr_status" + std::to_string(s);
}

}  // namespace

void SceneSelectServer::onEnter() {
    plat::Scene::onEnter();
    // Coming back with the login music still on does not restart it.
    if (PlayAudio && PlayAudio->musicName != "sound/login.mp3") PlayAudio->music(std::string("sound/login.mp3"));
    mRoot = scenes::loadScreen(layoutName());
    // Must exist before updateServerInfo and the button handlers run, since they use mLogin
    // without testing it.
    mLogin = std::make_unique<LoginManager>(self());
    if (!mRoot) return;
    addChild(mRoot, 2);
    auto win = plat::Director::instance().getWinSize();
    plat::Vec2 centre{win.width / 2, win.height / 2};

    buildBackground();
    if (!hostBridge().isDesktop()) addVersionLabels();
    plat::Size screen = win;
    auto panelLogin = scenes::child(mRoot, "panelLogin");
    auto panelList = scenes::child(mRoot, "panelServerList");
    for (const auto& panel : {panelLogin, panelList}) {
        if (!panel) continue;
        panel->setContentSize(screen);
        panel->setAnchorPoint({0.5f, 0.5f});
        panel->setPosition(centre);
        panel->setVisible(false);
    }
    if (auto w = std::dynamic_pointer_cast<plat::Widget>(panelList)) w->setTouchEnabled(true);
    // The login panel counts as current although it was just hidden, so hideAndShowPanel would see
    // nothing to change. handleScenePartVisible therefore shows it itself.
    mCurrentPanel = panelLogin;
    if (auto logo = scenes::child(panelLogin, "Image_1")) logo->setPosition(centre);
    if (auto connect = scenes::child(mRoot, "Panel_Connect")) {
        connect->setContentSize(screen);
        connect->setAnchorPoint({0.5f, 0.5f});
        connect->setPosition(centre);
        if (auto w = std::dynamic_pointer_cast<plat::Widget>(connect)) w->setTouchEnabled(true);
        connect->setVisible(false);
    }
    if (auto logout = scenes::child(mRoot, "btnLogout")) {
        logout->setAnchorPoint({0, 0});
        logout->setPosition(20, 45);
    }
    if (auto enter = scenes::child(mRoot, "btnEnterGame")) {
        enter->setAnchorPoint({1, 0});
        enter->setPosition(screen.width - 20, 45);
    }
    // The grid makes cells only for the lines in view and refills them as it scrolls, so
    // a list of thousands of servers costs what one screen of cells costs.
    if (auto grid = std::dynamic_pointer_cast<UITableView>(scenes::child(mRoot, "listServer"))) {
        // The cell laid out inside the grid serves as the model for the others. It is taken out so
        // that it does not show as an entry, and mCellTemplate keeps it. Without it
        // updateServerInfo fills no list.
        if (auto cell = std::dynamic_pointer_cast<plat::Widget>(scenes::child(grid, "server_cell"))) {
            cell->removeFromParent(false);
            grid->setModel(cell);
            mCellTemplate = cell;
        }
    }
    if (auto select = scenes::child(mRoot, "btnSelectServer"))
        select->setPosition(win.width / 2 + select->getContentSize().width / 2, select->getPosition().y);
    // In a window 1334 wide, a button 200 wide goes to x = 667 + 100 = 767.
    scenes::onClick(scenes::child(mRoot, "btnSelectServer"), [this] { onSelectServer(); });
    scenes::onClick(scenes::child(mRoot, "btnEnterGame"), [this] { pushLoginButton(); });
    scenes::onClick(scenes::child(mRoot, "btnLogout"), [this] { logout(); });
    // Null stands for the login panel, so a tap on the list panel itself closes the list.
    scenes::onClick(panelList, [this] { hideAndShowPanel(nullptr); });
    scenes::onClick(scenes::child(mRoot, "btnLastServer"), [this] { hideAndShowPanel(nullptr); });

    EventProxy proxy = scenes::netProxy(self());
    proxy.addEventListener(EVENT_LOADCHAR_LIST, [this](const Value&) { handleCharLoaded(); });
    proxy.addEventListener(EVENT_KEYBOARD_PASSED, [](const Value&) {});

    handleScenePartVisible(false);
    // Comes last, because it needs the grid's model and the login panel set up above.
    updateServerInfo();
}

// The list's backdrop and the two door halves behind everything.
void SceneSelectServer::buildBackground() {
    if (auto bg = std::dynamic_pointer_cast<plat::ImageView>(scenes::child(mRoot, "serverListBg"))) {
        bg->loadTexture("needload/img_SelGate_serverBg.png");
        bg->setTouchEnabled(true);
        bg->setVisible(true);
        if (auto parent = bg->getParent()) {
            auto size = parent->getContentSize();
            bg->setPosition(size.width / 2, size.height / 2);
        }
    }
    auto win = plat::Director::instance().getWinSize();
    for (const char* name : {"img_left", "img_right"}) {
        auto half = std::dynamic_pointer_cast<plat::ImageView>(scenes::child(mRoot, name));
        if (!half) continue;
        half->setPosition(win.width / 2, half->getPosition().y);
        // Both halves use the same picture; the right one is its mirror image.
        if (std::string(name) == "img_right") half->setFlippedX(true);
        // The picture may arrive after the scene has gone, so the callback must not keep the door
        // half alive.
        std::weak_ptr<plat::Node> ref = half;
        plat::TextureCache::instance().addImageAsync(
            kDoorImage,
            [ref](const plat::TexturePtr&) {
                auto img = std::dynamic_pointer_cast<plat::ImageView>(ref.lock());
                if (!img) return;
                img->loadTexture(kDoorImage);
                img->setScale(scenes::MAX_SCALE());
            },
            half, true);
    }
}

// Resource and game versions in the two top corners (phones only).
void SceneSelectServer::addVersionLabels() {
    auto& host = hostBridge();
    std::string version = host.getConfigString("version");
    std::string assets = host.getConfigString("assets_code");
    // Without a resource version of its own the game version stands in: version 1.2 with assets
    // "0" shows 1.2 in both corners.
    if (assets.empty() || assets == "0") assets = version;
    auto win = plat::Director::instance().getWinSize();
    auto label = [&](const std::string& name, const std::string& text, plat::Vec2 anchor, plat::Vec2 pos) {
        auto t = plat::Text::create(text, config::FONT_NAME, 24);
        t->setName(name);
        t->setTextColor({255, 165, 0, 255});
        t->enableOutline({24, 19, 11, 200}, 1);
        t->setAnchorPoint(anchor);
        t->setPosition(pos);
        // Added to the scene itself with order 11, which puts the labels above mRoot at order 2.
        addChild(t, 11);
    };
    label("lbl_resource_version", lang("Com_Resource") + ":" + assets, {1, 1}, {win.width - 10, win.height - 10});
    label("lbl_game_version", lang("Com_Game") + ":" + version, {0, 1}, {10, win.height - 10});
}

void SceneSelectServer::onExit() {
    plat::Scene::onExit();
    plat::CacheManager::instance().releaseUnused(false);
    // The flag lives in game and outlasts the scene; left set, it would block the enter and logout
    // buttons the next time.
    game.disEnterButton = false;
}

// Picks the server to offer, refills the grid and the two server buttons, and finishes a login
// that was waiting for a new list. The last used server comes first, then the recommended one;
// with neither, mChosen is nil.
void SceneSelectServer::updateServerInfo() {
    const Value& servers = mLogin->getServers();
    Value last = UserConfig ? UserConfig->getConf("LastServerId") : Value();
    // An empty stored id counts as none.
    if (last.isNil() || (last.isString() && last.asString().empty())) {
        auto pos = mLogin->getRecommendServer();
        // The recommended position counts from 1, as at1 does.
        last = pos ? servers.at1(*pos).get("serverId") : Value();
    }
    mChosen = last;
    auto grid = std::dynamic_pointer_cast<UITableView>(scenes::child(mRoot, "listServer"));
    if (grid && mCellTemplate) {
        grid->reloadData(plat::Value(double(servers.size())), [this](plat::Widget& copy) {
            // Indexes count from 1 here too; a lower one belongs to no record, so the cell is left
            // alone.
            const int index = UITableView::itemIndexOf(copy);
            if (index < 1) return;
            copy.setName("server_cell" + std::to_string(index));
            updateServerList(copy.shared_from_this(), size_t(index));
        });
    }
    Value rec = mLogin->getServerById(mChosen);
    // The stored id may name a server that is no longer listed. The buttons then keep their texts,
    // and pushLoginButton falls back to the first record.
    if (!rec.isNil()) {
        std::string name = rec.get("name").toString();
        scenes::setText(scenes::child(mRoot, "btnSelectServer"), "lblServerName", name);
        auto lastBtn = scenes::child(mRoot, "btnLastServer");
        scenes::setText(lastBtn, "lblSVRLast", name);
        showFrame(scenes::child(lastBtn, "imgSVRStatus"), statusIcon(rec.get("status")));
        Value id = rec.get("serverId");
        // The id is captured by value, so the handler does not depend on this record or on the
        // LoginManager it came from.
        scenes::onClick(lastBtn, [this, id] { pushServerButton(id); });
        // Set only after the player has agreed to a refresh. If the server now has a socket, the
        // login starts without another press.
        if (mDirectEnter && !rec.get("socket").toString().empty()) {
            pushLoginButton();
            hostBridge().showMsg(lang("Com_Loading"), 1);
        }
    }
    // Cleared whether or not the login started, so a later call cannot start one unasked.
    mDirectEnter = false;
}

// Every record gets its cell, in list order, whatever its serverId.
void SceneSelectServer::updateServerList(const plat::NodePtr& cell, size_t index) {
    const Value& rec = mLogin->getServers().at1(index);
    // Cells are reused while scrolling, so this one stays hidden until it is filled. For a missing
    // record it remains hidden, and the old server's data does not show.
    cell->setVisible(false);
    if (rec.isNil()) return;
    // In the variant only records with sequence 2 can be chosen; a missing sequence reads as 0 and
    // counts as another version.
    bool otherVersion = mVariant && rec.get("sequence").toNumber().value_or(0) != 2;
    scenes::setText(cell, "lblSVRName", otherVersion ? "非此版本大区" : rec.get("name").toString());
    // Hidden first, because a reused cell may still show the count of another server.
    scenes::setVisible(cell, "img_role_num_bg", false);
    // A server without a socket gets the status 0 icon, whatever its status says.
    std::string icon = otherVersion || rec.get("socket").toString().empty() ? "img_svr_status0"
                                                                              : statusIcon(rec.get("status"));
    showFrame(scenes::child(cell, "imgSVRStatus"), icon);
    auto role = rec.get("role").toNumber();
    if (!otherVersion && role && *role > 0) {
        scenes::setVisible(cell, "img_role_num_bg", true);
        scenes::setText(cell, "lbl_role_num", rec.get("role").toString());
    }
    // The value that means new differs: 2 in the variant, 1 otherwise. Servers of another version
    // never get the mark.
    showNewMark(cell, !otherVersion && rec.get("isNew").toNumber().value_or(0) == (mVariant ? 2 : 1));
    Value id = rec.get("serverId");
    // The cell may have served another record before, so a server that cannot be chosen gets a
    // handler that does nothing.
    if (otherVersion) scenes::onClick(cell, [] {});
    else scenes::onClick(cell, [this, id] { pushServerButton(id); });
    cell->setVisible(true);
}

// The new-server mark is made on first need and only hidden afterwards.
void SceneSelectServer::showNewMark(const plat::NodePtr& cell, bool show) {
    auto mark = scenes::child(cell, "imgSVRTag");
    if (!show) {
        if (mark) mark->setVisible(false);
        return;
    }
    if (!mark) {
        // The frame here and the height below both depend on mVariant, so a new mark image needs
        // both looked at.
        auto img = plat::ImageView::create(mVariant ? "img_svr_tag2" : "img_svr_tag1", plat::TextureResType::PLIST);
        img->setName("imgSVRTag");
        img->setAnchorPoint({0.5f, 0.5f});
        img->setPosition(210, mVariant ? 0 : 35);
        cell->addChild(img);
        mark = img;
    }
    mark->setVisible(true);
}

// Only chooses the server; the login waits for the enter button. An unknown id or a record without
// a status changes nothing and leaves the list open.
void SceneSelectServer::pushServerButton(const Value& serverId) {
    Value rec = mLogin->getServerById(serverId);
    if (rec.isNil() || rec.get("status").isNil()) return;
    mChosen = rec.get("serverId");
    scenes::setText(scenes::child(mRoot, "btnSelectServer"), "lblServerName", rec.get("name").toString());
    hideAndShowPanel(nullptr);
}

void SceneSelectServer::onSelectServer() { hideAndShowPanel(scenes::child(mRoot, "panelServerList")); }

// Shows one panel in place of the current one. Null means the login panel, and asking for the
// panel already current does nothing.
void SceneSelectServer::hideAndShowPanel(const plat::NodePtr& panel) {
    plat::NodePtr want = panel ? panel : scenes::child(mRoot, "panelLogin");
    if (!want || want == mCurrentPanel) return;
    if (mCurrentPanel) mCurrentPanel->setVisible(false);
    want->setVisible(true);
    mCurrentPanel = want;
}

// With true it hides the current panel, the login panel and the logout button; with false it
// brings the login panel and the button back.
void SceneSelectServer::handleScenePartVisible(bool isAccount) {
    auto panelLogin = scenes::child(mRoot, "panelLogin");
    if (isAccount) {
        if (mCurrentPanel) mCurrentPanel->setVisible(false);
        if (panelLogin) panelLogin->setVisible(false);
        scenes::setVisible(mRoot, "btnLogout", false);
        return;
    }
    hideAndShowPanel(panelLogin);
    if (panelLogin) panelLogin->setVisible(true);
    scenes::setVisible(mRoot, "btnLogout", true);
}

void SceneSelectServer::pushLoginButton() {
    // Ignores a press while a login is running or while entering is blocked from outside.
    if (game.disEnterButton || mLogin->isBusy()) return;
    Value rec = mLogin->getServerById(mChosen);
    // With nothing valid chosen the first server in the list is taken; only an empty list leads to
    // the error alert.
    if (rec.isNil()) rec = mLogin->getServers().at1(1);
    if (rec.isNil()) {
        plat::NativeAlert::instance().show("", lang(layoutName() + "_ServerData_YiChang"), {lang("Com_Confirm")},
                                           nullptr, self());
        return;
    }
    // No socket means the server is not open yet, so the player sees the opening time and may
    // refresh the list.
    if (rec.get("socket").toString().empty()) {
        std::string msg = lang("Com_Open_Zone_Time") + "：" + rec.get("openDateTime").toString() + "," +
                          lang(layoutName() + "_Refresh_List") + "?";
        // The player may answer after the scene has gone, so the weak reference is tested before
        // this is used.
        std::weak_ptr<plat::Node> me = self();
        plat::NativeAlert::instance().show(
            lang("Com_Not_Open"), msg, {lang("Com_Confirm"), lang("Com_Cancel")},
            [this, me](int button) {
                if (me.expired() || button != 1) return;
                // A fresh list is the one the central login stored last.
                mDirectEnter = true;
                // The order matters: updateServerInfo reads both the new manager's list and the
                // flag set above. If the server is still closed, it drops the flag and the player
                // has to press again.
                mLogin = std::make_unique<LoginManager>(self());
                updateServerInfo();
            },
            self());
        return;
    }
    std::weak_ptr<plat::Node> me = self();
    // The callbacks report an error, progress and success in this order. The first two touch the
    // scene and so test the weak reference; the last uses only NetClient.
    mLogin->selectServer(
        rec.get("serverId"),
        [this, me](const Value&, const std::string& text) {
            if (!me.expired()) showError(text);
        },
        [this, me](int, const std::string& text) {
            if (!me.expired()) showProgress(text);
        },
        [] {
            // The list comes back as EVENT_LOADCHAR_LIST, and handleCharLoaded then changes the
            // scene.
            if (NetClient) NetClient->ListCharacter();
        });
}

// Runs for every progress report: the text changes each time, but the spinner is made once and
// found again by its name.
void SceneSelectServer::showProgress(const std::string& text) {
    auto connect = scenes::child(mRoot, "Panel_Connect");
    if (!connect) return;
    connect->setVisible(true);
    plat::Size size = connect->getContentSize();
    plat::Vec2 at{size.width / 2, size.height / 2 + 80};
    if (auto label = scenes::child(connect, "Text_Connect")) {
        label->setPosition(at);
        // Keeps the text above the spinner, which has order 1 at the same place.
        label->setLocalZOrder(2);
    }
    scenes::setText(connect, "Text_Connect", text);
    if (connect->getChildByName(kSpinner)) return;
    std::vector<plat::SpriteFramePtr> frames;
    // Frames missing from the cache are left out; with all eight, one turn takes 0.8 seconds.
    for (int i = 1; i <= 8; ++i)
        if (auto f = plat::SpriteFrameCache::instance().getSpriteFrameByName("clickk" + std::to_string(i)))
            frames.push_back(f);
    auto spinner = frames.empty() ? plat::Sprite::create() : plat::Sprite::createWithSpriteFrame(frames.front());
    spinner->setName(kSpinner);
    spinner->setPosition(at);
    spinner->setScale(1.5f);
    // Without frames there is nothing to loop (an empty loop would never end a pass).
    if (!frames.empty())
        spinner->runAction(plat::RepeatForever::create(plat::Animate::create(plat::Animation::create(frames, 0.1f))));
    connect->addChild(spinner, 1);
}

void SceneSelectServer::showError(const std::string& text) {
    // This panel covers the window and takes touches, so it goes first to let the player try
    // again.
    scenes::setVisible(mRoot, "Panel_Connect", false);
    plat::NativeAlert::instance().show(lang("Com_Tip"), text, {lang("Com_Confirm")}, nullptr, self());
}

void SceneSelectServer::handleCharLoaded() {
    // The sheet carries the layout's name, so the variant drops its own frames.
    remove_frames("uipic/" + layoutName());
    // No client counts as no characters and leads to character creation.
    bool hasChars = NetClient && !NetClient->_netChars.empty();
    scenes::switchScene(self(), hasChars ? "SceneSelectRole" : "SceneCreateRole");
}

void SceneSelectServer::logout() {
    // The flag that blocks entering also blocks logging out.
    if (game.disEnterButton) return;
    std::weak_ptr<plat::Node> me = self();
    plat::NativeAlert::instance().show(
        lang("Com_Tip"), "要退出当前账号吗？", {lang("Com_Confirm"), lang("Com_Cancel")},
        [this, me](int button) {
            if (me.expired() || button != 1) return;
            // The panels and the logout button go before the exit starts, so they cannot be
            // pressed meanwhile.
            handleScenePartVisible(true);
            if (mVariant) game.ExitToRelogin2();
            else game.ExitToRelogin();
        },
        self());
}

}  // namespace app
