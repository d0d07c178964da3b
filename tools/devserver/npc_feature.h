// The town's dialog NPCs on the local test server: a talk NPC whose record pages through
// texts, a clock, an item cell, a rule image and buttons; a ranking NPC embedding the
// ranking layout; a quest NPC answering with the main-task record; an echo NPC sending
// each arrangement of the echo dialog in turn. Roles of the NPC scenarios get their
// dialog once their HUD stands, for pictures.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "tools/devserver/feature.h"

namespace devserver {

class NpcFeature : public Feature {
public:
    // NPC ids: the talk NPC answers for the script channel's town NPC too.
    static constexpr uint32_t kTalkNpc = 12, kRankNpc = 13, kQuestNpc = 14, kEchoNpc = 15;
    static constexpr const char* kTalkPath = "npc.shuoshu.onTalk";
    static constexpr int kQuestSteps = 3;
    static constexpr size_t kMaxRoles = 256;

    const char* name() const override { return "npc"; }
    void addRequests(std::map<uint16_t, RequestFn>& out) override;

    // The records, for tests.
    static std::string talkRecord(int page, double serverSeconds);
    static std::string rankingRecord();
    static std::string questRecord(int step);
    // The echo NPC's records, one per arrangement, in the order it sends them.
    static const std::vector<std::string>& echoRecords();

private:
    struct RoleState {
        int questStep = 0;
        size_t echo = 0;
    };
    RoleState& stateOf(const std::string& role);
    Answers npcTalk(Session& s, plat::ByteArray& in, const RequestFn& before);
    Answers script(Session& s, plat::ByteArray& in, const RequestFn& before);
    Answers chart(Session& s, plat::ByteArray& in, const RequestFn& before);
    Answers asNpcTalk(Session& s, uint32_t npc, const std::string& choice, const RequestFn& talk);

    std::map<std::string, RoleState> mRoles;
    RequestFn mTalk;  // the NPC talk handler this one wraps
};

std::unique_ptr<Feature> makeNpcFeature();

}  // namespace devserver
