/*
 * Keeps the tips requests in a queue with the newest at the front and shows one dialog at a time
 * on its own layer. A show request is checked against the table and the registry, queued and built
 * at once; the request it displaces stays queued. A hide runs the dialog's closing step, takes its
 * request out and builds the next front again from its request, or hides the layer when none is
 * left. Registration and init must come before the first show, since without a row or a layer
 * requests are dropped.
 */
#include "src/app/tips/UITipsManager.h"

#include <algorithm>
#include <deque>
#include <map>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/tips/TipsAchieveComplete.h"
#include "src/app/tips/TipsAlert.h"
#include "src/app/tips/TipsCompose.h"
#include "src/app/tips/TipsKingCityStamp.h"
#include "src/app/tips/TipsConfirm.h"
#include "src/app/tips/TipsConfirm2.h"
#include "src/app/tips/TipsCreateGuild.h"
#include "src/app/tips/TipsDefendResult.h"
#include "src/app/tips/TipsFly.h"
#include "src/app/tips/TipsGuildMember.h"
#include "src/app/tips/TipsOpenFun.h"
#include "src/app/tips/TipsQuickBuy.h"
#include "src/app/tips/TipsUseItem.h"
#include "src/app/tips/TipsWelcome.h"
#include "src/app/tips/social/TipsFriendOperate.h"
#include "src/app/tips/social/enemy_dialogs.h"
#include "src/app/tips/social/friend_dialogs.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/util_widget.h"

namespace app {

// Goes through the bus rather than calling the manager, and carries the request so that
// handleHideTips can tell this dialog from a newer one of the same key.
void closeOwnTips(const std::string& key, const plat::Value& request) {
    if (AppBus) AppBus->dispatchEvent(EVENT_HIDE_TIPS, {{"str", key}, {"request", request}});
}

void closeOwnTips(const TipsInstance& instance) { closeOwnTips(instance.str, instance.request); }

namespace UITipsManager {

namespace {

// Holds the instance and its module together, so that the closing step can still reach both after
// the entry has left the map.
struct Built {
    std::shared_ptr<TipsInstance> instance;
    std::shared_ptr<TipsModule> module;
};

struct State {
    plat::WidgetPtr layer;
    std::deque<plat::Value> queue;  // newest first
    // Keyed by tips key; an entry is written by showTips and taken out when its dialog is hidden
    // or displaced.
    std::map<std::string, Built> built;
    std::map<std::string, std::shared_ptr<TipsModule>> modules;  // loaded once per run
};

State& state() {
    static State s;
    return s;
}

// A missing or non-string key gives the empty string, which matches no row of the table.
std::string keyOf(const plat::Value& request) {
    return request["str"].isString() ? request["str"].asString() : std::string();
}

// Returns the cached module or makes it on first use. One module object serves every dialog of its
// key, so what belongs to a single dialog must live in the TipsInstance or in its handlers, not in
// module fields.
std::shared_ptr<TipsModule> moduleFor(const std::string& key) {
    auto& s = state();
    if (auto it = s.modules.find(key); it != s.modules.end()) return it->second;
    const ScreenRow* row = ScreenRegistry::instance().find(key);
    const TipsRow* tips = tipsRow(key);
    if (!row || !row->module || !tips) return nullptr;
    // With a hook installed, the hook gets the module path, such as app.tips.TipsFly, along with
    // the built-in maker, and its result is used instead.
    auto made = requireHook() ? requireHook()(std::string("app.tips.") + tips->module, row->module) : row->module();
    auto module = std::dynamic_pointer_cast<TipsModule>(made);
    // A result that is not a TipsModule becomes null here and is not cached, so the next request
    // tries again.
    if (module) s.modules[key] = module;
    return module;
}

// Takes dialogs down without their closing step: they are displaced, not closed, and their
// requests stay in the queue to be built again later.
void removeBuiltWidgets() {
    for (auto& [key, b] : state().built)
        if (b.instance->xmlTips) b.instance->xmlTips->removeFromParent();
    state().built.clear();
}

// Finds dialogs by the "tips" prefix that showTips puts on their names; other children of the
// layer stay. Needs a layer. The matches are collected first, because removing a child while
// walking the children would change the list under the loop.
void removeStandingDialog() {
    auto& layer = state().layer;
    std::vector<plat::NodePtr> dialogs;
    for (const auto& c : layer->getChildren())
        if (c->getName().rfind("tips", 0) == 0) dialogs.push_back(c);
    for (auto& d : dialogs) d->removeFromParent();
}

template <class Module>
ModuleMaker maker() {
    return [] { return std::make_shared<Module>(); };
}

}  // namespace

// The known dialogs. Keys must be unique, since tipsRow returns the first match and
// registerScreens adds one screen per row.
const std::vector<TipsRow>& tipsConfig() {
    static const std::vector<TipsRow> rows = {
        {"confirm", "TipsConfirm", "TipsConfirm", false},
        {"alert", "TipsAlert", "TipsAlert", false},
        {"sendCallFriend", "TipsSendCallFriend", "TipsSendCallFriend", false},
        {"gotCallFriend", "TipsGotCallFriend", "TipsGotCallFriend", false},
        {"addFriend", "TipsAddFriend", "TipsAddFriend", false},
        {"revenge", "TipsRevenge", "TipsRevenge", false},
        {"enemytrack", "TipsEnemyTrack", "TipsEnemyTrack", false},
        {"friendOperate", "TipsFriendOperate", "TipsPlayerOperate", false},
        {"useItem", "TipsUseItem", "TipsUseItem", false},
        {"createGuild", "TipsCreateGuild", "TipsCreateGuild", false},
        {"guildMember", "TipsGuildMember", "TipsGuildMember", false},
        {"quickBuy", "TipsQuickBuy", "TipsQuickBuy", false},
        {"newSkill", "TipsNewSkill", "TipsNewSkill", false},
        {"kingcity", "TipsKingCityStamp", "TipsKingCityStamp", false},
        {"compose", "TipsCompose", "TipsCompose", false},
        {"welcome", "TipsWelcome", "TipsWelcome", false},
        {"taskFly", "TipsFly", "TipsFly", false},
        {"achieveComplete", "TipsAchieveComplete", "TipsAchieveComplete", true},
        {"defendResult", "TipsDefendResult", "TipsDefendResult", false},
        {"funOpen", "TipsOpenFun", "TipsOpenFun", false},
        {"confirm2", "TipsConfirm2", "TipsConfirm2", false},
    };
    return rows;
}

// Null for an unknown key. The pointer stays valid, because the table is a static that is never
// changed.
const TipsRow* tipsRow(const std::string& key) {
    for (const auto& r : tipsConfig())
        if (key == r.key) return &r;
    return nullptr;
}

// Gives each row of the table a screen of kind Tips. The map below adds layout, needed widgets and
// module maker; newSkill is not in it, so its row stays bare until TipsNewSkill::registerScreen
// completes it.
void registerScreens(ScreenRegistry& screens) {
    const std::map<std::string, std::pair<std::vector<WidgetNeed>, ModuleMaker>> builtDialogs = {
        {"confirm", {needs({"btnConfirm", "btnCancel", "lbl_confirm_content", "list_confirm_content"}), maker<TipsConfirm>()}},
        {"alert", {needs({"btnConfirm", "lbl_confirm_content"}), maker<TipsAlert>()}},
        {"quickBuy", {needs({"item_bg", "lbl_item_name", "lbl_price_num", "lbl_buy_num", "lbl_price_total",
                             "btn_buy_dec", "btn_buy_inc", "btn_buy_max", "btn_commit", "btn_cancel"}),
                      maker<TipsQuickBuy>()}},
        {"useItem", {needs({"icon", "btn_use", "btn_close"}), maker<TipsUseItem>()}},
        {"confirm2", {needs({"btnConfirm", "btnCancel", "lbl_confirm_content", "input_bg"}), maker<TipsConfirm2>()}},
        {"taskFly", {needs({"box_fly", "lbl_confirm_time", "btn_confirm"}), maker<TipsFly>()}},
        {"funOpen", {needs({"box_open", "imgShowFun", "funTitle", "funBg", "imgTitleBg", "imgFlyIcon"}), maker<TipsOpenFun>()}},
        {"welcome", {needs({"box_start_game", "img_start_game", "btn_start_game"}), maker<TipsWelcome>()}},
        {"compose", {needs({"lbl_name", "lbl_type", "lbl_level", "img_icon", "list"}), maker<TipsCompose>()}},
        {"kingcity", {needs({"list"}), maker<TipsKingCityStamp>()}},
        {"createGuild", {needs({"img_editbox_bg", "btn_create_guild"}), maker<TipsCreateGuild>()}},
        {"guildMember", {needs({"tips_bg", "lbl_player_name", "btn_check_equip", "btn_add_friend", "btn_private_chat",
                                "btn_invite_team", "btn_demise_admin", "btn_appoint_vice", "btn_appoint_elder",
                                "btn_dismiss_post", "btn_kick_out"}),
                         maker<TipsGuildMember>()}},
        {"friendOperate",
         {needs({"imgTipsBg", "labName", "labLevel", "labJob", "labGuild", "img_mo_bg", "listBtn"}),
          maker<TipsFriendOperate>()}},
        {"addFriend", {needs({"img_title_request", "lblname", "btn_agree", "btn_refuse"}), maker<TipsAddFriend>()}},
        {"sendCallFriend", {needs({"lblname", "lblvcoin", "btn_call"}), maker<TipsSendCallFriend>()}},
        {"gotCallFriend", {needs({"img_title_call", "lblname", "lblcountdown", "btn_agree", "btn_refuse"}),
                           maker<TipsGotCallFriend>()}},
        {"achieveComplete", {TipsAchieveComplete::widgets(), maker<TipsAchieveComplete>()}},
        {"revenge", {needs({"layerbg", "img_input_bg", "btn_sure", "btn_close"}), maker<TipsRevenge>()}},
        {"enemytrack", {needs({"lblmap", "lblposition", "btn_go", "btn_track"}), maker<TipsEnemyTrack>()}},
        {"defendResult", {TipsDefendResult::widgets(), maker<TipsDefendResult>()}},
    };
    for (const auto& r : tipsConfig()) {
        ScreenRow row;
        row.name = r.key;
        row.kind = ScreenKind::Tips;
        // A row without an entry here keeps an empty module, which moduleFor answers with null, so
        // its requests are logged and dropped.
        if (auto it = builtDialogs.find(r.key); it != builtDialogs.end()) {
            row.layout = r.layout;
            row.widgets = it->second.first;
            row.module = it->second.second;
        }
        screens.add(std::move(row));
    }
}

// Empty until assigned through the reference; moduleFor then falls back to the row's own maker. A
// hook set later does not affect modules that are already cached.
RequireHook& requireHook() {
    static RequireHook hook;
    return hook;
}

// Starts from an empty state, so requests and modules of an earlier run do not carry over, then
// makes the layer and listens for show and hide events. A tap on the layer goes to clickLayerTips.
plat::WidgetPtr init() {
    reset();
    auto& s = state();
    s.layer = util::newScreenLayer("layerTipsManager", [] { clickLayerTips(); });
    if (AppBus) {
        EventProxy proxy(AppBus, s.layer);
        proxy.addEventListener(EVENT_SHOW_TIPS, [](const plat::Value& e) { handleShowTips(e); });
        proxy.addEventListener(EVENT_HIDE_TIPS, [](const plat::Value& e) { handleHideTips(e); });
    }
    return s.layer;
}

// Replaces the whole state: layer pointer, queue, built dialogs and cached modules. Until init
// makes a new layer, show and hide requests return early.
void reset() { state() = State{}; }

void handleShowTips(const plat::Value& request) {
    auto& s = state();
    if (!request.isMap() || !s.layer) return;
    const std::string key = keyOf(request);
    // Dropped before the queue: an unknown key would tear down the shown dialog and
    // leave an empty layer swallowing every touch.
    if (!tipsRow(key)) {
        plat::log::debug("tips: no dialog for the key \"" + key + "\"");
        return;
    }
    if (!moduleFor(key)) {
        plat::log::info("tips: the dialog \"" + key + "\" is not built yet");
        return;
    }
    // A filled queue means a dialog may be standing. With A shown and B arriving, A's widgets go,
    // the queue becomes B, A, and A is built afresh once B is closed.
    if (!s.queue.empty()) removeBuiltWidgets();
    s.queue.push_front(request);
    // Checked after the push, so the newcomer goes in at the front and the request at the back,
    // the one waiting longest, gives way.
    if (s.queue.size() > kQueueCap) {
        plat::log::info("tips: queue full, the oldest request \"" + keyOf(s.queue.back()) + "\" dropped");
        s.queue.pop_back();
    }
    showTips(request);
}

// Builds the dialog for a request that is already in the queue and leaves the queue alone. An
// unknown key or a missing module returns before the layer is touched.
void showTips(const plat::Value& request) {
    auto& s = state();
    const std::string key = keyOf(request);
    const TipsRow* row = tipsRow(key);
    auto module = row ? moduleFor(key) : nullptr;
    if (!module) return;
    s.layer->setVisible(true);
    removeStandingDialog();
    auto instance = std::make_shared<TipsInstance>();
    instance->str = key;
    instance->request = request;
    instance->xmlTips = UILuaLoader::load(std::string("uilayout/") + row->layout + ".uif");
    // When the layout cannot be loaded, the instance is still recorded and passed to initView with
    // a null view, which is why the modules test xmlTips first.
    if (instance->xmlTips) {
        plat::Size screen = s.layer->getContentSize();
        instance->xmlTips->setAnchorPoint({0.5f, 0.5f});
        instance->xmlTips->setPosition({screen.width / 2, screen.height / 2});
        // The prefix is what removeStandingDialog looks for; without it the dialog would stay
        // under the next one.
        instance->xmlTips->setName(std::string("tips") + row->module);
        // A dialog of its own, over the screen it opened on, for the readability check.
        instance->xmlTips->setProp("screen", plat::Value(std::string("tips") + row->module));
        instance->xmlTips->setProp("screenIsDialog", plat::Value(true));
        s.layer->addChild(instance->xmlTips);
        instance->xmlTips->setTouchEnabled(true);
        instance->xmlTips->setSwallowTouches(true);
        instance->xmlTips->setVisible(true);
    }
    // Remembered first, so a dialog that closes itself while being built is found.
    s.built[key] = {instance, module};
    module->initView(*instance, request);
}

// The front request stays in the queue while its dialog is shown and leaves only on a hide. With
// nothing queued the layer is hidden, so that it no longer covers the screen.
void showNextTips() {
    auto& s = state();
    if (s.queue.empty()) {
        if (s.layer) s.layer->setVisible(false);
        return;
    }
    // A copy, because a dialog that closes itself during initView erases its request from the
    // queue while showTips is still using it.
    plat::Value front = s.queue.front();
    showTips(front);
}

// Takes a key and, optionally, the exact request. With a request, that entry of the queue is
// meant; with the key alone, the built dialog of the key and its newest request are.
void handleHideTips(const plat::Value& event) {
    auto& s = state();
    if (!event.isMap() || !event["str"].isString() || !s.layer) return;
    const std::string key = event["str"].asString();
    const plat::Value& own = event["request"];
    auto ownIt = own.isMap() ? std::find(s.queue.begin(), s.queue.end(), own) : s.queue.end();
    auto builtIt = s.built.find(key);
    // A dialog closing itself after a newer request replaced it takes only its own
    // request away; the shown dialog stays as it is.
    if (ownIt != s.queue.end() && (builtIt == s.built.end() || builtIt->second.instance->request != own)) {
        s.queue.erase(ownIt);
        return;
    }
    if (builtIt != s.built.end()) {
        // The copy keeps instance and module alive after the erase. The entry goes before
        // closeCall, so a hide sent from the closing step does not find the same dialog and run
        // that step again.
        Built b = builtIt->second;
        s.built.erase(builtIt);
        b.module->closeCall(*b.instance);
        if (b.instance->xmlTips) b.instance->xmlTips->removeFromParent();
    }
    if (ownIt != s.queue.end()) {
        s.queue.erase(ownIt);
    } else {
        // The queue runs from newest to oldest, so the first match is the newest request of the
        // key.
        auto newest = std::find_if(s.queue.begin(), s.queue.end(), [&](const plat::Value& r) { return keyOf(r) == key; });
        if (newest != s.queue.end()) s.queue.erase(newest);
    }
    showNextTips();
}

// Closes the front dialog as its own button would, closing step included, unless its row has
// layerBlock set; then a tap on the layer does nothing.
void clickLayerTips() {
    auto& s = state();
    if (s.queue.empty()) return;
    // Copied because the hide below erases this entry from the queue.
    const plat::Value front = s.queue.front();
    const TipsRow* row = tipsRow(keyOf(front));
    if (row && row->layerBlock) return;
    handleHideTips(plat::Value(plat::ValueMap{{"str", keyOf(front)}, {"request", front}}));
}

// Null before init and after reset.
plat::WidgetPtr layer() { return state().layer; }
size_t queueSize() { return state().queue.size(); }
std::string frontKey() { return state().queue.empty() ? std::string() : keyOf(state().queue.front()); }

// Null when no dialog of the key is built. The pointer is borrowed from the map, so it must not be
// kept past the next show or hide.
TipsInstance* built(const std::string& key) {
    auto it = state().built.find(key);
    return it == state().built.end() ? nullptr : it->second.instance.get();
}

}  // namespace UITipsManager
}  // namespace app
