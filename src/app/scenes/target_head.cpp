/*
 * Fills, refreshes and hides the panel for the selected player or boss. buildTargetHead has to run
 * first: it stores the bound widgets and the handles of the boxes in the shared view(), where the
 * helpers find widgets by name. showUIPlayer then picks a box by the kind of the last selection,
 * and refreshTargetHead keeps the bars current through shownId. A boss's owner and drops arrive
 * separately, so they have entry points of their own.
 */
#include "src/app/scenes/target_head.h"

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/bus/events.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/scenes/scene_game.h"
#include "src/app/scenes/scene_game_view.h"
#include "src/app/scenes/scene_helpers.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/world/main_role_services.h"

namespace app::scene_game {

namespace world = plat::world;

namespace {

constexpr float kDropScale = 0.395f;
constexpr int kBlacklisted = 102;

// Gives null for an unknown name and also for a node that is not a widget, so callers have one
// result to test. find is used because operator[] would add an empty entry for a name the layout
// lacks.
plat::WidgetPtr widget(const char* name) {
    auto& head = view().head;
    auto it = head.find(name);
    return it == head.end() ? nullptr : std::dynamic_pointer_cast<plat::Widget>(it->second);
}

std::shared_ptr<UILoadingBar> bar(const char* name) { return std::dynamic_pointer_cast<UILoadingBar>(widget(name)); }

void setText(const char* name, const std::string& text) {
    if (auto label = std::dynamic_pointer_cast<plat::Text>(widget(name))) label->setString(text);
}

// Attribute as a number; `fallback` when it is not one.
double number(const plat::PixesGhost& g, int index, double fallback) {
    const plat::Value v = g.NetAttr(index);
    return v.isNumber() ? v.asNumber() : fallback;
}

// A maximum of zero or below gives 0 and avoids the division: 30 of 120 gives 25, 30 of 0 gives 0.
double percentOf(double value, double max) { return max > 0 ? value * 100 / max : 0; }

// When neither HP nor its maximum is a number, both fall back to 1 and the bar shows 100, so a
// player without readable values looks unhurt. setBossBar falls back to 0 and shows an empty bar
// instead.
void setPlayerBars(const plat::PixesGhost& g) {
    if (auto hp = bar("pos_hp")) hp->setPercent(percentOf(number(g, world::net_hp, 1), number(g, world::net_maxhp, 1)));
    if (auto mp = bar("pos_mp")) mp->setPercent(percentOf(number(g, world::net_mp, 1), number(g, world::net_maxmp, 1)));
}

void setBossBar(const plat::PixesGhost& g) {
    if (auto hp = bar("img_boss_hp")) hp->setPercent(percentOf(number(g, world::net_hp, 0), number(g, world::net_maxhp, 0)));
}

void hideDrops() {
    for (int i = 1; i <= kDropCells; ++i)
        if (auto cell = widget(("drop" + std::to_string(i)).c_str())) cell->setVisible(false);
}

void fillOwnerLine() {
    auto box = view().boxBoss.lock();
    auto line = std::dynamic_pointer_cast<plat::Text>(widget("lbl_boss_owner"));
    // A hidden boss box ends the call, so showBoss has to make the box visible before it asks for
    // this line.
    if (!box || !box->isVisible() || !line) return;
    const MonsterOwner* owner = NetClient->getMonsterOwner(view().bossId);
    if (owner && !owner->name.empty()) {
        line->setString("归属：" + owner->name);
        line->setVisible(true);
    } else {
        line->setString("");
        line->setVisible(false);
    }
}

void onOwnerChange(const plat::Value& event) {
    const plat::Value& src = event.get("srcid");
    // A change for a monster other than the one in the boss box is dropped. The event serves only
    // as a signal: fillOwnerLine reads the owner's name from NetClient.
    if (!src.isNumber() || src.asInt() != view().bossId) return;
    fillOwnerLine();
}

void openFriendOperate(int id) {
    auto* g = plat::CCGhostManager::instance().getPixesGhostByID(id);
    // The player's own id opens no menu. It is compared with MainRole and then with the main
    // avatar, so the check still works when one of the two is null.
    if (!g || (MainRole && id == MainRole->mID)) return;
    if (auto* main = plat::CCGhostManager::instance().getMainAvatar(); main && main->id() == id) return;
    const std::string guild = g->NetAttr(world::net_guild_name).toString();
    plat::Value data = plat::Value::map();
    data.set("name", g->NetAttr(world::net_name).toString());
    data.set("level", number(*g, world::net_level, 0));
    data.set("job", number(*g, world::net_job, 0));
    data.set("gender", number(*g, world::net_gender, 0));
    data.set("guild", guild.empty() ? std::string("暂无帮会") : guild);
    NetClient->dispatchEvent(EVENT_SHOW_TIPS, {{"str", plat::Value("friendOperate")}, {"data", data}});
}

// The shown player's private chat, unless the player put them on the blacklist; the head
// makes way for the screen that opens.
void privateChatShown() {
    auto* g = plat::CCGhostManager::instance().getPixesGhostByID(view().shownId);
    if (!g || !NetClient) return;
    const std::string name = g->NetAttr(world::net_name).toString();
    if (NetClient->getRelation(name) == kBlacklisted) NetClient->alertLocalMsg("已屏蔽[" + name + "]无法私聊", "alert");
    else NetClient->privateChatTo(name);
    UISceneGame.hideUIPlayer();
}

void showPlayer(int id, const plat::PixesGhost& g) {
    if (auto box = view().boxPlayer.lock()) box->setVisible(true);
    if (auto icon = std::dynamic_pointer_cast<plat::ImageView>(widget("img_target_icon_Player"))) {
        icon->loadTexture(headFrameOf(int(number(g, world::net_job, 0)), int(number(g, world::net_gender, 0))),
                          plat::TextureResType::PLIST);
        icon->setTouchEnabled(true);
        // The listener keeps the id and not the ghost reference, since the player may be gone by
        // the time of the tap. openFriendOperate looks the ghost up again and does nothing when
        // there is none.
        icon->addClickEventListener([id](plat::Widget*) { openFriendOperate(id); });
    }
    setPlayerBars(g);
    setText("labPlayerName", g.NetAttr(world::net_name).toString());
    setText("labPlayerLevel", std::to_string(int(number(g, world::net_level, 0))));
    NetClient->dispatchEvent(EVENT_EXTEND_VISIBLE, {{"visible", plat::Value(false)}});
}

void showBoss(int id, const plat::PixesGhost& g) {
    View& v = view();
    // The previous boss's drops must not show while this one's are on their way.
    hideDrops();
    if (auto box = v.boxBoss.lock()) box->setVisible(true);
    if (auto owner = widget("lbl_boss_owner")) owner->setVisible(false);
    // Set before fillOwnerLine, which looks the owner up by this id; onOwnerChange later matches
    // its events against it.
    v.bossId = id;
    fillOwnerLine();
    if (auto portrait = std::dynamic_pointer_cast<plat::ImageView>(widget("img_boss_head"))) {
        portrait->loadTexture("");
        const plat::Value cloth = g.NetAttr(world::net_cloth);
        if (cloth.isNumber()) portrait->loadTexture("picicon/" + std::to_string(cloth.asInt()) + ".png");
        else plat::log::debug("target head: boss appearance is not a number");
    }
    setBossBar(g);
    setText("lbl_boss_name", g.NetAttr(world::net_name).toString());
    setText("lbl_boss_level", std::to_string(int(number(g, world::net_level, 0))));
    plat::Value params = plat::Value::map();
    params.set("monid", id);
    plat::Value body = plat::Value::map();
    body.set("actionid", "reqDropItems");
    body.set("params", params);
    NetClient->PushLuaTable("gui.PanelBoss.onPanelData", body.toJson());
    NetClient->dispatchEvent(EVENT_EXTEND_VISIBLE, {{"visible", plat::Value(false)}});
}

}  // namespace

std::string headFrameOf(int job, int gender) {
    return "img_head_" + std::to_string(job) + "_" + std::to_string(gender);
}

void buildTargetHead() {
    auto scene = sceneNode();
    if (!scene) return;
    auto root = scenes::loadScreen("UIPlayer");
    auto bound = root ? bindScreen(root, "UIPlayer") : std::nullopt;
    if (!root || !bound) return;
    View& v = view();
    v.head = *bound;
    const plat::Size s = plat::Director::instance().getWinSize();
    root->setAnchorPoint({0.5f, 1});
    root->setPosition(s.width / 2, s.height);
    root->setVisible(false);
    scene->addChild(root, kTargetHeadZ);
    // The root handle is weak, so showUIPlayer and hideUIPlayer lock it and test the result before
    // they touch the panel.
    v.headRoot = root;
    v.boxPlayer = v.head["box_player"];
    v.boxBoss = v.head["box_boss"];
    if (auto bg = widget("playerBg")) bg->setTouchEnabled(false);
    v.boxPlayer.lock()->setVisible(false);
    v.boxBoss.lock()->setVisible(false);
    if (auto hp = bar("pos_hp")) hp->setPercent(10, 10).setFontSize(15);
    if (auto mp = bar("pos_mp")) mp->setPercent(10, 10).setFontSize(14);
    if (auto hp = bar("img_boss_hp")) hp->setFontSize(14);
    for (int i = 1; i <= kDropCells; ++i)
        if (auto cell = widget(("drop" + std::to_string(i)).c_str())) cell->setScale(kDropScale);
    if (auto close = widget("btnClosePlayer")) {
        close->setTouchEnabled(true);
        close->setSwallowTouches(true);
        close->addClickEventListener([](plat::Widget*) {
            UISceneGame.hideUIPlayer();
            plat::CCGhostManager::instance().selectSomeOne(0);
        });
    }
    if (auto chat = widget("btnPrivateChat")) {
        chat->setTouchEnabled(true);
        chat->setSwallowTouches(true);
        chat->addClickEventListener([](plat::Widget*) { privateChatShown(); });
    }
}

void refreshTargetHead() {
    View& v = view();
    auto* net = plat::NetCC::instance().getGhostByID(v.shownId);
    auto* g = plat::CCGhostManager::instance().getPixesGhostByID(v.shownId);
    // Kind, attack time and dead flag are read from the network ghost, the bar values from the
    // other one, so both have to exist.
    if (!net || !g) return;
    const plat::Value attacked = net->NetAttr(world::net_attacked_time);
    if (!attacked.isNumber()) return;
    const double when = attacked.asNumber();
    if (!(game.getSkipTime() >= when || when != v.lastAttackTime)) return;
    v.lastAttackTime = when;
    const int kind = net->kind();
    auto boss = v.boxBoss.lock();
    if (kind == world::GHOST_MONSTER && boss && boss->isVisible()) setBossBar(*g);
    if (kind == world::GHOST_PLAYER || kind == world::GHOST_THIS) setPlayerBars(*g);
    // This comes after the bars, so they take the last values first. hideUIPlayer also clears
    // shownId, so the next refresh no longer asks for the dead target's id.
    if (net->NetAttr(world::net_dead).truthy()) UISceneGame.hideUIPlayer();
}

void showBossDropItems(const plat::Value& data) {
    for (int i = 1; i <= kDropCells; ++i) {
        auto cell = widget(("drop" + std::to_string(i)).c_str());
        if (!cell) continue;
        const plat::Value& drop = data.get("drop" + std::to_string(i));
        // A type id has to be a whole number from 1 up: 3 passes, while 2.5 fails because its
        // integer form does not equal it. A cell that fails is hidden, so an item from an earlier
        // boss does not stay on view.
        const bool valid = drop.isNumber() && drop.asNumber() >= 1 && drop.asNumber() == double(drop.asInt());
        if (!valid) {
            // Nil and 0 stand for an empty cell and leave no log line; -1, 2.5 or a text is
            // logged.
            if (!drop.isNil() && !(drop.isNumber() && drop.asNumber() == 0)) plat::log::debug("boss drops: bad drop value");
            cell->setVisible(false);
            continue;
        }
        UIItem::ItemCellParam param;
        param.parent = cell;
        param.typeId = drop.asInt();
        param.num = 1;
        UIItem::getItem(param);
        cell->setVisible(true);
    }
}

void subscribeHeadEvents(EventProxy& proxy) { proxy.addEventListener(EVENT_MONSTER_OWNER_CHANGE, onOwnerChange); }

}  // namespace app::scene_game

namespace app {

using namespace scene_game;

void UISceneGameImpl::showUIPlayer(int id) {
    const plat::NetCCMap* map = plat::NetCC::instance().getMap();
    if (map && map->getSwitch(plat::world::map_fightstate)) return;
    auto* g = plat::CCGhostManager::instance().getPixesGhostByID(id);
    View& v = view();
    auto root = v.headRoot.lock();
    if (!g || !root) return;
    root->setVisible(true);
    // Both boxes are hidden first, so the one used for the last target cannot stay beside the new
    // one. A monster that is not a boss opens neither.
    if (auto box = v.boxPlayer.lock()) box->setVisible(false);
    if (auto box = v.boxBoss.lock()) box->setVisible(false);
    v.shownId = id;
    // The kind comes from the shared view and not from the ghost, so lastSelectedKind has to match
    // this id before the call.
    if (v.lastSelectedKind == plat::world::GHOST_PLAYER || v.lastSelectedKind == plat::world::GHOST_THIS) {
        showPlayer(id, *g);
    } else if (v.lastSelectedKind == plat::world::GHOST_MONSTER) {
        const plat::Value boss = g->NetAttr(plat::world::net_isboss);
        if (boss.isNumber() && boss.asInt() == 1) showBoss(id, *g);
    }
}

void UISceneGameImpl::hideUIPlayer() {
    View& v = view();
    v.shownId = 0;
    auto root = v.headRoot.lock();
    if (root && root->isVisible()) {
        root->setVisible(false);
        // Sent only when the panel goes from shown to hidden, so a repeated call raises nothing.
        // It is the counterpart of the false that showPlayer and showBoss send.
        NetClient->dispatchEvent(EVENT_EXTEND_VISIBLE, {{"visible", plat::Value(true)}});
    }
}

}  // namespace app
