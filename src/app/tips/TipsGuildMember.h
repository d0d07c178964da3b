// The guild member popup: nine operations on one member for every viewer (the server
// decides whether a management one is allowed); each press runs its operation and closes
// the popup. The guild screen, above this layer, installs how a management operation is
// sent on its script.
#pragma once

#include <functional>
#include <string>

#include "src/app/tips/TipsModule.h"

namespace app {

class TipsGuildMember : public TipsModule {
public:
    enum class Manage { DemiseAdmin, AppointVice, AppointAdv, DismissPost, KickOut };
    using ManageSender = std::function<void(Manage op, const std::string& memberName)>;
    // Set by the guild screen's registration; without it a management press only closes.
    static ManageSender& manageSender();

    void initView(TipsInstance& instance, const plat::Value& request) override;

    // The private chat: a stranger entry for a member without relation, the member first
    // among the recent contacts, then the friends screen.
    static void privateChat(const std::string& name, const plat::Value& row);
    // The invitation, refused with a notice unless the player leads the own team.
    static void inviteTeam(const std::string& name);
};

}  // namespace app
