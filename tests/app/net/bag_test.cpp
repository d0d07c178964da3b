// The own items: the login-time list, single changes by show flag, position and cached
// definition (events, notices, sounds, requests), bought cells, the inspected player's
// items, the bag queries and actions, and hostile input.
#include "tests/app/net/item_fixture.h"

using namespace itemtest;
using app::NetClient;
namespace C = app::Const;

namespace {

// Item types used throughout. SetUp caches a definition for each but kUnknown, which stands for a
// type the client has yet to ask the server about.
constexpr int kPotion = 30001, kSword = 10001, kCloth = 10002, kPiece = 33000005, kUnknown = 77777;

// Shared fixture: it caches four item definitions and records the events a bag change can raise.
// Events missing from the list in SetUp are not seen by the counts, nor by the checks that nothing
// was raised.
class Bag : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        // The potion and the sword are marked mCanPush, and gaining either sends two push requests
        // in the cases further down.
        cache({def(kPotion, C::ITEM_TYPE_DRUG, [](ItemDef& d) { d.mCanPush = 1; }),
               equipment(kSword, C::EQUIP_TYPE_WEAPON, [](ItemDef& d) {
                   d.mCanPush = 1;
                   // This colour comes back as FF8000 in the notices expected for the sword. The
                   // potion sets none and gets the default colour of notice().
                   d.mColor = 0xFF8000;
                   d.mIconID = 88;
               }),
               equipment(kCloth, C::EQUIP_TYPE_CLOTH), def(kPiece, C::ITEM_TYPE_OTHER)});
        for (const std::string& e : {app::EVENT_ITEM_CHANGE, app::EVENT_BETTER_ITEM, app::EVENT_ITEM_GOT_ANIMATION,
                              app::EVENT_CHECK_BETTER_EQUIP, app::EVENT_BAG_UNFULL, app::EVENT_ALL_ITEM_LOADED,
                              app::EVENT_SOLT_CHANGE, app::EVENT_OPEN_PANEL, app::EVENT_SHOW_TIPS,
                              app::EVENT_HIDE_TIPS, app::EVENT_REMOVE_REDPOINT, app::EVENT_PLAYEREQUIP_INFO,
                              app::EVENT_FRESH_ITEM_PANEL})
            record(e);
    }
};

// Builds the expected notice text: a list of text and colour pairs, the label in a fixed green and
// then the item's name. For the sword the second pair is item10001 with FF8000.
std::string notice(const char* label, const std::string& name, const char* colour = "00BFFF") {
    return std::string("[[\"") + label + "\",\"30FF00\"],[\"" + name + "\",\"" + colour + "\"]]";
}

TEST_F(Bag, TheLoginListStoresKnownPositionsOnly) {
    server.send(msg::cNotifyListItemChange, [](plat::ByteArray& b) {
        // The count must match the six items written below, since a list that promises more than
        // it carries is dropped whole.
        b.writeInt(6);
        // The last argument is the show flag. Even with flag 1 an item in a list raises no change
        // event of its own.
        writeItem(b, item(0, kPotion, 20), 1);
        writeItem(b, item(-2, kSword), 0);
        writeItem(b, item(1003, kCloth), 0);
        writeItem(b, item(4, 0), 0);          // empty cell: ignored
        writeItem(b, item(-1002, kPiece), 0);  // an inset gem's cell: not kept
        writeItem(b, item(900, kPotion), 0);   // no store there
    });
    ASSERT_TRUE(server.pumpUntil([&] { return count(app::EVENT_ALL_ITEM_LOADED) == 1; }));
    std::vector<int> positions;
    // Collects the stored positions alone. Of the six items, one worn, one in the bag and one in
    // the depot remain.
    for (const auto& [pos, n] : NetClient->mItems) positions.push_back(pos);
    EXPECT_EQ(positions, (std::vector<int>{-2, 0, 1003}));
    EXPECT_EQ(NetClient->getNetItem(0)->mNumber, 20);
    EXPECT_EQ(count(app::EVENT_ITEM_CHANGE), 0u);  // a list raises no per-item events
    sent({});
}

// One item change and everything it should cause. The three bools stand for the better-item,
// got-animation and check-better events, in that order, each expected once or not at all.
struct ChangeCase {
    const char* what;
    NetItem before;  // type 0: the position starts empty
    NetItem change;
    int flag;
    std::vector<uint16_t> requests;
    std::vector<std::string> notices;
    bool better, got, checkBetter;
    std::vector<std::string> sounds;
};

// Runs the test body once for each ChangeCase, on top of the same cached definitions.
class ItemChange : public Bag, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ItemChange, RaisesWhatTheShowFlagAsksFor) {
    const ChangeCase& c = GetParam();
    if (c.before.mTypeID) place({c.before});
    // Placing the earlier item may have played sounds; only those of the change itself are to be
    // compared.
    env->audio->clearCalls();
    change(c.change, c.flag);
    EXPECT_EQ(rightNotices(), c.notices);
    EXPECT_EQ(count(app::EVENT_BETTER_ITEM), c.better ? 1u : 0u);
    EXPECT_EQ(count(app::EVENT_ITEM_GOT_ANIMATION), c.got ? 1u : 0u);
    EXPECT_EQ(count(app::EVENT_CHECK_BETTER_EQUIP), c.checkBetter ? 1u : 0u);
    EXPECT_EQ(effects(), c.sounds);
    ASSERT_EQ(count(app::EVENT_ITEM_CHANGE), 1u);
    const plat::Value& ev = last(app::EVENT_ITEM_CHANGE);
    EXPECT_EQ(ev["pos"].asInt(), c.change.position);
    // The event carries the type that was in the cell before, or nil if the cell was empty, so a
    // listener can tell a new item from a replaced one.
    if (c.before.mTypeID) EXPECT_EQ(ev["oldType"].asInt(), c.before.mTypeID);
    else EXPECT_TRUE(ev["oldType"].isNil());
    // A change with type 0 empties the cell, so the lookup must then return null.
    EXPECT_EQ(NetClient->getNetItem(c.change.position) != nullptr, c.change.mTypeID > 0);
    sent(c.requests);
}

// Short names for the two requests expected in the table: kPush sends a table to the server's
// scripts, kAsk asks for an item's definition.
const uint16_t kPush = msg::cReqPushLuaTable, kAsk = msg::cReqGetItemDesp;
const std::string kGotPotion = notice("获得了物品:", "item30001");

// Flag 1 or 7 announces a gain, 1000 a loss, 100 is quiet and 0 shows nothing but still checks for
// better equipment. Slot sounds follow the position and not the flag, so a quiet change onto the
// cloth slot is still heard. A notice needs the cached definition; without one the client asks for
// it instead, unless the cell was emptied.
INSTANTIATE_TEST_SUITE_P(
    ShowFlags, ItemChange,
    ::testing::Values(
        ChangeCase{"gain of a pushable potion in the bag", {}, item(5, kPotion), 1, {kPush, kPush}, {kGotPotion},
                   true, true, true, {}},
        ChangeCase{"quiet change", {}, item(5, kPotion), 100, {}, {}, false, false, false, {}},
        ChangeCase{"flag 0 shows nothing", {}, item(5, kPotion), 0, {}, {}, false, false, true, {}},
        ChangeCase{"gain of an uncached type asks for it", {}, item(5, kUnknown), 1, {kAsk}, {}, false, false,
                   true, {}},
        ChangeCase{"equipment that is not better: animation, no prompt", {}, item(6, kSword), 7, {kPush, kPush},
                   {notice("获得了物品:", "item10001", "FF8000")}, false, true, true, {}},
        ChangeCase{"gain onto the weapon slot", {}, item(-2, kSword), 1, {kPush, kPush},
                   {notice("获得了物品:", "item10001", "FF8000")}, false, false, true, {"sound/equipweapon.mp3"}},
        ChangeCase{"quiet change onto the cloth slot", {}, item(-4, kCloth), 100, {}, {}, false, false, false,
                   {"sound/equipcloth.mp3"}},
        ChangeCase{"gain in the depot: no prompt", {}, item(1002, kPotion), 1, {kPush, kPush}, {kGotPotion}, false,
                   false, true, {}},
        ChangeCase{"loss of a stack that stays", item(5, kPotion, 3), item(5, kPotion, 2), 1000, {},
                   {notice("失去物品:", "item30001")}, false, false, true, {}},
        ChangeCase{"a loss that empties the cell shows no notice", item(5, kPotion), item(5, 0), 1000, {}, {}, false,
                   false, true, {}},
        ChangeCase{"nor asks for an uncached type it emptied", item(5, kUnknown), item(5, 0), 1000, {}, {}, false,
                   false, true, {}},
        ChangeCase{"loss of an uncached stack that stays asks for it", item(5, kUnknown, 3), item(5, kUnknown, 2),
                   1000, {kAsk}, {}, false, false, true, {}},
        ChangeCase{"a puzzle piece asks for the picture's red dot", {}, item(8, kPiece), 100, {kPush}, {}, false,
                   false, false, {}}));

TEST_F(Bag, BagFullMarksAndTheFullFlagFollowEveryChange) {
    // The bag has 150 cells. The mark appears when three are left, at 147 taken, while the full
    // flag waits for the last cell.
    struct Case { int occupied; bool vis; bool full; } cases[] = {{146, false, false}, {147, true, false}, {150, true, true}};
    for (const auto& c : cases) {
        NetClient->mItems.clear();
        // Fills the cells directly, which raises no events, and leaves cell 0 to the change below.
        // For 147 this puts items in cells 1 to 146, and the change makes the 147th.
        for (int p = 1; p < c.occupied; ++p) NetClient->mItems[p] = item(p, kPotion);
        change(item(0, kPotion), 100);
        EXPECT_EQ(last(app::EVENT_BAG_UNFULL)["vis"].asBool(), c.vis) << c.occupied;
        EXPECT_EQ(app::game.bagFullFlag, c.full) << c.occupied;
        EXPECT_EQ(NetClient->getLeftBagNum(), 150 - c.occupied);
    }
    // The usable-item mark is off, so the bag's dot is cleared every time.
    EXPECT_EQ(count(app::EVENT_REMOVE_REDPOINT), 3u);
    EXPECT_EQ(last(app::EVENT_REMOVE_REDPOINT)["lv"].asInt(), 2071);
    size_t marks = count(app::EVENT_BAG_UNFULL);
    // A worn item takes no bag cell, so the number of marks must stay as it was.
    change(item(-2, kSword), 100);  // not a bag cell: no bag marks
    EXPECT_EQ(count(app::EVENT_BAG_UNFULL), marks);
}

TEST_F(Bag, BoughtDepotCellsAnnounceTheFiveNewest) {
    // Sends the numbers of bought cells: the depot's first, then the bag's, then the bag's size,
    // which is stored as mBagMaxSlot.
    auto slots = [&](int depot) {
        deliver(msg::cNotifySlotAdd, [&](plat::ByteArray& b) {
            b.writeInt(depot);
            b.writeInt(30);
            b.writeInt(180);
        });
    };
    slots(5);
    std::vector<int> cells;
    // Keeps the order in which the events came, so the comparison checks the order of the cells as
    // well as their number.
    for (const auto& e : events)
        if (e["name"].asString() == app::EVENT_ITEM_CHANGE) cells.push_back(e["pos"].asInt());
    EXPECT_EQ(cells, (std::vector<int>{1040, 1041, 1042, 1043, 1044}));
    EXPECT_EQ(count(app::EVENT_SOLT_CHANGE), 1u);
    EXPECT_EQ(NetClient->mBagSlotAdd, 0);  // the bag count is not kept
    EXPECT_EQ(NetClient->mBagMaxSlot, 180);
    events.clear();
    // A count equal to the known one, a negative one and a huge one must all leave the depot at 5.
    // The huge one is 1073741824 and would otherwise raise an event for each cell it claims.
    for (int hostile : {5, -5, 1 << 30}) slots(hostile);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(NetClient->mDepotSlotAdd, 5);
}

TEST_F(Bag, InspectedItemsReplaceByPosition) {
    auto info = [&](int pos, int type) {
        deliver(msg::cNotifyInfoItemChange, [&](plat::ByteArray& b) {
            b.writeUInt(4242);
            // The last three numbers are the level, the refinement level and the count. They
            // differ from one another so that a swap in the reading shows in the checks below.
            for (int v : {pos, type, 10, 9, 0, 3, 2, 1}) b.writeInt(v);
            // Each short carries its own index, so the fourteenth holds 13, which is what mAddMp
            // is checked against.
            for (int k = 0; k < 14; ++k) b.writeShort(k);
            b.writeInt(1700000000);
        });
    };
    info(-2, kSword);
    info(-4, kCloth);
    // Type 0 takes the cloth off again, which leaves the sword as the only entry.
    info(-4, 0);
    ASSERT_EQ(NetClient->mOthersItems.size(), 1u);
    const app::InfoItem& sword = NetClient->mOthersItems.at(-2);
    EXPECT_EQ(sword.mLevel, 3);
    EXPECT_EQ(sword.mZLevel, 2);  // before mNumber on the wire
    EXPECT_EQ(sword.mNumber, 1);
    EXPECT_EQ(sword.mAddMp, 13);
    // The removal is announced too, so three messages make three events although one item remains.
    EXPECT_EQ(count(app::EVENT_PLAYEREQUIP_INFO), 3u);
}

TEST_F(Bag, SortingPlaysItsSoundAndWaitsForTheRefresh) {
    NetClient->SortItem(1);
    EXPECT_EQ(effects(), (std::vector<std::string>{"sound/bagsort.mp3"}));
    // The flag stays set from the request until the server's refresh arrives, and is empty again
    // afterwards.
    EXPECT_EQ(NetClient->mSortFlag, 1);
    deliver(msg::cNotifyItemPanelFresh, [](plat::ByteArray& b) { b.writeInt(1); });
    EXPECT_FALSE(NetClient->mSortFlag.has_value());
    EXPECT_EQ(last(app::EVENT_FRESH_ITEM_PANEL)["flag"].asInt(), 1);
    // The request carries the same flag that was passed to SortItem.
    EXPECT_EQ(sent({msg::cReqSortItem})[0].readInt(), 1);
}

TEST_F(Bag, QueriesCountTheBagOnly) {
    // 20 and 5 potions lie in bag cells, 50 in the depot, and the sword is worn. Only the first
    // two stacks may count, which gives 25.
    place({item(0, kPotion, 20), item(7, kPotion, 5), item(1001, kPotion, 50), item(-2, kSword)});
    EXPECT_EQ(NetClient->getTypeItemNum(kPotion), 25);
    // The lookup returns a position, and 0 is a valid one. Callers must test for nullopt and not
    // for zero, as the sword's case shows.
    EXPECT_EQ(NetClient->getNetItemById(kPotion), 0);
    EXPECT_EQ(NetClient->getNetItemById(kSword), std::nullopt);
    // Counts occupied cells and not pieces, so two stacks of potions are 2.
    EXPECT_EQ(NetClient->getBagCount(), 2);
    EXPECT_FALSE(NetClient->BagUseItemByType(kSword));  // worn only
    // The potion has an entry in the daily limits that rules out its use. The sword has no entry
    // and so is not limited.
    NetClient->itemDailyUseLimit[kPotion] = {kPotion, 0, 3};
    EXPECT_FALSE(NetClient->canItemUse(kPotion));
    EXPECT_TRUE(NetClient->canItemUse(kSword));
    // Neither the queries nor the refused uses may send anything to the server.
    sent({});
}

TEST_F(Bag, LotteryItemsGoToTheFirstEmptyBagCell) {
    // Cells 0 and 1 are taken, so the first empty bag cell, and the expected target, is 2.
    place({item(0, kPotion), item(1, kPotion), item(3001, kCloth)});
    EXPECT_FALSE(NetClient->takeItemFromLottory(3002));  // empty
    EXPECT_FALSE(NetClient->takeItemFromLottory(1001));  // not the lottery depot
    EXPECT_TRUE(NetClient->takeItemFromLottory(3001));
    auto bodies = sent({msg::cReqItemPositionExchange});
    // The body names the lottery cell first, then the bag cell chosen for it, and ends with a
    // zero.
    EXPECT_EQ(bodies[0].readInt(), 3001);
    EXPECT_EQ(bodies[0].readInt(), 2);
    EXPECT_EQ(bodies[0].readInt(), 0);
    // Takes all the bag cells from 0 to 149, so the search for an empty one finds none and no
    // request may go out.
    for (int p = 0; p < 150; ++p) NetClient->mItems[p] = item(p, kPotion);
    EXPECT_FALSE(NetClient->takeItemFromLottory(3001));  // no room
    sent({});
}

TEST_F(Bag, HostileChangesAreDropped) {
    struct Case {
        const char* what;
        uint16_t id;
        std::function<void(plat::ByteArray&)> fill;
    } cases[] = {
        {"list count above the bytes", msg::cNotifyListItemChange,
         [](plat::ByteArray& b) {
             // Promises two items but writes one. The one that did arrive is complete and its
             // position valid, yet it must not be stored either.
             b.writeInt(2);
             writeItem(b, item(3, kPotion), 0);
         }},
        {"negative list count", msg::cNotifyListItemChange, [](plat::ByteArray& b) { b.writeInt(-3); }},
        {"cut change", msg::cNotifyItemChange,
         [](plat::ByteArray& b) {
             // The message ends after the position and the type, with the other fields of the item
             // absent.
             b.writeInt(3);
             b.writeInt(kPotion);
         }},
        {"change at an unknown position", msg::cNotifyItemChange,
         [](plat::ByteArray& b) { writeItem(b, item(777, kPotion), 1); }},
        {"cut slot message", msg::cNotifySlotAdd, [](plat::ByteArray& b) { b.writeInt(5); }},
        {"cut inspected item", msg::cNotifyInfoItemChange, [](plat::ByteArray& b) { b.writeUInt(1); b.writeInt(-2); }},
    };
    // The state is not reset between the cases, so each message must leave both item stores and
    // the event list empty for the next.
    for (const auto& c : cases) {
        deliver(c.id, c.fill);
        EXPECT_TRUE(NetClient->mItems.empty()) << c.what;
        EXPECT_TRUE(NetClient->mOthersItems.empty()) << c.what;
        EXPECT_TRUE(events.empty()) << c.what;
    }
    sent({});
}

// Every field of an item change lands where the reading through a list of values put it
// (each letter one field: "i" a 32-bit int, "s" a 16-bit one, then read as a number).
// The changes go to one position, so each is written over the one before.
TEST_F(Bag, ItemFieldsReadAsTheValueListReadThem) {
    static constexpr const char* kLayout = "iiiiiiisssssssssssssississiiii";
    // Lists the stored fields in wire order. The show flag, between mLuck and mProtect on the
    // wire, is left out because an item does not keep it.
    auto fieldsOf = [](const NetItem& n) {
        return std::vector<int>{n.position, n.mTypeID, n.mDuraMax, n.mDuration, n.mItemFlags, n.mLevel, n.mNumber,
                                n.mAddAC, n.mAddMAC, n.mAddDC, n.mAddMC, n.mAddSC, n.mUpdAC, n.mUpdMAC, n.mUpdDC,
                                n.mUpdMC, n.mUpdSC, n.mUpdMaxCount, n.mUpdFailedCount, n.mLuck, n.mProtect,
                                n.mSellPriceType, n.mSellPrice, n.mAddHp, n.mAddMp, n.mCreateTime, n.mLastTime,
                                n.mZLevel, n.mLock};
    };
    struct Case {
        const char* what;
        std::vector<int> wire;  // the 30 fields as written, position and type first
    };
    std::vector<Case> cases;
    std::vector<int> distinct;
    // Position 3 is a bag cell and the type is a cached one, so the change is accepted. The other
    // fields get 100 + 7k, from 114 up to 303, and no two are alike, so a field read into the
    // wrong member is noticed.
    for (int k = 0; k < 30; ++k) distinct.push_back(k == 0 ? 3 : k == 1 ? kPotion : 100 + 7 * k);
    cases.push_back({"a distinct value in every field", distinct});
    std::vector<int> extremes = distinct;
    // Starts at 2 to keep the position and type valid. The ends alternate with the index: an odd
    // short is -1 and an even one -32768, an odd int is the largest and an even one the smallest.
    for (int k = 2; k < 30; ++k) extremes[k] = kLayout[k] == 's' ? (k % 2 ? -1 : -32768) : (k % 2 ? INT32_MAX : INT32_MIN);
    extremes[20] = 0;  // the show flag: a plain change
    cases.push_back({"the widths' ends", extremes});
    std::vector<int> wide = distinct;
    for (int k = 7; k < 20; ++k) wide[k] = 40000 + k;  // past a short: its low 16 bits
    cases.push_back({"shorts written past their width", wide});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto write = [&](plat::ByteArray& b) {
            for (size_t k = 0; k < c.wire.size(); ++k) {
                // The layout letter decides the width written, so these bytes match what the
                // change handler and the reference reading below both expect.
                if (kLayout[k] == 'i') b.writeInt(c.wire[k]);
                else b.writeShort(c.wire[k]);
            }
        };
        // The expected values come from reading the same bytes through getValues() and not from
        // the numbers in the table. For shorts past their width those numbers would not match what
        // was stored.
        plat::ByteArray reference;
        write(reference);
        // Writing left the position at the end, so without this there would be nothing to read.
        reference.rewind();
        plat::ValueList values = reference.getValues(kLayout);
        // Takes the 30 values without number 20, which leaves 29 in the same order as fieldsOf().
        std::vector<int> expected;
        for (size_t k = 0; k < values.size(); ++k)
            if (k != 20) expected.push_back(values[k].asInt());  // the show flag is not kept
        deliver(msg::cNotifyItemChange, write);
        const NetItem* stored = NetClient->getNetItem(3);
        // Stops here if nothing was stored, since the next line follows the pointer.
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(fieldsOf(*stored), expected);
    }
}

}  // namespace
