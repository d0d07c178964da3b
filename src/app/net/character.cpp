// The own character's messages: numbers, progress and money into mCharacter, changes into
// right-side notices, sounds and events; small per-ghost stores for the plates and heads.
#include "src/app/net/character.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/native_hooks.h"
#include "platform/native/net_cc.h"
#include "protocol/message_table.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/host_bridge.h"
#include "src/app/net/ghost_store.h"
#include "src/app/net/main_role_hooks.h"
#include "src/app/net/net_client.h"
#include "src/app/play_audio.h"

namespace app {

using namespace plat::msg;

std::function<void(const plat::Value&)>& handleAttrChangeEntry() {
    static std::function<void(const plat::Value&)> f;
    return f;
}

namespace {

constexpr int kAttrCount = 31;
constexpr int kTotalAttrCount = 19;

// The attribute block's fields in wire order.
constexpr int NetCharacter::*kAttrOrder[kAttrCount] = {
    &NetCharacter::mMaxHp,      &NetCharacter::mMaxMp,         &NetCharacter::mMaxBurden,
    &NetCharacter::mBurden,     &NetCharacter::mMaxLoad,       &NetCharacter::mLoad,
    &NetCharacter::mMaxBrawn,   &NetCharacter::mBrawn,         &NetCharacter::mMaxAC,
    &NetCharacter::mAC,         &NetCharacter::mMaxMAC,        &NetCharacter::mMAC,
    &NetCharacter::mMaxDC,      &NetCharacter::mDC,            &NetCharacter::mMaxMC,
    &NetCharacter::mMC,         &NetCharacter::mMaxSC,         &NetCharacter::mSC,
    &NetCharacter::mAccuracy,   &NetCharacter::mDodge,         &NetCharacter::mDropProb,
    &NetCharacter::mDoubleAttProb, &NetCharacter::mTotalUpdLevel, &NetCharacter::mFightPoint,
    &NetCharacter::mLuck,       &NetCharacter::xishou_prob,    &NetCharacter::xishou_pres,
    &NetCharacter::critProb,    &NetCharacter::critPoint,      &NetCharacter::tenacity,
    &NetCharacter::holyDam,
};

int TotalAttr::*const kTotalAttrOrder[kTotalAttrCount] = {
    &TotalAttr::mJob,   &TotalAttr::mLevel,  &TotalAttr::mDC,       &TotalAttr::mDCmax,
    &TotalAttr::mMC,    &TotalAttr::mMCmax,  &TotalAttr::mSC,       &TotalAttr::mSCmax,
    &TotalAttr::mAC,    &TotalAttr::mACmax,  &TotalAttr::mMAC,      &TotalAttr::mMACmax,
    &TotalAttr::mHPmax, &TotalAttr::mMPmax,  &TotalAttr::mAccuary,  &TotalAttr::mDodge,
    &TotalAttr::mLuck,  &TotalAttr::mDropProb, &TotalAttr::mDoubleAttProb,
};

// One floater row: plain rows carry the change, ranged rows the lower bound's change and
// the upper bound's as value2.
struct ChangeRow {
    const char* name;
    int NetCharacter::*value;
    int NetCharacter::*value2;
};
const ChangeRow kChangeRows[] = {
    {"mHp:", &NetCharacter::mMaxHp, nullptr},
    {"mAC:", &NetCharacter::mAC, &NetCharacter::mMaxAC},
    {"mMAC:", &NetCharacter::mMAC, &NetCharacter::mMaxMAC},
    {"mDC:", &NetCharacter::mDC, &NetCharacter::mMaxDC},
    {"mMC:", &NetCharacter::mMC, &NetCharacter::mMaxMC},
    {"mSC:", &NetCharacter::mSC, &NetCharacter::mMaxSC},
    {"critPoint:", &NetCharacter::critPoint, nullptr},
    {"critProb:", &NetCharacter::critProb, nullptr},
    {"mLuck:", &NetCharacter::mLuck, nullptr},
    {"mDodge:", &NetCharacter::mDodge, nullptr},
    {"mAccuracy:", &NetCharacter::mAccuracy, nullptr},
    {"tenacity:", &NetCharacter::tenacity, nullptr},
    {"holyDam:", &NetCharacter::holyDam, nullptr},
};

plat::Value changeList(const NetCharacter& old, const NetCharacter& now) {
    plat::Value rows = plat::Value::list();
    for (const ChangeRow& r : kChangeRows) {
        plat::Value row = plat::Value::map();
        row.set("char", r.name);
        row.set("value", double(now.*r.value) - double(old.*r.value));
        if (r.value2) row.set("value2", double(now.*r.value2) - double(old.*r.value2));
        rows.push(std::move(row));
    }
    return rows;
}

// The block written field by field with the fields known when compiling: straight
// stores, not a walk of the table.
template <size_t... I>
void storeAttributes(NetCharacter& c, const int32_t* values, std::index_sequence<I...>) {
    ((c.*kAttrOrder[I] = values[I]), ...);
}

// Fields: 31 ints (the block's order).
void on_cNotifyAttributeChange(NetClientImpl& c, ByteArray& msg) {
    int32_t values[kAttrCount];
    msg.readInts(values, kAttrCount);
    if (msg.isShort()) return;
    NetCharacter& now = c.mCharacter;
    if (now.mHasAttributes) {
        // A new client object has no floater queue yet: that block's changes are dropped.
        // The rows are only built for a floater layer that listens.
        if (c.msgMid.isNil()) c.msgMid = plat::Value::list();
        else if (auto& handle = handleAttrChangeEntry()) {
            NetCharacter next = now;
            for (int i = 0; i < kAttrCount; ++i) next.*kAttrOrder[i] = values[i];
            handle(changeList(now, next));
        }
    }
    // Written in place: the character holds texts and tables a copy would duplicate.
    storeAttributes(now, values, std::make_index_sequence<kAttrCount>());
    now.mHasAttributes = true;
    c.dispatchEvent(EVENT_ATTRIBUTE_CHANGE);
    c.dispatchEvent(EVENT_POWER_CHANGE);
}

// Fields: double current experience, double experience of the level, int change.
void on_cNotifyExpChange(NetClientImpl& c, ByteArray& msg) {
    double cur, max;
    int32_t change;
    msg.readFields(cur, max, change);
    if (msg.isShort()) return;
    c.mCharacter.mCurExperience = cur;
    c.mCharacter.mCurrentLevelMaxExp = max;
    c.mCharacter.ExperienceChangeValue = change;
    if (change > 0) c.alertRightAmount("获得经验:", change, "00BFFF");
    c.dispatchEvent(EVENT_EXP_CHANGE);
}

// Fields: int level. It belongs to the main ghost: without one it is dropped (the ghost
// enters with its level).
void on_cNotifyLevelChange(NetClientImpl& c, ByteArray& msg) {
    int level = msg.readInt();
    if (msg.isShort()) return;
    plat::NetGhost* main = plat::NetCC::instance().getMainGhost();
    if (!main) {
        plat::log::debug("net: level " + std::to_string(level) + " without a main ghost dropped");
        return;
    }
    main->setNetValue(Const::net_level, level);
    if (c.mCharacter.mLevel != level) {
        c.mCharacter.mLevel = level;
        game.level = std::to_string(level);
        hostBridge().doSubmitExtendData(TYPE_LEVEL_UP);
        if (PlayAudio) PlayAudio->play(std::string("sound/shengji.mp3"), 1.0f);
        c.PushLuaTable("gui.PanelAvatar.handlePanelData", R"({"actionid":"shuaxin"})");
    }
    c.dispatchEvent(EVENT_LEVEL_CHANGE, {{"level", level}});
}

struct MoneyKind {
    PlainLiteral gain;
    PlainLiteral loss;
};
constexpr MoneyKind kMoneyKinds[] = {
    {"获得金币:", "失去金币:"},
    {"获得城战积分:", "失去城战积分:"},
    {"获得钻石:", "失去钻石:"},
    {"获得元宝:", "失去元宝:"},
};

// Fields: double gold, double bound gold, int diamonds, int bound diamonds, double gold
// change, int diamond change, double bound-gold change, int bound-diamond change.
void on_cNotifyGameMoneyChange(NetClientImpl& c, ByteArray& msg) {
    double gold, goldBind, goldChange, goldBindChange;
    int32_t vcoin, vcoinBind, vcoinChange, vcoinBindChange;
    msg.readFields(gold, goldBind, vcoin, vcoinBind, goldChange, vcoinChange, goldBindChange, vcoinBindChange);
    if (msg.isShort()) return;
    c.mCharacter.mGameMoney = gold;
    c.mCharacter.mGameMoneyBind = goldBind;
    c.mCharacter.mVCoin = vcoin;
    c.mCharacter.mVCoinBind = vcoinBind;
    // Notice order: gold, bound gold, diamonds, bound diamonds. A change moves one of them
    // or none: each is tested where it stands, the diamonds as the whole numbers they are.
    bool gained = false;
    auto notice = [&](const MoneyKind& kind, double d) {
        if (d == 0 || std::isnan(d)) return;
        gained = gained || d > 0;
        c.dispatchChangeAlertMsg(kind.gain, kind.loss, d);
    };
    notice(kMoneyKinds[0], goldChange);
    notice(kMoneyKinds[1], goldBindChange);
    if (vcoinChange) notice(kMoneyKinds[2], vcoinChange);
    if (vcoinBindChange) notice(kMoneyKinds[3], vcoinBindChange);
    if (gained && PlayAudio) PlayAudio->play(std::string("sound/gold.mp3"));
    c.dispatchEvent(EVENT_GAME_MONEY_CHANGE);
}

void dispatchSelfHPMP(NetClientImpl& c, const int32_t* fields);

// Fields: uint ghost id, int HP, int MP, int maximum HP, int maximum MP. The native net
// client applies it to the ghost; here only the own ghost's event.
void on_cNotifyHPMPChange(NetClientImpl& c, ByteArray& msg) {
    // Several of these arrive every second for every ghost in sight: read as one block.
    int32_t fields[5];
    msg.readInts(fields, 5);
    const uint32_t id = static_cast<uint32_t>(fields[0]);
    if (msg.isShort() || int(id) != own::id() || id == 0) return;
    // The HUD's bars read the avatar, not the record (nobody listening returns at once).
    if (!c.dispatchToSignalsOnly(EVENT_SELF_HPMP_CHANGE.id())) dispatchSelfHPMP(c, fields);
}

// The own HP and MP for a listener that reads the record. Apart from the handler, whose
// every other call only reads and compares.
[[gnu::noinline]] void dispatchSelfHPMP(NetClientImpl& c, const int32_t* fields) {
    const uint32_t id = static_cast<uint32_t>(fields[0]);
    int hp = fields[1], mp = fields[2], maxhp = fields[3], maxmp = fields[4];
    // The previous event's table is refilled when nobody kept it, unless a listener
    // changed its keys.
    if (hp < 0) hp = 0;
    if (mp < 0) mp = 0;
    plat::Value param = c.takeSpareMap(EVENT_SELF_HPMP_CHANGE.id(), "param");
    // In the table's key order.
    fillTable(param, {{"hp", hp}, {"maxhp", maxhp}, {"maxmp", maxmp}, {"mp", mp}, {"srcid", double(id)}});
    c.dispatchEvent(EVENT_SELF_HPMP_CHANGE, {{"param", std::move(param)}});
}

// Fields: int ghost id, int inner power, int maximum inner power.
void on_cNotifyPowerChange(NetClientImpl& c, ByteArray& msg) {
    int32_t id, power, maxPower;
    msg.readFields(id, power, maxPower);
    if (msg.isShort()) return;
    c.dispatchTyped(InnerPowerRecord{id, double(power), double(maxPower)});
}

// Fields: uint ghost id, int cloth, weapon, mount, string name, partner name, int wing,
// artefact, fashion, rebirth level, monster form, byte low flag. The native layer keeps them.
void on_cNotifyAvatarChange(NetClientImpl& c, ByteArray& msg) {
    msg.readUInt();
    msg.getValues("iiizziiiii");
    msg.readByte();
    if (msg.isShort()) return;
    c.dispatchEvent(EVENT_AVATAR_CHANGE);
}

// Fields: uint ghost id, int model id, int value.
void on_cNotifySetModel(NetClientImpl& c, ByteArray& msg) {
    int id = int(msg.readUInt());
    int model = msg.readInt(), value = msg.readInt();
    if (msg.isShort()) return;
    if (!makeRoomForGhost(c.mModels, id, CharacterState::kMaxGhostEntries)) {
        plat::log::debug("net: model store full, ghost " + std::to_string(id) + " dropped");
        return;
    }
    auto& models = c.mModels[id];
    if (models.count(model) || models.size() < CharacterState::kMaxPerGhost) models[model] = value;
    c.dispatchEvent(EVENT_MODEL_SET, {{"modelId", model}});
    if (model == 5) plat::NativeHooks::instance().call("show_player_vip", {id});
}

// Stores one parameter text; false when the ghost's store is full.
bool storeParam(NetClientImpl& c, int ghost, int paramId, std::string text) {
    auto& params = c.mParam[ghost];
    if (!params.count(paramId) && params.size() >= CharacterState::kMaxPerGhost) return false;
    params[paramId] = std::move(text);
    return true;
}

// Fields: int ghost id, int parameter id, string text.
void on_cNotifyParamData(NetClientImpl& c, ByteArray& msg) {
    int ghost = msg.readInt(), paramId = msg.readInt();
    std::string text = msg.readString();
    if (msg.isShort()) return;
    if (!makeRoomForGhost(c.mParam, ghost, CharacterState::kMaxGhostEntries)) return;
    if (!storeParam(c, ghost, paramId, std::move(text)))
        plat::log::debug("net: parameter store of ghost " + std::to_string(ghost) + " full");
}

// Fields: int ghost id, int count, count x (int parameter id, string text).
void on_cNotifyParamDataLsit(NetClientImpl& c, ByteArray& msg) {
    int ghost = msg.readInt(), count = msg.readInt();
    if (count < 0 || size_t(count) > msg.remaining() / (4 + 2)) msg.markShort();
    if (msg.isShort()) return;
    if (!makeRoomForGhost(c.mParam, ghost, CharacterState::kMaxGhostEntries)) return;
    c.mParam[ghost];  // the ghost's map exists even for an empty list
    for (int i = 0; i < count && !msg.isShort(); ++i) {
        int paramId = msg.readInt();
        std::string text = msg.readString();
        if (!msg.isShort()) storeParam(c, ghost, paramId, std::move(text));
    }
}

// Fields: int count, count x (int id, the 19 ints of TotalAttr).
void on_cNotifyTotalAttrParam(NetClientImpl& c, ByteArray& msg) {
    int count = msg.readInt();
    if (count < 0 || size_t(count) > msg.remaining() / (4 * (1 + kTotalAttrCount))) msg.markShort();
    if (msg.isShort()) return;
    for (int i = 0; i < count; ++i) {
        int id = msg.readInt();
        TotalAttr t;
        for (int k = 0; k < kTotalAttrCount; ++k) t.*kTotalAttrOrder[k] = msg.readInt();
        auto& store = c.mCharacter.mTotalAttrs;
        if (store.count(id) || store.size() < CharacterState::kMaxTotalAttrs) store[id] = t;
    }
}

// Fields: int length, string text.
void on_cNotifyCountDown(NetClientImpl& c, ByteArray& msg) {
    int delay = msg.readInt();
    std::string text = msg.readString();
    if (msg.isShort()) return;
    c.m_nCountDownDelay = delay;
    c.m_strCountDownMsg = std::move(text);
    c.dispatchEvent(EVENT_COUNT_DOWN);
}

// Fields: int war state, string castle guild, string castle lord.
void on_cNotifyWarInfo(NetClientImpl& c, ByteArray& msg) {
    int state = msg.readInt();
    std::string guild = msg.readString(), lord = msg.readString();
    if (msg.isShort()) return;
    c.mWarState = state;
    c.mKingGuild = std::move(guild);
    c.mKingOfKings = std::move(lord);
    plat::CCGhostManager::instance().updatePlayerName();
}

// Fields: int state.
void on_cNotifySlaveState(NetClientImpl& c, ByteArray& msg) {
    int state = msg.readInt();
    if (!msg.isShort()) c.mSlaveState = state;
}

// Fields: int monster id, int holder id, string holder name.
void on_cNotifyMonExpHiterChange(NetClientImpl& c, ByteArray& msg) {
    int monster = msg.readInt(), holder = msg.readInt();
    std::string name = msg.readString();
    if (msg.isShort()) return;
    if (!makeRoomForGhost(c.mMonsterOwner, monster, CharacterState::kMaxGhostEntries)) return;
    c.mMonsterOwner[monster] = MonsterOwner{monster, holder, std::move(name)};
    c.dispatchEvent(EVENT_MONSTER_OWNER_CHANGE, {{"srcid", monster}});
}

// Read and not kept: capacity (int, int), offline experience (7 ints), prosperity (int, int).
void on_cNotifyCapacityChange(NetClientImpl&, ByteArray& msg) { msg.getValues("ii"); }
void on_cNotifyOfflineExpInfo(NetClientImpl&, ByteArray& msg) { msg.getValues("iiiiiii"); }
void on_cNotifyProsperityChange(NetClientImpl&, ByteArray& msg) { msg.getValues("ii"); }

// An interleaved mix of these kinds makes an indirect call miss its target often; told
// apart by their ids before the table is read, they are called directly. The rows are
// the switch's cases of handleInPlay below.
constexpr HandlerRow kFrequentRows[] = {
    {cNotifyHPMPChange, on_cNotifyHPMPChange},         {cNotifyAttributeChange, on_cNotifyAttributeChange},
    {cNotifyGameMoneyChange, on_cNotifyGameMoneyChange}, {cNotifyExpChange, on_cNotifyExpChange},
    {cNotifyPowerChange, on_cNotifyPowerChange},
};

}  // namespace

bool holdsFrequentHandlers(const HandlerTable& table) {
    for (const HandlerRow& row : kFrequentRows)
        if (table.find(row.id) != row.handler) return false;
    return true;
}

void handleInPlay(uint16_t id, NetClientImpl& c, ByteArray& msg) {
    switch (id) {
    case cNotifyHPMPChange: return on_cNotifyHPMPChange(c, msg);
    case cNotifyAttributeChange: return on_cNotifyAttributeChange(c, msg);
    case cNotifyGameMoneyChange: return on_cNotifyGameMoneyChange(c, msg);
    case cNotifyExpChange: return on_cNotifyExpChange(c, msg);
    case cNotifyPowerChange: return on_cNotifyPowerChange(c, msg);
    default:
        if (MsgHandler handler = c.NetFunc.find(id)) handler(c, msg);
    }
}

const MessageGroup& characterGroup() {
    static const MessageGroup group{"character",
                                    {
                                        {cNotifyAttributeChange, on_cNotifyAttributeChange},
                                        {cNotifyExpChange, on_cNotifyExpChange},
                                        {cNotifyLevelChange, on_cNotifyLevelChange},
                                        {cNotifyGameMoneyChange, on_cNotifyGameMoneyChange},
                                        {cNotifyHPMPChange, on_cNotifyHPMPChange},
                                        {cNotifyPowerChange, on_cNotifyPowerChange},
                                        {cNotifyAvatarChange, on_cNotifyAvatarChange},
                                        {cNotifySetModel, on_cNotifySetModel},
                                        {cNotifyParamData, on_cNotifyParamData},
                                        {cNotifyParamDataLsit, on_cNotifyParamDataLsit},
                                        {cNotifyTotalAttrParam, on_cNotifyTotalAttrParam},
                                        {cNotifyCountDown, on_cNotifyCountDown},
                                        {cNotifyWarInfo, on_cNotifyWarInfo},
                                        {cNotifySlaveState, on_cNotifySlaveState},
                                        {cNotifyMonExpHiterChange, on_cNotifyMonExpHiterChange},
                                        {cNotifyCapacityChange, on_cNotifyCapacityChange},
                                        {cNotifyOfflineExpInfo, on_cNotifyOfflineExpInfo},
                                        {cNotifyProsperityChange, on_cNotifyProsperityChange},
                                    }};
    return group;
}

// ---- Requests and queries ----


void NetClientImpl::freshHPMP() {
    ByteArray ba = BuildBA(cReqFreshHPMP);
    sendMsg(ba);
}

void NetClientImpl::CountDownFinish() {
    ByteArray ba = BuildBA(cCountDownFinish);
    sendMsg(ba);
}

int NetClientImpl::getPlayerModel(int ghostId, int modelId) const {
    auto g = mModels.find(ghostId);
    if (g == mModels.end()) return 0;
    auto m = g->second.find(modelId);
    return m == g->second.end() ? 0 : m->second;
}

const MonsterOwner* NetClientImpl::getMonsterOwner(int monsterId) const {
    auto it = mMonsterOwner.find(monsterId);
    return it == mMonsterOwner.end() ? nullptr : &it->second;
}

}  // namespace app
