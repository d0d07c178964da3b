#include "src/app/world/game_tasks.h"

#include <string>

#include "src/app/net/net_client.h"
#include "src/app/net/script.h"
#include "src/app/world/main_role_services.h"

namespace app {

plat::Value getServerParam(int index) {
    if (!NetClient || !MainRole) return 0;
    const plat::Value& params = NetClient->mParam.get(std::to_string(MainRole->mID));
    const plat::Value& value = params.get(std::to_string(index));
    return value.isString() ? value : plat::Value(0);
}

void installScriptPushHooks() {
    ScriptPushHooks& hooks = scriptPushHooks();
    hooks.startAutoFight = [] {
        if (MainRole) MainRole->startAutoFight();
    };
    hooks.stopAutoFight = [] {
        if (MainRole) MainRole->stopAutoFight();
    };
}

}  // namespace app
