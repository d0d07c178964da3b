/*
 * Looks up the own character's server parameters in NetClient and routes the script's auto-fight
 * push to whichever controller MainRole points to when the push arrives.
 */
#include "src/app/world/game_tasks.h"

#include "src/app/net/net_client.h"
#include "src/app/net/script.h"
#include "src/app/world/main_role_services.h"

namespace app {

plat::Value getServerParam(int index) {
    if (!NetClient || !MainRole) return 0;
    // Parameters are keyed by ghost id first, then by index.
    auto ghost = NetClient->mParam.find(MainRole->mID);
    if (ghost == NetClient->mParam.end()) return 0;
    auto value = ghost->second.find(index);
    return value == ghost->second.end() ? plat::Value(0) : plat::Value(value->second);
}

void installScriptPushHooks() {
    ScriptPushHooks& hooks = scriptPushHooks();
    hooks.startAutoFight = [] {
        if (MainRole) MainRole->startAutoFight();
    };
}

}  // namespace app
