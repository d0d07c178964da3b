/*
 * Answers the skill screen's script requests and sends timed pushes to a few scenario roles. The
 * request handler wraps the one registered earlier: onScript tries first, and an empty result
 * passes the request on. Skill state lives in the SkillLedger found at creation, so this class
 * keeps only the pending waits. Those start in onEnterGame, come due in tick and are dropped in
 * onLeave.
 */
#include "tools/devserver/skill_screen_feature.h"

#include <map>

#include "platform/core/value.h"
#include "protocol/message_table.h"
#include "tools/devserver/skills_feature.h"
#include "tools/devserver/wire.h"

namespace devserver {

namespace msg = plat::msg;
using plat::ByteArray;
using plat::Value;

namespace {

struct PreviewRow {
    int skill;
    const char* name;
    const char* desp;
    int effect;
    bool angry;
};

// Each job's preview list; every effect id has a recipe on the client.
const std::vector<PreviewRow>& previewOf(int job) {
    static const std::vector<PreviewRow> warrior = {
        {102, "攻杀剑术", "连续三次重击目标。", 30600, false},
        {105, "野蛮冲撞", "冲向前方，撞开挡路的敌人。", 30100, false},
        {104, "半月弯刀", "怒之形态：刀气环绕，伤及四周。", 30600, true},
    };
    static const std::vector<PreviewRow> mage = {
        {401, "火球术", "向目标射出火球。", 30200, false},
        {409, "火墙", "在目标四周燃起火墙。", 30300, false},
        {412, "魔法盾", "以魔法护住自身，减少伤害。", 30400, false},
    };
    static const std::vector<PreviewRow> taoist = {
        {503, "施毒术", "使目标中毒，持续掉血。", 30200, false},
        {507, "集体隐身术", "使自身隐去身形。", 30500, false},
        {513, "召唤神兽", "召唤神兽守护自身。", 30700, false},
    };
    // 101 and 102 pick their own lists; any other job number gets the warrior's.
    return job == 101 ? mage : job == 102 ? taoist : warrior;
}

Value previewList(int job) {
    plat::ValueList skills;
    for (const PreviewRow& r : previewOf(job))
        skills.push_back(Value(plat::ValueMap{{"skill_id", r.skill}, {"name", r.name}, {"desp", r.desp},
                                              {"mEffectResID", r.effect}, {"angrySkill", r.angry},
                                              {"staticSkill", false}}));
    return Value(plat::ValueMap{{"cmd", "preview"}, {"skills", Value(std::move(skills))}});
}

// Skills whose autoCast answer comes from the ledger's switch and not from the state the client
// sends.
bool isSwitch(int id) { return id == 103 || id == 104; }

class SkillScreenFeature : public Feature {
public:
    explicit SkillScreenFeature(SkillLedger* ledger) : mLedger(ledger) {}
    const char* name() const override { return "skill screen"; }

    // The script feature answers this request too: the skill screen's path goes first,
    // the rest goes on to the handler registered before it.
    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        // Captured once, at registration, so the script feature must have registered by now for
        // its handler to be reached. The count test avoids adding an empty entry to the map.
        RequestFn before = out.count(msg::cReqPushLuaTable) ? out[msg::cReqPushLuaTable] : RequestFn();
        out[msg::cReqPushLuaTable] = [this, before](Session& session, ByteArray& in) {
            // onScript reads from in and moves its position, so the earlier handler needs an
            // untouched copy to read from the start.
            ByteArray copy = in;
            Answers own = onScript(session, in);
            if (!own.empty() || !before) return own;
            return before(session, copy);
        };
    }

    void onEnterGame(Session& session, Answers&) override {
        if (session.role == kNewSkillRole) mWaiting[session.id] = Waiting{&session, -1, Waiting::Teach};
        for (const char* role : kScreenRoles)
            if (session.role == role) mWaiting[session.id] = Waiting{&session, -1, Waiting::OpenScreen};
    }
    // Waiting holds a bare Session pointer, so the entry must go when the session leaves, or tick
    // would use it afterwards.
    void onLeave(Session& session) override { mWaiting.erase(session.id); }

    void tick(double nowMs) override {
        for (auto it = mWaiting.begin(); it != mWaiting.end();) {
            // The wait starts at the first tick after the enter.
            if (it->second.since < 0) it->second.since = nowMs;
            Waiting& w = it->second;
            // With a first tick at 10000, the screen opens at the first tick from 12000 on and the
            // skill is taught from 13000 on.
            if (nowMs - w.since < (w.what == Waiting::Teach ? kNewSkillDelayMs : kOpenScreenDelayMs)) {
                ++it;
                continue;
            }
            // No request is being answered here, so the messages go into the session's pushed
            // list.
            if (w.what == Waiting::Teach && mLedger) mLedger->teach(*w.session, w.session->pushed);
            if (w.what == Waiting::OpenScreen)
                w.session->pushed.push_back(scriptPushBody("open", Value(plat::ValueMap{{"name", "main_skill"}})));
            it = mWaiting.erase(it);
        }
    }

private:
    struct Waiting {
        Session* session;
        double since;  // the server clock when the wait began; -1 before the first tick
        enum { Teach, OpenScreen } what;
    };

    // Fields: string script path; string text. Answers nothing for other paths.
    Answers onScript(Session& s, ByteArray& in) {
        const std::string path = in.readString();
        const std::string text = in.readString();
        // Empty here means "not ours" and sends the request to the earlier handler, which is also
        // what happens without a ledger. Past this line each branch answers something, at least a
        // notice, when the request is malformed.
        if (in.isShort() || path != kSkillScreenScript || !mLedger || s.role.empty()) return {};
        auto body = Value::fromJson(text);
        if (!body || !body->isMap()) return {notice("技能请求无效")};
        const std::string cmd = body->get("cmd").isString() ? body->get("cmd").asString() : "";
        const Value& skill = body->get("skillType");
        if (cmd == "skillPreview") return {scriptPushBody("PanelSkill", previewList(s.job))};
        if (cmd == "levelUp" && skill.isNumber() && body->get("skillLevel").isNumber())
            return levelUp(s, skill.asInt(), body->get("skillLevel").asInt());
        if (cmd == "autoCast" && skill.isNumber() && body->get("state").isBool()) {
            const int id = skill.asInt();
            // A switch skill's use follows this request: answer the state that use gives.
            const bool state = isSwitch(id) ? !mLedger->switchOn(s, id) : body->get("state").asBool();
            return {scriptPushBody("switchAutoCast", Value(plat::ValueMap{{"skillType", id}, {"state", state}}))};
        }
        return {notice("技能请求无效")};
    }

    Answers levelUp(Session& s, int id, int shownLevel) {
        Answers out;
        if (!mLedger->levelUp(s, id, shownLevel, out)) return {notice("技能经验不足或已满级")};
        // Taught only after a successful level-up, into the same out, so its messages follow those
        // of the level-up.
        mLedger->teach(s, out);
        return out;
    }

    // Borrowed from the features made earlier and may be null; both onScript and tick check it.
    SkillLedger* mLedger;
    std::map<int, Waiting> mWaiting;  // session id -> a scenario role's pending push
};

}  // namespace

std::unique_ptr<Feature> makeSkillScreenFeature(const std::vector<std::unique_ptr<Feature>>& before) {
    SkillLedger* ledger = nullptr;
    // The first feature that implements SkillLedger wins; later ones are ignored.
    for (const auto& f : before)
        if (!ledger) ledger = dynamic_cast<SkillLedger*>(f.get());
    return std::make_unique<SkillScreenFeature>(ledger);
}

}  // namespace devserver
