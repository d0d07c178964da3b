/*
 * Runs the game scene between enter and exit: the frame loop, the reactions to scene-level events
 * and the teardown. Every in-game frame drives the main role, and every tenth one also refreshes a
 * shown target head and the HUD parts. Handlers that add widgets find the scene through the shared
 * view and return when there is none; the fly button, the talk button and the task tip are
 * remembered there through weak references, so the scene graph owns them. Exit stops the scene's
 * actions, clears the in-game flag and resets the view, after which the loop and the queued build
 * steps do nothing.
 */
#include "src/app/scenes/scene_game_frame.h"

#include <map>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/native/anim_manager.h"
#include "platform/native/cache_manager.h"
#include "platform/native/download_manager.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/sprite.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/hud/LayerGuide.h"
#include "src/app/hud/UILeftCenter.h"
#include "src/app/hud/UILeftTop.h"
#include "src/app/hud/UIRightBottom.h"
#include "src/app/hud/UIRightTop.h"
#include "src/app/hud/UITopCenter.h"
#include "src/app/layers/LayerAlert.h"
#include "src/app/native_hooks_asyncload.h"
#include "src/app/net/net_client.h"
#include "src/app/play_audio.h"
#include "src/app/scenes/scene_game.h"
#include "src/app/scenes/scene_game_view.h"
#include "src/app/scenes/target_head.h"
#include "src/app/ui/safe_format.h"
#include "src/app/user_config.h"
#include "src/app/util_widget.h"
#include "src/app/world/main_role_services.h"

namespace app::scene_game {

namespace {

constexpr int kFramesPerPoll = 10;
constexpr int kSceneChildZ = 10;
constexpr int kBuffCellZ = 150;
constexpr int kLowHpZ = 400;
// Inclusive: 200 of 1000 health starts the warning, 201 does not.
constexpr double kLowHpFraction = 0.2;
constexpr size_t kMaxTipsName = 64;
const char kBuffCellName[] = "buffFlyCell";
const char kDeathNotice[] = "deathNotice";

plat::Vec2 screenCentre() {
    const plat::Size s = plat::Director::instance().getWinSize();
    return {s.width / 2, s.height / 2};
}

// Server panel data arrives as JSON text (or already decoded); anything else is empty.
plat::Value decodePanelData(const plat::Value& data) {
    // The result is a map in every case, so callers can look keys up without checking; text such
    // as [1,2] decodes but is not a map and gives an empty one.
    if (data.isMap()) return data;
    if (!data.isString()) return plat::Value::map();
    auto decoded = plat::Value::fromJson(data.asString());
    return decoded && decoded->isMap() ? *decoded : plat::Value::map();
}

// Stopping first makes a repeated start begin the count again instead of running two side by side.
// It clears every action on the scene node, not just an older countdown. The count is
// kOfflineSeconds repeats of a one-second delay, followed by ExitToReSelect.
void startOfflineCountdown(const plat::NodePtr& scene) {
    scene->stopAllActions();
    scene->runAction(plat::Sequence::create(
        plat::Repeat::create(plat::DelayTime::create(1), kOfflineSeconds),
        plat::CallFunc::create([] { game.ExitToReSelect(); })));
}

void onPanelData(const plat::Value& event) {
    const std::string type = event.get("type").toString();
    const plat::Value data = decodePanelData(event.get("data"));
    auto scene = sceneNode();
    if (type == "PanelOne") {
        const plat::Value& name = data.get("panelName");
        if (name.isString()) NetClient->dispatchEvent(EVENT_OPEN_PANEL, {{"str", name}});
        else if (!name.isNil()) plat::log::debug("PanelOne: panelName is not a text");
    } else if (type == "Transfer") {
        if (PlayAudio) PlayAudio->play(std::string(Const::SOUND::convey));
    } else if (type == "Medicine") {
        if (PlayAudio) PlayAudio->play(std::string(Const::SOUND::medicine));
    } else if (type == "showBossDropItems") {
        showBossDropItems(data);
    } else if (type == "PanelOffline") {
        const plat::Value& cmd = data.get("cmd");
        if (!scene || !cmd.isString()) return;
        if (cmd.asString() == "start") startOfflineCountdown(scene);
        else if (cmd.asString() == "stop") scene->stopAllActions();
    }
}

plat::NodePtr handle(plat::NodePtr UISceneGameImpl::*member) { return UISceneGame.*member; }

// Counts cells still waiting for their picture as well as those in flight, since both are direct
// children with the same name. The name set in onBuffGot must therefore stay the one compared
// here.
size_t liveBuffCells(const plat::NodePtr& scene) {
    size_t n = 0;
    for (const auto& child : scene->getChildren()) n += child->getName() == kBuffCellName;
    return n;
}

plat::Vec2 buffLandingPoint() {
    if (auto rt = UISceneGame.m_rtPartUI)
        if (auto target = util::getChildFromNode(rt, "main_buff"))
            if (auto centre = util::getWidgetCenterPos(target)) return *centre;
    // Without the right-top part the icon still leaves the centre: towards its corner.
    const plat::Size s = plat::Director::instance().getWinSize();
    return {s.width - 120, s.height - 60};
}

void onBuffGot(const plat::Value& event) {
    auto scene = sceneNode();
    if (!scene) return;
    const plat::Value& id = event.get("buff_id");
    auto file = id.isNumber() ? buffIconFile(id.asInt(), event.get("buff_level")) : std::nullopt;
    if (!file) return;
    if (liveBuffCells(scene) >= kMaxBuffCells) {
        plat::log::debug("buff icon: too many in flight, dropped");
        return;
    }
    auto cell = plat::ImageView::create("img_gezi_80", plat::TextureResType::PLIST);
    cell->setName(kBuffCellName);
    const plat::Vec2 c = screenCentre();
    cell->setPosition(c.x + 33, c.y - 22);
    scene->addChild(cell, kBuffCellZ);
    const plat::Vec2 landing = buffLandingPoint();
    // The load callback may run after the scene has gone, so it gets a weak reference and gives up
    // if the cell no longer exists.
    plat::NodeRef cellRef = cell;
    const bool started = asyncload_callback(*file, cell, [cellRef, landing](const std::string& path, const plat::TexturePtr& tex) {
        auto node = std::dynamic_pointer_cast<plat::ImageView>(cellRef.lock());
        if (!node) return;
        auto icon = plat::ImageView::create(path);
        icon->setAnchorPoint({0, 1});
        icon->setPosition(10, 83);
        node->addChild(icon);
        const float width = tex ? float(tex->width) : 0.f;
        // Scales the whole cell, icon included, by the picture's width: 140 wide gives 0.5.
        // Without a texture or width the scale stays as it is, which also avoids dividing by zero.
        if (width > 0) node->setScale(70.f / width);
        node->runAction(plat::Sequence::create(plat::MoveTo::create(1, landing), plat::RemoveSelf::create()));
    });
    // A missing file never calls back: the cell would stay at the centre for good.
    if (!started) cell->removeFromParent();
}

void onTaskAnim(const plat::Value& event) {
    auto scene = sceneNode();
    const plat::Value& effect = event.get("effect_type");
    if (!scene || !effect.isNumber()) return;
    auto anim = plat::AnimManager::instance().getPlistAnimate(4, effect.asInt(), 4, 4);
    // Checked before the holder is made, so an effect without an animation leaves no empty node in
    // the scene.
    if (!anim) return;
    auto holder = plat::Node::create();
    holder->setPosition(screenCentre());
    scene->addChild(holder, kSceneChildZ);
    auto sprite = plat::Sprite::create();
    sprite->setPosition(0, 200);
    holder->addChild(sprite);
    // The callback is owned by an action on the holder's own child; an owning pointer here would
    // make a cycle.
    plat::NodeRef holderRef = holder;
    // The holder goes with the sprite, so repeated animations leave nothing behind.
    sprite->runAction(plat::Sequence::create(anim, plat::CallFunc::create([holderRef] {
        if (auto h = holderRef.lock()) h->removeFromParent();
    })));
}

// Shows or hides one reusable button. A number shows it with that id, an absent info hides it, and
// any other type is logged and leaves button and id as they were.
void onShowFly(const plat::Value& event) {
    auto scene = sceneNode();
    if (!scene) return;
    View& v = view();
    const plat::Value& info = event.get("info");
    auto button = v.flyButton.lock();
    if (info.isNil()) {
        if (button) button->setVisible(false);
        return;
    }
    if (!info.isNumber()) {
        plat::log::debug("showFly: fly id is not a number");
        return;
    }
    if (!button) {
        auto made = plat::Button::create("picicon/fly.png");
        const plat::Vec2 c = screenCentre();
        made->setPosition(c.x + 200, c.y - 60);
        // The handler reads the id from the view at the click, so it is installed once and still
        // sends the latest: after ids 12 and 15 a click sends {"flyId":15}. The event dispatched
        // without info comes back to onShowFly and hides the button.
        made->addClickEventListener([](plat::Widget*) {
            plat::Value body = plat::Value::map();
            body.set("flyId", view().flyId);
            NetClient->PushLuaTable("player.reqDirectFly", body.toJson());
            NetClient->dispatchEvent(EVENT_SHOW_FLY);
        });
        scene->addChild(made, kSceneChildZ);
        v.flyButton = made;
        button = made;
    }
    v.flyId = info.asInt();
    button->setVisible(true);
}

// Works like the fly button, except that info of a wrong shape also hides the button, because
// there is then no id to talk to. An absent info does so without a log line.
void onShowNpcTalk(const plat::Value& event) {
    auto scene = sceneNode();
    if (!scene) return;
    View& v = view();
    const plat::Value& info = event.get("info");
    auto button = std::dynamic_pointer_cast<plat::Button>(v.npcButton.lock());
    if (!info.isMap() || !info.get("pID").isNumber()) {
        if (!info.isNil()) plat::log::debug("NPC talk: info without a numeric pID");
        if (button) button->setVisible(false);
        return;
    }
    if (!button) {
        button = plat::Button::create("picicon/btn31.png");
        const plat::Size s = plat::Director::instance().getWinSize();
        button->setPosition(s.width - 450, 230);
        button->setTitleFontSize(20);
        button->addClickEventListener([](plat::Widget*) {
            npcTalk(view().npcId, "100");
            NetClient->dispatchEvent(EVENT_SHOW_FLY);
        });
        scene->addChild(button, kSceneChildZ);
        v.npcButton = button;
    }
    button->setTitleText(info.get("pName").isString() ? info.get("pName").asString() : "");
    v.npcId = info.get("pID").asInt();
    button->setVisible(true);
}

void onTaskTips(const plat::Value& event) {
    auto scene = sceneNode();
    if (!scene) return;
    auto file = taskTipsFile(event.get("tips"));
    if (!file) return;
    View& v = view();
    // Reached only for an accepted name, so a refused one leaves the current tip on screen.
    // Removing the old tip keeps at most one.
    if (auto old = v.taskTips.lock()) old->removeFromParent();
    auto image = plat::ImageView::create();
    image->setAnchorPoint({0.5f, 0});
    const plat::Vec2 c = screenCentre();
    image->setPosition(c.x, c.y - 160);
    scene->addChild(image, kSceneChildZ);
    v.taskTips = image;
    plat::NodeRef ref = image;
    asyncload_callback(*file, image, [ref](const std::string& path, const plat::TexturePtr&) {
        if (auto img = std::dynamic_pointer_cast<plat::ImageView>(ref.lock())) img->loadTexture(path);
    });
    // The six seconds start now, not when the picture is loaded. They also clear the empty image
    // if the file never arrives, so the load result needs no check.
    image->runAction(plat::Sequence::create(plat::DelayTime::create(6), plat::RemoveSelf::create()));
}

}  // namespace

// An id outside the table gives nothing, and the caller then shows no icon. Ids may share a
// picture, as 40 and 79 do.
std::optional<std::string> buffIconName(int buffId) {
    static const std::map<int, const char*> icons = {
        {0, "status_dun"},  {7, "status_exp"},    {10, "status_wu"},  {11, "status_mo"},   {12, "status_dao"},
        {14, "status_add_exp"}, {30, "status_xue"}, {39, "status_vip"}, {40, "status_guild"}, {50, "status_zs"},
        {56, "status_mount"}, {68, "status_wing"}, {79, "status_guild"}, {80, "status_yuan"},
    };
    auto it = icons.find(buffId);
    if (it == icons.end()) return std::nullopt;
    return std::string(it->second);
}

// Id 7 with level 3 gives picicon/status_exp_3.png; without a level, or with one that is not a
// number, it gives picicon/status_exp.png.
std::optional<std::string> buffIconFile(int buffId, const plat::Value& level) {
    auto name = buffIconName(buffId);
    if (!name) return std::nullopt;
    std::string file = "picicon/" + *name;
    if (level.isNumber()) file += "_" + std::to_string(level.asInt());
    else if (!level.isNil()) plat::log::debug("buff icon: level is not a number, plain icon");
    return file + ".png";
}

// The name task1 becomes needload/task1.png. The slash test refuses names that point into a
// subfolder, and the length limit is inclusive: 64 bytes pass, 65 are refused.
std::optional<std::string> taskTipsFile(const plat::Value& tips) {
    if (!tips.isString()) {
        if (!tips.isNil()) plat::log::debug("task tips: not a text, dropped");
        return std::nullopt;
    }
    const std::string& name = tips.asString();
    // A bare name: the folder is the client's own.
    if (!isPlainFileName(name) || name.find('/') != std::string::npos || name.size() > kMaxTipsName) {
        plat::log::debug("task tips: not a plain file name, dropped");
        return std::nullopt;
    }
    return "needload/" + name + ".png";
}

void npcTalk(int, const std::string&) {}

void onFrame() {
    if (!MAIN_IS_IN_GAME) return;
    ++game.ClockTick;
    // The one driver of the main role: every in-game frame, before the polled parts.
    if (MainRole) MainRole->update();
    View& v = view();
    // Counts 1 to 9 return here; the tenth resets the counter and polls, about six times a second
    // at 60 frames.
    if (++v.frame < kFramesPerPoll) return;
    v.frame = 0;
    if (v.shownId > 0) refreshTargetHead();
    UIRightTop::update();
    UIRightBottom::update();
    UILeftTop::update();
    UILeftCenter::update();
    LayerGuide::updateGuidePosition();
}

void onExit(const plat::NodePtr& given) {
    // The stored scene is the fallback for a call without one, and it has to be read before
    // initVar wipes the view.
    auto scene = given ? given : sceneNode();
    if (scene) scene->stopAllActions();
    clearFramesCallback();
    game.downLoading = false;
    plat::DownloadManager::instance().setAllowDown(false);
    if (MainRole) MainRole->initVar();
    view().frame = 0;
    MAIN_IS_IN_GAME = false;
    UISceneGame.initVar();
    LayerAlert::exit();
    auto& ghosts = plat::CCGhostManager::instance();
    ghosts.remAllSkill();
    ghosts.remAllEffect();
    ghosts.remAllPixesGhost();
    plat::NetCC::instance().remAllNetGhost();
    plat::CacheManager::instance().releaseUnused(false);
}

// The handlers capture nothing: those that need the scene look it up when an event arrives, so a
// subscription does not keep an old scene alive.
void subscribeFrameEvents(EventProxy& proxy) {
    proxy.addEventListener(EVENT_MAINUI_VISIBLE, [](const plat::Value& e) { UISceneGame.setMainUIVisible(e.get("visible").truthy()); });
    proxy.addEventListener(EVENT_PUSH_PANEL_DATA, onPanelData);
    proxy.addEventListener(EVENT_START_PROGRESS, [](const plat::Value& e) { UITopCenter::showProgressBar(e); });
    proxy.addEventListener(EVENT_STOP_PROGRESS, [](const plat::Value&) { UITopCenter::hideProgressBar(); });
    proxy.addEventListener(EVENT_BUFF_GOT_ANIMATION, onBuffGot);
    proxy.addEventListener(EVENT_SHOW_TASK_ANIM, onTaskAnim);
    proxy.addEventListener(EVENT_SELF_HPMP_CHANGE, [] { UISceneGame.handleHPMPChange(); });
    proxy.addEventListener(EVENT_SHOW_FLY, onShowFly);
    proxy.addEventListener(EVENT_SHOW_TASK_TIPS, onTaskTips);
    proxy.addEventListener(EVENT_SHOW_NPC_TALK, onShowNpcTalk);
}

}  // namespace app::scene_game

namespace app {

// Covers five parts and the rocker; the top-centre, centre-bottom and info parts keep their state.
// Parts not built yet are skipped, and a part built later does not pick up an earlier hide.
void UISceneGameImpl::setMainUIVisible(bool visible) {
    for (auto member : {&UISceneGameImpl::m_ltPartUI, &UISceneGameImpl::m_lcPartUI, &UISceneGameImpl::m_lbPartUI,
                        &UISceneGameImpl::m_rtPartUI, &UISceneGameImpl::m_rbPartUI, &UISceneGameImpl::m_layerRocker})
        if (auto node = scene_game::handle(member)) node->setVisible(visible);
}

void UISceneGameImpl::handleHPMPChange(const plat::Value&) {
    auto scene = scene_game::sceneNode();
    if (!scene) return;
    auto image = scene->getChildByName(scene_game::kDeathNotice);
    if (!image) {
        auto made = plat::ImageView::create("needload/img_death_notice.png");
        made->setName(scene_game::kDeathNotice);
        made->setScale9Enabled(true);
        const plat::Size s = plat::Director::instance().getWinSize();
        made->setContentSize(s);
        made->setPosition(s.width / 2, s.height / 2);
        made->setVisible(false);
        scene->addChild(made, scene_game::kLowHpZ);
        image = made;
    }
    auto* avatar = plat::CCGhostManager::instance().getMainAvatar();
    if (!avatar) return;
    const double maxHp = avatar->NetAttr(plat::world::net_maxhp).asNumber();
    // A maximum of zero or less gives 0, which takes the same path as no health left and switches
    // the warning off instead of dividing by zero.
    const double fraction = maxHp > 0 ? avatar->NetAttr(plat::world::net_hp).asNumber() / maxHp : 0;
    const bool shielded = G_["ShieldRedWaring"] != 0;
    // The check for running actions keeps repeated health events from stacking blinks. Take a
    // maximum of 1000 and no shield: 150 starts the blink, a drop to 100 matches neither branch
    // and lets it run on, while 250 or 0 stops it.
    if (image->getNumberOfRunningActions() == 0 && fraction > 0 && fraction <= scene_game::kLowHpFraction && !shielded) {
        image->setVisible(true);
        image->runAction(plat::RepeatForever::create(
            plat::Sequence::create(plat::FadeIn::create(0.4f), plat::FadeOut::create(0.4f))));
    } else if (fraction > scene_game::kLowHpFraction || fraction == 0 || shielded) {
        image->stopAllActions();
        image->setVisible(false);
    }
}

}  // namespace app
