/*
 * Rates equipment by a job-weighted sum of attributes and tells whether a candidate beats what the
 * player wears. isBetterInAvatar finds the slot row the item fits and runs CompareItem on one or
 * both worn positions; CompareItem resolves the candidate, checks job and gender, then compares
 * two getFightPoint results. Items, definitions and enhancement rows come from NetClient and the
 * player's job and gender from the avatar, so answers follow their current state. Nothing is
 * equipped here: callers get a code and target positions. The gem helpers work on the client's
 * mGemItems.
 */
#include "src/app/world/game_scoring.h"

#include <algorithm>

#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/world/game_items.h"

namespace app {

using namespace Const;

namespace {

// One weight row: the field's name in an attribute record, the same field of a
// definition (null where a definition has none), the bonus field of an enhancement row,
// and the weights for jobs 100, 101 and 102.
struct WeightRow {
    const char* name;
    int ItemDef::*defField;
    int UpgradeDesp::*bonus;
    double weight[3];
};

// Rows without a definition field (critProb, critPoint, tenacity) count only when an attribute
// record is scored. Zero weights keep a field listed without letting it affect the sum. An mDC of
// 10 is worth 320000 to job 100 and nothing to the other two.
const WeightRow kWeights[] = {
    {"mAddPower", &ItemDef::mAddPower, nullptr, {900, 2400, 1500}},
    {"mMaxHp", &ItemDef::mMaxHp, nullptr, {1800, 4800, 3000}},
    {"mMaxMp", &ItemDef::mMaxMp, nullptr, {0, 0, 0}},
    {"mDC", &ItemDef::mDC, &UpgradeDesp::mDC, {32000, 0, 0}},
    {"mDCMax", &ItemDef::mDCMax, &UpgradeDesp::mDCMax, {16000, 0, 0}},
    {"mMC", &ItemDef::mMC, &UpgradeDesp::mMC, {0, 32000, 0}},
    {"mMCMax", &ItemDef::mMCMax, &UpgradeDesp::mMCMax, {0, 16000, 0}},
    {"mSC", &ItemDef::mSC, &UpgradeDesp::mSC, {0, 0, 32000}},
    {"mSCMax", &ItemDef::mSCMax, &UpgradeDesp::mSCMax, {0, 0, 16000}},
    {"mAC", &ItemDef::mAC, &UpgradeDesp::mAC, {7000, 7000, 7000}},
    {"mACMax", &ItemDef::mACMax, &UpgradeDesp::mACMax, {5000, 5000, 5000}},
    {"mMAC", &ItemDef::mMAC, &UpgradeDesp::mMAC, {7000, 7000, 7000}},
    {"mMACMax", &ItemDef::mMACMax, &UpgradeDesp::mMACMax, {5000, 5000, 5000}},
    {"mBaojiProb", &ItemDef::mBaojiProb, nullptr, {60000, 60000, 60000}},
    {"critProb", nullptr, nullptr, {60000, 60000, 60000}},
    {"mBaojiPres", &ItemDef::mBaojiPres, nullptr, {10000, 10000, 10000}},
    {"critPoint", nullptr, nullptr, {10000, 10000, 10000}},
    {"mAccuracy", &ItemDef::mAccuracy, nullptr, {0, 0, 0}},
    {"mDodge", &ItemDef::mDodge, nullptr, {0, 0, 0}},
    {"mLuck", &ItemDef::mLuck, nullptr, {4000000, 4000000, 4000000}},
    {"tenacity", nullptr, nullptr, {30000, 30000, 30000}},
};

// Null means no bonus: no client, an absent or non-positive level, or no row for that job,
// equipment type and level. The pointer refers into mUpgradeDesp, so use it at once and don't
// store it.
const UpgradeDesp* bonusRow(int job, int equipType, std::optional<int> level) {
    if (!NetClient || !level || *level <= 0) return nullptr;
    auto it = NetClient->mUpgradeDesp.find(upgradeKey(job, equipType, *level));
    return it == NetClient->mUpgradeDesp.end() ? nullptr : &it->second;
}

double bonusOf(const WeightRow& w, const UpgradeDesp* row) { return row && w.bonus ? row->*w.bonus : 0; }

// Guards the index job - JOB_ZS into the three weights; both scoring functions must call it before
// they read a weight.
bool validJob(int job) { return job >= JOB_ZS && job <= JOB_DS; }

// What a candidate stands for: its definition and upgrade level.
struct Resolved {
    const ItemDef* def = nullptr;
    std::optional<int> level;
};

// Needs a live NetClient, which CompareItem checks first. The fallback itemDef serves only a null
// record or an empty position, and then without a level. When an item is found its own definition
// is used, even if that lookup yields null.
Resolved resolve(const ItemCandidate& c, const ItemDef* itemDef) {
    if (const NetItem* const* rec = std::get_if<const NetItem*>(&c)) {
        if (!*rec) return {itemDef, std::nullopt};
        return {NetClient->getItemDefByID((*rec)->mTypeID), (*rec)->mLevel};
    }
    if (const NetItem* item = NetClient->getNetItem(std::get<int>(c)))
        return {NetClient->getItemDefByID(item->mTypeID), item->mLevel};
    return {itemDef, std::nullopt};
}

BetterInAvatar code(int c) { return BetterInAvatar{c, {}}; }

}  // namespace

// Adds the enhancement bonus to each field before weighting: mDC 10 with a bonus of 2 gives job
// 100 (10 + 2) * 32000 = 384000.
double getFightPoint(const ItemDef& def, int job, std::optional<int> mUpdLevel) {
    if (!validJob(job)) return 0;
    const UpgradeDesp* row = bonusRow(job, def.mEquipType, mUpdLevel);
    double sum = 0;
    for (const auto& w : kWeights)
        if (w.defField) sum += (def.*w.defField + bonusOf(w, row)) * w.weight[job - JOB_ZS];
    return sum;
}

double getFightPoint(const plat::Value& record, int job, std::optional<int> mUpdLevel) {
    if (!validJob(job) || !record.isMap()) return 0;
    const UpgradeDesp* row = bonusRow(job, record.get("mEquipType").asInt(), mUpdLevel);
    double sum = 0;
    for (const auto& w : kWeights) {
        const plat::Value& v = record.get(w.name);
        // A nil or false field is skipped together with its enhancement bonus, whereas a field
        // holding 0 still earns the bonus.
        if (v.isNil() || (v.isBool() && !v.asBool())) continue;
        sum += (v.asNumber() + bonusOf(w, row)) * w.weight[job - JOB_ZS];
    }
    return sum;
}

BetterInAvatar CompareItem(const ItemCandidate& posBag, int posAvatar, const ItemDef* itemDef) {
    if (!NetClient) return code(ITEM_UNUSE_SELF);
    Resolved cand = resolve(posBag, itemDef);
    if (!cand.def) return code(ITEM_UNUSE_SELF);
    ItemDef candDef = *cand.def;  // later lookups may store definitions
    int job = mainAvatarAttr(net_job).asInt(), gender = mainAvatarAttr(net_gender).asInt();
    // A job or gender of 0 in the definition means anyone may wear it.
    bool fits = (candDef.mJob == 0 || candDef.mJob == job) && (candDef.mGender == 0 || candDef.mGender == gender);
    const NetItem* worn = NetClient->getNetItem(posAvatar);
    // An empty position needs no scoring: a fitting candidate wins outright.
    if (!worn) return fits ? BetterInAvatar{ITEM_BETTER_SELF, {posAvatar, std::nullopt}} : code(ITEM_UNUSE_SELF);
    int wornLevel = worn->mLevel;
    const ItemDef* wornDef = NetClient->getItemDefByID(worn->mTypeID);
    // Tested before the fit, so a candidate that doesn't fit also gets the worse code while the
    // worn piece has no definition.
    if (!wornDef) return code(ITEM_WORSE_SELF);
    if (!fits) return code(ITEM_UNUSE_SELF);
    // The comparison is strict, so an equal score is not an improvement.
    if (getFightPoint(candDef, job, cand.level) > getFightPoint(*wornDef, job, wornLevel))
        return BetterInAvatar{ITEM_BETTER_SELF, {posAvatar, std::nullopt}};
    // Once the candidate is not better, the score no longer matters: equal mNeedParam gives
    // ITEM_NONE_SELF even for a lower score, and any difference gives ITEM_WORSE_SELF.
    return code(candDef.mNeedParam == wornDef->mNeedParam ? ITEM_NONE_SELF : ITEM_WORSE_SELF);
}

BetterInAvatar isBetterInAvatar(const ItemCandidate& pos) {
    if (!NetClient) return code(ITEM_WORSE_SELF);
    int typeId = 0;
    bool worn = false;
    if (const NetItem* const* rec = std::get_if<const NetItem*>(&pos)) {
        typeId = *rec ? (*rec)->mTypeID : 0;
    } else {
        int p = std::get<int>(pos);
        const NetItem* item = NetClient->getNetItem(p);
        typeId = item ? item->mTypeID : 0;
        // Only a candidate given by position can count as already worn; one given as a record is
        // always compared.
        worn = IsPosInAvatar(p);
    }
    // Comes before IsEquipment, which also answers no on a missing definition; this way an unknown
    // item reports worse and a known non-equipment item reports none.
    if (!NetClient->getItemDefByID(typeId)) return code(ITEM_WORSE_SELF);
    if (!IsEquipment(typeId) || worn) return code(ITEM_NONE_SELF);
    // Built once, on the first call, and kept for the whole run. It holds pointers into
    // slotRows(), so that table must not move or change afterwards.
    static const std::vector<const SlotRow*> order = [] {
        std::vector<const SlotRow*> rows;
        for (const auto& r : slotRows())
            if (r.scoreRank) rows.push_back(&r);
        std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return *a->scoreRank < *b->scoreRank; });
        return rows;
    }();
    for (const SlotRow* row : order) {
        // The first matching row in rank order decides; later rows are not tried.
        if (!slotTest(*row, typeId)) continue;
        BetterInAvatar first = CompareItem(pos, row->wornPos);
        if (!row->wornPos2) return first;
        BetterInAvatar second = CompareItem(pos, *row->wornPos2);
        if (first.code == ITEM_BETTER_SELF) {
            // When both cells would improve, one result carries both positions: wornPos first,
            // wornPos2 second.
            if (second.code == ITEM_BETTER_SELF) first.slots.second = *row->wornPos2;
            return first;
        }
        // This result already holds wornPos2 as its first slot, because CompareItem was given that
        // position.
        if (second.code == ITEM_BETTER_SELF) return second;
        // With neither cell better, the numerically smaller code wins, so the outcome depends on
        // the order of the ITEM_ constants' values.
        return code(std::min(first.code, second.code));
    }
    return code(ITEM_NONE_SELF);
}

std::vector<NetItem> getTypeGems(const plat::Value&) {
    std::vector<NetItem> out;
    if (!NetClient) return out;
    getGemNums();
    // Inserting at the front reverses the order of mGemItems.
    for (const auto& [pos, item] : NetClient->mGemItems) out.insert(out.begin(), item);
    return out;
}

// Counts entries, not stack sizes: two entries of type 500 give "500" a count of 2.
std::map<std::string, int> getGemNums() {
    std::map<std::string, int> counts;
    if (!NetClient) return counts;
    for (const auto& [pos, item] : NetClient->mGemItems) ++counts[std::to_string(item.mTypeID)];
    return counts;
}

// Works on its own by-value list; the stable sort keeps gems of the same type in their incoming
// order.
std::vector<NetItem> sortGemAscend(std::vector<NetItem> list) {
    std::stable_sort(list.begin(), list.end(), [](const NetItem& a, const NetItem& b) { return a.mTypeID < b.mTypeID; });
    return list;
}

int getEquipFight(int) { return 0; }

}  // namespace app
