/*
 * Connects the settings code to the native world layer through callbacks. The hide switches go
 * straight to the ghost manager, while a monster refresh takes a longer way: the manager is given
 * a hook name, and that hook passes an entity's record to the visibility rule.
 */
#include "src/app/world_settings_wiring.h"

#include "platform/native/ghost_manager.h"
#include "platform/native/native_hooks.h"
#include "platform/native/net_cc.h"
#include "src/app/const.h"
#include "src/app/native_events.h"
#include "src/app/user_config.h"

namespace app {

namespace {
plat::CCGhostManager& ghosts() { return plat::CCGhostManager::instance(); }

// foreachGhosts hands (kind, ghost node); the monster rule reads the entity's record.
plat::Value monsterVisibleHook(const plat::ValueList& args) {
    // A short argument list or a node of another type leaves `ghost` null, and nothing is done. An
    // entity is found only with two arguments present, so args[0] exists below.
    auto* ghost = dynamic_cast<plat::PixesGhost*>(args.size() > 1 ? args[1].asNode().get() : nullptr);
    const plat::NetGhost* entity = ghost ? plat::NetCC::instance().getGhostByID(ghost->id()) : nullptr;
    if (entity) handleMonsterVisible(args[0].asInt(), *entity, ghost);
    return {};
}
}  // namespace

void wireWorldSettings() {
    auto& t = settingsTargets();
    t.setHideSlave = [](bool b) { ghosts().setHideSlave(b); };
    t.setHideGuildPlayer = [](bool b) { ghosts().setHideGuildPlayer(b); };
    t.setHideAllPlayer = [](bool b) { ghosts().setHideAllPlayer(b); };
    t.setHideWing = [](bool b) { ghosts().setHideWing(b); };
    t.setHidePlayerTitle = [](bool b) { ghosts().setHidePlayerTitle(b); };
    t.setHideShadow = [](bool b) { ghosts().setHideShadow(b); };
    t.setHideEffect = [](bool b) { ghosts().setHideEffect(b); };
    t.updatePlayerName = [] { ghosts().updatePlayerName(); };
    t.refreshMonsterVisible = [] { ghosts().foreachGhosts("handleMonsterVisible", Const::GHOST_MONSTER); };
    // The name must equal the one given to foreachGhosts above.
    plat::NativeHooks::instance().set("handleMonsterVisible", monsterVisibleHook);
    nativeWorldHooks().getMainAvatar = []() -> const plat::NetGhost* {
        // The record is handed out only while the main avatar exists as well.
        return ghosts().getMainAvatar() ? plat::NetCC::instance().getMainGhost() : nullptr;
    };
}

}  // namespace app
