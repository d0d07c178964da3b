// Item definitions, upgrade rows and plus descriptions: storing, replacing, the lookups
// and the requests a miss sends, and hostile counts.
#include "tests/app/net/item_fixture.h"

using namespace itemtest;
using app::NetClient;

namespace {

class ItemDefs : public ItemTest {};

TEST_F(ItemDefs, ListsFillTheStoresAndASingleDefinitionReplacesAndAnnounces) {
    record(app::EVENT_NOTIFY_GETITEMDESP);
    cache({def(30001, app::Const::ITEM_TYPE_DRUG), equipment(10001, 1, [](ItemDef& d) { d.mName = "木剑"; })});
    deliver(msg::cNotifyListUpgradeDesp, [](plat::ByteArray& b) {
        b.writeInt(2);
        // Both rows carry the ids 100, 1 and 1, which give the key 1000101, so one entry is left.
        // Their ten values run from 1 to 10 (k + level), and mDCMax is the second of them, 2.
        for (int level : {1, 1}) {
            for (int v : {100, 1, level}) b.writeInt(v);
            for (int k = 0; k < 10; ++k) b.writeInt(k + level);
        }
    });
    ASSERT_EQ(NetClient->mItemDesp.size(), 2u);
    EXPECT_EQ(NetClient->getItemDefByID(10001)->mName, "木剑");
    ASSERT_EQ(NetClient->mUpgradeDesp.size(), 1u);  // the same key twice: the later stands
    EXPECT_EQ(NetClient->mUpgradeDesp.at(1000101).mDCMax, 2);
    EXPECT_EQ(count(app::EVENT_NOTIFY_GETITEMDESP), 0u);

    // Plus descriptions hang on the definition until it is replaced.
    deliver(msg::cNotifyItemPlusDespGroup, [](plat::ByteArray& b) {
        // Type 10001 gets 500 twice and 40001 once. The repeat adds nothing, so the definition's
        // two lists end with one entry each.
        b.writeInt(4);
        for (int plusDef : {500, 500, 40001, 7}) {
            b.writeInt(plusDef);
            b.writeInt(plusDef == 7 ? 99999 : 10001);  // 99999 is not cached
            for (int k = 0; k < 35; ++k) b.writeInt(k);
        }
    });
    const ItemDef* sword = NetClient->getItemDefByID(10001);
    EXPECT_EQ(sword->mPlusA.size(), 1u);
    EXPECT_EQ(sword->mPlusB.size(), 1u);
    // The row for type 99999 has no definition to hang on, so the client asks for that type. The
    // three rows for the cached type must ask for nothing, or sent() would see more requests.
    auto bodies = sent({msg::cReqGetItemDesp});
    EXPECT_EQ(bodies[0].readInt(), 99999);

    // Built without a name override, so def() names it item10001. It is looked up again below
    // instead of through sword, which was fetched before the store changed.
    deliver(msg::cNotifyItemDesp, [](plat::ByteArray& b) { writeDef(b, equipment(10001, 1)); });
    EXPECT_EQ(NetClient->getItemDefByID(10001)->mName, "item10001");
    EXPECT_TRUE(NetClient->getItemDefByID(10001)->mPlusA.empty());
    EXPECT_EQ(last(app::EVENT_NOTIFY_GETITEMDESP)["type_id"].asInt(), 10001);
}

TEST_F(ItemDefs, EveryMissSendsItsOwnRequest) {
    cache({def(30001, app::Const::ITEM_TYPE_DRUG, [](ItemDef& d) { d.mName = "金创药"; })});
    place({item(1005, 30001), item(-2, 30001)});  // depot and worn only
    // A miss returns null and sends its request each time. Earlier asks are not remembered, so 42
    // goes out twice, and even id 0 is asked for.
    EXPECT_EQ(NetClient->getItemDefByID(42), nullptr);
    EXPECT_EQ(NetClient->getItemDefByID(42), nullptr);
    EXPECT_EQ(NetClient->getItemDefByID(0), nullptr);
    EXPECT_EQ(NetClient->getItemDefByName("屠龙"), nullptr);
    EXPECT_EQ(NetClient->getItemDefByPos(77), nullptr);  // empty: nothing asked
    // Positions 1005 and -2 are outside the bag, so the search gives its not-found value -999
    // although two items of the type are held.
    EXPECT_EQ(NetClient->getItemPosByType(30001), -999);
    EXPECT_FALSE(NetClient->hasItem("金创药"));  // cached, but not in the bag: no request
    auto bodies = sent({msg::cReqGetItemDesp, msg::cReqGetItemDesp, msg::cReqGetItemDesp, msg::cReqGetItemDesp});
    // A request by id carries an empty name; a request by name carries -1 as the id.
    struct Asked { int id; const char* name; } asked[] = {{42, ""}, {42, ""}, {0, ""}, {-1, "屠龙"}};
    for (size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_EQ(bodies[i].readInt(), asked[i].id);
        EXPECT_EQ(bodies[i].readString(), asked[i].name);
    }
    place({item(3, 30001)});
    EXPECT_EQ(NetClient->mItems.size(), 3u);
    EXPECT_EQ(NetClient->getItemPosByType(30001), 3);
    EXPECT_TRUE(NetClient->hasItem("金创药"));
}

TEST_F(ItemDefs, HostileCountsAndShortRecordsChangeNothing) {
    struct Case {
        const char* what;
        uint16_t id;
        std::function<void(plat::ByteArray&)> fill;
    } cases[] = {
        {"negative definition count", msg::cNotifyListItemDesp, [](plat::ByteArray& b) { b.writeInt(-1); }},
        {"count above the bytes", msg::cNotifyListItemDesp,
         [](plat::ByteArray& b) {
             b.writeInt(1000000);
             writeDef(b, def(5, 1));
         }},
        {"cut definition", msg::cNotifyItemDesp, [](plat::ByteArray& b) { b.writeString("半"); b.writeInt(5); }},
        {"upgrade count above the bytes", msg::cNotifyListUpgradeDesp,
         [](plat::ByteArray& b) {
             // Thirteen ints make exactly one row, three for the key and ten values, while the
             // count promises three rows. Even the complete row must not be stored.
             b.writeInt(3);
             for (int k = 0; k < 13; ++k) b.writeInt(1);
         }},
        {"plus count negative", msg::cNotifyItemPlusDespGroup, [](plat::ByteArray& b) { b.writeInt(-7); }},
    };
    // The cases share one client with no reset between them, so a record accepted in one case
    // would also fail the checks of those after it.
    for (const auto& c : cases) {
        deliver(c.id, c.fill);
        EXPECT_TRUE(NetClient->mItemDesp.empty()) << c.what;
        EXPECT_TRUE(NetClient->mUpgradeDesp.empty()) << c.what;
    }
    // With an empty list only the sentinel request may arrive, so none of the bad messages made
    // the client ask for anything.
    sent({});
}

TEST_F(ItemDefs, TheDefinitionStoreIsCapped) {
    const int cap = int(app::ItemState::kMaxItemDefs);
    deliver(msg::cNotifyListItemDesp, [&](plat::ByteArray& b) {
        b.writeInt(cap + 3);
        for (int t = 1; t <= cap + 3; ++t) writeDef(b, def(t, 4));
    });
    EXPECT_EQ(NetClient->mItemDesp.size(), app::ItemState::kMaxItemDefs);
    // A known type is still replaced and announced when the store is full; a new one is
    // dropped without a word, or a listening cell would ask for it again at once.
    record(app::EVENT_NOTIFY_GETITEMDESP);
    deliver(msg::cNotifyItemDesp, [](plat::ByteArray& b) { writeDef(b, def(1, 3)); });
    EXPECT_EQ(NetClient->mItemDesp.at(1).SubType, 3);
    EXPECT_EQ(count(app::EVENT_NOTIFY_GETITEMDESP), 1u);
    // cap + 9 is above every type in the list, so it counts as new whichever of those were kept.
    deliver(msg::cNotifyItemDesp, [&](plat::ByteArray& b) { writeDef(b, def(cap + 9, 3)); });
    EXPECT_FALSE(NetClient->mItemDesp.count(cap + 9));
    EXPECT_EQ(count(app::EVENT_NOTIFY_GETITEMDESP), 1u);
}

}  // namespace
