#include "tools/devserver/skills_feature.h"

#include <chrono>
#include <vector>

#include "protocol/message_table.h"
#include "tools/devserver/role_store.h"
#include "tools/devserver/wire.h"

namespace devserver {

namespace msg = plat::msg;
using plat::ByteArray;

namespace {

struct SkillRow {
    int id;
    const char* name;
    int effectType, effectRes, mp, cd, publicCD;
    int level = 1, exp = 0;  // what a role starts with
};

// The skills a role may learn later, one per job: taught on the first level-up.
const SkillRow& taughtOf(int job) {
    static const SkillRow warrior{105, "野蛮冲撞", 10, 10500, 10, 5000, 1000};
    static const SkillRow mage{409, "火墙", 1, 40900, 20, 5000, 1000};
    static const SkillRow taoist{507, "集体隐身术", 1, 50700, 20, 5000, 1000};
    return job == 101 ? mage : job == 102 ? taoist : warrior;
}

constexpr int kLevelCap = 10;

// Use answers: 0 done, 1 still cooling down, 2 not learned, 9 charge armed.
enum UseResult { kDone = 0, kCooling = 1, kUnknown = 2, kArmed = 9 };

const std::vector<SkillRow>& skillsOf(int job) {
    static const std::vector<SkillRow> warrior = {
        {100, "攻杀", 10, 10000, 0, 800, 800},
        {101, "基础剑术", 10, 10100, 0, 0, 0, 9, 0},
        {103, "刺杀剑术", 10, 10120, 0, 0, 0, 3, 300},
        {104, "半月弯刀", 10, 10200, 5, 0, 0, 11, 0},
        {106, "烈火剑法", 10, 10310, 10, 10000, 1000, 2, 50},
    };
    static const std::vector<SkillRow> mage = {
        {100, "攻杀", 10, 10000, 0, 800, 800},
        {401, "火球术", 1, 40100, 8, 1500, 1000, 3, 300},
        {405, "雷电术", 1, 40500, 15, 2000, 1000, 11, 0},
        {412, "魔法盾", 1, 41200, 30, 20000, 1000, 2, 200},
    };
    static const std::vector<SkillRow> taoist = {
        {100, "攻杀", 10, 10000, 0, 800, 800},
        {501, "治愈术", 1, 50100, 10, 2000, 1000, 3, 300},
        {503, "施毒术", 1, 50300, 10, 3000, 1000, 2, 50},
        {504, "灵魂火符", 1, 50400, 10, 1500, 1000, 4, 0},
    };
    return job == 101 ? mage : job == 102 ? taoist : warrior;
}

bool isCharge(int id) { return id == 106 || id == 107 || id == 109 || id == 412; }
bool isSwitch(int id) { return id == 103 || id == 104; }

// The experience the next level takes.
int needExp(int level) { return 100 * level; }

// The level texts: damage, range, cooldown and extra effect of one level.
std::vector<std::string> levelTexts(const SkillRow& s, int level) {
    return {"伤害提高" + std::to_string(10 * level) + "%", "范围" + std::to_string(1 + level / 4) + "格",
            "冷却" + std::to_string(s.cd / 1000) + "." + std::to_string(s.cd % 1000 / 100) + "秒", level > 10 ? "怒之形态" : "无"};
}

// mDamageEffect: 2 for a skill that hits (the offline screen's log names those), 0 for the
// passive sword skill, the shields, healing and hiding.
int damageKind(int id) { return id == 101 || id == 412 || id == 501 || id == 507 ? 0 : 2; }

ByteArray describe(const SkillRow& s, int level) {
    ByteArray b = reply(msg::cNotifySkillDesp);
    b.writeInt(s.id);
    b.writeString(s.name);
    b.writeString(std::string(s.name) + "的说明");
    // mIconID, mLevel, mLevelMax, mShortcut, mEffectType, mEffectResID, mBaseSpell, mSpell,
    // mConsumeMp, mUseRange, mMinDis, mMaxDis, mSoundID, mIsShow, mCastWay, mSeletWay,
    // mSKillCD, mPublicCD, mOrderID, mNeedLevel, mNeedExp.
    for (int v : {s.id, level, kLevelCap, 0, s.effectType, s.effectRes, 0, 0, s.mp, 1, 0, 8, 0, 1, 1, 1, s.cd,
                  s.publicCD, s.id, 1, needExp(level)})
        b.writeInt(v);
    // mDamageDesp, mRangeDesp, mCDDesp, mExtEffectDesp, then the next level's four.
    for (int l : {level, level + 1})
        for (const std::string& text : levelTexts(s, l)) b.writeString(text);
    b.writeInt(damageKind(s.id));
    return b;
}

ByteArray changeOf(int id, int level, int exp, int param) {
    ByteArray b = reply(msg::cNotifySkillChange);
    for (int v : {id, level, exp, param}) b.writeInt(v);
    return b;
}

struct Learned {
    int level = 1, exp = 0;
};

struct SkillsRole {
    std::map<int, double> lastUse;  // skill id -> server clock of the last accepted use
    std::map<int, int> param;       // switch and charge states
    std::map<int, Learned> learned;  // filled from the job's table on first sight
    bool taught = false;            // the job's later skill came already
};

class SkillsFeature : public Feature, public SkillLedger {
public:
    explicit SkillsFeature(std::function<double()> nowMs) : mNow(std::move(nowMs)) {
        // The server's own clock (its ticks) once it runs; the steady clock before.
        if (!mNow)
            mNow = [this] {
                using namespace std::chrono;
                if (mTickMs >= 0) return mTickMs;
                return double(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
            };
    }
    void tick(double nowMs) override { mTickMs = nowMs; }
    const char* name() const override { return "skills"; }

    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        out[msg::cReqUseSkill] = [this](Session& s, ByteArray& in) { return use(s, in); };
    }

    void onEnterGame(Session& s, Answers& out) override {
        SkillsRole& r = role(s);
        for (const auto& [id, l] : r.learned) out.push_back(describe(*rowOf(s.job, id), l.level));
        for (const auto& [id, l] : r.learned) out.push_back(changeOf(id, l.level, l.exp, r.param[id]));
    }

    bool levelUp(Session& s, int id, int shownLevel, Answers& out) override {
        SkillsRole& r = role(s);
        auto it = r.learned.find(id);
        if (it == r.learned.end()) return false;
        Learned& l = it->second;
        const int cap = id == 101 || id == 502 ? 9 : 10;
        if (l.level != shownLevel || l.level >= cap || l.exp < needExp(l.level)) return false;
        l.exp -= needExp(l.level);
        ++l.level;
        // The new level's texts first, so the change finds them.
        out.push_back(describe(*rowOf(s.job, id), l.level));
        out.push_back(changeOf(id, l.level, l.exp, r.param[id]));
        return true;
    }

    bool teach(Session& s, Answers& out) override {
        SkillsRole& r = role(s);
        const SkillRow& row = taughtOf(s.job);
        if (r.taught || r.learned.count(row.id)) return false;
        r.taught = true;
        r.learned[row.id] = Learned{};
        out.push_back(describe(row, 1));
        out.push_back(changeOf(row.id, 1, 0, 0));
        return true;
    }

    bool switchOn(Session& s, int id) override { return role(s).param[id] > 0; }

private:
    SkillsRole& role(const Session& s) {
        SkillsRole& r = mRoles.of(s.role);
        if (r.learned.empty())
            for (const SkillRow& row : skillsOf(s.job)) r.learned[row.id] = Learned{row.level, row.exp};
        return r;
    }

    static const SkillRow* rowOf(int job, int id) {
        for (const SkillRow& r : skillsOf(job))
            if (r.id == id) return &r;
        return taughtOf(job).id == id ? &taughtOf(job) : nullptr;
    }

    // Fields: int skill id, int x, int y, uint target, int send tag, int client time.
    Answers use(Session& s, ByteArray& in) {
        int id = in.readInt();
        int x = in.readInt();
        int y = in.readInt();
        uint32_t target = in.readUInt();
        in.readInt();
        in.readInt();
        if (in.isShort()) return {};
        SkillsRole& r = role(s);
        const SkillRow* row = r.learned.count(id) ? rowOf(s.job, id) : nullptr;
        auto answer = [id](int code) {
            ByteArray b = result(msg::cResUseSkill, code);
            b.writeInt(id);
            return b;
        };
        if (!row) return {answer(kUnknown)};
        double now = mNow();
        auto last = r.lastUse.find(id);
        if (!isSwitch(id) && last != r.lastUse.end() && now - last->second < row->cd) return {answer(kCooling)};
        r.lastUse[id] = now;
        if (isSwitch(id)) {
            int& on = r.param[id];
            on = on > 0 ? 0 : 1;
            const Learned& l = r.learned[id];
            return {answer(kDone), changeOf(id, l.level, l.exp, on)};
        }
        if (isCharge(id)) {
            r.param[id] = 1;
            return {answer(kArmed)};
        }
        Answers out{answer(kDone)};
        // The world takes the blow: damage, death, drops and experience.
        if (mWorld) mWorld->skillUsed(s, id, target, x, y, out);
        return out;
    }

    void setWorld(GameWorld* world) override { mWorld = world; }

    GameWorld* mWorld = nullptr;
    double mTickMs = -1;
    std::function<double()> mNow;
    RoleStore<SkillsRole> mRoles;
};

}  // namespace

std::unique_ptr<Feature> makeSkillsFeature() { return makeSkillsFeatureWithClock({}); }

std::unique_ptr<Feature> makeSkillsFeatureWithClock(std::function<double()> nowMs) {
    return std::make_unique<SkillsFeature>(std::move(nowMs));
}

}  // namespace devserver
