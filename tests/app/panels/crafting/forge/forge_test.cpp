/*
 * Drives the forge panel through its methods and buttons, raises server answers as JSON replies,
 * and checks the panel's state, the drawn widgets, the effects played and the script requests
 * sent. Placing a piece sends a request at once, an action press needs its pieces placed first,
 * and the replies then redraw the page they belong to. Requests are read in sending order against
 * an expected number, so a refused press must add none. A page's widgets are fetched after the
 * page is selected, because a switch drops the strengthen page.
 */
#include <nlohmann/json.hpp>

#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/ui/UITableView.h"
#include "src/app/world/forge_replies.h"
#include "tests/app/panels/crafting/forge/forge_fixture.h"

namespace forgetest {
namespace {

using app::PanelDuanZao;

std::string frameOf(const plat::WidgetPtr& root, const std::string& name) {
    auto img = std::dynamic_pointer_cast<plat::ImageView>(root ? root->findByName(name) : nullptr);
    return img ? img->getImage().name : "<none>";
}

// Packs the colour as 0xRRGGBB to match the literals in the tests. A missing text gives 0, which
// is also black, so it can't be mistaken for the red or the normal colour expected here.
uint32_t colourOf(const plat::WidgetPtr& root, const std::string& name) {
    auto t = std::dynamic_pointer_cast<plat::Text>(root ? root->findByName(name) : nullptr);
    if (!t) return 0;
    auto c = t->getTextColor();
    return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
}

// Comparing parsed objects ignores the order of the keys, unlike the tests that compare the whole
// request text. Text that is not JSON throws and fails the test.
nlohmann::json params(const std::string& text) { return nlohmann::json::parse(text)["params"]; }

TEST_F(Forge, TheGridListsByPageListAndFilter) {
    struct Case {
        const char* name;
        int page, list;
        std::vector<NetItem> items;
        std::optional<int> source;  // placed on page 2 before the list shows
        std::vector<int> listed;
    };
    // Negative positions are worn pieces, the others lie in the bag; the last argument of item is
    // the level. In the first case -4 drops out at level 20 and the rest come as -2, -10, -12
    // whatever order they were placed in. In the last case the level 3 piece drops out, while -1
    // counts as unlevelled.
    const Case cases[] = {
        {"worn, strengthen: below 20 in slot order",
         PanelDuanZao::STRENGTHEN, PanelDuanZao::WORN,
         {item(-12, kRing, 1, 19), item(-4, kCloth, 1, 20), item(-2, kSword, 1, 5), item(-10, kGlove, 1, 0)},
         std::nullopt, {-2, -10, -12}},
        {"worn, inherit without a source: levelled up to 20",
         PanelDuanZao::INHERIT, PanelDuanZao::WORN,
         {item(-2, kSword, 1, 5), item(-4, kCloth, 1, 20), item(-10, kGlove, 1, 0)}, std::nullopt, {-2, -4}},
        {"bag, strengthen: equipment with cached definitions only",
         PanelDuanZao::STRENGTHEN, PanelDuanZao::BAG,
         {item(0, kSword), item(1, 777), item(2, 40000003), item(3, kCloth, 1, 3)}, std::nullopt, {0, 3}},
        {"bag, inherit with a source: unlevelled only",
         PanelDuanZao::INHERIT, PanelDuanZao::BAG,
         {item(-2, kSword, 1, 5), item(0, kSword), item(3, kCloth, 1, 3), item(4, kRing, 1, -1)}, -2, {0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Items outlive a closed panel, so those of the previous case must go before the next ones
        // are placed.
        app::NetClient->mItems.clear();
        for (const auto& n : c.items) place({n});
        // The opening's requests are not checked here, since type 777 has no cached definition and
        // may cause a fetch.
        openForge(false);
        forge()->selectPage(c.page);
        // The source has to be in place before the list is chosen: it turns the inherit filter
        // from levelled pieces to unlevelled ones.
        if (c.source) forge()->placeJiCheng(*c.source);
        forge()->selectList(c.list);
        EXPECT_EQ(forge()->state().curEquips, c.listed);
        close("main_forge");
        step(1);
    }
}

TEST_F(Forge, TheGridHasSeventySixCellsTheFirstNamedForTheGuide) {
    for (int p = 0; p < 100; ++p) place({item(p, kSword)});
    openForge();
    forge()->selectList(PanelDuanZao::BAG);
    step(2);
    auto grid = std::dynamic_pointer_cast<app::UITableView>(find("equipList"));
    ASSERT_TRUE(grid);
    // The number of cells is fixed and does not follow the list: all 100 pieces stay in curEquips
    // although the grid has fewer cells.
    EXPECT_EQ(grid->total(), PanelDuanZao::kGridCells);
    EXPECT_EQ(forge()->state().curEquips.size(), 100u);
    // The guide finds its target by this name, so the name must sit on the first cell, the one
    // bound to bag position 0.
    ASSERT_TRUE(find("item_upgrade"));
    EXPECT_EQ(app::UIItem::cellOf(find("item_upgrade"))->binding.itemPos, 0);
}

TEST_F(Forge, UpdateQiangHuaDrawsStarsStoneMaxStateAndColours) {
    struct Case {
        const char* name;
        double level;
        int lit;
        const char* litFrame;
        const char* stone;
        bool max;
    };
    // Up to level 10 the level is the number of lit stars; above it the brighter frame starts
    // again from one, so 15 lights 15 - 10 = 5. The stone follows the next level: 9 leads to 10
    // and keeps stone_3, 10 leads to 11 and takes stone_4. From level 10 on the page is in its max
    // state.
    const Case cases[] = {
        {"level 3", 3, 3, "img_duanzaoliang2", "stone_3", false},
        {"level 9: next level 10 keeps the small stone", 9, 9, "img_duanzaoliang2", "stone_3", false},
        {"level 10: all ten, stone from 11, max", 10, 10, "img_duanzaoliang2", "stone_4", true},
        {"level 15: five bright ones", 15, 5, "img_duanzaoliang3", "stone_4", true},
        {"level 20: all ten bright", 20, 10, "img_duanzaoliang3", "stone_4", true},
        {"level 3.7 floors", 3.7, 3, "img_duanzaoliang2", "stone_3", false},
        {"negative level lights none", -4, 0, "img_duanzaoliang2", "stone_3", false},
    };
    // Plain and bound gold count together: 3000 + 2000 covers a cost of 5000 exactly, and the 5001
    // further down is one too many.
    app::NetClient->mCharacter.mGameMoney = 3000;
    app::NetClient->mCharacter.mGameMoneyBind = 2000;
    openForge();
    auto page = forge()->strengthenPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 0.29 * 100 is slightly below 29 in floating point, so plain truncation would show 28%.
        // The third current value is a bool and the fourth is beyond the three labels; the single
        // next value leaves labNextValue2 hidden.
        nlohmann::json t = {{"level", c.level}, {"chipTypeId", 40000003}, {"chipNum", 3}, {"ownNum", 2},
                            {"needMoney", 5000}, {"needVcion", 0}, {"winPro", 0.29},
                            {"curValues", {"攻击+3", 7, true, "x"}}, {"nextValues", {"攻击+6"}}};
        reply(nlohmann::json{{"cmd", "updateQiangHua"}, {"dataTable", t}}.dump());
        for (int i = 1; i <= 10; ++i)
            EXPECT_EQ(frameOf(page, "star" + std::to_string(i)), i <= c.lit ? c.litFrame : "img_duanzaoliang1") << i;
        EXPECT_EQ(frameOf(page, "imgStone"), c.stone);
        EXPECT_EQ(shown(page, "btnQh"), !c.max);
        EXPECT_EQ(shown(page, "btnOneKey"), !c.max);
        auto bar = std::dynamic_pointer_cast<app::UILoadingBar>(page->findByName("bar"));
        EXPECT_EQ(bar->getLabel()->getString(), c.max ? "Max" : "成功率:29%");
        // Stones short and gold exactly covered; the max state shows 0 in the normal colour.
        EXPECT_EQ(text(page, "labNeedStone"), c.max ? "0" : "3");
        EXPECT_EQ(colourOf(page, "labNeedStone"), c.max ? 0xf7ba34u : 0xff0000u);
        EXPECT_EQ(colourOf(page, "labNeedMoney"), 0xf7ba34u);
        EXPECT_EQ(text(page, "oneKeyDesp"), "使用0钻石100%成功率");
        EXPECT_EQ(text(page, "labOwnStone"), "背包拥有强化石:2个");
        // Only the first three value texts, a wrongly typed one left out and hidden.
        EXPECT_EQ(text(page, "labCurValue2"), "7");
        EXPECT_FALSE(shown(page, "labCurValue3"));
        EXPECT_FALSE(shown(page, "labNextValue2"));
    }
    // A chance outside 0..1 is clamped; gold short turns the cost red.
    reply(R"({"cmd":"updateQiangHua","dataTable":{"level":2,"winPro":7,"needMoney":5001,"chipTypeId":"40000003"}})");
    // A chance of 7 would read 700% without the clamp.
    EXPECT_EQ(std::dynamic_pointer_cast<app::UILoadingBar>(page->findByName("bar"))->getLabel()->getString(),
              "成功率:100%");
    EXPECT_EQ(colourOf(page, "labNeedMoney"), 0xff0000u);
    // The chipTypeId comes as text in this reply and is not taken as a type, so icon1 has either
    // no cell or one without a type.
    EXPECT_FALSE(app::UIItem::cellOf(page->findByName("icon1")) &&
                 app::UIItem::cellOf(page->findByName("icon1"))->binding.typeId);
}

TEST_F(Forge, StrengthenRequestsToggleAndPageSwitch) {
    place({item(-2, kSword, 1, 5), item(-4, kCloth, 1, 3)});
    openForge();
    // With no piece placed the press only alerts. It adds nothing to the four requests read below,
    // which are two placements and two strengthen presses.
    forge()->pressQiangHua();
    EXPECT_EQ(alerts(), std::vector<std::string>{"请先放入需要强化的装备"});
    forge()->placeQiangHua(-2);
    forge()->toggleVcion();
    forge()->placeQiangHua(-4);  // the toggle stays on for another piece
    forge()->pressQiangHua();
    forge()->pressQiangHua();  // no guard: two taps, two requests
    auto s = scripts(4);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].first, "gui.PanelDuanZao.handlePanelData");
    EXPECT_EQ(s[0].second, R"({"actionid":"curQiangHuaEquip","params":{"pos":-2}})");
    EXPECT_EQ(params(s[2].second), (nlohmann::json{{"pos", -4}, {"flag1", true}, {"flag2", false}}));
    EXPECT_EQ(s[3].second, s[2].second);
    // Going away and back drops both the toggle and the placed piece, whereas placing another
    // piece above kept the toggle.
    forge()->selectPage(PanelDuanZao::INHERIT);
    forge()->selectPage(PanelDuanZao::STRENGTHEN);
    EXPECT_FALSE(forge()->state().openVcion);
    EXPECT_EQ(forge()->state().curQhPos, PanelDuanZao::kNoPos);
}

// The quick-buy box's buttons are bound (a helper named like std::bind once lost them).
TEST_F(Forge, TheQuickBuyButtonsOpenAndHideTheirBox) {
    openForge();
    auto root = std::dynamic_pointer_cast<plat::Widget>(find("fastBuyBox"));
    ASSERT_TRUE(root);
    ASSERT_TRUE(tap("btnBuyMoney"));
    EXPECT_TRUE(root->isVisible());
    // Opening the box asks for the purchase data by itself, with empty params and no further
    // press.
    auto s = scripts(1);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].second, R"({"actionid":"reqBuyData","params":{}})");
    ASSERT_TRUE(tap("btnBuyMoneyHide"));
    EXPECT_FALSE(root->isVisible());
}

TEST_F(Forge, RepliesOfOtherTypesCmdsOrPagesChangeNothing) {
    place({item(-2, kSword, 1, 5)});
    openForge();
    auto page = forge()->strengthenPage();
    // A reply that would visibly draw if accepted: ownNum 9 would fill labOwnStone, so the label
    // staying empty shows that all four replies below were ignored.
    const std::string draw = R"({"cmd":"updateQiangHua","dataTable":{"level":4,"ownNum":9}})";
    reply(draw, "PanelOther");
    reply(R"({"cmd":"somethingElse","dataTable":{"level":4,"ownNum":9}})");
    reply("[1,2]");
    reply(R"({"cmd":"updateQiangHua"})");  // no dataTable
    EXPECT_EQ(text(page, "labOwnStone"), "");
    forge()->selectPage(PanelDuanZao::INHERIT);
    reply(draw);  // page 1 is gone
    EXPECT_FALSE(forge()->strengthenPage());
    // A strengthen success is dropped once its page is gone, unlike a transfer success, which
    // plays its effect on either page.
    reply(R"({"cmd":"qiangHuaSucceed"})");
    EXPECT_FALSE(played(50019));
}

TEST_F(Forge, InheritPlacesClearsAndDrawsTheCost) {
    place({item(-2, kSword, 1, 5), item(-4, kCloth, 1, 7), item(0, kSword), item(1, kCloth)});
    openForge();
    forge()->selectPage(PanelDuanZao::INHERIT);
    forge()->pressJiCheng();
    forge()->placeJiCheng(-2);
    forge()->pressJiCheng();
    forge()->placeJiCheng(0);
    forge()->placeJiCheng(-4);  // a new source while the target waits
    forge()->placeJiCheng(1);   // a new target
    EXPECT_EQ(alerts(), (std::vector<std::string>{"请放入原始装备", "请放入新装备"}));
    // Four placements give five requests: replacing the source while a target waits also sends
    // that target again with the new level, 7 instead of 5. The two refused presses send nothing.
    auto s = scripts(5);
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0].second, R"({"actionid":"curJiChengEquip","params":{"pos":-2}})");
    EXPECT_EQ(params(s[1].second), (nlohmann::json{{"pos", 0}, {"level", 5}}));
    EXPECT_EQ(params(s[3].second), (nlohmann::json{{"pos", 0}, {"level", 7}}));
    EXPECT_EQ(params(s[4].second), (nlohmann::json{{"pos", 1}, {"level", 7}}));
    EXPECT_EQ(forge()->state().oldPos, -4);
    EXPECT_EQ(forge()->state().newPos, 1);

    struct Case {
        const char* name;
        std::string table;
        std::string amount, heading, icon;
        uint32_t colour;
    };
    app::NetClient->mCharacter.mGameMoney = 10000;
    // Gold of 10000 pays a cost of 10000, and 10001 turns red. When needVcion is not 0 the amount,
    // heading and icon all switch to diamonds and the gold cost of 5 is not shown.
    const Case cases[] = {
        {"gold it can pay", R"({"needMoney":10000,"needVcion":0,"vcion":0})", "10000", "消耗金币", "coin", 0xf7ba34},
        {"gold short", R"({"needMoney":10001})", "10001", "消耗金币", "coin", 0xff0000},
        {"diamonds counted by the server", R"({"needMoney":5,"needVcion":30,"vcion":30})", "30", "消耗钻石", "vcoin",
         0xf7ba34},
        {"a free transfer shows a red 0", R"({"needMoney":0,"needVcion":0})", "0", "消耗金币", "coin", 0xff0000},
    };
    auto page = forge()->inheritPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reply(R"({"cmd":"updateTransfer","dataTable":)" + c.table + "}");
        EXPECT_EQ(text(page, "labNeedMoney"), c.amount);
        EXPECT_EQ(text(page, "Text_9"), c.heading);
        EXPECT_EQ(frameOf(page, "Image_23"), c.icon);
        EXPECT_EQ(colourOf(page, "labNeedMoney"), c.colour);
    }
    // This reply carries its texts in newTable, not in dataTable like the cost reply.
    reply(R"({"cmd":"updateNewValue","newTable":["攻击+9"]})");
    EXPECT_EQ(text(page, "labNextValue1"), "攻击+9");
    // Clearing must empty the drawn value too, or the preview of the removed pair would stay on
    // the page.
    forge()->clearSlots();
    EXPECT_FALSE(forge()->state().oldPos || forge()->state().newPos);
    EXPECT_EQ(text(page, "labNextValue1"), "");
    EXPECT_EQ(forge()->state().curEquips, (std::vector<int>{-2, -4}));  // back to levelled pieces
}

TEST_F(Forge, EverySuccessPlaysTheEffectAlsoOnPageOne) {
    place({item(-2, kSword, 1, 5), item(0, kSword)});
    openForge();
    forge()->selectPage(PanelDuanZao::INHERIT);
    forge()->placeJiCheng(-2);
    forge()->placeJiCheng(0);
    forge()->pressJiCheng();
    reply(R"({"cmd":"successTransfer"})");
    EXPECT_TRUE(played(50021));
    // The success empties the slots, so a new transfer starts with placing both pieces again.
    EXPECT_FALSE(forge()->state().oldPos);
    // played() looks through all recorded calls, so without this the first effect would satisfy
    // the next check.
    anim.clearCalls();
    reply(R"({"cmd":"successTransfer"})");  // a success nobody asked for
    EXPECT_TRUE(played(50021));
    anim.clearCalls();
    // This time the target goes in before the source, and the pair must still be accepted.
    forge()->placeJiCheng(0);  // the server changed nothing here: the same pair again
    forge()->placeJiCheng(-2);
    forge()->pressJiCheng();
    forge()->selectPage(PanelDuanZao::STRENGTHEN);  // a page switch keeps the request
    reply(R"({"cmd":"successTransfer"})");
    EXPECT_TRUE(played(50021));
}

}  // namespace
}  // namespace forgetest
