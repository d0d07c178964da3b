// The script channel of the local test server: what a role gets on entering the game
// (function unlocks, auto-cast, daily limits, game parameters, the main quest and a side
// task, a blackboard, a welcome alert), a town NPC whose dialog accepts the quest, opens
// the shop and teleports, the world's town elder who sends a role hunting, the return
// scroll, an item and a player dialog, task-link commands, answers to
// the script paths the client sends, and a level-up that unlocks a function.
#pragma once

#include <map>
#include <string>

#include "tools/devserver/feature.h"

namespace devserver {

class ScriptFeature : public Feature {
public:
    static constexpr size_t kMaxRoles = 256;
    static constexpr size_t kMaxEcho = 2048;  // bytes of a request text echoed back
    // The town NPC, the item with a dialog, and the level that unlocks the boss button.
    static constexpr uint32_t kTownNpc = 9001;
    static constexpr int kDialogItem = 10001;
    static constexpr int kBossLevel = 20;

    const char* name() const override { return "script"; }
    void addRequests(std::map<uint16_t, RequestFn>& out) override;
    void onEnterGame(Session& session, Answers& out) override;
    void setWorld(GameWorld* world) override { mWorld = world; }

private:
    struct Progress {
        int level = 1;
        int questState = 11;  // step 1, sub-state 1: not yet accepted
        int kills = 0;
    };
    Progress& progress(const std::string& role);

    Answers npcTalk(Session& s, plat::ByteArray& in);
    Answers itemTalk(Session& s, plat::ByteArray& in);
    Answers playerTalk(Session& s, plat::ByteArray& in);
    Answers serverScript(Session& s, plat::ByteArray& in);
    Answers pushLuaTable(Session& s, plat::ByteArray& in);
    Answers levelUp(Session& s);

    std::map<std::string, Progress> mRoles;
    GameWorld* mWorld = nullptr;  // the return scroll moves the role there
};

}  // namespace devserver
