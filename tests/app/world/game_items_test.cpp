// Item classification: slot tags against equipment types, the wear test, auto-pick,
// colours and names, gems and the item-use tables.
#include "src/app/world/game_items.h"

#include "src/app/world/game_item_use.h"
#include "tests/app/net/item_fixture.h"

using namespace itemtest;
using app::NetClient;
namespace C = app::Const;

namespace {

class GameItems : public ItemTest {};

TEST_F(GameItems, SlotTagsAndEquipmentTypesAreTwoNumberings) {
    cache({equipment(1, C::EQUIP_TYPE_WEAPON), equipment(2, C::EQUIP_TYPE_RING), equipment(3, C::EQUIP_TYPE_NICKLACE),
           equipment(4, 121), equipment(135000, C::EQUIP_TYPE_WEAPON), equipment(135001, 99),
           def(5, C::ITEM_TYPE_DRUG, [](ItemDef& d) { d.mEquipType = 1; })});
    // The tag is a number of its own: the ring's is 4, whatever EQUIP_TYPE_RING is. Type 5 carries
    // mEquipType 1 but is a drug, so it gets no tag.
    struct Case { int type; std::optional<int> tag; } cases[] = {
        {1, 1}, {2, 4}, {3, 6}, {4, std::nullopt}, {135000, 1}, {135001, 9}, {5, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(app::getEquipmentType(c.type), c.tag) << c.type;
    const app::SlotRow* ring = app::slotByTestName("IsRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->tag, 4);
    EXPECT_EQ(ring->equipType, C::EQUIP_TYPE_RING);
    // A ring has two worn positions, and this is the second of them.
    EXPECT_EQ(ring->wornPos2, -13);
    EXPECT_TRUE(app::slotTestByName("IsFUWEN1", 4));
    EXPECT_FALSE(app::slotTestByName("IsNoSuchSlot", 4));
    // Every slot of the tag table takes part in the comparison exactly once.
    std::set<int> ranks;
    // A row without a rank is entered as -1. Both checks are needed: the equal size rules out
    // shared ranks, but one missing rank would still leave the sizes equal.
    for (const auto& r : app::slotRows()) ranks.insert(r.scoreRank.value_or(-1));
    EXPECT_EQ(ranks.size(), app::slotRows().size());
    EXPECT_EQ(ranks.count(-1), 0u);
}

TEST_F(GameItems, WearingNeedsTheAvatarAndItsJobGenderAndLevels) {
    // Against the avatar set below, piece 1 meets its limit exactly and pieces 2 to 4 each miss
    // one condition: job, gender or rebirth level.
    cache({equipment(1, C::EQUIP_TYPE_WEAPON, [](ItemDef& d) { d.mNeedParam = 40; }),
           equipment(2, C::EQUIP_TYPE_WEAPON, [](ItemDef& d) { d.mJob = C::JOB_DS; }),
           equipment(3, C::EQUIP_TYPE_CLOTH, [](ItemDef& d) { d.mGender = C::SEX_FEMALE; }),
           equipment(4, C::EQUIP_TYPE_CLOTH, [](ItemDef& d) { d.mNeedZsLevel = 1; }),
           def(5, C::ITEM_TYPE_DRUG)});
    place({item(1, 1), item(2, 2), item(3, 3), item(4, 4), item(5, 5)});
    EXPECT_TRUE(app::checkEquipDress(9));   // empty
    // Piece 1 would fit, but with no avatar there is nothing to measure it against, so the answer
    // is no.
    EXPECT_FALSE(app::checkEquipDress(1));  // no avatar yet
    avatar(C::JOB_ZS, C::SEX_MALE, 40, 0);
    // A need of 40 at level 40 passes, so the limit is inclusive. The drug at 5 cannot be worn at
    // all, while the empty position 9 counts as fine.
    struct Case { int pos; bool wear; } cases[] = {{1, true}, {2, false}, {3, false}, {4, false}, {5, false}, {9, true}};
    for (const auto& c : cases) EXPECT_EQ(app::checkEquipDress(c.pos), c.wear) << c.pos;
}

TEST_F(GameItems, AutoPickFollowsTheSettings) {
    cache({def(1, C::ITEM_TYPE_DRUG), def(2, C::ITEM_TYPE_MATERIAL), def(3, C::ITEM_TYPE_OTHER),
           equipment(10, 1, [](ItemDef& d) { d.mNeedParam = 60; }),
           equipment(11, 1, [](ItemDef& d) {
               d.mNeedParam = 5;
               d.mNeedZsLevel = 2;
           })});
    // AutoPickEquipLevel has two meanings. At 60 the needed level decides, so 60 passes and 5
    // fails; at 110 the rebirth level decides, so 2 passes and 0 fails. A drug or piece of
    // equipment refused by its own setting does not fall back to AutoPickOther.
    struct Case {
        const char* what;
        std::map<std::string, double> settings;
        int type;
        bool pick;
    } cases[] = {
        {"drug", {{"AutoPickDrug", 1}}, 1, true},
        {"drug switched off", {{"AutoPickDrug", 0}, {"AutoPickOther", 1}}, 1, false},
        {"material", {{"AutoPickStaff", 1}}, 2, true},
        {"coin without a definition", {{"AutoPickCoin", 1}}, 40000003, true},
        {"uncached ground item is other", {{"AutoPickOther", 1}}, 999, true},
        {"level 60 takes level 60", {{"AutoPickEquip", 1}, {"AutoPickEquipLevel", 60}}, 10, true},
        {"level 60 leaves level 5 with rebirth 2", {{"AutoPickEquip", 1}, {"AutoPickEquipLevel", 60}}, 11, false},
        {"110 takes rebirth 2", {{"AutoPickEquip", 1}, {"AutoPickEquipLevel", 110}}, 11, true},
        {"110 leaves rebirth 0", {{"AutoPickEquip", 1}, {"AutoPickEquipLevel", 110}, {"AutoPickOther", 1}}, 10, false},
        {"equipment switched off", {{"AutoPickEquip", 0}, {"AutoPickEquipLevel", 60}, {"AutoPickOther", 1}}, 10, false},
    };
    for (const auto& c : cases) {
        // Settings of the previous row would otherwise remain, since a row lists just the ones it
        // needs.
        app::G_.clear();
        for (const auto& [k, v] : c.settings) app::G_.set(k, v);
        EXPECT_EQ(app::getPickState(c.type), c.pick) << c.what;
    }
}

TEST_F(GameItems, FixedSetsColoursAndNamesNeedNoDefinition) {
    // The answer is a number and not a yes or no: 190010 gives 10, and a type outside the set
    // gives nullopt.
    EXPECT_EQ(app::IsShield(190010), 10);
    EXPECT_EQ(app::IsShield(190011), std::nullopt);
    EXPECT_TRUE(app::isPinTu(33001809));
    // 33001809 is the last piece, so its successor must already fall outside.
    EXPECT_FALSE(app::isPinTu(33001810));
    EXPECT_TRUE(app::isCoin(40000004));
    EXPECT_EQ(app::getItemColor(7), app::Game::getColor(0xfff7ec));
    EXPECT_EQ(app::getItemColor(3), app::Game::getColor(0xff1fec));
    EXPECT_EQ(app::getItemColor4f(7).r, app::Game::getColor4f(0x36de00).r);
    struct Name { int type; const char* name; } names[] = {{0, "道具"}, {9, "装备"}, {19, "足迹"}, {55, "星座"}, {6, "戒指"}};
    for (const auto& n : names) EXPECT_EQ(app::getItemType(n.type), n.name);
    // The lower bound of the avatar positions is -998, itself included.
    EXPECT_FALSE(app::IsPosInAvatar(-999));
    EXPECT_TRUE(app::IsPosInAvatar(-998));
    EXPECT_FALSE(app::IsPosInBag(150));
    EXPECT_FALSE(app::IsPosInBag(std::nullopt));
    // Digits are removed wherever they stand, in the middle as well as at the end.
    EXPECT_EQ(app::clearNumStr("屠龙12刀3"), "屠龙刀");
    sent({});  // none of these asked the server
}

TEST_F(GameItems, PuzzlePiecesAreListedUpToCell150) {
    NetClient->mItems[3] = item(3, 33000001);
    // Cell 150 is still listed here, although IsPosInBag(150) is false; the two limits differ by
    // one. Cell 151 is left out, and so is cell 4, whose item is not a piece.
    NetClient->mItems[150] = item(150, 33000002);
    NetClient->mItems[151] = item(151, 33000003);
    NetClient->mItems[4] = item(4, 30001);
    EXPECT_EQ(app::getPinTuPos(), (std::vector<int>{3, 150}));
}

TEST_F(GameItems, GemsSortByKindThenGrade) {
    const int holy = C::ITEM_GEM_HOLY_BEGIN + 1, attackLow = C::ITEM_GEM_ATTACK_BEGIN + 1,
              attackHigh = C::ITEM_GEM_ATTACK_BEGIN + 5, mana = C::ITEM_GEM_MP_BEGIN + 1;
    // The positions run against the expected order, so an unsorted result would fail.
    place({item(0, mana), item(1, attackLow), item(2, holy), item(3, attackHigh), item(4, 30001)});
    // The results are positions, not types: holy at 2, then attack with the higher grade at 3
    // before the lower at 1, then mana at 0. The item at 4 is no gem and is dropped.
    EXPECT_EQ(app::getGemsAndSort(), (std::vector<int>{2, 3, 1, 0}));
    EXPECT_EQ(app::getGemsAndSort(std::vector<int>{C::GEM_TYPE_ATTACK}), (std::vector<int>{3, 1}));
    // The filter names mana first, yet holy still leads: the list selects kinds and does not order
    // them.
    EXPECT_EQ(app::getGemsAndSort(std::vector<int>{C::GEM_TYPE_MP, C::GEM_TYPE_HOLY}), (std::vector<int>{2, 0}));
    EXPECT_EQ(app::getGemType(attackLow), C::GEM_TYPE_ATTACK);
    EXPECT_FALSE(app::IsGem(std::nullopt));
    // The begin constant is itself not a gem; the gems used above start one past the begin of
    // their kind.
    EXPECT_FALSE(app::IsGem(C::ITEM_GEM_BEGIN));
}

TEST_F(GameItems, ItemUseTables) {
    record(app::EVENT_OPEN_PANEL);
    EXPECT_TRUE(app::useItemOpen(54076666));
    EXPECT_EQ(last(app::EVENT_OPEN_PANEL)["str"].asString(), "main_forge");
    EXPECT_FALSE(app::useItemOpen(54076667));
    // The count is still 1, so the refused type opened no panel.
    EXPECT_EQ(count(app::EVENT_OPEN_PANEL), 1u);
    EXPECT_TRUE(app::checkBatchSell(20001006));
    EXPECT_FALSE(app::checkBatchSell(20001007));
    EXPECT_FALSE(app::checkItemShowUse(30001));
    EXPECT_FALSE(app::checkShortCutItem(32010003));  // not cached yet: asks for it
    cache({def(32010003, C::ITEM_TYPE_OTHER)});
    EXPECT_TRUE(app::checkShortCutItem(32010003));
    // One request in all: the first check asked for the definition, and the second found it in the
    // cache.
    sent({msg::cReqGetItemDesp});
}

}  // namespace
