// A main-role port for tests: the network-client state as plain fields, and every
// request and event recorded as one line of text in the order sent.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "src/app/world/main_role_port.h"

namespace test {

// Getters answer straight from the public fields, so a test sets up a situation by assigning them
// and then checks what the code under test sent. Actions have no effect on the world: useSkill
// neither starts a cooldown nor spends anything, and bagUseItem leaves the bag alone. Setters
// change their field but add no line to sent. Nothing here locks.
class FakeMainRolePort : public app::MainRolePort {
public:
    // ---- State a test sets ----
    bool mabi = false;
    // Matches spawnMap at the start, so spawns count as belonging to the current map until a test
    // changes one of the two.
    std::string map = "field";
    bool bCollecting = false;
    double collectUntil = 0;
    // Unset means there is no such target, which differs from an empty string.
    std::optional<std::string> targetMon, targetMap;
    std::string taskName;
    int mode = 100, slave = 1;
    bool liehuo = false, cisha = false, banyue = false, changeAim = false;
    int lastAim = -1;
    std::optional<int> selectGrid, castGrid, cdWait;
    // Skill ids. The first two list what holds, the last two what fails, so by default no skill is
    // learned and none is cooling down.
    std::set<int> learned, useState, noMp, cooling;
    // A skill without an entry has no maximum distance, reported as nullopt and not as 0.
    std::map<int, long long> maxDis;
    // Pairs of ghost id and buff id.
    std::set<std::pair<int, int>> buffs;
    bool full = false;
    std::map<int, int> bag;  // item type -> bag position
    // Item types; refused holds those that pickState turns down, so everything may be picked up by
    // default.
    std::set<int> refused, equipment;
    bool wander = false;
    // Map id to the ids of the maps connected to it, as miniMapConn returns them.
    std::map<std::string, std::vector<std::string>> graph;
    // Keyed by destination map, not by the map the link starts from.
    std::map<std::string, app::MapLinkRecord> links;
    app::CrossMapWalk walk;
    std::vector<app::SpawnPoint> spawns;
    std::string spawnMap = "field";
    // The request is filled in by reqFindMapGhost; the result stays unset until the test supplies
    // it, which lets a test hold the role in the waiting state.
    std::optional<std::string> ghostReq, ghostRes;
    // Overrides by name; a name missing here takes the default listed in setting().
    std::map<std::string, double> settings;
    plat::Value lowHpItem = 32010002;

    // ---- What was sent ----
    std::vector<std::string> sent;
    // Kept apart from sent, so the order between an event and a sent line is not recorded.
    std::vector<plat::Value> events;

    // Hands over the lines so far and empties the record, so each call sees only what was sent
    // since the last one. Events are not touched and add up over the whole test.
    std::vector<std::string> take() {
        auto out = sent;
        sent.clear();
        return out;
    }
    // Gives each matching event as JSON text in dispatch order, with the name field included.
    std::vector<std::string> eventsOf(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e["name"].asString() == name) out.push_back(e.toJson());
        return out;
    }

    bool mabiFlag() const override { return mabi; }
    std::string currentMapId() const override { return map; }
    bool collecting() const override { return bCollecting; }
    void setCollecting(bool on) override { bCollecting = on; }
    double collectDeadline() const override { return collectUntil; }
    std::optional<std::string> taskTargetMon() const override { return targetMon; }
    std::optional<std::string> taskTargetMap() const override { return targetMap; }
    std::string mainTaskTargetName() const override { return taskName; }
    int attackMode() const override { return mode; }
    int slaveState() const override { return slave; }
    bool liehuoAction() const override { return liehuo; }
    bool ciShaOn() const override { return cisha; }
    bool banYueOn() const override { return banyue; }
    bool changeAimFirst() const override { return changeAim; }
    void setChangeAimFirst(bool on) override { changeAim = on; }
    int lastAimGhost() const override { return lastAim; }
    void setLastAimGhost(int id) override { lastAim = id; }
    std::optional<int> selectGridSkill() const override { return selectGrid; }
    void setSelectGridSkill(std::optional<int> s) override { selectGrid = s; }
    std::optional<int> castGridSkill() const override { return castGrid; }
    void setCastGridSkill(std::optional<int> s) override { castGrid = s; }
    std::optional<int> cdWaitNextSkill() const override { return cdWait; }
    void clearCdWaitNextSkill() override { cdWait.reset(); }
    bool skillLearned(int s) const override { return learned.count(s) > 0; }
    bool skillUseState(int s) const override { return useState.count(s) > 0; }
    // An unlearned skill never has enough, even when it is missing from noMp, so a test must add a
    // skill to learned before it can be cast.
    bool mpEnough(int s) const override { return learned.count(s) > 0 && !noMp.count(s); }
    // Does not look at learned: an unknown skill counts as ready.
    bool skillCdReady(int s) const override { return !cooling.count(s); }
    std::optional<long long> skillMaxDis(int s) const override {
        auto it = maxDis.find(s);
        if (it == maxDis.end()) return std::nullopt;
        return it->second;
    }
    bool hasBuff(int id, int buff) const override { return buffs.count({id, buff}) > 0; }
    bool bagFull() const override { return full; }
    // -1 stands for not in the bag, so position 0 remains a valid answer.
    int itemPosByType(int type) const override {
        auto it = bag.find(type);
        return it == bag.end() ? -1 : it->second;
    }
    bool pickState(int type) const override { return !refused.count(type); }
    bool isEquipment(int type) const override { return equipment.count(type) > 0; }
    bool wanderFight() const override { return wander; }
    // The pointer leads into graph itself, so it stays valid only while that entry exists. Null
    // means the map is unknown; a known map without neighbours gives an empty list.
    const std::vector<std::string>* miniMapConn(const std::string& m) const override {
        auto it = graph.find(m);
        return it == graph.end() ? nullptr : &it->second;
    }
    std::optional<app::MapLinkRecord> mapConn(const std::string& dest) const override {
        auto it = links.find(dest);
        if (it == links.end()) return std::nullopt;
        return it->second;
    }
    // Hands out the field itself, so changes the caller makes to the walk persist and the test can
    // inspect them in walk.
    app::CrossMapWalk& crossWalk() override { return walk; }
    std::vector<app::SpawnPoint> mapMonGen() const override { return spawns; }
    std::string mapMonGenId() const override { return spawnMap; }
    std::optional<std::string> mapGhostReq() const override { return ghostReq; }
    std::optional<std::string> mapGhostRes() const override { return ghostRes; }
    // Looks in the test's overrides first, then in the defaults, and gives 0 for a name in
    // neither. An override of 0 is still found, so a test can switch off AutoShield, which is on
    // by default.
    double setting(const std::string& name) const override {
        auto it = settings.find(name);
        if (it != settings.end()) return it->second;
        static const std::map<std::string, double> defaults = {
            {"SmartEatHP", 1}, {"SmartEatHPPercent", 60}, {"SmartEatMP", 1},  {"SmartEatMPPercent", 60},
            {"SmartLowHP", 0}, {"SmartLowHPPercent", 10}, {"AutoShield", 1}, {"AutoFightBack", 1}};
        auto d = defaults.find(name);
        return d == defaults.end() ? 0 : d->second;
    }
    // Ignores the name: every configuration lookup gives lowHpItem.
    plat::Value conf(const std::string&) const override { return lowHpItem; }

    void useSkill(int s, int x, int y, int t) override { say("skill", s, x, y, t); }
    void turn(int d) override { say("turn", d); }
    void bagUseItem(int pos, int type) override { say("use", pos, type); }
    void pickUp(int id, int x, int y) override { say("pick", id, x, y); }
    void pushLuaTable(const std::string& path, const std::string& text) override { sent.push_back("lua " + path + " " + text); }
    void npcTalk(int id, const std::string& text) override { sent.push_back("talk " + std::to_string(id) + " " + text); }
    void startCollect(int id) override { say("collect", id); }
    // Besides the line, it remembers the map as the pending request, so mapGhostReq reports it
    // from then on. The number appears only in the line.
    void reqFindMapGhost(const std::string& m, int n) override {
        sent.push_back("find " + m + " " + std::to_string(n));
        ghostReq = m;
    }
    // The name is written into the fields, replacing any "name" the caller passed, because
    // eventsOf filters by it.
    void dispatch(const std::string& name, plat::ValueMap fields) override {
        fields["name"] = name;
        events.push_back(plat::Value(std::move(fields)));
    }
    void alert(const std::string& msg, const std::string& placement) override { sent.push_back("alert " + msg + " " + placement); }

private:
    // Joins the word and its numbers with single spaces: say("skill", 3, 10, 12, 7) records "skill
    // 3 10 12 7". The fold over the comma operator appends from left to right, so the arguments
    // keep their order. Texts cannot go through here, as std::to_string takes only numbers; calls
    // with strings build their line themselves.
    template <typename... I>
    void say(const std::string& what, I... n) {
        std::string line = what;
        ((line += " " + std::to_string(n)), ...);
        sent.push_back(line);
    }
};

}  // namespace test
