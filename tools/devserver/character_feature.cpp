/*
 * Sends a role its own numbers: the full set when it enters the game, and HP and MP again when the
 * client asks. Both paths go through follow, which brings the stored record up to date with the
 * world before anything is written. Experience, MP and money come from the record alone.
 */
#include "tools/devserver/character_feature.h"

#include "protocol/message_table.h"
#include "tools/devserver/role_store.h"
#include "tools/devserver/wire.h"

namespace devserver {

namespace msg = plat::msg;
using plat::ByteArray;

namespace {

// Level and HP follow the world, which levels the role and hurts it; these are the
// values of a role the world does not know.
struct CharacterRole {
    int level = 1;
    double exp = 1200, expMax = 50000;
    int hp = 800, maxHp = 800, mp = 300, maxMp = 300;
    double gold = 10000, goldBind = 500;
    int vcoin = 100, vcoinBind = 20;
};

class CharacterFeature : public Feature {
public:
    const char* name() const override { return "character"; }
    // May stay null; follow then uses the stored values.
    void setWorld(GameWorld* world) override { mWorld = world; }

    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        out[msg::cReqFreshHPMP] = [this](Session& s, ByteArray&) { return Answers{hpmp(s, follow(s))}; };
        // Registered with an empty answer, so the request is accepted and nothing is sent.
        out[msg::cCountDownFinish] = [](Session&, ByteArray&) { return Answers{}; };
    }

    // Runs after the world's enter: the own avatar exists, so its HP message has a target.
    void onEnterGame(Session& s, Answers& out) override {
        CharacterRole& r = follow(s);
        ByteArray attrs = reply(msg::cNotifyAttributeChange);
        // Works on a copy because the shared block is constant. The first two fields are replaced
        // so that they agree with the maxima in the HP/MP message below.
        std::array<int, 31> block = kEnterAttributes;
        block[0] = r.maxHp;
        block[1] = r.maxMp;
        for (int v : block) attrs.writeInt(v);
        out.push_back(attrs);
        ByteArray exp = reply(msg::cNotifyExpChange);
        exp.writeDouble(r.exp);
        exp.writeDouble(r.expMax);
        exp.writeInt(0);
        out.push_back(exp);
        out.push_back(result(msg::cNotifyLevelChange, r.level));
        ByteArray money = reply(msg::cNotifyGameMoneyChange);
        money.writeDouble(r.gold);
        money.writeDouble(r.goldBind);
        money.writeInt(r.vcoin);
        money.writeInt(r.vcoinBind);
        money.writeDouble(0);
        money.writeInt(0);
        money.writeDouble(0);
        money.writeInt(0);
        out.push_back(money);
        out.push_back(hpmp(s, r));
    }

private:
    // Copies level, HP and max HP from the world into the stored record. When the world has no
    // entry for the role, the record keeps its last copied values, or the defaults if there were
    // none.
    CharacterRole& follow(const Session& s) {
        CharacterRole& r = mRoles.of(s.role);
        if (auto v = mWorld ? mWorld->vitalsOf(s) : std::nullopt) {
            r.level = v->level;
            r.hp = v->hp;
            r.maxHp = v->maxHp;
        }
        return r;
    }

    static ByteArray hpmp(const Session& s, const CharacterRole& r) {
        ByteArray b = reply(msg::cNotifyHPMPChange);
        b.writeUInt(roleGhostId(s));
        // Wire order is both current values, then both maxima: 800, 300, 800, 300 for a default
        // role.
        for (int v : {r.hp, r.mp, r.maxHp, r.maxMp}) b.writeInt(v);
        return b;
    }

    GameWorld* mWorld = nullptr;
    RoleStore<CharacterRole> mRoles;
};

}  // namespace

std::unique_ptr<Feature> makeCharacterFeature() { return std::make_unique<CharacterFeature>(); }

}  // namespace devserver
