/*
 * Fills the popup with the member's name and gives its buttons one shared kind of press handler:
 * run the button's operation, then close. The direct operations go to the net client, while the
 * management ones pass through a sender that is installed from outside, so this code does not know
 * how they are sent.
 */
#include "src/app/tips/TipsGuildMember.h"

#include <memory>
#include <utility>

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "src/app/bus/events.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/tips/tips_dialog_parts.h"
#include "src/app/ui/UIRedPoint.h"

namespace app {

using namespace tips_parts;

// The function-local static makes one sender for the whole program; it is returned by reference so
// that it can be assigned, and it is empty until then.
TipsGuildMember::ManageSender& TipsGuildMember::manageSender() {
    static ManageSender sender;
    return sender;
}

void TipsGuildMember::privateChat(const std::string& name, const plat::Value& row) {
    if (!NetClient) return;
    // The stranger entry is added only when the row is a map, the relation is 0, the list is below
    // its cap and the name is not in it yet, so an existing entry is not overwritten. The chat
    // opens in either case.
    if (row.isMap() && NetClient->getRelation(name) == 0 && NetClient->mFriends.size() < social_caps::kFriends &&
        !NetClient->mFriends.count(name)) {
        auto entry = std::make_shared<FriendInfo>();
        entry->name = name;
        entry->gender = row["gender"].asInt();
        entry->job = row["job"].asInt();
        entry->level = row["level"].asInt();
        entry->title = 0;
        entry->online_state = row["online"].isNumber() ? row["online"].asInt() : 1;
        NetClient->mFriends[name] = entry;
    }
    NetClient->addChatRecentPlayer(name);
    NetClient->dispatchEvent(EVENT_OPEN_PANEL, {{"str", "main_friend"}, {"tab", 1}});
}

void TipsGuildMember::inviteTeam(const std::string& name) {
    if (!NetClient) return;
    // The empty name is tested as well, since an empty leader would equal an empty player name and
    // pass as leading.
    if (NetClient->mGroupLeader != game.chrName || game.chrName.empty())
        return NetClient->alertLocalMsg("队长才能邀请组队", "alert");
    NetClient->InviteGroup(name);
}

void TipsGuildMember::initView(TipsInstance& instance, const plat::Value& request) {
    if (!instance.xmlTips) return;
    const std::string name = request["memberName"].isString() ? request["memberName"].asString() : std::string();
    if (auto label = find<plat::Text>(instance, "lbl_player_name")) label->setString(name);
    const plat::Value row = request["data"];
    auto manage = [name](Manage op) {
        return [name, op] {
            // Looked up at the press, so a sender installed after the popup was built is used too.
            if (manageSender()) manageSender()(op, name);
        };
    };
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"btn_check_equip", [name] { if (NetClient) NetClient->CheckPlayerEquip(name); }},
        {"btn_add_friend", [name] { if (NetClient) NetClient->FriendChange(name, 100); }},
        {"btn_private_chat", [name, row] { privateChat(name, row); }},
        {"btn_invite_team", [name] { inviteTeam(name); }},
        {"btn_demise_admin", manage(Manage::DemiseAdmin)},
        {"btn_appoint_vice", manage(Manage::AppointVice)},
        {"btn_appoint_elder", manage(Manage::AppointAdv)},
        {"btn_dismiss_post", manage(Manage::DismissPost)},
        {"btn_kick_out", manage(Manage::KickOut)},
    };
    // The buttons live in the dialog: what they keep must not own it.
    TipsInstance self{instance.str, nullptr, instance.request};
    for (const auto& [button, op] : buttons) {
        auto b = find<plat::Button>(instance, button);
        if (!b) continue;
        b->setVisible(true);
        UIRedPoint::addUIPoint(b, [self, op = op](plat::Widget*, UIRedPoint::TouchType) {
            if (op) op();
            closeOwnTips(self);
        });
    }
}

}  // namespace app
