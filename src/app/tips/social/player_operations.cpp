/*
 * Answers which operations a player card offers and carries out the one that is pressed, mostly by
 * a call on the global `NetClient`. A relation key goes through `buttonSet` to a list of
 * operations, `operation` turns each into its widget name and caption, and `perform` acts on the
 * chosen one. The summon goes through `raiseAfterClose` instead, once the card is gone. Both
 * tables are constant and live for the whole run, so the returned references stay valid.
 */
#include "src/app/tips/social/player_operations.h"

#include <map>

#include "platform/core/log.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"

namespace app::player_ops {

namespace {

const Operation kOps[] = {
    {Op::See, "btnSee", "观察"},          {Op::PrivateChat, "btnSL", "私聊"},  {Op::WorldInfo, "btnZD", "万界信息"},
    {Op::Trade, "btnJY", "交易"},         {Op::AddFriend, "btnJHY", "加为好友"}, {Op::AddEnemy, "btnJCR", "加为仇人"},
    {Op::Blacklist, "btnHMD", "加黑名单"}, {Op::DelFriend, "btnSHY", "删除好友"}, {Op::DelEnemy, "btnSCR", "移除仇人"},
    {Op::Unblock, "btnSHMD", "解除屏蔽"},  {Op::Report, "btnJB", "举报"},      {Op::Call, "btnCALL", "好友召唤"},
};

struct Sets {
    std::vector<Op> normal, review;
};

// The number keys are the codes `perform` sends through `relation`: 100 for a friend, 101 for an
// enemy, 102 for the blacklist, 0 for none of them. A code sent there therefore names the set that
// fits the player afterwards.
const std::map<std::string, Sets>& sets() {
    using enum Op;
    static const std::map<std::string, Sets> s = {
        {"0", {{See, PrivateChat, WorldInfo, Trade, AddFriend, AddEnemy, Blacklist},
               {See, PrivateChat, WorldInfo, Trade, AddFriend}}},
        {"100", {{See, PrivateChat, WorldInfo, Trade, DelFriend, AddEnemy, Blacklist, Report},
                 {See, PrivateChat, WorldInfo, Trade, DelFriend, Report}}},
        {"101", {{See, PrivateChat, WorldInfo, Trade, AddFriend, Blacklist, DelEnemy},
                 {See, PrivateChat, WorldInfo, Trade, AddFriend}}},
        {"102", {{See, PrivateChat, WorldInfo, Trade, AddFriend, AddEnemy, Unblock},
                 {See, PrivateChat, WorldInfo, Trade, AddFriend, Unblock}}},
        {"call", {{See, PrivateChat, WorldInfo, DelFriend, AddEnemy, Blacklist, Call},
                  {See, PrivateChat, WorldInfo, DelFriend, Call}}},
    };
    return s;
}

void relation(const std::string& name, int code) {
    if (NetClient) NetClient->FriendChange(name, code);
}

}  // namespace

const Operation& operation(Op op) {
    for (const auto& o : kOps)
        if (o.op == op) return o;
    // Each `Op` has a row today, so this is reached only when a new one is added without its row;
    // its button would then look like "btnSee".
    return kOps[0];
}

const std::vector<Op>& buttonSet(const plat::Value& key, bool reviewBuild) {
    std::string k;
    // The number 100 and the string "100" find the same set. 100.5 differs from its integer form,
    // leaves `k` empty and ends at set "0".
    if (key.isNumber() && key.asNumber() == static_cast<double>(key.asInt())) k = std::to_string(key.asInt());
    else if (key.isString()) k = key.asString();
    auto it = sets().find(k);
    if (it == sets().end()) {
        plat::log::debug("player card: no button set \"" + key.toString() + "\"; the stranger's set is shown");
        it = sets().find("0");
    }
    return reviewBuild ? it->second.review : it->second.normal;
}

void perform(Op op, const std::string& name) {
    if (!NetClient) return;
    switch (op) {
    case Op::See: NetClient->CheckPlayerEquip(name); break;
    case Op::PrivateChat:
        NetClient->addChatRecentPlayer(name);
        NetClient->dispatchEvent(EVENT_OPEN_PANEL, {{"str", "main_friend"}, {"tab", 1}});
        break;
    case Op::WorldInfo: NetClient->alertLocalMsg("功能维护中无法查看！", "alert"); break;
    case Op::Trade: NetClient->TradeInvite(name); break;
    case Op::AddFriend: relation(name, 100); break;
    case Op::AddEnemy: relation(name, 101); break;
    case Op::Blacklist: relation(name, 102); break;
    // Friend, enemy and blocked player are all released by the same code 0.
    case Op::DelFriend:
    case Op::DelEnemy:
    case Op::Unblock: relation(name, 0); break;
    case Op::Report:
    case Op::Call: break;
    }
}

void raiseAfterClose(Op op, const std::string& name) {
    if (op != Op::Call || !NetClient) return;
    NetClient->dispatchEvent(EVENT_SHOW_TIPS, {{"str", "sendCallFriend"}, {"playerName", name}, {"vcoin", kCallPrice}});
}

}  // namespace app::player_ops
