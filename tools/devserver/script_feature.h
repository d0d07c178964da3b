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

// The function menu's entries with the level each opens at, as the menu shows them on a
// locked entry: a role is sent every entry its level has reached.
struct MenuOpening {
    const char* name;
    int level;
};
inline constexpr MenuOpening kMenuOpenings[] = {
    {"menu_mail", 1},   {"btn_main_rank", 75}, {"menu_gongxun", 1},   {"menu_duanzao", 1},  {"menu_huwei", 1},
    {"menu_depot", 1},  {"menu_skill", 1},     {"menu_team", 1},      {"menu_shenjiang", 1}, {"menu_friend", 1},
    {"menu_recycle", 1}, {"menu_furnace", 1},  {"menu_guild", 1},     {"main_achieve", 1},  {"menu_wing", 1},
    {"menu_official", 1},
};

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
