// NPC shop pages, purchases with their bag-space check, the diamond shop, and the
// better-item check that decides the wear prompt.
#include "tests/app/net/item_fixture.h"

using namespace itemtest;
using app::NetClient;
namespace C = app::Const;

namespace {

// The three types differ in what the client knows of them: arrows stack to 10, the loose type has
// a stack limit of 0, and the unknown type is never put into the cache.
constexpr int kArrow = 40001, kLoose = 40002, kUnknown = 40003;
constexpr int kShopNpc = 77, kDiamondNpc = 88;

class Shop : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        // Base setup comes first, then the two definitions. kUnknown is left out deliberately, so
        // that a purchase of it has to ask the server.
        cache({def(kArrow, C::ITEM_TYPE_MATERIAL, [](ItemDef& d) { d.mStackMax = 10; }),
               def(kLoose, C::ITEM_TYPE_MATERIAL, [](ItemDef& d) { d.mStackMax = 0; })});
        record(app::EVENT_NET_NPC_SHOP);
    }
    // Delivers one shop page: npc, greeting, page number, entry count, then eight ints for each
    // entry. The caller picks only position and type.
    void page(int npc, int pageNo, const std::vector<std::pair<int, int>>& posAndType) {
        deliver(msg::cResNPCShop, [&](plat::ByteArray& b) {
            b.writeInt(npc);
            b.writeString("欢迎光临");
            b.writeInt(pageNo);
            b.writeInt(int(posAndType.size()));
            // Goods are numbered from 1 in page order, so a good's id differs from its position
            // and a mix-up of the two shows in the purchase test.
            int good = 1;
            for (auto [pos, type] : posAndType)
                for (int v : {pos, good++, type, 1, 1, 100, 120, 0}) b.writeInt(v);
        });
    }
    void freeCells(int n) {
        // Fills cells from 0 up and leaves the last n of 150 empty: freeCells(3) fills cells 0 to
        // 146. The clear also removes whatever the case before had left.
        NetClient->mItems.clear();
        for (int p = 0; p < 150 - n; ++p) NetClient->mItems[p] = item(p, kArrow);
    }
};

TEST_F(Shop, APageCountsItsBestSellersAndTheDiamondShopIsCopiedOnce) {
    // Four entries, of which the two at positions 1001 and 1002 count as best sellers; those at 5
    // and 6 do not.
    page(kShopNpc, 0, {{1001, kArrow}, {1002, kArrow}, {5, kArrow}, {6, kLoose}});
    EXPECT_EQ(NetClient->m_BestSellerNum, 2);
    EXPECT_EQ(NetClient->mShopNpc.msg, "欢迎光临");
    EXPECT_EQ(NetClient->mShopNpc.num, 4);
    EXPECT_EQ(count(app::EVENT_NET_NPC_SHOP), 1u);
    EXPECT_TRUE(NetClient->mVcoinShopItem.empty());  // the diamond shop is not known yet

    deliver(msg::cResVcoinShopList, [](plat::ByteArray& b) { b.writeInt(kDiamondNpc); });
    page(kDiamondNpc, 1, {{1, kArrow}});
    EXPECT_TRUE(NetClient->mVcoinShopItem.empty());  // not its first page
    page(kDiamondNpc, 0, {{1, kArrow}, {2, kLoose}});
    // A second first page does not touch the copy, which stays at two entries. The current page
    // does follow it, so mShopItemInfo ends with one.
    page(kDiamondNpc, 0, {{9, kArrow}});
    ASSERT_EQ(NetClient->mVcoinShopItem.size(), 2u);
    EXPECT_EQ(NetClient->mVcoinShopItem[1].type_id, kLoose);
    EXPECT_EQ(NetClient->mShopItemInfo.size(), 1u);
}

TEST_F(Shop, PurchasesNeedRoomForTheirStacks) {
    // Three entries on page 2. Purchases name them from 1, so 0 and 4 are the nearest numbers
    // outside the page.
    page(kShopNpc, 2, {{1001, kArrow}, {3, kLoose}, {4, kUnknown}});
    struct Case {
        const char* what;
        int entry, num, free;
        bool sentToServer, notice, asksDefinition;
    } cases[] = {
        {"25 of a stack of 10 in 3 cells", 1, 25, 3, true, false, false},
        {"25 of a stack of 10 in 2 cells", 1, 25, 2, false, true, false},
        {"a stack limit of 0 counts as 1", 2, 3, 3, true, false, false},
        {"a stack limit of 0 counts as 1, short of room", 2, 3, 2, false, true, false},
        {"an uncached type is asked for and refused", 3, 1, 10, false, true, true},
        {"entry 0", 0, 1, 10, false, false, false},
        {"entry past the page", 4, 1, 10, false, false, false},
        {"no count", 1, 0, 10, false, false, false},
    };
    // The room needed is the count divided by the stack limit, rounded up: 25 arrows in stacks of
    // 10 need 3 cells, so 2 free cells refuse. A limit of 0 is taken as 1, so 3 loose items need 3
    // cells. A wrong entry or count is refused silently, with no notice.
    for (const auto& c : cases) {
        freeCells(c.free);
        // Emptied for each case, so the size tells whether this purchase gave a notice.
        NetClient->m_alertListAlert = plat::Value::list();
        NetClient->NpcBuy(c.entry, c.num);
        EXPECT_EQ(NetClient->m_alertListAlert.size(), c.notice ? 1u : 0u) << c.what;
        if (c.notice) { EXPECT_EQ(NetClient->m_alertListAlert[size_t{0}].asString(), "背包格子不足！"); }
        std::vector<uint16_t> expected;
        if (c.asksDefinition) expected.push_back(msg::cReqGetItemDesp);
        if (c.sentToServer) expected.push_back(msg::cReqNPCBuy);
        auto bodies = sent(expected);
        if (c.sentToServer) {
            plat::ByteArray& b = bodies.back();
            // The request names the shop and page of the goods, then the entry's own three numbers
            // and the count.
            EXPECT_EQ(b.readUInt(), uint32_t(kShopNpc));
            EXPECT_EQ(b.readInt(), 2);
            const app::ShopItemInfo& e = NetClient->mShopItemInfo[size_t(c.entry - 1)];
            for (int v : {e.pos, e.good_id, e.type_id, c.num}) EXPECT_EQ(b.readInt(), v) << c.what;
        }
    }
}

TEST_F(Shop, DiamondPurchasesAskForTheShopFirst) {
    // No diamond shop is known yet, so the first call buys nothing and only asks for the list. The
    // purchase has to be made again once the page has come.
    NetClient->VcoinShopBuy(1, 5);
    auto ask = sent({msg::cReqVcoinShopList});
    EXPECT_EQ(ask[0].readInt(), 0);
    EXPECT_EQ(ask[0].readInt(), 0);
    deliver(msg::cResVcoinShopList, [](plat::ByteArray& b) { b.writeInt(kDiamondNpc); });
    page(kDiamondNpc, 0, {{11, kArrow}});
    freeCells(0);  // no bag check for diamonds
    NetClient->VcoinShopBuy(1, 5);
    // The copy has one entry, so number 2 must send nothing; exactly one purchase is expected
    // below.
    NetClient->VcoinShopBuy(2, 5);  // past the copy: refused
    auto buy = sent({msg::cReqNPCBuy});
    EXPECT_EQ(buy[0].readUInt(), uint32_t(kDiamondNpc));
    EXPECT_EQ(buy[0].readInt(), 0);
    EXPECT_EQ(buy[0].readInt(), 11);
}

TEST_F(Shop, HostilePagesAreDropped) {
    // Takes the announced count apart from the entries really written, so that the two can
    // disagree.
    auto bad = [&](int count, int entries) {
        deliver(msg::cResNPCShop, [&](plat::ByteArray& b) {
            b.writeInt(kShopNpc);
            b.writeString("x");
            b.writeInt(0);
            b.writeInt(count);
            for (int i = 0; i < entries * 8; ++i) b.writeInt(1);
        });
    };
    bad(-1, 0);
    // Announces three entries but carries two, 16 ints instead of 24.
    bad(3, 2);
    // All entries are present here, so the cap alone can refuse the page.
    bad(int(app::ItemState::kMaxShopEntries) + 1, int(app::ItemState::kMaxShopEntries) + 1);
    EXPECT_EQ(count(app::EVENT_NET_NPC_SHOP), 0u);
    EXPECT_TRUE(NetClient->mShopItemInfo.empty());
}

TEST_F(Shop, SellingSendsWhatTheTipCardGives) {
    // Five different values, so a swap of any two in the message would show.
    NetClient->NPCSell(100, 4, kArrow, 20, 200);
    auto b = sent({msg::cReqNPCSell});
    for (int v : {100, 4, kArrow, 20, 200}) EXPECT_EQ(b[0].readInt(), v);
}

// ---- Better-item check ----

constexpr int kRing = 60001, kStrongRing = 60002, kSword = 10001, kOldSword = 10002, kMageSword = 10003,
              kHighSword = 10004, kPotion = 30001;

class BetterItem : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        // Makes a definition editor from an attack value and a required level. The inner lambda
        // copies both numbers because it runs after this one has returned.
        auto attack = [](int dc, int need) {
            return [=](ItemDef& d) {
                d.mDC = dc;
                d.mNeedParam = need;
            };
        };
        cache({equipment(kSword, C::EQUIP_TYPE_WEAPON, attack(10, 30)),
               equipment(kOldSword, C::EQUIP_TYPE_WEAPON, attack(2, 30)),
               equipment(kMageSword, C::EQUIP_TYPE_WEAPON, [](ItemDef& d) {
                   // The highest attack of all the swords, so when it is refused the job is the
                   // reason and not the strength.
                   d.mDC = 50;
                   d.mJob = C::JOB_FS;
               }),
               equipment(kHighSword, C::EQUIP_TYPE_WEAPON, attack(30, 60)),
               equipment(kRing, C::EQUIP_TYPE_RING, attack(3, 20)),
               equipment(kStrongRing, C::EQUIP_TYPE_RING, attack(9, 40)), def(kPotion, C::ITEM_TYPE_DRUG)});
    }
};

TEST_F(BetterItem, AnswersTheSlotsOnlyForAWearableImprovement) {
    struct Case {
        const char* what;
        std::vector<NetItem> worn;
        int candidate;
        bool skiplevel;
        std::optional<int> first, second;  // nothing: not better
    } cases[] = {
        {"empty weapon slot", {}, kSword, false, -2, std::nullopt},
        {"stronger than the worn weapon of the same level", {item(-2, kOldSword)}, kSword, false, -2, std::nullopt},
        {"weaker than the worn weapon", {item(-2, kSword)}, kOldSword, false, std::nullopt, std::nullopt},
        {"another job's weapon", {}, kMageSword, false, std::nullopt, std::nullopt},
        {"above the player's level", {}, kHighSword, false, std::nullopt, std::nullopt},
        {"above the level, level skipped", {}, kHighSword, true, -2, std::nullopt},
        {"the worn weapon needs more", {item(-2, kHighSword)}, kSword, true, std::nullopt, std::nullopt},
        {"both ring slots empty", {}, kRing, false, -12, -13},
        {"one ring slot empty, the other needs more", {item(-12, kStrongRing)}, kRing, false, -13, std::nullopt},
        {"both rings need more", {item(-12, kStrongRing), item(-13, kStrongRing)}, kRing, false, std::nullopt,
         std::nullopt},
        {"not equipment", {}, kPotion, false, std::nullopt, std::nullopt},
    };
    // Level 50 lies between the needs of the swords, 30 and 60, so kHighSword alone fails on level
    // and passes when the level is skipped.
    avatar(C::JOB_ZS, C::SEX_MALE, 50);
    for (const auto& c : cases) {
        // Worn pieces live in the same map as the bag, under negative positions: -2 for the
        // weapon, -12 and -13 for the rings. Clearing it therefore undresses the avatar too.
        NetClient->mItems.clear();
        for (const auto& w : c.worn) NetClient->mItems[w.position] = w;
        NetClient->mItems[20] = item(20, c.candidate);
        // The answer lists the slots to wear the item in. Two empty ring slots give -12 and -13;
        // with a ring of need 40 on -12, a ring of need 20 is offered -13 alone.
        auto slots = NetClient->check_better_item(20, c.skiplevel);
        EXPECT_EQ(slots.has_value(), c.first.has_value()) << c.what;
        if (slots && c.first) {
            EXPECT_EQ(slots->first, c.first) << c.what;
            EXPECT_EQ(slots->second, c.second) << c.what;
        }
        // The same type judged as a record outside the bag.
        NetItem record = item(0, c.candidate);
        EXPECT_EQ(NetClient->check_better_item(record, c.skiplevel).has_value(), c.first.has_value()) << c.what;
    }
}

TEST_F(BetterItem, NothingIsBetterWithoutTheAvatarOrTheDefinition) {
    // A cached sword that would fit the empty weapon slot, so the missing avatar is the only
    // reason for the first refusal.
    NetClient->mItems[20] = item(20, kSword);
    EXPECT_FALSE(NetClient->check_better_item(20).has_value());
    avatar();
    EXPECT_FALSE(NetClient->check_better_item(21).has_value());  // empty cell
    NetClient->mItems[21] = item(21, 99999);
    EXPECT_FALSE(NetClient->check_better_item(21).has_value());
    // Only the type without a definition, 99999, leads to a request; the other two refusals send
    // nothing.
    sent({msg::cReqGetItemDesp});
}

TEST_F(BetterItem, ABetterGotItemRaisesTheWearPrompt) {
    record(app::EVENT_BETTER_ITEM);
    // The prompt is tested with a type whose mCanPush is set. The weapon slot is empty, so the new
    // sword counts as better.
    ItemDef pushable = equipment(kSword + 100, C::EQUIP_TYPE_WEAPON, [](ItemDef& d) { d.mCanPush = 1; });
    cache({pushable});
    avatar();
    change(item(7, pushable.mTypeID), 1);
    ASSERT_EQ(count(app::EVENT_BETTER_ITEM), 1u);
    EXPECT_EQ(last(app::EVENT_BETTER_ITEM)["itemPos"].asInt(), 7);
    EXPECT_EQ(last(app::EVENT_BETTER_ITEM)["mTypeID"].asInt(), pushable.mTypeID);
}

}  // namespace
