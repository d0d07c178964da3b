#include "src/app/net/consignment.h"

#include "platform/core/log.h"
#include "protocol/message_table.h"
#include "src/app/net/net_client.h"

namespace app {

using namespace plat::msg;

void NetClientImpl::consignItem(int pos, int num, int price, int time) {
    ByteArray ba = BuildBA(cReqConsignItem);
    ba.writeInt(pos);
    ba.writeInt(num);
    ba.writeInt(price);
    ba.writeInt(time);
    sendMsg(ba);
}

// type: 0 all, 1 equipment, 2 drugs, 3 materials, 4 other, 5 own listings; level band:
// 0 all, 1 below 80, 2 from 80 to the second rebirth, 3 above it.
void NetClientImpl::reqConsignableItems(int type, int index, int job, int level, const std::string& filter) {
    ByteArray ba = BuildBA(cReqGetConsignableItems);
    ba.writeInt(type);
    ba.writeInt(index);
    ba.writeInt(job);
    ba.writeInt(level);
    ba.writeString(filter);
    sendMsg(ba);
}

void NetClientImpl::reqBuyConsignItem(int seedId) {
    ByteArray ba = BuildBA(cReqBuyConsignableItem);
    ba.writeInt(seedId);
    sendMsg(ba);
}

void NetClientImpl::reqTakeBackConsignableItem(int seedId) {
    ByteArray ba = BuildBA(cReqTakeBackConsignableItem);
    ba.writeInt(seedId);
    sendMsg(ba);
}

void NetClientImpl::reqTakeBackVcoin() {
    ByteArray ba = BuildBA(cReqTakeBackVCoin);
    sendMsg(ba);
}

namespace {

constexpr size_t kConsignItemBytes = 14 * 4 + 14 * 2;

// Fields in order: seed id, index, price, time left, type id, max durability,
// durability, flags (ints); luck (short); level, number (ints); add AC, MAC, DC, MC, SC,
// add HP, MP, upd AC, MAC, DC, MC, SC, protect (shorts); upgrade count limit, failed
// upgrades, second level, lock (ints).
ConsignItem readConsignItem(ByteArray& msg) {
    ConsignItem it;
    for (int* f : {&it.mSeedId, &it.mIndex, &it.mPrice, &it.mTimeLeft, &it.mTypeID, &it.mDuraMax, &it.mDuration,
                   &it.mItemFlags})
        *f = msg.readInt();
    it.mLuck = msg.readShort();
    it.mLevel = msg.readInt();
    it.mNumber = msg.readInt();
    for (int* f : {&it.mAddAC, &it.mAddMAC, &it.mAddDC, &it.mAddMC, &it.mAddSC, &it.mAddHp, &it.mAddMp, &it.mUpdAC,
                   &it.mUpdMAC, &it.mUpdDC, &it.mUpdMC, &it.mUpdSC, &it.mProtect})
        *f = msg.readShort();
    for (int* f : {&it.mUpdMaxCount, &it.mUpdFailedCount, &it.mZLevel, &it.mLock}) *f = msg.readInt();
    return it;
}

// Fields: result (-1 no such item, 0 listed, 1 fee not covered, 2 bound).
void on_cResConsignItem(NetClientImpl& c, ByteArray& msg) {
    int ret = msg.readInt();
    if (msg.isShort()) return;
    c.dispatchEvent(EVENT_CONSIGN_RESULT, {{"ret", ret}});
}

// Fields: type, job, level band, count, count x listing.
void on_cResGetConsignableItems(NetClientImpl& c, ByteArray& msg) {
    int type = msg.readInt();
    int job = msg.readInt();
    int band = msg.readInt();
    int count = readCount(msg, kConsignItemBytes, "consignment listing");
    plat::Value items = plat::Value::list();
    for (int i = 0; i < count && !msg.isShort(); ++i) {
        ConsignItem it = readConsignItem(msg);
        if (items.size() < social_caps::kConsignRows) items.push(it.toValue());
    }
    if (msg.isShort()) return;
    plat::Value param(plat::ValueMap{
        {"mType", type}, {"job", job}, {"condition", band}, {"count", count}, {"items", items}});
    c.dispatchEvent(EVENT_CONSIGN_LIST, {{"param", param}});
}

// Fields: result, listing id.
void on_cResBuyConsignableItem(NetClientImpl& c, ByteArray& msg) {
    int ret = msg.readInt();
    int seedId = msg.readInt();
    if (msg.isShort()) return;
    switch (ret) {
    case -1: c.alertLocalMsg("该物品不存在", "alert"); break;
    case 0: c.alertLocalMsg("购买成功", "alert"); break;
    case 1: c.alertLocalMsg("背包剩余控件不足", "alert"); break;
    case 2: c.alertLocalMsg("请在商城内购买寄售转换币并使用，才能购买！", "alert"); break;
    default: break;
    }
    c.dispatchEvent(EVENT_CONSIGN_BUY_RESULT, {{"ret", ret}, {"mSeedId", seedId}});
}

// Fields: result (-1 no such listing, 0 done), listing id. A failure must not look like
// a success: the event carries both, and a gone listing says so.
void on_cResTakeBackConsignableItem(NetClientImpl& c, ByteArray& msg) {
    int ret = msg.readInt();
    int seedId = msg.readInt();
    if (msg.isShort()) return;
    if (ret == -1) c.alertLocalMsg("该物品不存在", "alert");
    c.dispatchEvent(EVENT_TAKE_CONSIGN_RESULT, {{"ret", ret}, {"mSeedId", seedId}});
}

// Fields: amount collected.
void on_cResTakeBackVCoin(NetClientImpl& c, ByteArray& msg) {
    int amount = msg.readInt();
    if (msg.isShort()) return;
    c.dispatchEvent(EVENT_TAKE_VCOIN_RESULT, {{"ret", amount}});
}

}  // namespace

const MessageGroup& consignmentGroup() {
    static const MessageGroup group{"consignment",
                                    {
                                        {cResConsignItem, on_cResConsignItem},
                                        {cResGetConsignableItems, on_cResGetConsignableItems},
                                        {cResBuyConsignableItem, on_cResBuyConsignableItem},
                                        {cResTakeBackConsignableItem, on_cResTakeBackConsignableItem},
                                        {cResTakeBackVCoin, on_cResTakeBackVCoin},
                                    }};
    return group;
}

}  // namespace app
