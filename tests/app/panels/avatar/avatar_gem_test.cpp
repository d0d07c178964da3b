// The gem page's upgrade box (its rules on the reply and the flow through the page), and
// the tip-card tags the character screen's cells hand the card.
#include <gtest/gtest.h>

#include "src/app/const.h"
#include "src/app/panels/avatar/gem_upgrade.h"
#include "src/app/panels/avatar/page_gem.h"
#include "src/app/panels/items/UITipsButtons.h"
#include "src/app/ui/UIItem.h"
#include "src/app/world/game_items.h"
#include "tests/app/panels/avatar/avatar_fixture.h"
#include "tests/support/platform/widget_helpers.h"

namespace test {
namespace {

namespace C = app::Const;
namespace A = app::avatar;

// Tests the gem upgrade box at two levels: first the plain functions that turn reply values into
// texts, colours and attribute rows, with no screen involved, then the full flow with taps and
// pushed replies. In the flow a tap asks for a groove's upgrade data, the reply fills the box, and
// the upgrade request carries the state of the check box. The last tests tap item cells and work
// out the card tag from the event raised. Gems sit at item positions counted down from the worn
// piece, so they are worn at the weapon position minus a groove's offset.
TEST(GemUpgradeRules, CountLineColourAndDiamondText) {
    // Numeric strings count as numbers, while null and "x" count as 0. Equal counts are enough, so
    // 2/2 takes the enough colour, and so does 0/0 when nothing is needed.
    struct Case {
        plat::Value cur, need;
        const char* text;
        unsigned colour;
    } cases[] = {
        {3, 2, "3/2", A::kGemEnough},
        {2, "2", "2/2", A::kGemEnough},
        {1, 3, "1/3", A::kGemShort},
        {plat::Value(), 1, "0/1", A::kGemShort},
        {"x", plat::Value(), "0/0", A::kGemEnough},
    };
    for (const auto& c : cases) {
        const A::GemCount line = A::gemCountLine(c.cur, c.need);
        EXPECT_EQ(line.text, c.text);
        EXPECT_EQ(line.colour, c.colour) << c.text;
    }
    EXPECT_EQ(A::needVcoinText(true, 40), "消耗钻石：40");
    EXPECT_EQ(A::needVcoinText(true, "x"), "消耗钻石：0");
    // With the first argument false the cost reads 0 whatever the amount, so 40 is not shown.
    EXPECT_EQ(A::needVcoinText(false, 40), "消耗钻石：0");
}

TEST(GemUpgradeRules, AttributeRowsAcceptOneOrAListAndOnlyAttackShowsTheSecondPair) {
    auto one = A::upgradeAttrRows(plat::ValueMap{{"attr", "生命"}, {"from", 100}, {"to", "150"}});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].attr, "生命");
    EXPECT_EQ(one[0].from, "100");
    EXPECT_EQ(one[0].to, "150");
    EXPECT_FALSE(A::showsSecondAttrPair(one));
    // The 7 is no map and is skipped without leaving an empty row, which is why 魔法攻击 becomes the
    // second row.
    plat::ValueList many = {plat::ValueMap{{"attr", "物理攻击"}, {"from", 1}, {"to", 2}}, 7,
                            plat::ValueMap{{"attr", "魔法攻击"}, {"from", 3}, {"to", 4}},
                            plat::ValueMap{{"attr", "道术攻击"}}};
    auto rows = A::upgradeAttrRows(many);
    ASSERT_EQ(rows.size(), A::kMaxUpgradeAttrRows);
    EXPECT_EQ(rows[1].attr, "魔法攻击");
    // The first list starts with 生命 and shows no second pair; this one holds attack attributes and
    // does. An empty list shows none.
    EXPECT_TRUE(A::showsSecondAttrPair(rows));
    // A bare string is neither a map nor a list, so it gives no rows.
    EXPECT_TRUE(A::upgradeAttrRows("攻击").empty());
    EXPECT_FALSE(A::showsSecondAttrPair({}));
}

class GemUpgradeBox : public AvatarHost {
protected:
    static constexpr int kWeapon = C::ITEM_WEAPON_POSITION;
    // Grooves are numbered from 1 and the table from 0, so groove(2) reads gemConf()[1]; passing 0
    // would index before the table.
    static int groove(int g) { return kWeapon - A::gemConf()[g - 1].offset; }
    void openGemPage() {
        wear(kWeapon, 1001, 77);
        wear(groove(1), 25010015, 1);  // top grade: nothing to upgrade
        wear(groove(2), 25040014, 1);
        open("main_avatar", {{"tab", 5}});
        // Drops the requests sent by the opening, so lastSent and the empty check see only what
        // the test itself causes.
        sent.clear();
    }
    plat::Value lastSent() const { return sent.empty() ? plat::Value() : sent.back().second; }
    // The fields are a copy, and the actionid set here replaces one the caller may have passed.
    void reply(plat::ValueMap fields) {
        fields["actionid"] = "updateUpgradeGem";
        push("PanelGem", fields);
    }
};

TEST_F(GemUpgradeBox, OpensOnTheFirstGemBelowTheTopGradeAndDrawsTheReply) {
    openGemPage();
    EXPECT_FALSE(visible("box_upgrade_gem"));
    ASSERT_TRUE(tap("btn_gem_upgrade"));
    step(1);
    EXPECT_TRUE(visible("box_upgrade_gem"));
    EXPECT_EQ(lastSent()["actionid"].toString(), "updateUpgrade");
    // Groove 1 holds a top-grade gem and is passed over, so the request names groove 2.
    EXPECT_EQ(lastSent()["gemPos"].asInt(), groove(2));
    // The cost key is spelled replaceVcion in the message; the 40 expected after the check box is
    // ticked comes from it.
    reply({{"needId", 25040014}, {"curGem", 1}, {"needGem", 3}, {"replaceVcion", 40},
           {"nextGem", plat::ValueMap{{"name", "二级生命宝石"}, {"typeId", 25040015}}},
           {"upgradeAttr", plat::ValueList{plat::ValueMap{{"attr", "物理攻击"}, {"from", 10}, {"to", 20}},
                                           plat::ValueMap{{"attr", "魔法攻击"}, {"from", 5}, {"to", 9}}}}});
    EXPECT_EQ(text("lbl_gem_count"), "1/3");
    EXPECT_EQ(text("lbl_next_gem_name"), "二级生命宝石");
    EXPECT_EQ(text("lbl_attr_from1"), "10");
    EXPECT_EQ(text("lbl_attr_to2"), "9");
    // The second pair is visible because the rows are attack attributes.
    EXPECT_TRUE(visible("box_attr2"));
    // The reply carries a cost of 40, but the check box is still off, so the text shows 0.
    EXPECT_EQ(text("lbl_need_vcoin"), "消耗钻石：0");
    // The check box lets diamonds stand in, and the upgrade request carries it.
    ASSERT_TRUE(tap("btn_auto_vcoin"));
    step(1);
    EXPECT_EQ(text("lbl_need_vcoin"), "消耗钻石：40");
    ASSERT_TRUE(tap("btn_upgrade_gem"));
    step(1);
    EXPECT_EQ(lastSent()["actionid"].toString(), "upgradeGem");
    EXPECT_EQ(lastSent()["gemPos"].asInt(), groove(2));
    EXPECT_TRUE(lastSent()["autoVcoin"].truthy());
    // Success asks again for the same groove; a next grade at the top closes the box.
    sent.clear();
    // The success push carries no groove, so the page has to remember which one it was upgrading.
    push("PanelGem", plat::ValueMap{{"actionid", "upgradeSucceed"}});
    EXPECT_EQ(lastSent()["actionid"].toString(), "updateUpgrade");
    EXPECT_EQ(lastSent()["gemPos"].asInt(), groove(2));
    // Here needId 25040015 closes the box, where 25040014 kept it open in the first reply.
    reply({{"needId", 25040015}, {"upgradeAttr", plat::ValueMap{{"attr", "生命"}}}});
    EXPECT_FALSE(visible("box_upgrade_gem"));
}

TEST_F(GemUpgradeBox, ATapOnTheBoxClosesItClearsTheCheckAndDropsLateReplies) {
    openGemPage();
    ASSERT_TRUE(tap("btn_gem_upgrade"));
    step(1);
    ASSERT_TRUE(tap("btn_auto_vcoin"));
    step(1);
    ASSERT_TRUE(tap("box_upgrade_gem"));
    step(1);
    EXPECT_FALSE(visible("box_upgrade_gem"));
    // The count 9 appears in no other reply, so a label reading 9/3 could only come from this late
    // one.
    reply({{"needId", 25040014}, {"curGem", 9}, {"needGem", 3}, {"replaceVcion", 40}});
    EXPECT_FALSE(visible("box_upgrade_gem"));
    EXPECT_NE(text("lbl_gem_count"), "9/3");
    // Reopened, the check box starts cleared.
    ASSERT_TRUE(tap("btn_gem_upgrade"));
    step(1);
    reply({{"needId", 25040014}, {"curGem", 3}, {"needGem", 3}, {"replaceVcion", 40}});
    // The reply again offers a cost of 40; the 0 shows that the check made before closing was not
    // carried over.
    EXPECT_EQ(text("lbl_need_vcoin"), "消耗钻石：0");
    sent.clear();
    // A success after reopening must still lead to a new request, so closing the box does not end
    // the flow for good.
    push("PanelGem", plat::ValueMap{{"actionid", "upgradeSucceed"}});
    EXPECT_EQ(lastSent()["actionid"].toString(), "updateUpgrade");
}

// With no gem to upgrade the tap must stay silent: the box stays hidden and no request leaves.
TEST_F(GemUpgradeBox, APieceWithOnlyTopGradeGemsOpensNothing) {
    wear(kWeapon, 1001, 77);
    wear(groove(1), 25010015, 1);
    open("main_avatar", {{"tab", 5}});
    sent.clear();
    ASSERT_TRUE(tap("btn_gem_upgrade"));
    step(1);
    EXPECT_FALSE(visible("box_upgrade_gem"));
    EXPECT_TRUE(sent.empty());
}

// The tag the card reads from a cell's request, as the card computes it.
int tagOf(const plat::Value& e) {
    app::UITipsButtons::TagInput in;
    // A field that is absent or not a number becomes an empty optional, which keeps it apart from
    // a real 0 in the tag rules.
    auto opt = [](const plat::Value& v) { return v.isNumber() ? std::optional<int>(v.asInt()) : std::nullopt; };
    in.tipsType = opt(e["tipsType"]);
    in.enmuPos = opt(e["enmuPos"]);
    in.enmuItemType = opt(e["enmuItemType"]);
    in.itemPos = opt(e["itemPos"]);
    in.isEquipment = app::IsEquipment(e["typeId"].asInt());
    in.isDrug = app::IsDrug(e["typeId"].asInt());
    return app::UITipsButtons::getTipsTag(in);
}

class AvatarTipTags : public AvatarHost {
protected:
    void SetUp() override {
        AvatarHost::SetUp();
        // The host's set-up does not record this event, and tagAfterTap counts on it.
        record(app::EVENT_HANDLE_TIPS);
    }
    // The container of the item cell bound to `pos` below `root`, or null.
    static plat::NodePtr cellBoundTo(const plat::NodePtr& root, int pos) {
        // Searches depth first and returns the first match. The result is the cell's parent, since
        // that is the node whose centre gets tapped; a cell without a parent is passed over.
        if (!root) return nullptr;
        if (auto cell = std::dynamic_pointer_cast<app::UIItem::ItemCell>(root);
            cell && cell->binding.itemPos == pos && cell->getParent())
            return cell->getParentPtr();
        for (const auto& c : root->getChildren())
            if (auto hit = cellBoundTo(c, pos)) return hit;
        return nullptr;
    }
    // The tag of the card a single tap on the cell of `pos` under `name` asks for (0: none asked).
    int tagAfterTap(const std::string& name, int pos) {
        // The count before the tap tells a new card request from one left by an earlier tap.
        const size_t before = events(app::EVENT_HANDLE_TIPS).size();
        auto cell = cellBoundTo(find(name), pos);
        // The -1 marks a cell that was not found, as opposed to 0 for a tap that raised nothing.
        if (!cell) return -1;
        advance(1);  // clear of the previous tap's double-tap window
        plat::testing::tapAt(plat::testing::centreOf(*cell));
        advance(0.5);  // past the double-tap wait
        step(2);
        auto all = events(app::EVENT_HANDLE_TIPS);
        return all.size() > before ? tagOf(all.back()) : 0;
    }
};

// One tap per opening: the card a tap raises holds the touches that follow.
TEST_F(AvatarTipTags, AWornCellAsksForTheDressedEquipmentCard) {
    wear(C::ITEM_WEAPON_POSITION, 1001, 77, 3, C::EQUIP_TYPE_WEAPON);
    // wear does not set SubType, so it is filled in here, before the screen opens and the tap
    // reads the definition.
    app::NetClient->mItemDesp[1001].SubType = C::ITEM_TYPE_EQUIP;
    open("main_avatar", {{"tab", 1}});
    EXPECT_EQ(tagAfterTap("PanelAvatar_role", C::ITEM_WEAPON_POSITION),
              app::UITipsButtons::TIPS_TAG::GENERAL_DRESSED_EQUIP);
}

TEST_F(AvatarTipTags, AGrooveAsksForTheTakeOutCard) {
    // The groove belongs to a worn piece, so the weapon is worn along with the gem in it.
    wear(C::ITEM_WEAPON_POSITION, 1001, 77);
    wear(C::ITEM_WEAPON_POSITION - A::gemConf()[0].offset, 25010004, 1);
    open("main_avatar", {{"tab", 5}});
    EXPECT_EQ(tagAfterTap("gem_1", C::ITEM_WEAPON_POSITION - A::gemConf()[0].offset),
              app::UITipsButtons::TIPS_TAG::GEM_GET_OUT);
}

}  // namespace
}  // namespace test
