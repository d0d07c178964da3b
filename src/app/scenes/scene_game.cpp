/*
 * Ties the native game scene to the app: event hooks registered at load forward enter, frame, exit
 * and entity events, and entering a scene builds the HUD on it. The scene and its map layers are
 * kept in one shared view, the built pieces as handles in UISceneGame, and widgets are looked up
 * through those handles. Enter resets the view and the part handles, marks the player as in game
 * and queues the part steps, whose last step queues the layers, the panel manager and the start-up
 * requests. No piece is built inside the enter call itself, so a handle can still be empty when it
 * is read.
 */
#include "src/app/scenes/scene_game.h"

#include <vector>

#include "platform/core/actions.h"
#include "platform/core/log.h"
#include "platform/core/lua_event_listener.h"
#include "platform/native/download_manager.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/native_event_codes.h"
#include "platform/native/native_hooks.h"
#include "platform/native/world_constants.h"
#include "src/app/bus/events.h"
#include "src/app/game.h"
#include "src/app/hud/LayerBattle.h"
#include "src/app/hud/LayerGuide.h"
#include "src/app/hud/LayerRocker.h"
#include "src/app/hud/LayerTouch.h"
#include "src/app/hud/LayerVoice.h"
#include "src/app/hud/UICenterBottom.h"
#include "src/app/hud/UIFuncPreview.h"
#include "src/app/hud/UIInfoPart.h"
#include "src/app/hud/UILeftBottom.h"
#include "src/app/hud/UILeftCenter.h"
#include "src/app/hud/UILeftTop.h"
#include "src/app/hud/UIQuickSuccession.h"
#include "src/app/hud/UIRightBottom.h"
#include "src/app/hud/UIRightTop.h"
#include "src/app/hud/UITopCenter.h"
#include "src/app/hud/UIUsageTip.h"
#include "src/app/layers/LayerAlert.h"
#include "src/app/layers/LayerPanel.h"
#include "src/app/layers/LayerTips.h"
#include "src/app/net/net_client.h"
#include "src/app/scenes/reconnect_overlay.h"
#include "src/app/scenes/scene_game_frame.h"
#include "src/app/scenes/scene_game_touch.h"
#include "src/app/scenes/scene_game_view.h"
#include "src/app/scenes/target_cycle.h"
#include "src/app/scenes/target_head.h"
#include "src/app/tips/UITipsManager.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedDot.h"
#include "src/app/user_config.h"
#include "src/app/util_widget.h"
#include "src/config.h"

namespace app {

UISceneGameImpl UISceneGame;

namespace scene_game {

View& view() {
    static View v;
    return v;
}

// Null before a scene is entered, after the view is reset and once the node itself is gone,
// because the view does not keep the scene alive. Check the result before using it.
plat::NodePtr sceneNode() { return view().scene.lock(); }

}  // namespace scene_game

using scene_game::view;

namespace {

using Handle = plat::NodePtr UISceneGameImpl::*;

// The handle is a pointer to member, so one build routine can fill any of the UISceneGame fields.
// The layout is a bare name: "LTPart" becomes uilayout/LTPart.uif.
struct PartRow {
    Handle handle;
    const char* layout;
    void (*init_ui)(const plat::WidgetPtr&);
    int z;
};

// The HUD parts in build order.
const std::vector<PartRow>& partInfos() {
    // The rows must stay static: the queued build steps capture references to them and run after
    // the queueing function has returned.
    static const std::vector<PartRow> rows = {
        {&UISceneGameImpl::m_ltPartUI, "LTPart", UILeftTop::init_ui, 20},
        {&UISceneGameImpl::m_rtPartUI, "RTPart", UIRightTop::init_ui, 9},
        {&UISceneGameImpl::m_rbPartUI, "RBPart", UIRightBottom::init_ui, 9},
        {&UISceneGameImpl::m_lcPartUI, "LCPart", UILeftCenter::init_ui, 10},
        {&UISceneGameImpl::m_lbPartUI, "LBPart", UILeftBottom::init_ui, 12},
        {&UISceneGameImpl::m_tcPartUI, "TCPart", UITopCenter::init_ui, 10},
        {&UISceneGameImpl::m_cbPartUI, "CBPart", UICenterBottom::init_ui, 15},
        {&UISceneGameImpl::InfoPart, "InfoPart", UIInfoPart::init_ui, 300},
    };
    return rows;
}

struct LayerRow {
    Handle handle;
    plat::NodePtr (*init)();
    int z;
};

// The game layers in build order.
const std::vector<LayerRow>& layerInfo() {
    static const std::vector<LayerRow> rows = {
        {&UISceneGameImpl::m_layerGuide, LayerGuide::init, 200},
        {&UISceneGameImpl::m_layerRocker, LayerRocker::init, 6},
        {&UISceneGameImpl::m_layerTips, [] { return plat::NodePtr(LayerTips::init()); }, 106},
        {&UISceneGameImpl::m_layerTouch, LayerTouch::init, 300},
        {&UISceneGameImpl::m_layerAlert, [] { return plat::NodePtr(LayerAlert::init()); }, 110},
        {&UISceneGameImpl::m_tipsManager, [] { return plat::NodePtr(UITipsManager::init()); }, 105},
        {&UISceneGameImpl::m_layerVoice, LayerVoice::init, 100},
    };
    return rows;
}

// Puts panels above the seven HUD parts at 9 to 20 and the rocker at 6, yet below the voice layer
// at 100, the tips at 105 and 106, the alert at 110 and the guide at 200.
constexpr int kPanelManagerZ = 50;

// Queues the steps on the scene node, one action each, so none runs before the enter
// hook returns; each step does nothing once the player has left the game (the chain
// itself runs to its end unless the node's actions are stopped).
void queueSteps(const plat::NodePtr& scene, std::vector<std::function<void()>> steps) {
    std::vector<plat::FiniteActionPtr> actions;
    for (auto& step : steps)
        actions.push_back(plat::CallFunc::create([step = std::move(step)] {
            if (MAIN_IS_IN_GAME) step();
        }));
    actions.push_back(plat::DelayTime::create(0));
    scene->runAction(plat::Sequence::create(std::move(actions)));
}

// A layout that fails to load leaves the handle as it was and skips the part's init. The handle is
// stored before init_ui runs, so that code can already find its own part through UISceneGame.
void buildPart(const PartRow& row) {
    auto scene = scene_game::sceneNode();
    if (!scene) return;
    auto tree = UILuaLoader::load(std::string("uilayout/") + row.layout + ".uif");
    if (!tree) return;
    UISceneGame.*row.handle = tree;
    scene->addChild(tree, row.z);
    row.init_ui(tree);
}

// Stores the factory's result even when it is null, which also drops the layer kept from the
// previous scene; initVar does not clear the layer handles.
void buildLayer(const LayerRow& row) {
    auto scene = scene_game::sceneNode();
    if (!scene) return;
    plat::NodePtr node = row.init();
    UISceneGame.*row.handle = node;
    if (node) scene->addChild(node, row.z);
}

void buildPanelManager() {
    auto scene = scene_game::sceneNode();
    if (!scene) return;
    UISceneGame.m_LayerPanel = LayerPanel::create();
    scene->addChild(UISceneGame.m_LayerPanel, kPanelManagerZ);
}

plat::Value avatarAttr(int index) {
    auto* avatar = plat::CCGhostManager::instance().getMainAvatar();
    return avatar ? avatar->NetAttr(index) : plat::Value();
}

std::string jsonOf(std::initializer_list<std::pair<const char*, plat::Value>> fields) {
    plat::Value v = plat::Value::map();
    for (const auto& [k, val] : fields) v.set(k, val);
    return v.toJson();
}

bool mainTaskAwaitsWelcome() {
    auto task = NetClient->mTasks.find(1000);
    return task != NetClient->mTasks.end() && task->second.mState == 100014;
}

// The start-up requests and checks, in their order.
void sendStartupRequests() {
    if (avatarAttr(plat::world::net_level).asInt() == 1 && mainTaskAwaitsWelcome())
        NetClient->dispatchEvent(EVENT_SHOW_TIPS, {{"str", plat::Value("welcome")}});
    NetClient->PushLuaTable("gui.moduleRedPoint.reqRedPointInfo", "");
    NetClient->dispatchEvent(EVENT_CHECK_BETTER_EQUIP);
    NetClient->getMails();
    NetClient->checkBagFull(0);
    NetClient->PushLuaTable("gui.PanelLoadAward.onPanelData", "downall");
    if (!config::PLATFORM_TEST) NetClient->PushLuaTable("gui.PanelOffline.onPanelData", jsonOf({{"actionid", plat::Value("check")}}));
    NetClient->FriendFresh();
    // Evaluates the low-health warning once at the start, so a player who enters with little
    // health does not have to wait for the next change event.
    UISceneGame.handleHPMPChange();
    NetClient->PushLuaTable("player.onClientData", jsonOf({{"actionid", plat::Value("enterGame")}}));
}

void showRedDotsAndRocker() {
    auto scene = scene_game::sceneNode();
    UIRedDot::init(scene);
    bool skillCanRise = false;
    for (const auto& [id, red] : NetClient->skillRed) skillCanRise = skillCanRise || red;
    if (skillCanRise) NetClient->dispatchEvent(EVENT_SHOW_REDPOINT, {{"lv", plat::Value(2022)}, {"index", plat::Value(1)}});
    NetClient->checkBagRedDot();
    if (G_["OpenRocker"] == 0 && UISceneGame.m_layerRocker) UISceneGame.m_layerRocker->setVisible(false);
}

// Runs as the last step of the part chain and starts a second sequence on the same node. The steps
// after the layers look the scene up when they run instead of capturing it, so the queued actions
// hold no owning reference to the node that runs them. The order matters: the start-up requests
// come after the layers and the panel manager, and the rocker is hidden only after its build step.
void queueLayerChain() {
    auto scene = scene_game::sceneNode();
    if (!scene) return;
    std::vector<std::function<void()>> steps;
    for (const LayerRow& row : layerInfo()) steps.push_back([&row] { buildLayer(row); });
    steps.push_back(buildPanelManager);
    steps.push_back([] { LayerBattle::installCreator(scene_game::sceneNode()); });
    steps.push_back(scene_game::buildTargetHead);
    steps.push_back(sendStartupRequests);
    steps.push_back([] { UIUsageTip::init(scene_game::sceneNode()); });
    steps.push_back([] { UIQuickSuccession::init(scene_game::sceneNode()); });
    steps.push_back([] { UIFuncPreview::init(scene_game::sceneNode()); });
    steps.push_back(showRedDotsAndRocker);
    queueSteps(scene, std::move(steps));
}

// Only queues; the building happens when the node runs its actions. Appending the layer chain last
// means it starts after all eight parts were tried, including those whose layout failed.
void queuePartChain(const plat::NodePtr& scene) {
    std::vector<std::function<void()>> steps;
    for (const PartRow& row : partInfos()) steps.push_back([&row] { buildPart(row); });
    steps.push_back(queueLayerChain);
    queueSteps(scene, std::move(steps));
}

void subscribeSceneEvents(const plat::NodePtr& scene) {
    EventProxy proxy(NetClient, scene);
    scene_game::subscribeFrameEvents(proxy);
    scene_game::subscribeTouchEvents(proxy);
    scene_game::subscribeCycleEvents(proxy);
    scene_game::subscribeHeadEvents(proxy);
    scene_game::subscribeReconnectEvents(proxy);
}

// A layer below shake_db wins over one of the same name elsewhere; the scene-wide search is used
// when that node or the layer inside it is absent.
plat::NodePtr findMapLayer(const plat::NodePtr& scene, const char* name) {
    if (auto shake = scene->findByName("shake_db")) {
        if (auto found = util::getChildFromNode(shake, name)) return found;
    }
    return scene->findByName(name);
}

// A short argument list reads as zeros instead of running past its end: with one argument, index 2
// gives 0.
int argInt(const plat::ValueList& args, size_t i) { return i < args.size() ? args[i].asInt() : 0; }

void registerNativeHooks() {
    using namespace plat::native_event;
    auto& events = plat::LuaEventListener::instance();
    auto nil = plat::Value();
    events.addLuaEventListener(LUAEVENT_SCENE_GAME_ENTER, "scene_game_enter", [nil](const plat::ValueList& a) {
        scene_game_enter(a.empty() ? nullptr : a[0].asNode());
        return nil;
    });
    events.addLuaEventListener(LUAEVENT_SCENE_GAME_UPDATE, "game_scene_update", [nil](const plat::ValueList& a) {
        game_scene_update(a.empty() ? 0.f : float(a[0].asNumber()));
        return nil;
    });
    events.addLuaEventListener(LUAEVENT_SCENE_GAME_EXIT, "scene_game_exit", [nil](const plat::ValueList& a) {
        scene_game_exit(a.empty() ? nullptr : a[0].asNode());
        return nil;
    });
    events.addLuaEventListener(LUAEVENT_SELECT_SOME_ONE, "select_some_one", [nil](const plat::ValueList& a) {
        // The cast below gives null both for a missing node and for one that is not a PixesGhost,
        // so the id may arrive without an entity.
        auto node = a.size() > 1 ? a[1].asNode() : nullptr;
        scene_game::select_some_one(argInt(a, 0), dynamic_cast<plat::PixesGhost*>(node.get()));
        return nil;
    });
    events.addLuaEventListener(LUAEVENT_MAP_MEET, "ghost_map_meet", [nil](const plat::ValueList& a) {
        scene_game::ghost_map_meet(argInt(a, 0));
        return nil;
    });
    events.addLuaEventListener(LUAEVENT_MAP_BYE, "ghost_map_bye", [nil](const plat::ValueList& a) {
        scene_game::ghost_map_bye(argInt(a, 0));
        return nil;
    });
    events.addLuaEventListener(LUAEVENT_AFTER_ADD_NET_GHOST, "after_add_net_ghost", [nil](const plat::ValueList& a) {
        scene_game::after_add_net_ghost(argInt(a, 0));
        return nil;
    });
    events.addLuaEventListener(LUAEVENT_MAINROLE_AUTOMOVE, "mainrole_auto_move", [nil](const plat::ValueList& a) {
        scene_game::mainrole_auto_move(argInt(a, 0), argInt(a, 1), argInt(a, 2));
        return nil;
    });
    auto& hooks = plat::NativeHooks::instance();
    // scene_game_enter passes this same name to foreachGhosts for the dart ghosts, so the two
    // strings have to stay equal.
    hooks.set("show_dart_halo", [nil](const plat::ValueList& a) {
        auto node = a.size() > 1 ? a[1].asNode() : nullptr;
        UISceneGame.showDartHalo(argInt(a, 0), dynamic_cast<plat::PixesGhost*>(node.get()));
        return nil;
    });
    hooks.set("check_touch_pos", [](const plat::ValueList& a) {
        return plat::Value(scene_game::check_touch_pos(argInt(a, 0), argInt(a, 1)));
    });
    hooks.set("handleTouchPixels", [](const plat::ValueList& a) {
        const float x = a.size() > 1 ? float(a[1].asNumber()) : 0.f, y = a.size() > 2 ? float(a[2].asNumber()) : 0.f;
        return plat::Value(scene_game::handleTouchPixels(argInt(a, 0), x, y));
    });
}

}  // namespace

void UISceneGameImpl::initVar() {
    // Dropping the view forgets the scene too, so sceneNode() is null until the next enter stores
    // one, and build steps that check it do nothing.
    view() = scene_game::View{};
    m_ltPartUI = m_rtPartUI = m_rbPartUI = m_lcPartUI = m_lbPartUI = m_cbPartUI = InfoPart = nullptr;
}

// Resolves a root name in three ways: LayerPanel asks the panel manager, the only route that uses
// the panel argument; a handle name searches below that handle; mSubMenu searches the right-bottom
// part. For example, root m_rtPartUI with node main_buff looks for main_buff under the right-top
// part. An empty handle gives null, so a caller may ask before the HUD is complete.
plat::NodePtr UISceneGameImpl::getGuideWidget(const std::string& root, const std::string& panel,
                                              const std::string& node, const std::string&) const {
    if (root == "LayerPanel") {
        if (!m_LayerPanel) return nullptr;
        auto found = m_LayerPanel->getGuideWidget(panel, node);
        return found ? found->first : nullptr;
    }
    static const std::vector<std::pair<const char*, Handle>> named = {
        {"m_ltPartUI", &UISceneGameImpl::m_ltPartUI},     {"m_rtPartUI", &UISceneGameImpl::m_rtPartUI},
        {"m_rbPartUI", &UISceneGameImpl::m_rbPartUI},     {"m_lcPartUI", &UISceneGameImpl::m_lcPartUI},
        {"m_lbPartUI", &UISceneGameImpl::m_lbPartUI},     {"m_tcPartUI", &UISceneGameImpl::m_tcPartUI},
        {"m_cbPartUI", &UISceneGameImpl::m_cbPartUI},     {"InfoPart", &UISceneGameImpl::InfoPart},
        {"m_layerGuide", &UISceneGameImpl::m_layerGuide}, {"m_layerRocker", &UISceneGameImpl::m_layerRocker},
        {"m_layerTips", &UISceneGameImpl::m_layerTips},   {"m_layerTouch", &UISceneGameImpl::m_layerTouch},
        {"m_layerAlert", &UISceneGameImpl::m_layerAlert}, {"m_tipsManager", &UISceneGameImpl::m_tipsManager},
        {"m_layerVoice", &UISceneGameImpl::m_layerVoice},
    };
    // The strings are the lookup contract: renaming a field does not change the names that callers
    // pass.
    for (const auto& [name, handle] : named)
        if (root == name) return this->*handle ? util::getChildFromNode(this->*handle, node) : nullptr;
    if (root == "mSubMenu") return m_rbPartUI ? util::getChildFromNode(m_rbPartUI, node) : nullptr;
    return nullptr;
}

void scene_game_enter(const plat::NodePtr& scene) {
    // Must come before the scene is stored: it replaces the whole view, so a scene set earlier
    // would be lost.
    UISceneGame.initVar();
    NetClient->GameEnterMap();
    // Without a map the network client has begun the return to login: stop here, so no
    // flag, chain or request belongs to a scene that is already being replaced.
    if (!NetClient->mNetMap.mMapID.truthy()) return;
    if (!config::PLATFORM_APP_STORE) game.GetMainRole();
    if (!scene) return;
    // Set before any queued step can run, because each step, like the frame loop, does nothing
    // while this flag is false.
    MAIN_IS_IN_GAME = true;
    view().scene = scene;
    game.downLoading = true;
    plat::DownloadManager::instance().setAllowDown(true);
    if (auto map = findMapLayer(scene, "map_dest")) {
        view().mapLayer = map;
        if (auto alive = findMapLayer(scene, "map_alive")) view().aliveLayer = alive;
    }
    queuePartChain(scene);
    // Events can arrive from here on, before the HUD has been built, so the handlers have to cope
    // with empty handles.
    subscribeSceneEvents(scene);
    auto& ghosts = plat::CCGhostManager::instance();
    ghosts.foreachGhosts("show_dart_halo", plat::world::GHOST_DART);
    ghosts.foreachGhosts("handleMonsterVisible", plat::world::GHOST_MONSTER);
}

// The elapsed time is ignored: the loop counts frames, so its polling rate follows the frame rate.
void game_scene_update(float) { scene_game::onFrame(); }

void scene_game_exit(const plat::NodePtr& scene) { scene_game::onExit(scene); }

void loadSceneGameModule() {
    registerNativeHooks();
    // This locator and the two callbacks after it read UISceneGame when they are called, so they
    // see the handles of the current scene although they are installed at load.
    UIRedDot::widgetLocator() = [](const std::string& root, const std::string& holder, const std::string& name) {
        return UISceneGame.getGuideWidget(root, holder, name, "showRedPoint");
    };
    settingsTargets().handleHPMPChange = [] { UISceneGame.handleHPMPChange(); };
    gameHooks().leftCenterPart = [] { return UISceneGame.m_lcPartUI; };
    UISceneGame.initVar();
}

}  // namespace app
