/*
 * Turns social records into plat::Value maps keyed by field name, and bounds the count fields read
 * from messages. An optional field gets a key only while it holds a value, whereas a plain field
 * is written even at its default. Chat lines also come back through fromValue, which has to use
 * the same keys as toValue. The conversions leave their records unchanged; readCount moves the
 * message's read position and may mark the message short.
 */
#include "src/app/net/social_records.h"

#include "platform/core/log.h"
#include "platform/net/byte_array.h"

namespace app {

int readCount(plat::ByteArray& msg, size_t minBytes, const char* what) {
    int count = msg.readInt();
    // Here the count itself could not be read. The caller gets 0, as for a genuinely empty list,
    // and has to ask isShort() to tell the two apart.
    if (msg.isShort()) return 0;
    // The sign is tested before the cast, which would turn -1 into a huge size_t. Dividing the
    // bytes left cannot overflow as a product could: with 40 bytes left and entries of 12, 40 / 12
    // = 3, so a count of 3 passes and 4 is refused. A minBytes of 0 is taken as 1 to avoid
    // dividing by zero.
    if (count < 0 || static_cast<size_t>(count) > msg.remaining() / (minBytes ? minBytes : 1)) {
        plat::log::debug(std::string("net: ") + what + " count " + std::to_string(count) +
                         " does not fit the message");
        msg.markShort();
        return 0;
    }
    return count;
}

namespace {
// Presence decides, not the value: an optional holding 0 or an empty string is still written. That
// keeps an m_uSrcId of 0 distinct from an absent one.
template <class T>
void setOpt(plat::Value& v, const char* key, const std::optional<T>& o) {
    if (o) v.set(key, plat::Value(*o));
}
}  // namespace

plat::Value NetChat::toValue() const {
    plat::Value v = plat::Value::map();
    setOpt(v, "m_uSrcId", m_uSrcId);
    setOpt(v, "m_strName", m_strName);
    setOpt(v, "m_lv", m_lv);
    setOpt(v, "m_gender", m_gender);
    setOpt(v, "m_job", m_job);
    setOpt(v, "m_vip", m_vip);
    setOpt(v, "m_guild", m_guild);
    // Message, duration, flag and type are not optional, so these keys are in each chat map.
    v.set("m_strMsg", m_strMsg);
    setOpt(v, "localPath", localPath);
    setOpt(v, "httpPath", httpPath);
    v.set("duration", duration);
    v.set("flag", flag);
    v.set("m_strType", m_strType);
    setOpt(v, "m_MyName", m_MyName);
    return v;
}

namespace {
// A number is not turned into text; a field of the wrong kind comes out absent.
std::optional<std::string> textOf(const plat::Value& v) {
    return v.isString() ? std::optional<std::string>(v.asString()) : std::nullopt;
}
std::optional<int> intOf(const plat::Value& v) { return v.isNumber() ? std::optional<int>(v.asInt()) : std::nullopt; }
}  // namespace

// A key renamed here or in toValue must change in both, or the field silently comes back absent or
// at its default.
NetChat NetChat::fromValue(const plat::Value& v) {
    NetChat c;
    c.m_uSrcId = intOf(v["m_uSrcId"]);
    c.m_strName = textOf(v["m_strName"]);
    c.m_lv = intOf(v["m_lv"]);
    c.m_gender = intOf(v["m_gender"]);
    c.m_job = intOf(v["m_job"]);
    c.m_vip = intOf(v["m_vip"]);
    c.m_guild = textOf(v["m_guild"]);
    c.m_strMsg = textOf(v["m_strMsg"]).value_or("");
    c.localPath = textOf(v["localPath"]);
    c.httpPath = textOf(v["httpPath"]);
    // Goes through toNumber instead of the strict kind test of intOf, with 0 when no number
    // results.
    c.duration = v["duration"].toNumber().value_or(0);
    // Taken over without a kind test, because the flag is a text on voice lines and the number 0
    // on text lines.
    c.flag = v["flag"];
    c.m_strType = textOf(v["m_strType"]).value_or("");
    c.m_MyName = textOf(v["m_MyName"]);
    return c;
}

plat::Value FriendInfo::toValue() const {
    return plat::Value(plat::ValueMap{{"name", name},     {"title", title}, {"online_state", online_state},
                                      {"gender", gender}, {"job", job},     {"level", level},
                                      {"guild", guild}});
}

// Shares its item and bonus keys with ConsignItem::toValue, so keep the names equal in both. Only
// position, mCreateTime and mSellPrice are particular to this map.
plat::Value TradeItem::toValue() const {
    return plat::Value(plat::ValueMap{
        {"position", position},   {"mTypeID", mTypeID},   {"mDuraMax", mDuraMax},     {"mDuration", mDuration},
        {"mItemFlags", mItemFlags}, {"mLevel", mLevel},   {"mNumber", mNumber},       {"mAddAC", mAddAC},
        {"mAddMAC", mAddMAC},     {"mAddDC", mAddDC},     {"mAddMC", mAddMC},         {"mAddSC", mAddSC},
        {"mUpdAC", mUpdAC},       {"mUpdMAC", mUpdMAC},   {"mUpdDC", mUpdDC},         {"mUpdMC", mUpdMC},
        {"mUpdSC", mUpdSC},       {"mLuck", mLuck},       {"mProtect", mProtect},     {"mAddHp", mAddHp},
        {"mAddMp", mAddMp},       {"mCreateTime", mCreateTime}, {"mSellPrice", mSellPrice},
        {"mZLevel", mZLevel},     {"mLock", mLock}});
}

plat::Value NetMail::toValue() const {
    plat::Value items = plat::Value::list();
    // Attachments keep their order, and a mail without any still gets an empty list under "item".
    // itemCount is written from its own field, not from this list's length.
    for (const auto& it : item) items.push(plat::Value(plat::ValueMap{{"id", it.id}, {"count", it.count}}));
    return plat::Value(plat::ValueMap{{"id", id},         {"title", title},         {"content", content},
                                      {"date", date},     {"isOpen", isOpen},       {"isReceive", isReceive},
                                      {"itemCount", itemCount}, {"item", items}});
}

plat::Value ConsignItem::toValue() const {
    return plat::Value(plat::ValueMap{
        {"mSeedId", mSeedId},     {"mIndex", mIndex},       {"mPrice", mPrice},       {"mTimeLeft", mTimeLeft},
        {"mTypeID", mTypeID},     {"mDuraMax", mDuraMax},   {"mDuration", mDuration}, {"mItemFlags", mItemFlags},
        {"mLuck", mLuck},         {"mLevel", mLevel},       {"mNumber", mNumber},     {"mAddAC", mAddAC},
        {"mAddMAC", mAddMAC},     {"mAddDC", mAddDC},       {"mAddMC", mAddMC},       {"mAddSC", mAddSC},
        {"mAddHp", mAddHp},       {"mAddMp", mAddMp},       {"mUpdAC", mUpdAC},       {"mUpdMAC", mUpdMAC},
        {"mUpdDC", mUpdDC},       {"mUpdMC", mUpdMC},       {"mUpdSC", mUpdSC},       {"mProtect", mProtect},
        {"mUpdMaxCount", mUpdMaxCount}, {"mUpdFailedCount", mUpdFailedCount}, {"mZLevel", mZLevel},
        {"mLock", mLock}});
}

// The map carries nick_name itself, so an entry still names its member when taken out of the maps
// NetGuild::toValue builds.
plat::Value GuildMember::toValue() const {
    return plat::Value(plat::ValueMap{{"nick_name", nick_name}, {"title", title},   {"online", online},
                                      {"gender", gender},       {"job", job},       {"level", level},
                                      {"fight", fight},         {"guildpt", guildpt}, {"entertime", entertime}});
}

plat::Value NetGuild::toValue() const {
    // Filled key by key instead of from one initializer, so that fields no message has set yet
    // leave no key.
    plat::Value v = plat::Value::map();
    v.set("mName", mName);
    setOpt(v, "mGuildSeedId", mGuildSeedId);
    setOpt(v, "mMemberNumber", mMemberNumber);
    setOpt(v, "mDesp", mDesp);
    setOpt(v, "mMasterLevel", mMasterLevel);
    setOpt(v, "entering", entering);
    setOpt(v, "mLeader", mLeader);
    setOpt(v, "mLevelGuild", mLevelGuild);
    setOpt(v, "mGuildExp", mGuildExp);
    setOpt(v, "mWarStatus", mWarStatus);
    setOpt(v, "mWarStartTime", mWarStartTime);
    setOpt(v, "mNotice", mNotice);
    // The trailing underscore keeps this map apart from the member `entering`, an optional number
    // written above under its own key. Both member maps are written even when empty.
    plat::Value real = plat::Value::map(), entering_ = plat::Value::map();
    for (const auto& [k, m] : mRealMembers) real.set(k, m.toValue());
    for (const auto& [k, m] : mEnteringMembers) entering_.set(k, m.toValue());
    v.set("mRealMembers", real);
    v.set("mEnteringMembers", entering_);
    return v;
}

// An empty robName is still written, so readers must test the text and not whether the key exists.
plat::Value DartRow::toValue() const {
    return plat::Value(plat::ValueMap{{"charName", charName},     {"icon", icon},
                                      {"remainTime", remainTime}, {"duration", duration},
                                      {"fightForce", fightForce}, {"stolenTimes", stolenTimes},
                                      {"totalAwards", totalAwards}, {"remainAward", remainAward},
                                      {"state", state},           {"robName", robName}});
}

}  // namespace app
