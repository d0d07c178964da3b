/*
 * Holds the settings groups in memory and moves them to and from the device store. `loadConfig`
 * reads each group, falls back to the previous copy or, for the settings, to the defaults, and
 * replays the settings through `setConf`, which updates the `G_` mirror and runs the side effect.
 * Changing a value and storing it are separate steps: `setInfos` and `setConf` work in memory,
 * while `save` encodes a group, puts it in the store and schedules a background flush for the next
 * frame. `flushPending` does that write at once, and the destructor calls it.
 */
#include "src/app/user_config.h"

#include <filesystem>

#include "platform/core/director.h"
#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/user_default.h"
#include "platform/native/net_cc.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/platform_tool.h"
#include "src/app/play_audio.h"
#include "src/app/util_text.h"
#include "src/config.h"

namespace app {

SettingMirrors G_;
std::unique_ptr<UserConfigStore> UserConfig;

// Uses `find` so that reading an absent key adds no entry, which `has` would then report.
double SettingMirrors::operator[](const std::string& key) const {
    auto it = mValues.find(key);
    return it == mValues.end() ? 0 : it->second;
}

SettingsTargets& settingsTargets() {
    static SettingsTargets t;
    return t;
}

namespace {
// The groups that are loaded and saved. "Data" is stored under another key and in Base64; the
// others use their own name as the key and plain JSON. For a group not listed here `storeKey`
// answers an empty key, and `save` then does nothing.
const char* const kGroups[] = {"Data", "LotteryList", "FriendList", "EnemyList",
                               "BlackList", "DieRecords", "GongXunOpenAward"};

plat::Value makeDefaults() {
    plat::ValueMap m = {
        {"SmartEatHP", true}, {"SmartEatHPPercent", 60}, {"SmartEatMP", true},
        {"SmartEatMPPercent", 60}, {"SmartLowHP", false}, {"SmartLowHPPercent", 10},
        {"SmartLowHPItem", 32010002}, {"AutoPickEquip", true}, {"AutoPickEquipLevel", 10},
        {"AutoPickDrug", true}, {"AutoPickStaff", true}, {"AutoPickOther", true},
        {"AutoPickCoin", true}, {"AutoRetrieve", false}, {"AutoBanyue", true},
        {"AutoLiehuo", true}, {"AutoCiSha", true}, {"AutoShield", true}, {"AutoRoar", true},
        {"AutoCall", true}, {"AutoLock", true}, {"AutoFightBack", true}, {"AutoHuoqiang", false},
        {"VoiceInTime", false}, {"VoiceInTimeChannel", ""}, {"ShieldEffect", false},
        {"ShieldGuild", false}, {"ShieldPet", false}, {"ShieldMonster", false},
        {"ShieldAllPlayer", false}, {"ShieldGSM", false}, {"ShieldGoHome", false},
        {"SwitchMusic", false}, {"CloseTrade", false}, {"ShieldWing", false},
        {"ShieldTitle", false}, {"SwitchEffect", false}, {"PerformanceModel", false},
        {"ShieldAddFriend", false}, {"ShieldShadow", true}, {"AlertCheckbox", plat::Value::list()},
        {"ChatRecord", plat::Value::list()}, {"mPosition", false}, {"VoiceModel", ""},
        {"MicOnOrOff", false}, {"SpkOnOrOff", false}, {"VoiceAuthority", 1}, {"LastChrName", ""},
        {"SaveEnergy", true}, {"OpenRocker", true}, {"AutoHuiShou", 1}, {"GroupType", 2},
        {"ShieldRedWaring", false}, {"VoiceChannelNear", false}, {"VoiceChannelWorld", false},
        {"VoiceChannelGroup", false}, {"VoiceChannelGuild", false}};
    for (int i = 1; i <= 8; ++i) m["Skill" + std::to_string(i)] = false;
    for (int i = 1; i <= 4; ++i) m["Medicine" + std::to_string(i)] = false;
    return plat::Value(std::move(m));
}

// Tables are shared by reference, so the defaults are copied deeply before use.
plat::Value deepCopy(const plat::Value& v) {
    if (v.isMap()) {
        plat::Value out = plat::Value::map();
        for (const auto& [k, x] : v.asMap()) out.set(k, deepCopy(x));
        return out;
    }
    if (v.isList()) {
        plat::Value out = plat::Value::list();
        for (const auto& x : v.asList()) out.push(deepCopy(x));
        return out;
    }
    return v;
}

// Copies an unreadable record to "<store>.<key>.unreadable" (then "…1", "…2"), so that
// nothing the player had is lost to the defaults.
void keepAside(const std::string& key, const std::string& text, const std::string& why) {
    std::string base = plat::UserDefault::instance().storePath() + "." + key + ".unreadable";
    std::string aside = base;
    std::error_code ec;
    // Tries the base name, then 1 up to 99 appended. When all hundred are taken, `aside` ends on a
    // name that exists, and the test below keeps no copy.
    for (int n = 1; std::filesystem::exists(aside, ec) && n < 100; ++n) aside = base + std::to_string(n);
    // An earlier copy is never replaced by a later failure.
    bool kept = !std::filesystem::exists(aside, ec) && plat::FileUtils::instance().writeStringToFile(text, aside);
    plat::log::error("settings: record " + key + " is unreadable (" + why + "); " +
                     (kept ? "a copy is kept as " + aside : std::string("no copy could be written")) +
                     ", trying the previous good copy");
}

template <class F, class... A>
void callIf(const F& f, A&&... a) {
    // A target not filled yet is an empty std::function, and calling one would throw
    // std::bad_function_call.
    if (f) f(std::forward<A>(a)...);
}
}  // namespace

// Built once and handed out by reference; `loadConfig` takes a deep copy so that changed settings
// do not alter the defaults.
const plat::Value& UserConfigStore::GameConf() {
    static const plat::Value defaults = makeDefaults();
    return defaults;
}

std::string UserConfigStore::storeKey(const std::string& group) {
    if (group == "Data") return "userconf";
    for (const char* g : kGroups)
        if (group == g) return group;
    return "";
}

// A flush still queued in the scheduler does nothing afterwards, because `mAlive` goes with the
// object.
UserConfigStore::~UserConfigStore() { flushPending(); }

namespace {
// The table a stored group text holds; nullopt (and why) when it does not read.
std::optional<plat::Value> decodeGroup(const std::string& group, const std::string& text, std::string& why) {
    std::string json = text;
    if (group == "Data") {
        auto raw = util::FromBase64(text);
        if (!raw) {
            why = "not Base64";
            return std::nullopt;
        }
        json = *raw;
    }
    auto v = util::decode(json);
    if (!v || !(v->isMap() || v->isList()) || (group == "Data" && !v->isMap())) {
        why = v ? "not a table" : "not JSON";
        return std::nullopt;
    }
    return v;
}
}  // namespace

// nullopt for an unreadable record (kept aside) without a readable previous one; nil for
// none. A record that does not read falls back to the previous good copy's, so a damaged
// byte loses at most the last change.
std::optional<plat::Value> UserConfigStore::readGroup(const std::string& group) {
    const std::string key = storeKey(group);
    auto& device = plat::UserDefault::instance();
    std::string text = device.getStringForKey(key, "");
    // An absent record answers nil, which `loadConfig` keeps apart from the nullopt of a damaged
    // one.
    if (text.empty()) return plat::Value();
    std::string why;
    if (auto v = decodeGroup(group, text, why)) return v;
    // Copied aside first, because the restore below overwrites the damaged text under the same
    // key.
    keepAside(key, text, why);
    std::string previous = device.getPreviousStringForKey(key);
    std::string previousWhy;
    auto v = previous.empty() ? std::nullopt : decodeGroup(group, previous, previousWhy);
    if (!v) return std::nullopt;
    plat::log::error("settings: record " + key + " restored from the previous good copy");
    device.setStringForKey(key, previous);
    device.keepPreviousCopy();
    return v;
}

void UserConfigStore::loadConfig() {
    mGroups.clear();
    bool dataUnreadable = false;
    for (const char* g : kGroups) {
        auto v = readGroup(g);
        if (!v) {
            // Other unreadable groups just stay absent; for "Data" the closing save is held back
            // as well.
            dataUnreadable |= std::string(g) == "Data";
            continue;
        }
        if (!v->isNil()) mGroups[g] = *v;
    }
    // The defaults come in as a whole: a stored table that lacks some key is not filled up from
    // them.
    if (!mGroups.count("Data") || !mGroups["Data"].isMap()) mGroups["Data"] = deepCopy(GameConf());
    // Copy first: side effects may write settings while the record is walked.
    plat::ValueMap record = mGroups["Data"].asMap();
    // `nosave` is true because the values are already in the record; this pass sets the mirrors
    // and runs the side effects.
    for (const auto& [key, value] : record) setConf(key, value, true);
    mGroups["Data"].set("AlertCheckbox", plat::Value::list());
    // The defaults replace an unreadable record only once the player changes a setting.
    if (!dataUnreadable) save();
}

plat::Value& UserConfigStore::ensureGroup(const std::string& group) {
    auto& g = mGroups[group];
    // A list is left as it is, so reading from a list group does not destroy it; `getInfos`
    // answers nil for one.
    if (!g.isMap() && !g.isList()) g = plat::Value::map();
    return g;
}

plat::Value UserConfigStore::getInfos(const std::string& key, const std::string& group) {
    auto& g = ensureGroup(group);
    return g.isMap() ? g.get(key) : plat::Value();
}

void UserConfigStore::setInfos(const std::string& key, const plat::Value& value, const std::string& group) {
    auto& g = ensureGroup(group);
    // A stored JSON list cannot hold named keys; the group becomes a table.
    if (!g.isMap()) g = plat::Value::map();
    if (value.isNil()) g.erase(key);
    else g.set(key, value);
}

// Even with `nosave` false the value reaches the record in memory alone; storing it takes a call
// to `save`.
void UserConfigStore::setConf(const std::string& key, const plat::Value& value, bool nosave) {
    if (!nosave) setInfos(key, value, "Data");
    // Numbers are mirrored as they are, so 60 stays 60; other values become 1 or 0 by truthiness.
    double mirror = value.isNumber() ? value.asNumber() : (value.truthy() ? 1 : 0);
    G_.set(key, mirror);
    applySideEffect(key, value);
}

void UserConfigStore::applySideEffect(const std::string& key, const plat::Value& value) {
    auto& t = settingsTargets();
    bool b = value.truthy();  // 0 counts as yes
    if (key == "ShieldPet") callIf(t.setHideSlave, b);
    else if (key == "ShieldGuild") callIf(t.setHideGuildPlayer, b);
    else if (key == "ShieldAllPlayer") callIf(t.setHideAllPlayer, b);
    else if (key == "ShieldMonster") callIf(t.refreshMonsterVisible);
    else if (key == "ShieldWing") callIf(t.setHideWing, b);
    else if (key == "ShieldTitle") {
        callIf(t.setHidePlayerTitle, b);
        callIf(t.updatePlayerName);
    } else if (key == "ShieldShadow") callIf(t.setHideShadow, b);
    else if (key == "ShieldEffect") callIf(t.setHideEffect, b);
    else if (key == "ShieldRedWaring") callIf(t.handleHPMPChange);
    else if (key == "OpenRocker") callIf(t.setRockerVisible, b);
    else if (key == "SaveEnergy") {
        // Without a `PlatformTool` the device counts as not iOS, so saving energy sets 40; with
        // the switch off it is 60 everywhere.
        bool ios = PlatformTool && PlatformTool->platform() == PlatformKind::Ios;
        config::set_fps(b ? (ios ? 30 : 40) : 60);
    } else if (key == "SwitchMusic") {
        // A real true is needed to stop the music; a number is ignored, although `b` counts it as
        // yes. Turning the switch off starts nothing here.
        if (value.isBool() && value.asBool() && PlayAudio) PlayAudio->stop("music");
    } else if (key == "AutoFightBack") {
        // Overwrites the mirror that `setConf` has just written, so it must run after that step:
        // the number 1 is mirrored as 1 there and becomes 0 here.
        G_.set(key, value.isBool() && value.asBool() ? 1 : 0);
    }
}

void UserConfigStore::save(const std::string& groupName) {
    std::string key = storeKey(groupName);
    if (key.empty()) return;
    auto it = mGroups.find(groupName);
    if (it == mGroups.end() || it->second.isNil()) return;
    std::string text = util::encode(it->second);
    if (text.empty()) return;
    // Must match `decodeGroup`, which expects Base64 for this group alone.
    if (groupName == "Data") text = util::ToBase64(text);
    // Refused past the store's bound (logged there): the device keeps what it had.
    if (plat::UserDefault::instance().setStringForKey(key, text)) scheduleFlush();
}

bool UserConfigStore::recordFits(const std::string& group, const plat::Value& record) {
    // Measured as encoded JSON, the form `save` produces: 2048 bytes pass, 2049 do not.
    const size_t bytes = util::encode(record).size();
    if (bytes <= kMaxRecordBytes) return true;
    plat::log::info("settings: a record of " + std::to_string(bytes) + " bytes for " + group + " is over the bound of " +
                    std::to_string(kMaxRecordBytes) + ", not kept");
    return false;
}

void UserConfigStore::scheduleFlush() {
    mDirty = true;
    // The queued callback owns the ticket. While it lives, a further save just leaves `mDirty` set
    // and shares that flush; once the callback has run or been dropped, the next save queues a new
    // one.
    if (!mFlushTicket.expired()) return;
    auto ticket = std::make_shared<int>(0);
    mFlushTicket = ticket;
    std::weak_ptr<int> alive = mAlive;
    // Written off the frame: the disk sync of a screen's close would cost the player a
    // frame or two. A kill before the write ends loses this save, the last change only.
    plat::Director::instance().getScheduler().performInNextFrame([this, alive, ticket] {
        // `alive` is tested first, since `mDirty` belongs to a store that may be gone by then. A
        // cleared `mDirty` means `flushPending` got there earlier.
        if (alive.expired() || !mDirty) return;
        mDirty = false;
        plat::UserDefault::instance().flushInBackground();
    });
}

void UserConfigStore::flushPending() {
    auto& device = plat::UserDefault::instance();
    if (!mDirty) {
        device.waitForWrites();
        return;
    }
    // Clearing the flag turns a flush still queued for the next frame into a no-op.
    mDirty = false;
    if (!device.flush()) plat::log::error("settings: the store could not be written");
}

// Unlike `getInfos`, this does not create an absent group. Tables are shared by reference, so
// changing the returned one changes the store's.
plat::Value UserConfigStore::group(const std::string& name) const {
    auto it = mGroups.find(name);
    return it == mGroups.end() ? plat::Value() : it->second;
}

void UserConfig_ShieldPet(int, const plat::Value&) {}

void UserConfig_ShieldGuild(int type, const plat::NetGhost& ghost, plat::Node* pixesAvatar) {
    const plat::NetGhost* self = game.GetMainRole();
    if (!self || !pixesAvatar || type == Const::GHOST_THIS) return;
    std::string guild = ghost.NetAttr(Const::net_guild_name).toString();
    // Without the test for an empty name, two guildless players would count as members of one
    // guild.
    if (guild.empty() || guild != self->NetAttr(Const::net_guild_name).toString()) return;
    // Reads the mirror, where a setting of true is 1, and sets the visibility both ways, so
    // switching off shows the avatar again.
    pixesAvatar->setVisible(G_["ShieldGuild"] != 1);
}

}  // namespace app
