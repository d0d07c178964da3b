/*
 * Opens one set screen for each listed test account some time after it enters, and plays the
 * role's death first when that screen is a relive panel. onEnterGame starts a watch, tick carries
 * it out once, and the script handler ends the dead state when a revive button is pressed. Watches
 * are kept by session and end in onLeave, while free revives are counted by role and survive a new
 * entry.
 */
#include "tools/devserver/item_screens_feature.h"

#include "platform/core/log.h"
#include "platform/core/value.h"
#include "platform/native/world_messages.h"
#include "protocol/message_table.h"
#include "tools/devserver/role_store.h"
#include "tools/devserver/wire.h"

namespace devserver {

namespace {

using plat::ByteArray;
using plat::Value;
namespace msg = plat::msg;

// reliveExtend opens both relive variants under this one panel name, so the same close fits both.
ByteArray closeDialog() {
    return scriptPush("close", Value(plat::ValueMap{{"name", "panel_relive"}}).toJson());
}

}  // namespace

const std::map<std::string, std::string>& ItemScreensFeature::shotAccounts() {
    // Account name to the screen it is to show. The value panel_relive1 is not opened as a panel
    // of that name: tick takes it as the relive panel without the local revive button.
    static const std::map<std::string, std::string> accounts = {
        {kDeadAccount, "panel_relive"},      {"shot_bag", "menu_bag"},         {"shot_tip_equip", "menu_bag"},
        {"shot_tip_props", "menu_bag"},      {"shot_depot", "panel_depot"},    {"shot_relive", "panel_relive"},
        {"shot_relive_one", "panel_relive1"}};
    return accounts;
}

std::string ItemScreensFeature::reliveExtend(int freeTimes, bool localButton) {
    Value extend(plat::ValueMap{{"time", 30},        {"reliveflag", 0},      {"enemy", "半兽人"},
                                {"map", "比奇城"},   {"x", 8},               {"y", 6},
                                {"btnName1", "回城复活"}, {"btnName2", localButton ? "原地复活" : ""}, {"freeTimes", freeTimes},
                                {"needVcoin", kReviveVcoin}});
    return Value(plat::ValueMap{{"name", "panel_relive"}, {"extend", extend}}).toJson();
}

void ItemScreensFeature::addRequests(std::map<uint16_t, RequestFn>& out) {
    // Other features answer this request too: these paths go first, the rest goes on.
    RequestFn before = out.count(msg::cReqPushLuaTable) ? out[msg::cReqPushLuaTable] : RequestFn();
    out[msg::cReqPushLuaTable] = [this, before](Session& session, ByteArray& in) {
        ByteArray copy = in;
        // An empty result means the request is not handled here, so the earlier handler gets the
        // copy, unread. Every case handled in onScript must therefore return at least one answer.
        Answers own = onScript(session, in);
        if (!own.empty() || !before) return own;
        return before(session, copy);
    };
}

Answers ItemScreensFeature::onScript(Session& session, ByteArray& in) {
    const std::string path = in.readString(), text = in.readString();
    if (in.isShort()) return {};
    auto body = Value::fromJson(text);
    if (!body || !body->isMap()) return {};
    const std::string action = body->get("actionid").toString();
    if (path == "gui.PanelBag.handlePanelData" && action == "flyHuiShou") return {notice("在线回收已开启")};
    if (path != "gui.PanelRelive.onPanelData") return {};
    if (action != "reliveback" && action != "relivelocal" && action != "relivelocal_nouse") return {};
    if (action == "relivelocal") {
        // Only relivelocal draws on the free revives; the other two actions leave the count alone.
        // The count stops at zero, and a role not seen before starts there.
        int& free = mFreeRevives[session.role];
        if (free > 0) --free;
    }
    // A session that is not watched finds no match and still gets the answers below. Clearing the
    // mark does not bring a second death, as tick has already put enteredAt out of reach.
    for (auto& [id, w] : mWatched)
        if (w.session == &session) w.dead = false;
    return {result(msg::cResRelive, int(roleGhostId(session))), closeDialog(),
            notice(action == "reliveback" ? "你已在城中复活" : "你已原地复活")};
}

void ItemScreensFeature::onEnterGame(Session& session, Answers&) {
    auto shot = shotAccounts().find(session.account);
    if (shot == shotAccounts().end()) return;
    // At the cap a new role clears all counts, while a role already counted does not. emplace then
    // keeps an existing count, so entering again does not refill a used free revive.
    if (mFreeRevives.size() >= kMaxRoles && !mFreeRevives.count(session.role)) mFreeRevives.clear();
    mFreeRevives.emplace(session.role, 1);
    // The -1 means the wait has not begun, as no clock is at hand here; the first tick fills it
    // in. The session's address is held until onLeave.
    mWatched[session.id] = Watch{&session, shot->second, -1, false};
}

void ItemScreensFeature::onLeave(Session& session) { mWatched.erase(session.id); }

void ItemScreensFeature::tick(double nowMs) {
    for (auto& [id, w] : mWatched) {
        // A watch first seen at 5000 ms acts on the first tick at or after 5000 + kDieAfterMs.
        if (w.enteredAt < 0) w.enteredAt = nowMs;
        if (w.dead || nowMs - w.enteredAt < kDieAfterMs) continue;
        // From here the difference in the test above is hugely negative, so the delay never counts
        // as over again for this watch.
        w.enteredAt = 1e300;  // once per entry
        // A search held to position 0 is a prefix test: panel_relive and panel_relive1 both go on
        // to the death, and other screens are simply opened.
        if (w.screen.rfind("panel_relive", 0) != 0) {
            w.session->pushed.push_back(scriptPush("open", Value(plat::ValueMap{{"name", w.screen}}).toJson()));
            continue;
        }
        // The role falls to the nearest monster and the dialog opens.
        w.dead = true;
        w.session->pushed.push_back(plat::wmsg::write(plat::wmsg::GhostDie{roleGhostId(*w.session), 0}));
        // The exact comparison gives the local button to panel_relive and not to panel_relive1.
        w.session->pushed.push_back(
            scriptPush("open", reliveExtend(mFreeRevives[w.session->role], w.screen == "panel_relive")));
    }
}

std::unique_ptr<Feature> makeItemScreensFeature() { return std::make_unique<ItemScreensFeature>(); }

}  // namespace devserver
