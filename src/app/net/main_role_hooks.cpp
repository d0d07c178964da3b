#include "src/app/net/main_role_hooks.h"

#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"

namespace app {

// Inlined into the own-ghost questions below, which HP and MP messages ask for every ghost.
[[gnu::always_inline]] inline MainRoleHooks& hooksHere() {
    static MainRoleHooks hooks;
    return hooks;
}

MainRoleHooks& mainRoleHooks() { return hooksHere(); }

namespace own {

namespace {
plat::NetGhost* mainGhost() { return plat::NetCC::instance().getMainGhost(); }
}  // namespace

int id() {
    auto& h = hooksHere();
    // The controller knows its id once it has fetched the avatar; until then the native
    // layer's own id answers.
    int mine = h.mID ? h.mID() : 0;
    return mine ? mine : plat::NetCC::instance().getMainID();
}

int x() {
    auto& h = mainRoleHooks();
    if (h.mX) return h.mX();
    plat::NetGhost* g = mainGhost();
    return g ? g->x() : 0;
}

int y() {
    auto& h = mainRoleHooks();
    if (h.mY) return h.mY();
    plat::NetGhost* g = mainGhost();
    return g ? g->y() : 0;
}

int dir() {
    auto& h = mainRoleHooks();
    if (h.mDir) return h.mDir();
    plat::NetGhost* g = mainGhost();
    return g ? g->dir() : 0;
}

plat::PixesMainAvatar* avatar() { return plat::CCGhostManager::instance().getMainAvatar(); }

plat::PixesMainAvatar* refetchAvatar() {
    auto& h = mainRoleHooks();
    if (h.updateAttr)
        if (plat::PixesMainAvatar* a = h.updateAttr()) return a;
    return plat::CCGhostManager::instance().getMainAvatar();
}

}  // namespace own
}  // namespace app
