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
};

// Use answers: 0 done, 1 still cooling down, 2 not learned, 9 charge armed.
enum UseResult { kDone = 0, kCooling = 1, kUnknown = 2, kArmed = 9 };

const std::vector<SkillRow>& skillsOf(int job) {
    static const std::vector<SkillRow> warrior = {
        {100, "攻杀", 10, 10000, 0, 800, 800},
        {103, "刺杀剑术", 10, 10120, 0, 0, 0},
        {104, "半月弯刀", 10, 10200, 5, 0, 0},
        {106, "烈火剑法", 10, 10310, 10, 10000, 1000},
    };
    static const std::vector<SkillRow> mage = {
        {100, "攻杀", 10, 10000, 0, 800, 800},
        {401, "火球术", 1, 40100, 8, 1500, 1000},
        {405, "雷电术", 1, 40500, 15, 2000, 1000},
        {412, "魔法盾", 1, 41200, 30, 20000, 1000},
    };
    static const std::vector<SkillRow> taoist = {
        {100, "攻杀", 10, 10000, 0, 800, 800},
        {501, "治愈术", 1, 50100, 10, 2000, 1000},
        {503, "施毒术", 1, 50300, 10, 3000, 1000},
    };
    return job == 101 ? mage : job == 102 ? taoist : warrior;
}

bool isCharge(int id) { return id == 106 || id == 107 || id == 109 || id == 412; }
bool isSwitch(int id) { return id == 103 || id == 104; }

ByteArray describe(const SkillRow& s) {
    ByteArray b = reply(msg::cNotifySkillDesp);
    b.writeInt(s.id);
    b.writeString(s.name);
    b.writeString(std::string(s.name) + "的说明");
    // mIconID, mLevel, mLevelMax, mShortcut, mEffectType, mEffectResID, mBaseSpell, mSpell,
    // mConsumeMp, mUseRange, mMinDis, mMaxDis, mSoundID, mIsShow, mCastWay, mSeletWay,
    // mSKillCD, mPublicCD, mOrderID, mNeedLevel, mNeedExp.
    for (int v : {s.id, 1, 3, 0, s.effectType, s.effectRes, 0, 0, s.mp, 1, 0, 8, 0, 1, 1, 1, s.cd, s.publicCD, s.id, 1, 100})
        b.writeInt(v);
    for (int i = 0; i < 8; ++i) b.writeString("");
    b.writeInt(0);
    return b;
}

ByteArray changeOf(int id, int level, int exp, int param) {
    ByteArray b = reply(msg::cNotifySkillChange);
    for (int v : {id, level, exp, param}) b.writeInt(v);
    return b;
}

struct SkillsRole {
    std::map<int, double> lastUse;  // skill id -> server clock of the last accepted use
    std::map<int, int> param;       // switch and charge states
};

class SkillsFeature : public Feature {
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
        SkillsRole& r = mRoles.of(s.role);
        for (const SkillRow& row : skillsOf(s.job)) out.push_back(describe(row));
        for (const SkillRow& row : skillsOf(s.job)) out.push_back(changeOf(row.id, 1, 0, r.param[row.id]));
    }

private:
    // Fields: int skill id, int x, int y, uint target, int send tag, int client time.
    Answers use(Session& s, ByteArray& in) {
        int id = in.readInt();
        int x = in.readInt();
        int y = in.readInt();
        uint32_t target = in.readUInt();
        in.readInt();
        in.readInt();
        if (in.isShort()) return {};
        const SkillRow* row = nullptr;
        for (const SkillRow& r : skillsOf(s.job))
            if (r.id == id) row = &r;
        auto answer = [id](int code) {
            ByteArray b = result(msg::cResUseSkill, code);
            b.writeInt(id);
            return b;
        };
        if (!row) return {answer(kUnknown)};
        SkillsRole& r = mRoles.of(s.role);
        double now = mNow();
        auto last = r.lastUse.find(id);
        if (!isSwitch(id) && last != r.lastUse.end() && now - last->second < row->cd) return {answer(kCooling)};
        r.lastUse[id] = now;
        if (isSwitch(id)) {
            int& on = r.param[id];
            on = on > 0 ? 0 : 1;
            return {answer(kDone), changeOf(id, 1, 0, on)};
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
