// The settings store `UserConfig`: the player's settings and a few per-player lists kept
// on the device, the `G_` mirrors hot code reads, and the side effects of display,
// sound and frame-rate switches.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/value.h"

namespace plat {
class NetGhost;
class Node;
}  // namespace plat

namespace app {

// The `G_<key>` mirrors: one table keyed by setting name; an absent key reads 0.
class SettingMirrors {
public:
    double operator[](const std::string& key) const;
    bool has(const std::string& key) const { return mValues.count(key) > 0; }
    void set(const std::string& key, double v) { mValues[key] = v; }
    void clear() { mValues.clear(); }

private:
    std::map<std::string, double> mValues;
};
extern SettingMirrors G_;

// What the display switches act on. The native ghost manager and the game scene fill
// it; until they exist each switch only updates its value and mirror.
struct SettingsTargets {
    std::function<void(bool)> setHideSlave, setHideGuildPlayer, setHideAllPlayer, setHideWing,
        setHidePlayerTitle, setHideShadow, setHideEffect;
    std::function<void()> updatePlayerName;
    std::function<void()> refreshMonsterVisible;  // foreachGhosts("handleMonsterVisible", monster)
    std::function<void()> handleHPMPChange;       // only while the game scene exists
    std::function<void(bool)> setRockerVisible;   // only while the joystick layer exists
};
SettingsTargets& settingsTargets();

class UserConfigStore {
public:
    UserConfigStore() = default;
    // Writes what is still pending (the exit).
    ~UserConfigStore();
    UserConfigStore(const UserConfigStore&) = delete;
    UserConfigStore& operator=(const UserConfigStore&) = delete;

    // The defaults of the settings record.
    static const plat::Value& GameConf();
    // Group name -> store key ("" for none); groups without a key live for the run only.
    static std::string storeKey(const std::string& group);

    // Reads every group from the device, mirrors every setting, empties AlertCheckbox
    // and writes the settings back. A stored record that does not decode is kept aside
    // in a file beside the store, logged, and left in the store until a setting changes.
    void loadConfig();
    plat::Value getInfos(const std::string& key, const std::string& group);
    void setInfos(const std::string& key, const plat::Value& value, const std::string& group);
    plat::Value getConf(const std::string& key) { return getInfos(key, "Data"); }
    void setConf(const std::string& key, const plat::Value& value, bool nosave = false);
    // Puts the group in the device store at once; at the next frame the store's writer
    // thread writes the file, so a burst of changes costs one write and no frame waits
    // for the disk.
    void save(const std::string& group = "Data");
    // Writes the device store now if a save is pending, else waits for a write in
    // progress (pause and exit).
    void flushPending();

    // The most bytes one record of a list group (a death record, a contact seen online, a
    // log line) takes as stored JSON. Such records come from the server, and every save
    // rewrites the whole store: with the caps on names and lines this keeps each group
    // within a few MiB.
    static constexpr size_t kMaxRecordBytes = 2048;
    // Whether `record` may be kept in `group`; one log line when it may not.
    static bool recordFits(const std::string& group, const plat::Value& record);

    // The group itself (nil while absent).
    plat::Value group(const std::string& name) const;
    plat::Value& Data() { return mGroups["Data"]; }

private:
    plat::Value& ensureGroup(const std::string& group);
    void applySideEffect(const std::string& key, const plat::Value& value);
    std::optional<plat::Value> readGroup(const std::string& group);
    void scheduleFlush();
    std::map<std::string, plat::Value> mGroups;
    bool mDirty = false;
    // Alive while a flush waits in the scheduler; a director reset drops it.
    std::weak_ptr<int> mFlushTicket;
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

// The one store of the run.
extern std::unique_ptr<UserConfigStore> UserConfig;

// By-name ghost-loop callbacks.
void UserConfig_ShieldPet(int type, const plat::Value& pghost);
// Hides a ghost of the player's own guild while ShieldGuild is on, shows it otherwise;
// the own avatar and guildless ghosts are left alone.
void UserConfig_ShieldGuild(int type, const plat::NetGhost& ghost, plat::Node* pixesAvatar);

}  // namespace app
