// Equipment scoring: the fight point with its enhancement rows, the comparison with one
// worn slot, and the slot choice of a candidate (pair slots, job, gender, worn pieces).
#include "src/app/world/game_scoring.h"

#include "tests/app/net/item_fixture.h"

using namespace itemtest;
using app::NetClient;
namespace C = app::Const;

namespace {

class Scoring : public ItemTest {};

TEST_F(Scoring, TheFightPointWeighsByJobAndAddsTheUpgradeRow) {
    ItemDef sword = equipment(10001, C::EQUIP_TYPE_WEAPON, [](ItemDef& d) {
        d.mDC = 5;
        d.mDCMax = 10;
        d.mLuck = 1;
    });
    // Delivers one upgrade row as the server would; its third number is the level that the row
    // applies to.
    deliver(msg::cNotifyListUpgradeDesp, [](plat::ByteArray& b) {
        b.writeInt(1);
        for (int v : {100, 1, 3, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0}) b.writeInt(v);
    });
    // The row adds 4384000 - 4320000 = 64000 at level 3. Level 4 has no row, so the bare score
    // stands, and an unknown job scores 0.
    struct Case { int job; std::optional<int> level; double points; } cases[] = {
        {C::JOB_ZS, std::nullopt, 4320000}, {C::JOB_ZS, 3, 4384000}, {C::JOB_ZS, 4, 4320000},
        {C::JOB_FS, 3, 4000000},  // a mage's weights give the attack nothing; no mage row
        {99, std::nullopt, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(app::getFightPoint(sword, c.job, c.level), c.points) << c.job;

    // An attribute record counts only the fields it has.
    plat::Value record = plat::Value::map();
    // The whole score comes from this field, 2 * 60000 = 120000; the zero and the boolean below
    // add nothing.
    record.set("critProb", 2);
    record.set("tenacity", 0);
    record.set("mDC", false);
    EXPECT_EQ(app::getFightPoint(record, C::JOB_DS), 120000);
}

TEST_F(Scoring, PairSlotsAndFitDecideTheSlots) {
    auto ring = [](int type, int dc, int need, int gender = 0) {
        return equipment(type, C::EQUIP_TYPE_RING, [=](ItemDef& d) {
            d.mDC = dc;
            d.mNeedParam = need;
            d.mGender = gender;
        });
    };
    // 60001 and 60003 are equal in attack and needed level, which makes the tie. 60004 is as
    // strong as 60002 but made for the other gender, so strength cannot be the reason for its
    // refusal.
    cache({ring(60001, 3, 20), ring(60002, 9, 40), ring(60003, 3, 20), ring(60004, 9, 40, C::SEX_FEMALE),
           def(30001, C::ITEM_TYPE_DRUG)});
    avatar(C::JOB_ZS, C::SEX_MALE);
    using R = std::vector<int>;
    // The code rates the candidate, and slots names the worn positions it should take. An empty
    // slot counts as weaker, so one empty or weaker slot is enough for ITEM_BETTER_SELF.
    struct Case {
        const char* what;
        std::vector<NetItem> worn;
        int candidatePos;
        int candidateType;
        int code;
        R slots;
    } cases[] = {
        {"both slots empty", {}, 5, 60001, C::ITEM_BETTER_SELF, {-12, -13}},
        {"slot 1 stronger, slot 2 empty", {item(-12, 60002)}, 5, 60001, C::ITEM_BETTER_SELF, {-13}},
        {"both weaker", {item(-12, 60001), item(-13, 60001)}, 5, 60002, C::ITEM_BETTER_SELF, {-12, -13}},
        {"equal score and level", {item(-12, 60003), item(-13, 60003)}, 5, 60001, C::ITEM_NONE_SELF, {}},
        {"weaker, other level", {item(-12, 60002), item(-13, 60002)}, 5, 60001, C::ITEM_WORSE_SELF, {}},
        {"another gender's ring", {item(-12, 60001)}, 5, 60004, C::ITEM_UNUSE_SELF, {}},
        {"a worn piece by its position", {item(-12, 60001)}, -12, 60001, C::ITEM_NONE_SELF, {}},
        {"not equipment", {}, 5, 30001, C::ITEM_NONE_SELF, {}},
        {"no definition", {}, 5, 99999, C::ITEM_WORSE_SELF, {}},
    };
    for (const auto& c : cases) {
        // Rings worn in the previous case would otherwise still fill the pair slots.
        NetClient->mItems.clear();
        for (const auto& w : c.worn) NetClient->mItems[w.position] = w;
        // Written after the worn pieces. In the case of a worn candidate this just puts the same
        // ring at -12 again.
        if (c.candidatePos >= 0) NetClient->mItems[c.candidatePos] = item(c.candidatePos, c.candidateType);
        app::BetterInAvatar r = app::isBetterInAvatar(c.candidatePos);
        EXPECT_EQ(r.code, c.code) << c.what;
        R slots;
        // The two halves are optional and are gathered in order, so a lone -13 compares equal
        // whichever half holds it.
        if (r.slots.first) slots.push_back(*r.slots.first);
        if (r.slots.second) slots.push_back(*r.slots.second);
        EXPECT_EQ(slots, c.slots) << c.what;
    }
}

TEST_F(Scoring, ACandidateRecordIsScoredAtItsOwnLevel) {
    // Worn piece and candidate share this one definition, so any difference in score must come
    // from the enhancement level.
    cache({equipment(10001, C::EQUIP_TYPE_WEAPON, [](ItemDef& d) { d.mDC = 5; })});
    deliver(msg::cNotifyListUpgradeDesp, [](plat::ByteArray& b) {
        b.writeInt(1);
        for (int v : {100, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}) b.writeInt(v);
    });
    avatar();
    NetClient->mItems[-2] = item(-2, 10001, 1, 0);
    // This record is never placed in mItems; it is passed by pointer and brings its own level, 2,
    // for which the row above exists. The worn sword has level 0.
    NetItem strengthened = item(0, 10001, 1, 2);
    EXPECT_EQ(app::CompareItem(&strengthened, -2).code, C::ITEM_BETTER_SELF);
    // A definition alone is scored without enhancement.
    const ItemDef* plain = NetClient->getItemDefByID(10001);
    // Nothing lies at position 77, so the definition is what gets scored. It ties with the
    // unenhanced worn sword; without a definition, the next call has nothing to rate.
    EXPECT_EQ(app::CompareItem(77, -2, plain).code, C::ITEM_NONE_SELF);
    EXPECT_EQ(app::CompareItem(77, -2).code, C::ITEM_UNUSE_SELF);
}

TEST_F(Scoring, TheGemViewIsEmptyAndSortsAscending) {
    EXPECT_TRUE(app::getTypeGems().empty());
    EXPECT_TRUE(app::getGemNums().empty());
    // The order follows the type and not the position: the gems at 1, 2 and 3 come out as 2, 3, 1.
    auto sorted = app::sortGemAscend({item(1, 25010003), item(2, 25010001), item(3, 25010002)});
    std::vector<int> types;
    for (const auto& n : sorted) types.push_back(n.mTypeID);
    EXPECT_EQ(types, (std::vector<int>{25010001, 25010002, 25010003}));
}

}  // namespace
