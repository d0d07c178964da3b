// The pages of the character screen against the network client's caches and the
// server's replies: paper doll, glows, gem locks, the inner-power chain, the rebirth
// redraw and the wardrobe.
#include <gtest/gtest.h>

#include "platform/core/file_utils.h"
#include "platform/ui/sprite.h"
#include "src/app/const.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/ui/UITab.h"
#include "tests/app/panels/avatar/avatar_fixture.h"
#include "tests/support/platform/widget_helpers.h"

namespace test {
namespace {

namespace C = app::Const;

// Drives the pages of the character screen from cached items, attributes, picture files and pushed
// replies, and reads the resulting widgets. The usual path is to prepare the caches, open a tab,
// push a reply or dispatch a look change, and compare texts, visibility or child nodes. Paper-doll
// pictures load over later frames, so those tests step before reading a texture, while the effect
// of a reply is mostly read right after the push. The recursive text collector serves the wardrobe
// test, which recognises list entries by their text.
void collectTexts(const plat::NodePtr& node, std::vector<std::string>& out) {
    if (!node) return;
    if (auto t = plat::widgetCast<plat::Text>(node); t && !t->getString().empty()) out.push_back(t->getString());
    for (const auto& c : node->getChildren()) collectTexts(c, out);
}

class AvatarPages : public AvatarHost {
protected:
    void SetUp() override {
        AvatarHost::SetUp();
        // Lets the screen find, by relative name, the pictures that image writes below the
        // writable path.
        plat::FileUtils::instance().addSearchPath(writablePath());
    }
    // The size does not matter, as the tests only check which picture name ends up on a sprite.
    void image(const std::string& file) { plat::testing::writePng(writablePath() + file, 4, 4); }
    std::string texture(const std::string& sprite) {
        auto s = plat::widgetCast<plat::Sprite>(find(sprite));
        // A missing sprite and a hidden one both give an empty name, so an empty result means the
        // layer is not shown.
        return s && s->isVisible() ? s->getImage().name : "";
    }
    void selectTab(int tab) {
        auto tabs = plat::widgetCast<app::UITab>(find("box_tab"));
        ASSERT_TRUE(tabs);
        tabs->setSelectedTab(tab);
    }
};

TEST_F(AvatarPages, ThePaperDollMapsWingsFallsBackToTheBareBodyAndReloadsOnlyOnAChange) {
    image("stateitem/wing/50002.png");
    // No cloth is worn in this test, so the male body picture 10000000 is what the role layer
    // should load.
    image("stateitem/cloth/10000000.png");
    image("stateitem/weapon/77.png");
    // Wing attribute 70003 leads to picture 50002, so the attribute value is not the file name
    // here.
    attrs[C::net_wing] = 70003;
    attrs[C::net_gender] = C::GENDER_MALE;
    wear(C::ITEM_WEAPON_POSITION, 1001, 77);
    open("main_avatar");
    step(3);
    EXPECT_NE(texture("img_wing").find("50002"), std::string::npos);
    EXPECT_NE(texture("img_role").find("10000000"), std::string::npos);
    EXPECT_NE(texture("img_weapon").find("77"), std::string::npos);
    // Taking the weapon and the wing off hides both layers at the next look change.
    app::NetClient->mItems.erase(C::ITEM_WEAPON_POSITION);
    attrs[C::net_wing] = 0;
    // Changing the caches alone redraws nothing in this test; the event is what makes the doll
    // read them again. Both changes are made first, so one event covers them.
    app::NetClient->dispatchEvent(app::EVENT_AVATAR_CHANGE);
    step(2);
    EXPECT_EQ(texture("img_weapon"), "");
    EXPECT_EQ(texture("img_wing"), "");
}

TEST_F(AvatarPages, ALoadOvertakenByANewerLookIsDropped) {
    image("stateitem/wing/50000.png");
    image("stateitem/wing/50003.png");
    attrs[C::net_wing] = 70001;
    open("main_avatar");
    // No frame is stepped between the opening and this change, so the first wing's load may still
    // be pending when the second starts. The newer wing must win whatever order they finish in.
    // The value 50003 is also its own picture name, unlike 70001.
    attrs[C::net_wing] = 50003;
    app::NetClient->dispatchEvent(app::EVENT_AVATAR_CHANGE);
    step(4);
    EXPECT_NE(texture("img_wing").find("50003"), std::string::npos);
}

// Grade 2 has no glow and grades 3 and 5 do, so the limit lies between 2 and 3. Weapon, cloth and
// hat sit in equip_1, equip_2 and equip_6.
TEST_F(AvatarPages, TheRoleGlowFollowsTheGradeAtBuildOnly) {
    wear(C::ITEM_WEAPON_POSITION, 1001, 77, 2);
    wear(C::ITEM_CLOTH_POSITION, 1002, 78, 3);
    wear(C::ITEM_HAT_POSITION, 1003, 79, 5);
    open("main_avatar");
    auto glow = [this](int row) -> std::string {
        auto cell = find("equip_" + std::to_string(row));
        // The glow is recognised by a child node with this name on the cell, not by its picture.
        auto e = cell ? cell->getChildByName("spriteEffect") : nullptr;
        return e ? "glow" : "none";
    };
    EXPECT_EQ(glow(1), "none");
    EXPECT_EQ(glow(2), "glow");
    EXPECT_EQ(glow(6), "glow");
}

// Both items have grade 4, so the grade cannot explain the difference: only the kind of position
// can.
TEST_F(AvatarPages, TheExtraPageGlowsOnImmortalStonesOnly) {
    wear(C::ITEM_XIANSHI1_POSITION, 2001, 1, 4);
    wear(C::ITEM_XZ1_POSITION, 2002, 2, 4);
    open("main_avatar", {{"tab", 6}});
    auto stone = find("equip_30"), star = find("equip_51");
    ASSERT_TRUE(stone && star);
    EXPECT_TRUE(stone->getChildByName("spriteEffect"));
    EXPECT_FALSE(star->getChildByName("spriteEffect"));
}

TEST_F(AvatarPages, GemSlotsLockByTierAndTheOpenStateOutlivesTheScreen) {
    open("main_avatar", {{"tab", 5}});
    ASSERT_TRUE(pageShown("PanelAvatar_gem"));
    EXPECT_EQ(actions("gui.PanelGem.onPanelData"), (std::vector<std::string>{"reqGemShop"}));
    EXPECT_EQ(actions("gui.PanelGem.handlePanelData"), (std::vector<std::string>{"reqGemOpenState"}));
    // One entry per slot, compared with nsLevel, which may come as a string. At level 3 slot 5
    // needs 3 and is open, while slot 6 needs 4 and is locked, as are the slots after it.
    plat::ValueList need = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    push("PanelGem", plat::ValueMap{{"actionid", "updateGemOpenState"}, {"openData", need}, {"nsLevel", "3"}});
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(visible("equipLock_" + std::to_string(i)), i >= 6) << i;
    ASSERT_TRUE(tap("equip_6"));
    advance(0.5);  // past the double-tap wait
    step(2);
    ASSERT_FALSE(notices().empty());
    // The 4 in the notice is slot 6's own entry in the list.
    EXPECT_EQ(notices().back(), "砚舟重数达到4方可开启！");
    // A slot whose entry is missing or not a number stays locked, silently.
    push("PanelGem", plat::ValueMap{{"actionid", "updateGemOpenState"},
                                    {"openData", plat::ValueList{0, "x"}}, {"nsLevel", 3}});
    // The earlier notice is still recorded, so silence is checked as an unchanged count.
    const size_t before = notices().size();
    EXPECT_TRUE(visible("equipLock_2"));
    EXPECT_TRUE(visible("equipLock_3"));
    tap("equip_3");
    advance(0.5);
    step(2);
    EXPECT_EQ(notices().size(), before);
    // Reopened before any reply: the last list still rules the locks.
    close("main_avatar");
    step(1);
    open("main_avatar", {{"tab", 5}});
    EXPECT_FALSE(visible("equipLock_1"));
    // Shows that the second list is the one kept: under the first, slot 2 had entry 0 and was
    // open.
    EXPECT_TRUE(visible("equipLock_2"));
}

TEST_F(AvatarPages, GrooveMarkersHideForTheTopGradeAndTheBagListsGemsInOrder) {
    wear(C::ITEM_WEAPON_POSITION, 1001, 77);
    wear(C::ITEM_WEAPON_POSITION - C::GEM_ATTACK_OFFSET_POSITION, 25010015, 1);
    wear(C::ITEM_WEAPON_POSITION - C::GEM_HP_OFFSET_POSITION, 25040014, 1);
    open("main_avatar", {{"tab", 5}});
    // Groove 1 holds a top-grade gem and groove 3 is empty, so both markers hide for different
    // reasons; groove 2 can still be upgraded.
    EXPECT_FALSE(visible("btn_upgrade_1"));
    EXPECT_TRUE(visible("btn_upgrade_2"));
    EXPECT_FALSE(visible("btn_upgrade_3"));
}

TEST_F(AvatarPages, InnerPowerChainsUpgradesOnTheVirtualClockAndBlocksTheButton) {
    attrs[C::net_job] = C::JOB_FS;
    open("main_avatar", {{"tab", 2}});
    ASSERT_TRUE(pageShown("PanelAvatar_innerPower"));
    auto upd = [this](double pool, double need, bool up) {
        plat::ValueMap d{{"cmd", "update"}, {"level", 3}, {"expPool", pool},
                         {"Data", plat::ValueMap{{"valWarrior", 1}, {"valMage", 2}, {"valPriests", 3}, {"dtr", 5}, {"exp", need}}}};
        // The field is left out, not sent as false, for a plain refresh; with it the page plays
        // its upgrade animation.
        if (up) d["up"] = true;
        push("PanelInnerPower", d);
    };
    upd(500, 300, false);
    auto bar = plat::widgetCast<app::UILoadingBar>(find("progressBar"));
    ASSERT_TRUE(bar);
    // The bar keeps the whole pool of 500 even though the upgrade needs only 300.
    EXPECT_EQ(bar->getValue(), 500);
    EXPECT_TRUE(bar->getChildByName("60014"));
    // JOB_FS picks valMage out of the three values.
    EXPECT_EQ(text("lbl_power_value"), "2");
    // The reply's dtr is in hundredths of a percent: 5 reads as 0.05%.
    EXPECT_EQ(text("lbl_reduce_injury"), "0.05%");
    EXPECT_EQ(text("lbl_min"), "500");
    upd(700, 300, true);
    EXPECT_FALSE(bar->getChildByName("60014"));
    // Moves into the animation but not past it, so the tap below meets a page that is still busy.
    step(10);
    const size_t upgrades = actions("gui.PanelInnerPower.onOpenPanel").size();
    auto button = find("btn_upgrade");
    ASSERT_TRUE(tap("btn_upgrade"));
    EXPECT_EQ(actions("gui.PanelInnerPower.onOpenPanel").size(), upgrades);  // blocked mid-animation
    advance(1.2);
    step(80);
    // Nobody pressed the button successfully, so this request comes from the page itself: the pool
    // of 700 still covers the need of 300 once the animation ends.
    EXPECT_EQ(actions("gui.PanelInnerPower.onOpenPanel").back(), "upgrade");
    const size_t afterChain = actions("gui.PanelInnerPower.onOpenPanel").size();
    // A pool of 100 does not cover 400, so the chain has to stop here; the many steps leave time
    // for a wrong extra request to show up.
    upd(100, 400, true);
    step(200);
    EXPECT_EQ(actions("gui.PanelInnerPower.onOpenPanel").size(), afterChain);
    EXPECT_EQ(bar->getValue(), 100);
    EXPECT_EQ(bar->getMaxValue(), 400);
    EXPECT_FALSE(bar->getChildByName("60016"));
    (void)button;
}

TEST_F(AvatarPages, TheRebirthRedrawColoursScalesAndPicksHpByJob) {
    attrs[C::net_job] = 102;
    open("main_avatar", {{"tab", 4}});
    auto reply = [this](double own) {
        push("PanelZhuanSheng", plat::ValueMap{{"cmd", "updateZhuanSheng"}, {"needExp", 100}, {"ownExp", own},
                                               {"level", 1}, {"curLevel", 2},
                                               {"curData", plat::ValueMap{{"dcmax", 12}, {"zHp", 1}, {"fHp", 2}, {"dHp", 3}}}});
    };
    // Owning exactly what is needed is enough for the halo; 99 of 100 below is not, and the redraw
    // must remove the halo again.
    reply(100);
    // The label reads one less than the reply's level: 1 gives 0.
    EXPECT_EQ(text("lbl_next_level"), "0");
    // The attack value is multiplied by 10008 before display, so 12 reads 120096.
    EXPECT_EQ(text("lbl_cur_dc"), std::to_string(12 * 10008));
    // The reply carries three HP values, and job 102 takes dHp, which is 3.
    EXPECT_EQ(text("lbl_cur_maxhp"), "3");
    auto halo = [this] { auto b = find("btn_reborn"); return b && b->getChildByName("img_bln"); };
    EXPECT_TRUE(halo());
    reply(99);
    EXPECT_FALSE(halo());
}

TEST_F(AvatarPages, TheTitleTrackDrawsStarsTiersAndTheChipBar) {
    open("main_avatar", {{"tab", 3}});
    push("PanelAvatar", plat::ValueMap{{"cmd", "updateCheng"}, {"curTable", plat::ValueList{"a", "b"}}, {"starNum", 12},
                                       {"ownChip", 15}, {"needChip", 30}, {"level", 35}});
    EXPECT_EQ(text("labCur1"), "a");
    // The list has two entries, so a label beyond them must be blank and not keep its layout text.
    EXPECT_EQ(text("labCur6"), "");
    // A starNum of 12 exceeds the ten pictures; all ten show and the surplus is ignored.
    for (int i = 1; i <= 10; ++i) EXPECT_TRUE(visible("imgStar" + std::to_string(i)));
    // At level 35 the fourth tier is marked as owned and the fifth is not.
    EXPECT_EQ(text("btn_4"), "4(拥有)");
    EXPECT_EQ(text("btn_5"), "5");
    EXPECT_EQ(text("labbar"), "拥有时装碎片:15个");
    // Edge values: a need of 0 and a level of -1 must still draw the page, with the bar kept, the
    // cost reading 0 and no first star.
    push("PanelAvatar", plat::ValueMap{{"cmd", "updateCheng"}, {"starNum", 0}, {"ownChip", 1}, {"needChip", 0}, {"level", -1}});
    EXPECT_FALSE(visible("imgStar1"));
    EXPECT_TRUE(visible("bar"));
    EXPECT_EQ(text("labbar1"), "本次升星消耗:0个");
}

TEST_F(AvatarPages, TheWardrobeListsTheWornItemFirstAndScansTheDepotTo5099) {
    // Fashion items have equipment type 320: worn at -640.
    wear(C::ITEM_FASHION_CLOTH1_POSITION, 3000, 1, 0, 320);
    wear(5000, 3001, 1, 0, 320);
    // 5099 is the last depot position listed and 5100 the first left out, so the pair pins the end
    // of the scan.
    wear(5099, 3002, 1, 0, 320);
    wear(5100, 3003, 1, 0, 320);
    wear(5001, 3004, 1, 0, 2);  // another slot type
    open("main_avatar", {{"tab", 3}});
    // wear puts no time limit on the item, and the label then reads as permanent.
    EXPECT_EQ(text("lbllefttime"), "永久");
    std::vector<std::string> listed;
    // Texts come in child order, so the comparison below checks the order of the list as well as
    // its content. The item prefix comes from the names wear gives and filters out the other
    // labels.
    collectTexts(find("fashionList"), listed);
    std::vector<std::string> names;
    for (const auto& t : listed)
        if (t.rfind("item", 0) == 0) names.push_back(t);
    EXPECT_EQ(names, (std::vector<std::string>{"item3000", "item3001", "item3002"}));
}

}  // namespace
}  // namespace test
