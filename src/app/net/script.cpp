/*
 * Routes the server's script pushes to a handler chosen by their type string, and sends script
 * commands and dialog replies back. on_cNotifyPushLuaTable reads the push, finds its row through
 * an index built from kConsumed and hands over the raw text with its decoded JSON. Rows typically
 * check the body with usable, then change client state, raise an event, or attach callbacks that
 * answer later through sendScript. A type without a row is forwarded to the screens as raw text.
 * Stores keyed by server-sent names are bounded by keyFits and the script_caps limits.
 */
#include "src/app/net/script.h"

#include <algorithm>
#include <initializer_list>
#include <unordered_map>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/native_hooks.h"
#include "platform/native/net_cc.h"
#include "protocol/message_table.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/net/main_role_hooks.h"
#include "src/app/net/net_client.h"
#include "src/app/role_log.h"
#include "src/app/user_config.h"
#include "src/config.h"

namespace app {

// One shared set, made on the first call. The startAutoFight row calls the hook found here and
// does nothing while it is unset.
ScriptPushHooks& scriptPushHooks() {
    static ScriptPushHooks hooks;
    return hooks;
}

namespace {

// One push as the rows see it: the body text as read and its JSON (nil when the body
// is not JSON).
struct Push {
    // All three members are references into on_cNotifyPushLuaTable's locals, valid just while the
    // row runs. A row that needs a value later must copy it, as alert does for its callbacks.
    const std::string& type;
    const std::string& raw;
    const plat::Value& body;
};
using PushFn = void (*)(NetClientImpl& c, const Push& p);
// A plain function pointer, so a row keeps no state of its own; what it changes lives in the
// client or in shared stores.
struct PushRow {
    const char* type;
    PushFn run;
};

// ---- Body checks: a field the client itself uses must have its kind ----

enum class Kind { Text, Number, List, Map, Flag };

bool fits(const plat::Value& v, Kind kind) {
    switch (kind) {
    case Kind::Text: return v.isString();
    case Kind::Number: return v.isNumber();
    case Kind::List: return v.isList() || (v.isMap() && v.asMap().empty());  // JSON {} is an empty list too
    case Kind::Map: return v.isMap();
    // Numbers pass as flags, so a server may send 0 or 1 in place of false or true; flagOf reads
    // them back.
    case Kind::Flag: return v.isBool() || v.isNumber();
    }
    return false;
}

// The body is a JSON object and every present field of the list has its kind; else a
// debug line and false (the push then does nothing).
bool usable(const Push& p, std::initializer_list<std::pair<const char*, Kind>> fields = {}) {
    // A body that failed to parse arrives as nil and is refused here as well.
    if (!p.body.isMap()) {
        plat::log::debug("net: push " + p.type + " without a JSON object body ignored");
        return false;
    }
    for (const auto& [key, kind] : fields) {
        const plat::Value& v = p.body.get(key);
        // A missing field passes. A row that cannot work without a field must test for it itself,
        // as taskChange does with mTaskID.
        if (!v.isNil() && !fits(v, kind)) {
            plat::log::debug("net: push " + p.type + " ignored, its field " + key + " has the wrong type");
            return false;
        }
    }
    return true;
}

// A number is tested against zero here instead of being left to truthy(), so a state of 0 means
// off.
bool flagOf(const plat::Value& v) { return v.isNumber() ? v.asNumber() != 0 : v.truthy(); }

// Event records leave out what the body lacks (absent, not nil-valued).
void put(plat::ValueMap& m, const char* key, const plat::Value& v) {
    if (!v.isNil()) m[key] = v;
}
// With the keys "lv" and "index", the body {"lv": 3} gives a record holding lv alone.
plat::ValueMap pick(const plat::Value& body, std::initializer_list<const char*> keys) {
    plat::ValueMap m;
    for (const char* k : keys) put(m, k, body.get(k));
    return m;
}

// Dialog buttons run later: they send through the client of that moment, and a button
// whose server path is empty sends nothing.
void sendScript(const std::string& path, const std::string& text) {
    if (path.empty()) {
        plat::log::debug("net: dialog button without a server path sends nothing");
        return;
    }
    // The global client may be gone by the time a button is pressed, so it is tested at that
    // moment.
    if (NetClient) NetClient->PushLuaTable(path, text);
}
// A missing field or one of another kind gives an empty text, which for a path means that nothing
// is sent.
std::string textOf(const plat::Value& v) { return v.isString() ? v.asString() : ""; }

// A server-named key used as a store key: non-empty and not too long.
bool keyFits(const std::string& type, const std::string& key) {
    // The length is counted in bytes, so a name of multi-byte characters reaches the limit with
    // fewer characters. A key of exactly the limit passes.
    if (!key.empty() && key.size() <= script_caps::kMaxKeyBytes) return true;
    plat::log::debug("net: push " + type + " with an empty or overlong key ignored");
    return false;
}

// For events that carry the whole body under a single key, as fresh_npc and showRefreshBoss do.
void raiseBody(NetClientImpl& c, const EventName& event, const char* key, const Push& p) {
    if (usable(p)) c.dispatchEvent(event, {{key, p.body}});
}

// ---- Rows ----

void npc_echo(NetClientImpl& c, const Push& p) {
    if (usable(p)) c.dispatchEvent(EVENT_OPEN_PANEL, {{"str", "panel_playertalk"}, {"result", p.body}});
}

// The body is not looked at, so the push works with an empty one.
void dissolveGroup(NetClientImpl& c, const Push&) { c.LeaveGroup(); }

void item_param(NetClientImpl& c, const Push& p) {
    if (usable(p)) c.dispatchEvent(EVENT_ITEM_TIME, pick(p.body, {"param_id"}));
}

// `lv` is one level or a list of levels played in turn; the guide layer caps the list and
// skips what is no known level.
void guide(NetClientImpl& c, const Push& p) {
    if (!usable(p)) return;
    const plat::Value& lv = p.body.get("lv");
    // usable checks one kind per field, so a field that may be either of two kinds is tested by
    // hand. A push without lv passes and raises the event without it.
    if (!lv.isNil() && !lv.isNumber() && !lv.isList()) {
        plat::log::debug("net: push guide ignored, its field lv is neither a level nor a list");
        return;
    }
    c.dispatchEvent(EVENT_SHOW_GUIDE, pick(p.body, {"lv"}));
}

void endGuide(NetClientImpl& c, const Push& p) {
    // Here lv has to be a single number; a list, which guide accepts, drops the push.
    if (usable(p, {{"lv", Kind::Number}})) c.dispatchEvent(EVENT_END_GUIDE, pick(p.body, {"lv"}));
}

void fakeShowItem(NetClientImpl& c, const Push& p) {
    if (usable(p)) c.dispatchEvent(EVENT_BETTER_ITEM, pick(p.body, {"mTypeID"}));
}

// Missing and non-numeric values both count as 0.
int intOf(const plat::Value& v) { return v.isNumber() ? v.asInt() : 0; }

// The progress counts come from the push when it carries them; a push that has only
// mParam_4 sets all four from it. The main quest's target follows the record.
void taskChange(NetClientImpl& c, const Push& p) {
    // All kinds are checked before the record is built, so one bad field drops the push and leaves
    // the stored task as it was.
    if (!usable(p, {{"mTaskID", Kind::Number},
                    {"mFlags", Kind::Number},
                    {"mState", Kind::Number},
                    {"mParam_1", Kind::Number},
                    {"mParam_2", Kind::Number},
                    {"mParam_3", Kind::Number},
                    {"mParam_4", Kind::Number},
                    {"mName", Kind::Text}}))
        return;
    const plat::Value& b = p.body;
    // usable lets a missing id through, and the stored record and the event both need one.
    if (!b.get("mTaskID").isNumber()) {
        plat::log::debug("net: push taskChange without a task id ignored");
        return;
    }
    NetTask task;
    task.mTaskID = b.get("mTaskID").asInt();
    task.mFlags = intOf(b.get("mFlags"));
    task.mState = intOf(b.get("mState"));
    // Read before the other three counts, which fall back to it.
    task.mParam_4 = intOf(b.get("mParam_4"));
    const char* counts[] = {"mParam_1", "mParam_2", "mParam_3"};
    int* fields[] = {&task.mParam_1, &task.mParam_2, &task.mParam_3};
    // The fallback works field by field: a push with mParam_1 = 2 and mParam_4 = 5 stores 2, 5, 5
    // and 5. The two arrays above must keep the same order.
    for (size_t i = 0; i < 3; ++i) *fields[i] = b.has(counts[i]) ? intOf(b.get(counts[i])) : task.mParam_4;
    task.mName = textOf(b.get("mName"));
    const plat::Value& desp = b.get("mShortDesp");
    // The description comes as an object or as text, and both forms end up in mShortDesp. mInfo
    // gets the decoded value, or keeps its default when the text is not JSON.
    if (desp.isMap()) {
        task.mInfo = desp;
        task.mShortDesp = desp.toJson();
    } else if (desp.isString()) {
        task.mShortDesp = desp.asString();
        if (auto info = plat::Value::fromJson(task.mShortDesp)) task.mInfo = *info;
    }
    // Copied out before the task is moved away, because the event still needs it. The event
    // follows the store, so a listener finds the new record.
    int id = task.mTaskID;
    c.storeTask(std::move(task));
    c.dispatchEvent(EVENT_TASK_CHANGE, {{"cur_id", id}});
}

void startAutoFight(NetClientImpl&, const Push&) {
    if (auto& f = scriptPushHooks().startAutoFight) f();
}

void stopAutoFight(NetClientImpl&, const Push&) {
    // The stop hook lives in mainRoleHooks, while the start hook lives in scriptPushHooks.
    if (auto& f = mainRoleHooks().stopAutoFight) f();
}

void showFly(NetClientImpl& c, const Push& p) {
    if (!usable(p)) return;
    plat::ValueMap m;
    put(m, "info", p.body.get("flyInfo"));
    c.dispatchEvent(EVENT_SHOW_FLY, std::move(m));
}

// Hiding is showFly's own event raised without an "info" field.
void hideFly(NetClientImpl& c, const Push&) { c.dispatchEvent(EVENT_SHOW_FLY); }

void funcPreview(NetClientImpl& c, const Push& p) {
    if (!usable(p)) return;
    plat::ValueMap m = pick(p.body, {"visible"});
    // The event record holds the whole body under "data", with "visible" repeated beside it. It is
    // copied into mFuncPreview before the dispatch moves it away.
    m["data"] = p.body;
    c.mFuncPreview = plat::Value(m);
    c.dispatchEvent(EVENT_HANDLE_FUNC_PREVIEW, std::move(m));
}

void showTaskTips(NetClientImpl& c, const Push& p) {
    if (usable(p)) c.dispatchEvent(EVENT_SHOW_TASK_TIPS, pick(p.body, {"tips"}));
}

void alert(NetClientImpl& c, const Push& p) {
    if (!usable(p, {{"path", Kind::Text}})) return;
    // Starts from a copy of the whole body, so the panel gets every field the server sent. The two
    // callbacks are set afterwards and replace any body field of the same name.
    plat::ValueMap m = p.body.asMap();
    std::string path = textOf(p.body.get("path"));
    // Copied into locals and captured by value, since the push is gone when the player presses a
    // button.
    plat::Value actionid = p.body.get("actionid"), cancelid = p.body.get("cancelid"), param = p.body.get("param");
    m["confirmCallBack"] = plat::Value(plat::Callback([path, actionid, param](const plat::ValueList& args) {
        plat::ValueMap reply;
        put(reply, "actionid", actionid);
        put(reply, "param", param);
        // The first argument the panel passes is sent back as "args"; put leaves the key out when
        // there is none.
        put(reply, "args", args.empty() ? plat::Value() : args[0]);
        sendScript(path, plat::Value(reply).toJson());
        return plat::Value();
    }));
    m["cancelCallBack"] = plat::Value(plat::Callback([path, cancelid, param](const plat::ValueList&) {
        plat::ValueMap reply;
        // cancelid goes out under the key "actionid" too, so the server reads one field for both
        // buttons and tells them apart by its value.
        put(reply, "actionid", cancelid);
        put(reply, "param", param);
        sendScript(path, plat::Value(reply).toJson());
        return plat::Value();
    }));
    c.dispatchEvent(EVENT_PANEL_ON_ALERT, std::move(m));
}

void tip_guild(NetClientImpl& c, const Push&) { c.addTipsMsg("tip_guild", "tip_guild"); }

// A key the server names gets a queue only while the key count is under its cap.
bool tipKeyAllowed(NetClientImpl& c, const std::string& type, const std::string& key) {
    if (!keyFits(type, key)) return false;
    // A key that already has a queue passes even at the cap, so existing tips can still be changed
    // or cleared; the cap stops new keys.
    if (c.tipsMsg.has(key) || c.tipsMsg.asMap().size() < script_caps::kMaxTipKeys) return true;
    plat::log::debug("net: bottom tip key " + key + " dropped, too many keys");
    return false;
}

void tipsMsg(NetClientImpl& c, const Push& p) {
    if (!usable(p, {{"tipType", Kind::Text}})) return;
    std::string key = textOf(p.body.get("tipType"));
    // Runs before the clear as well, so an unknown key at the cap is dropped whichever way
    // "visible" points.
    if (!tipKeyAllowed(c, p.type, key)) return;
    if (!p.body.get("visible").truthy()) {
        c.clearTipsMsg(key);
        return;
    }
    // Without a tipId the key stands for itself: tipType "x" queues the entry "x" under "x".
    plat::Value entry = p.body.has("tipId") ? p.body.get("tipId") : plat::Value(key);
    const plat::ValueList& queue = c.tipsQueue(key).asList();
    // An entry already waiting is not queued twice; the bottom tip is just asked to show again.
    if (std::find(queue.begin(), queue.end(), entry) != queue.end()) {
        c.dispatchEvent(EVENT_SHOW_BOTTOM, {{"str", key}});
        return;
    }
    c.addTipsMsg(key, entry);
}

void open(NetClientImpl& c, const Push& p) {
    if (!usable(p)) return;
    // The push and the event name their fields differently: "name" becomes "str" and "extend"
    // becomes "mParam". Listeners see the event names.
    plat::ValueMap m;
    put(m, "str", p.body.get("name"));
    put(m, "tab", p.body.get("tab"));
    put(m, "mParam", p.body.get("extend"));
    put(m, "from", p.body.get("from"));
    c.dispatchEvent(EVENT_OPEN_PANEL, std::move(m));
}

plat::Value sendingButton(const std::string& path, const plat::Value& action) {
    // Captures copies, because the button outlives the push. An action "buy" is sent as
    // {"actionid": "buy"}; a missing action sends an empty object.
    return plat::Value(plat::Callback([path, action](const plat::ValueList&) {
        plat::ValueMap reply;
        put(reply, "actionid", action);
        sendScript(path, plat::Value(reply).toJson());
        return plat::Value();
    }));
}

void openTips(NetClientImpl& c, const Push& p) {
    if (!usable(p, {{"name", Kind::Text}, {"svrPath", Kind::Text}})) return;
    const plat::Value& b = p.body;
    // A missing name gives an empty text and takes this branch too. The screen then gets the whole
    // body as "param", while "confirm" gets named labels and two buttons built here.
    if (textOf(b.get("name")) != "confirm") {
        plat::ValueMap m;
        put(m, "str", b.get("name"));
        m["param"] = b;
        c.dispatchEvent(EVENT_SHOW_TIPS, std::move(m));
        return;
    }
    std::string path = textOf(b.get("svrPath"));
    plat::ValueMap m{{"str", "confirm"}};
    put(m, "lblConfirm", b.get("lblConfirm"));
    put(m, "btnConfirm", b.get("confirmTitle"));
    put(m, "btnCancel", b.get("cancelTitle"));
    // Both buttons answer to the same svrPath and differ in the action they send.
    m["confirmCallBack"] = sendingButton(path, b.get("confirmAction"));
    m["cancelCallBack"] = sendingButton(path, b.get("cancelAction"));
    c.dispatchEvent(EVENT_SHOW_TIPS, std::move(m));
}

void closeTips(NetClientImpl& c, const Push& p) {
    if (!usable(p)) return;
    plat::ValueMap m;
    put(m, "str", p.body.get("name"));
    m["param"] = p.body;
    c.dispatchEvent(EVENT_HIDE_TIPS, std::move(m));
}

void lockExtendBtns(NetClientImpl& c, const Push& p) {
    if (!usable(p)) return;
    plat::ValueMap m = pick(p.body, {"visible"});
    // A push without "lock" is sent on as "unlock", so this event has the field in either case.
    // extendVisible raises the same event without it.
    m["lock"] = p.body.has("lock") ? p.body.get("lock") : plat::Value("unlock");
    c.dispatchEvent(EVENT_EXTEND_VISIBLE, std::move(m));
}

void extendVisible(NetClientImpl& c, const Push& p) {
    if (usable(p)) c.dispatchEvent(EVENT_EXTEND_VISIBLE, pick(p.body, {"visible"}));
}

void close(NetClientImpl& c, const Push& p) {
    if (!usable(p)) return;
    plat::ValueMap m;
    put(m, "str", p.body.get("name"));
    c.dispatchEvent(EVENT_CLOSE_PANEL, std::move(m));
}

// Marks a function unlocked; false when it already was or a cap refuses it.
bool markUnlocked(NetClientImpl& c, const std::string& group, const std::string& func) {
    auto groupIt = c.m_func.find(group);
    if (groupIt == c.m_func.end()) {
        // A refused group leaves the map untouched. A group already present is not affected by
        // this cap.
        if (c.m_func.size() >= script_caps::kMaxFuncGroups) return false;
        groupIt = c.m_func.emplace(group, std::map<std::string, int>{}).first;
    }
    // The same false covers a repeat and a full group, and newfunc treats both as nothing to
    // announce.
    if (groupIt->second.count(func) || groupIt->second.size() >= script_caps::kMaxFuncsPerGroup) return false;
    groupIt->second[func] = 1;
    return true;
}

void newfunc(NetClientImpl& c, const Push& p) {
    if (!usable(p, {{"func", Kind::Text}, {"mType", Kind::Text}})) return;
    // usable accepts missing fields, so their presence is tested before they are read as text.
    if (!p.body.has("func") || !p.body.has("mType")) return;
    std::string group = p.body.get("mType").asString(), func = p.body.get("func").asString();
    // The key checks run first, so a refused name does not open a new group. A repeated unlock
    // ends here and shows no second window.
    if (!keyFits(p.type, group) || !keyFits(p.type, func) || !markUnlocked(c, group, func)) return;
    // Set before the tutorial branch returns, so a menu unlock is noted even while its window
    // waits.
    if (group == "menu") c.menuChange = true;
    if (game.guiding) {
        // The tutorial engine shows the latest unlock once the tutorial ends.
        if (!c.guideTab.isList()) c.guideTab = plat::Value::list();
        // The list holds one waiting unlock at most from this row: a later one overwrites slot 0.
        // The raw text is kept, the same form the event below carries.
        if (c.guideTab.size() == 0) c.guideTab.push(p.raw);
        else c.guideTab[size_t{0}] = p.raw;
        return;
    }
    c.dispatchEvent(EVENT_OPEN_NEWFUNC, {{"data", p.raw}});
}

void autoCast(NetClientImpl& c, const Push& p) {
    // This push carries a bare list, not an object, so usable does not fit. An empty body, or one
    // that is not JSON, clears the skills.
    if (p.raw.empty() || p.body.isNil()) {
        c.NetAutoSkills = plat::Value::list();
        return;
    }
    if (!fits(p.body, Kind::List)) {
        plat::log::debug("net: push autoCast without a list ignored");
        return;
    }
    // Filled apart and assigned at the end. Entries that are not numbers are skipped and take no
    // room under the cap; a {} body passes the kind check and leaves the list empty.
    plat::Value skills = plat::Value::list();
    if (p.body.isList())
        for (const plat::Value& s : p.body.asList())
            if (s.isNumber() && skills.size() < script_caps::kMaxAutoSkills) skills.push(s);
    c.NetAutoSkills = skills;
}

void switchAutoCast(NetClientImpl& c, const Push& p) {
    if (!usable(p, {{"skillType", Kind::Number}, {"state", Kind::Flag}})) return;
    const plat::Value& skill = p.body.get("skillType");
    if (!skill.isNumber()) return;
    // Makes sure there is a list before asList is used, since the reference taken next edits the
    // stored value in place.
    if (!c.NetAutoSkills.isList()) c.NetAutoSkills = plat::Value::list();
    plat::ValueList& list = c.NetAutoSkills.asList();
    // Searches by value, so a skill is held once however often it is switched on.
    auto it = std::find(list.begin(), list.end(), skill);
    bool on = flagOf(p.body.get("state"));
    // Switching on a held skill, switching off an absent one, or adding at the cap changes nothing
    // and raises no event.
    if (on && it == list.end() && list.size() < script_caps::kMaxAutoSkills) list.push_back(skill);
    else if (!on && it != list.end()) list.erase(it);
    else return;
    c.dispatchEvent(EVENT_SWITCH_AUTO_SKILL, pick(p.body, {"skillType", "state"}));
}

void allGuiButtons(NetClientImpl& c, const Push& p) {
    // Any of the three may be missing, in which case rebuildGuiButtons is handed nil for it.
    if (!usable(p, {{"allFuncs", Kind::List}, {"extend", Kind::List}, {"basic", Kind::Map}})) return;
    c.rebuildGuiButtons(p.body.get("allFuncs"), p.body.get("extend"), p.body.get("basic"));
}

void showFun(NetClientImpl& c, const Push& p) {
    if (!usable(p)) return;
    plat::ValueMap m{{"str", "funOpen"}};
    put(m, "openpanel", p.body.get("name"));
    put(m, "funName", p.body.get("funName"));
    put(m, "icon", p.body.get("showicon"));
    c.dispatchEvent(EVENT_SHOW_TIPS, std::move(m));
}

void allfunc(NetClientImpl& c, const Push& p) {
    if (!usable(p, {{"allfunc", Kind::Map}})) return;
    // This push replaces the whole table, where newfunc adds one entry and announces it. Nothing
    // is announced here.
    c.m_func.clear();
    for (const auto& [group, names] : p.body.get("allfunc").asMap()) {
        // A bad group is skipped and the rest still load. With {"menu": {"a": true, "b": false}}
        // function a is unlocked and b is left out.
        if (!names.isMap() || group.empty() || group.size() > script_caps::kMaxKeyBytes) continue;
        for (const auto& [name, mark] : names.asMap())
            if (mark.truthy() && name.size() <= script_caps::kMaxKeyBytes) markUnlocked(c, group, name);
    }
}

void showGestureGuide(NetClientImpl& c, const Push& p) {
    if (usable(p)) c.dispatchEvent(EVENT_SHOW_GESTURE_GUIDE, pick(p.body, {"slideIn"}));
}

void removeGestureGuide(NetClientImpl& c, const Push& p) {
    if (usable(p)) c.dispatchEvent(EVENT_REMOVE_GESTURE_GUIDE, pick(p.body, {"slideGuide"}));
}

void switchUIMode(NetClientImpl& c, const Push& p) {
    if (!usable(p)) return;
    bool simple = p.body.get("simple").truthy();
    c.dispatchEvent(EVENT_SWITCH_UI_MODE, {{"mode", simple ? Const::UI_SIMPLIFIED : Const::UI_COMPLETE}});
}

void redPoint(NetClientImpl& c, const Push& p) {
    if (!usable(p, {{"lv", Kind::Number}, {"index", Kind::Number}})) return;
    // Showing and removing carry the same fields, so just the event differs; the reference avoids
    // a copy.
    const EventName& event = p.body.get("visible").truthy() ? EVENT_SHOW_REDPOINT : EVENT_REMOVE_REDPOINT;
    c.dispatchEvent(event, pick(p.body, {"lv", "index"}));
}

// "showConfirm" and "showAlert": the review build shows no recharge offer.
void confirmDialog(NetClientImpl& c, const Push& p, const char* tipsKey) {
    if (!usable(p, {{"callFunc", Kind::Text}})) return;
    const plat::Value& b = p.body;
    std::string path = textOf(b.get("callFunc"));
    plat::Value labelConfirm = b.get("labelConfirm");
    if (config::PLATFORM_BANSHU && path == "server.showChongzhi") {
        // With an empty path the confirm button still works as a button, but sendScript sends
        // nothing for it.
        path.clear();
        labelConfirm = "确定";
    }
    const plat::Value& book = b.get("book");
    // The reply text is settled now and sent unchanged later: a string as it is, nothing as an
    // empty text, and any other value as its JSON.
    std::string text = book.isString() ? book.asString() : book.isNil() ? "" : book.toJson();
    plat::ValueMap m{{"str", tipsKey}};
    put(m, "lblConfirm", b.get("str"));
    put(m, "btnConfirm", labelConfirm);
    // Cancel gets a label but no callback here, so unlike in openTips it has no reply of its own.
    put(m, "btnCancel", b.get("labelCancel"));
    put(m, "checkBox", b.get("checkBox"));
    m["confirmCallBack"] = plat::Value(plat::Callback([path, text](const plat::ValueList&) {
        sendScript(path, text);
        return plat::Value();
    }));
    c.dispatchEvent(EVENT_SHOW_TIPS, std::move(m));
}
void showConfirm(NetClientImpl& c, const Push& p) { confirmDialog(c, p, "confirm"); }
void showAlert(NetClientImpl& c, const Push& p) { confirmDialog(c, p, "alert"); }

void showBottomMsg(NetClientImpl& c, const Push& p) {
    if (!usable(p, {{"str", Kind::Text}})) return;
    std::string key = textOf(p.body.get("str"));
    // The two fixed keys stand in for the key cap check that tipsMsg needs for names chosen by the
    // server.
    if (key != "tip_king" && key != "tip_activity") return;
    if (p.body.get("hide").truthy()) c.clearTipsMsg(key);
    else c.addTipsMsg(key, p.body);
}

void callFriendIntime(NetClientImpl& c, const Push&) {
    c.lastCallFriendTime = static_cast<double>(plat::Director::instance().getClock().wallSeconds());
}

void callFriend(NetClientImpl& c, const Push& p) {
    if (!usable(p)) return;
    plat::ValueMap m{{"str", "gotCallFriend"}};
    put(m, "playerName", p.body.get("friendName"));
    c.dispatchEvent(EVENT_SHOW_TIPS, std::move(m));
}

// The body is the character name the record is stored under.
void clearTradeRecord(NetClientImpl& c, const Push& p) {
    // Uses the raw text, not the decoded body, because the push is a plain name and need not be
    // JSON.
    if (!keyFits(p.type, p.raw)) return;
    // Emptied before the store, so what is saved under the name is the cleared record.
    c.mTradeLocalRecord.clear();
    c.storeTradeRecord(p.raw);
}

// The limit entries of a "data" list; an entry without a numeric id is skipped.
std::vector<ItemDailyLimit> limitsOf(const Push& p) {
    std::vector<ItemDailyLimit> out;
    // A malformed push gives an empty list, the same as a list without usable entries.
    if (!usable(p, {{"data", Kind::List}}) || !p.body.get("data").isList()) return out;
    for (const plat::Value& e : p.body.get("data").asList()) {
        if (!e.isMap() || !e.get("id").isNumber()) continue;
        // Missing counts become 0: {"id": 7, "leftTimes": 2} is stored with 2 left and a total of
        // 0.
        out.push_back({e.get("id").asInt(), intOf(e.get("leftTimes")), intOf(e.get("totalTimes"))});
    }
    return out;
}

bool storeLimit(NetClientImpl& c, const ItemDailyLimit& limit) {
    // An id already in the table is updated even when the table is full; the cap applies to new
    // ids.
    if (!c.itemDailyUseLimit.count(limit.id) && c.itemDailyUseLimit.size() >= script_caps::kMaxItemLimits) {
        plat::log::debug("net: daily limit of a new item dropped, the table is full");
        return false;
    }
    c.itemDailyUseLimit[limit.id] = limit;
    return true;
}

void ItemDailyLimitSingle(NetClientImpl& c, const Push& p) {
    std::vector<ItemDailyLimit> limits = limitsOf(p);
    if (limits.empty()) return;
    // Merges into the table and raises one event per stored item, while the bag's red dot is
    // worked out once after the loop.
    for (const ItemDailyLimit& limit : limits)
        if (storeLimit(c, limit)) c.dispatchEvent(EVENT_ITEM_USELIMIT_CHANGE, {{"typeId", limit.id}});
    c.checkBagRedDot();
}

void ItemDailyLimit(NetClientImpl& c, const Push& p) {
    // Checked before the clear, because limitsOf gives an empty list both for a malformed push and
    // for an empty one. Without this test a malformed push would wipe the table.
    if (!usable(p, {{"data", Kind::List}}) || !p.body.get("data").isList()) return;
    c.itemDailyUseLimit.clear();
    // The app:: prefix is needed: inside this namespace the plain name finds this function before
    // the record type.
    for (const app::ItemDailyLimit& limit : limitsOf(p)) storeLimit(c, limit);
    c.checkBagRedDot();
}

void clearExploitAward(NetClientImpl&, const Push&) {
    // Without an own role name there is no log to pick, so nothing is cleared.
    if (std::optional<std::string> name = ownRoleName()) meritLog().clear(*name);
}

// Redraws the title of the own plate and of every nearby player's plate.
void redrawPlayerTitles() {
    auto& hooks = plat::NativeHooks::instance();
    // Leaves early when no title hook is set, before the nearby players are gathered.
    if (!hooks.has("show_player_title")) return;
    auto& ghosts = plat::CCGhostManager::instance();
    auto redraw = [&](plat::PixesGhost* avatar) {
        // Covers an id whose avatar is not there and an avatar without a name sprite, so callers
        // can pass any lookup result.
        if (!avatar || !avatar->getNameSprite()) return;
        hooks.call("show_player_title", {avatar->id(), plat::Value(avatar->getNameSprite())});
    };
    redraw(ghosts.getMainAvatar());
    for (int id : plat::NetCC::instance().getNearGhost(Const::GHOST_PLAYER)) redraw(ghosts.getPixesAvatarByID(id));
}

void KHcandidate(NetClientImpl& c, const Push& p) {
    // Needs the own role in the scene. Before that the push is dropped and the candidate is not
    // stored.
    if (!usable(p, {{"KHcandidate", Kind::Text}}) || !game.GetMainRole()) return;
    std::string candidate = textOf(p.body.get("KHcandidate"));
    // A repeated candidate stops here, which spares redrawing every nearby plate. The new one is
    // stored before the redraw.
    if (candidate == c.KHcandidate) return;
    c.KHcandidate = candidate;
    redrawPlayerTitles();
}

void continueTask(NetClientImpl& c, const Push&) { c.dispatchEvent(EVENT_CONTINUE_TASK); }

void effect_one(NetClientImpl& c, const Push& p) {
    if (usable(p)) c.dispatchEvent(EVENT_SHOW_TASK_ANIM, pick(p.body, {"effect_type"}));
}

void talk_npc(NetClientImpl& c, const Push& p) {
    if (usable(p)) c.dispatchEvent(EVENT_OPEN_PANEL, {{"str", "panel_npctalk"}, {"talk_tab", p.body}});
}

void fresh_npc(NetClientImpl& c, const Push& p) { raiseBody(c, EVENT_FRESH_NPC, "talk_tab", p); }

void add_status(NetClientImpl& c, const Push& p) {
    if (usable(p)) c.dispatchEvent(EVENT_BUFF_GOT_ANIMATION, pick(p.body, {"buff_id", "buff_level"}));
}

void activityOpen(NetClientImpl& c, const Push& p) {
    // Uses the tip_activity key that showBottomMsg can also fill or clear.
    if (usable(p)) c.addTipsMsg("tip_activity", p.body);
}

void dieRecord(NetClientImpl&, const Push& p) {
    // The records live in the user configuration, so without one there is nowhere to put them.
    if (!usable(p, {{"data", Kind::Map}}) || !UserConfig) return;
    const plat::Value& record = p.body.get("data");
    if (!record.isMap() || !record.get("name").isString()) {
        plat::log::debug("net: push dieRecord without a named record ignored");
        return;
    }
    std::string name = record.get("name").asString();
    // The name becomes a key in a saved file group, so both the name and the record are checked
    // before anything saved is touched.
    if (!keyFits(p.type, name) || !UserConfigStore::recordFits("DieRecords", record)) return;
    plat::Value saved = UserConfig->group("DieRecords");
    // The cap limits the number of names. A name already saved can still take new records, which
    // are bounded separately below.
    if (!saved.has(name) && saved.isMap() && saved.asMap().size() >= script_caps::kMaxDieRecordNames) {
        plat::log::debug("net: death record of a new name dropped, too many names");
        return;
    }
    // A name without saved records starts from an empty list.
    plat::Value list = UserConfig->getInfos(name, "DieRecords");
    plat::ValueList records = list.isList() ? list.asList() : plat::ValueList{};
    records.push_back(record);
    // Adds first and trims after, from the front, so the newest records stay. One record above the
    // cap erases the oldest one.
    if (records.size() > script_caps::kMaxDieRecords)
        records.erase(records.begin(), records.begin() + static_cast<long>(records.size() - script_caps::kMaxDieRecords));
    UserConfig->setInfos(name, plat::Value(std::move(records)), "DieRecords");
    // Comes after setInfos, so the saved group includes the new record.
    UserConfig->save("DieRecords");
}

void showRefreshBoss(NetClientImpl& c, const Push& p) { raiseBody(c, EVENT_REFRESH_BOSS, "info", p); }

// An empty row still counts as consumed: without its entry in kConsumed the push would go out as
// EVENT_PUSH_PANEL_DATA.
void playcz(NetClientImpl&, const Push&) {}

// A sect duel decided by the server: the body is the duel event's record as it stands
// (the replay layer checks every field it plays).
void menpaiBattle(NetClientImpl& c, const Push& p) {
    if (usable(p, {{"visible", Kind::Flag}, {"mine", Kind::Map}, {"other", Kind::Map}}))
        c.dispatchEvent(EVENT_MENPAI_BATTLE, p.body.asMap());
}

// The consumed types, in matching order; each name once.
const PushRow kConsumed[] = {
    {"npc_echo", npc_echo},
    {"dissolveGroup", dissolveGroup},
    {"item_param", item_param},
    {"guide", guide},
    {"endGuide", endGuide},
    {"fakeShowItem", fakeShowItem},
    {"taskChange", taskChange},
    {"startAutoFight", startAutoFight},
    {"stopAutoFight", stopAutoFight},
    {"showFly", showFly},
    {"hideFly", hideFly},
    {"funcPreview", funcPreview},
    {"showTaskTips", showTaskTips},
    {"alert", alert},
    {"tip_guild", tip_guild},
    {"tipsMsg", tipsMsg},
    {"open", open},
    {"openTips", openTips},
    {"closeTips", closeTips},
    {"lockExtendBtns", lockExtendBtns},
    {"extendVisible", extendVisible},
    {"close", close},
    {"newfunc", newfunc},
    {"autoCast", autoCast},
    {"switchAutoCast", switchAutoCast},
    {"allGuiButtons", allGuiButtons},
    {"showFun", showFun},
    {"allfunc", allfunc},
    {"showGestureGuide", showGestureGuide},
    {"removeGestureGuide", removeGestureGuide},
    {"switchUIMode", switchUIMode},
    {"redPoint", redPoint},
    {"showConfirm", showConfirm},
    {"showAlert", showAlert},
    {"showBottomMsg", showBottomMsg},
    {"callFriendIntime", callFriendIntime},
    {"callFriend", callFriend},
    {"clearTradeRecord", clearTradeRecord},
    {"ItemDailyLimitSingle", ItemDailyLimitSingle},
    {"ItemDailyLimit", ItemDailyLimit},
    {"clearExploitAward", clearExploitAward},
    {"KHcandidate", KHcandidate},
    {"stopTask", continueTask},
    {"continueTask", continueTask},
    {"effect_one", effect_one},
    {"talk_npc", talk_npc},
    {"fresh_npc", fresh_npc},
    {"add_status", add_status},
    {"activityOpen", activityOpen},
    {"dieRecord", dieRecord},
    {"showRefreshBoss", showRefreshBoss},
    {"playcz", playcz},
    {"menpaiBattle", menpaiBattle},
};

PushFn consumedRow(const std::string& type) {
    // Built once, on the first lookup. emplace keeps the first of two equal names, so the order of
    // kConsumed would decide a clash.
    static const std::unordered_map<std::string, PushFn> index = [] {
        std::unordered_map<std::string, PushFn> m;
        for (const PushRow& row : kConsumed) m.emplace(row.type, row.run);
        return m;
    }();
    auto it = index.find(type);
    // A null result tells the caller to forward the push instead of running a row.
    return it == index.end() ? nullptr : it->second;
}

// Fields: string type; int flag; then a packed string when the flag is above 0, else a
// plain one.
void on_cNotifyPushLuaTable(NetClientImpl& c, ByteArray& msg) {
    std::string type = msg.readString();
    int flag = msg.readInt();
    // The flag decides how the body is read, so it has to be read before it.
    std::string raw = msg.readStringByZip(flag);
    if (msg.isShort()) return;
    PushFn row = consumedRow(type);
    // Only the consumed types and the stored preview need the body decoded: the screens
    // decode their own.
    if (row) {
        // A failed parse becomes nil, which usable refuses and autoCast takes as a request to
        // clear. The local outlives the row call, so the references in Push stay valid.
        plat::Value body = plat::Value::fromJson(raw).value_or(plat::Value());
        row(c, Push{type, raw, body});
        return;
    }
    // These two are stored and still forwarded below, so a listener can rely on the stored value.
    // The preview is kept decoded, the boss data as raw text.
    if (type == "equippreview") c.previewData = plat::Value::fromJson(raw).value_or(plat::Value());
    else if (type == "hidePersonBoss") c.PersonBossData = raw;
    c.dispatchEvent(EVENT_PUSH_PANEL_DATA, {{"type", type}, {"data", raw}});
}

}  // namespace

// Read from the dispatch table itself, so the list matches the types that have a row and keeps
// their order.
std::vector<std::string> consumedPushTypes() {
    std::vector<std::string> out;
    for (const PushRow& row : kConsumed) out.push_back(row.type);
    return out;
}

// Field: string command.
void NetClientImpl::ServerScript(const std::string& command) {
    ByteArray ba = BuildBA(plat::msg::cReqServerScript);
    ba.writeString(command);
    sendMsg(ba);
}

const MessageGroup& scriptGroup() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const MessageGroup group{"script", {{plat::msg::cNotifyPushLuaTable, on_cNotifyPushLuaTable}}};
    return group;
}

}  // namespace app
