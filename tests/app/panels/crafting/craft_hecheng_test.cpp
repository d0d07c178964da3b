// The item compose screen: the tabs' requests, the groups opening under their buttons,
// the right side of a chosen recipe with its owned counts, the quantity control and the
// compose request with its luck options.
#include "src/app/panels/crafting/PanelHeCheng.h"

#include "src/app/net/net_client.h"
#include "tests/app/panels/crafting/craft_fixture.h"

namespace crafttest {
namespace {

// The script path the screen's requests go to. Reading with sentTo(kPath) also empties the record,
// so a read whose result is dropped clears earlier requests before the next check.
constexpr const char* kPath = "gui.PanelHeCheng.handlePanelData";
using app::PanelHeCheng;

// Recipes of groups 1 to 3 and 5; the second of group 2 has its group as a text and two
// materials only.
const char* const kData =
    R"({"cmd":"getData","data":[)"
    R"({"id":11,"targetid":40002,"needid1":40001,"neednum1":5,"needid2":40003,"neednum2":1,"needid3":40004,"neednum3":2,"type2":1},)"
    R"({"id":21,"targetid":40002,"needid1":40001,"neednum1":3,"needid2":40003,"neednum2":2,"needid3":40004,"neednum3":1,"type2":2},)"
    R"({"id":22,"targetid":40005,"needid1":40001,"neednum1":10,"needid2":40003,"neednum2":1,"needid3":0,"neednum3":0,"type2":"2"},)"
    R"({"id":31,"targetid":40005,"needid1":40001,"neednum1":1,"type2":3},)"
    R"({"id":51,"targetid":40005,"needid1":40001,"neednum1":1,"type2":5}]})";

class HeCheng : public Crafting {
protected:
    void SetUp() override {
        Crafting::SetUp();
        record(app::EVENT_PANEL_ON_ALERT);
        // Only 40002 gets a definition here. It is what the first recipe of group 2 makes, so that
        // row can show this name and the text for the item type.
        cache({itemscreens::def(40002, itemscreens::ITEM_TYPE_OTHER, [](app::ItemDef& d) { d.mName = "高级强化石"; })});
    }
    // The opening request is read and dropped, then answered, so a test's next sentTo(kPath)
    // returns just what its own presses sent.
    void openScreen() {
        open("panel_hecheng");
        sentTo(kPath);
        reply(kData);
    }
    void reply(const std::string& body) { push("PanelHeCheng", body); }
    // A tab switch sends its own getData. The same recipes answer on each tab, so group 2 lists
    // recipes 21 and 22 on tab 2 as well.
    void tabTo(int tab) {
        press(below(widget("box_tab"), "tab" + std::to_string(tab)));
        sentTo(kPath);
        reply(kData);
    }
    // Group buttons are numbered from 1 after the tab's prefix. The tab must be one that tabInfo
    // knows, since the result is used directly.
    std::string group(int tab, int i) { return PanelHeCheng::tabInfo(tab)->prefix + std::to_string(i); }
    float y(const std::string& name) { return find(name)->getPositionY(); }
    // img_hc_jia is the plus of a closed group, img_hc_jian the minus of an open one.
    std::string sign(const std::string& name) { return image(below(find(name), "imgFlag")); }
    // Opens group j of the current tab and chooses its k-th recipe.
    void choose(int tab, int j, int k) {
        // A press toggles the group, so an open one is left alone; pressing it again would close
        // it and hide the row needed next.
        if (sign(group(tab, j)) != "img_hc_jian") press(group(tab, j));
        press(row(PanelHeCheng::tabInfo(tab)->list, k));
    }
    std::string plate(int k) { return textOf(below(find("itemNameBg_" + std::to_string(k)), "labName")); }
    uint32_t plateColour(int k) { return rgb(below(find("itemNameBg_" + std::to_string(k)), "labName")); }
};

TEST_F(HeCheng, OpeningAsksForTabOneAndShowsItsFourGroupsClosed) {
    open("panel_hecheng");
    EXPECT_EQ(sentTo(kPath), std::vector<std::string>{R"({"actionid":"getData","tab":1})"});
    reply(kData);
    EXPECT_TRUE(shown("skill_btns"));
    for (const char* hidden : {"stone_btns", "tejie_btns", "shiz_btns", "mingw_btns", "list_item", "list_item_1",
                               "list_item_4", "list_item_5"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    for (int i = 1; i <= 4; ++i) {
        // Heights fall by 33 from 519, so groups 1 to 4 rest at 519, 486, 453 and 420.
        EXPECT_FLOAT_EQ(y(group(1, i)), 519 - 33 * (i - 1)) << i;
        EXPECT_EQ(sign(group(1, i)), "img_hc_jia") << i;
    }
    EXPECT_EQ(text("hc_num"), "1");
}

TEST_F(HeCheng, AnOpenGroupPushesTheGroupsBelowItDown) {
    struct Step {
        int tab, tap;
        std::vector<float> lowered;  // per group, how far below its resting height
        int minus;                   // the group showing the minus sign (0: none)
        float listY;                 // where the list stands (-1: hidden)
        int listed;
    };
    // The steps build on each other: the second tap on group 2 closes what the first opened, and
    // opening group 5 on tab 2 brings groups 3 to 5 back to rest. In the first step group 3 goes
    // from 453 down by 238 to 215, while groups 1 and 2 stay put.
    const Step steps[] = {
        {1, 2, {0, 0, 238, 238}, 2, 211, 2},
        {1, 2, {0, 0, 0, 0}, 0, -1, 0},
        {2, 2, {0, 0, 271, 271, 271, 271}, 2, 33 * 6 - 20, 2},
        {2, 5, {0, 0, 0, 0, 0, 271}, 5, 33 * 3 - 20, 1},
        {3, 1, {0, 370, 370, 370, 370, 370}, 1, 33 * 4 - 20, 1},
    };
    openScreen();
    int tab = 1;
    for (const Step& s : steps) {
        // Switching only on a change of tab keeps a fresh load from coming between taps; the
        // second step needs group 2 still open from the first.
        if (s.tab != tab) tabTo(tab = s.tab);
        press(group(tab, s.tap));
        const PanelHeCheng::TabInfo& info = *PanelHeCheng::tabInfo(tab);
        for (int i = 1; i <= info.groups; ++i) {
            // Heights grow upwards, so resting height minus current height is positive for a group
            // pushed down.
            EXPECT_FLOAT_EQ(PanelHeCheng::restingY(i) - y(group(tab, i)), s.lowered[i - 1]) << tab << " " << i;
            EXPECT_EQ(sign(group(tab, i)), i == s.minus ? "img_hc_jian" : "img_hc_jia") << tab << " " << i;
        }
        EXPECT_EQ(shown(info.list), s.listY >= 0) << tab;
        if (s.listY < 0) continue;
        EXPECT_FLOAT_EQ(y(info.list), s.listY) << tab;
        EXPECT_EQ(rows(info.list), s.listed) << tab << " " << s.tap;
    }
}

TEST_F(HeCheng, ARecipeOfTheGroupGivenAsTextIsListedAndChosen) {
    openScreen();
    // Row 2 of group 2 is recipe 22, whose type2 is the text "2". If the text did not count as
    // group 2, the list would have one row and nothing to choose here.
    choose(1, 2, 2);
    EXPECT_EQ(sentTo(kPath), std::vector<std::string>{R"({"actionid":"get_item_data","id":22})"});
    EXPECT_TRUE(below(row("list_item_1", 2), "imgSelected")->isVisible());
    EXPECT_EQ(textOf(below(row("list_item_1", 1), "itemName")), "高级强化石");
    EXPECT_EQ(textOf(below(row("list_item_1", 1), "itemType")), "道具");
    // Slot 3 is no material here: locked and empty; its plate stays hidden without a count.
    EXPECT_TRUE(shown("item1"));
    EXPECT_FALSE(shown("item3"));
    EXPECT_TRUE(shown("imgLock3"));
    EXPECT_FALSE(shown("imgLock1"));
    // num1 of 10 just meets the 10 needed and keeps the normal colour; num2 of 0 falls short of 1
    // and turns red. A count of 0 still shows its plate, while the absent num3 leaves plate 3
    // hidden.
    reply(R"({"cmd":"get_item_data","max_num":3,"num1":10,"num2":0})");
    EXPECT_TRUE(shown("itemNameBg_1"));
    EXPECT_EQ(plate(1), "拥有:10");
    EXPECT_EQ(plateColour(1), 0xfddfaeu);
    EXPECT_EQ(plate(2), "拥有:0");
    EXPECT_EQ(plateColour(2), 0xFF0000u);
    EXPECT_FALSE(shown("itemNameBg_3"));
    // Another row's choice moves the highlight.
    press(row("list_item_1", 1));
    EXPECT_FALSE(below(row("list_item_1", 2), "imgSelected")->isVisible());
}

TEST_F(HeCheng, LeavingATabClosesItsGroupsAndForgetsTheRecipe) {
    openScreen();
    choose(1, 2, 1);
    // The counts arrive before the switch so that the plates are filled first; otherwise the check
    // for a hidden plate would prove nothing.
    reply(R"({"cmd":"get_item_data","max_num":3,"num1":10,"num2":0,"num3":2})");
    tabTo(2);
    EXPECT_TRUE(shown("imgLock1") && shown("imgLock2") && shown("imgLock3"));
    EXPECT_FALSE(shown("itemNameBg_1"));
    EXPECT_EQ(text("labName"), "");
    press("btnHeCheng");
    // tabTo has already read its own request, so an empty result means the press raised the alert
    // and sent nothing.
    EXPECT_TRUE(sentTo(kPath).empty());
    EXPECT_EQ(alerts().back(), "请先放入需要合成的物品！");
    tabTo(1);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(sign(group(1, i)), "img_hc_jia");
    EXPECT_FALSE(shown("list_item_1"));
    // A single press must open the group. Had the panel reset the sign but still held the group as
    // open, this press would close it.
    press(group(1, 2));
    EXPECT_TRUE(shown("list_item_1"));
}

TEST_F(HeCheng, TheQuantityStaysWithinTheMaximum) {
    struct Case {
        const char* reply;  // nullptr: before any counts
        std::vector<const char*> presses;
        const char* quantity;
        const char* notice;  // "" none
    };
    // The quantity starts at 1. With a maximum of 3 the third plus is refused, and maximum then
    // minus gives 2. With 1500, btn_max gives a notice and leaves 1, while plus still steps to 2
    // and 3; 999 itself is accepted. Before any counts plus is refused, but btn_max stays silent.
    const Case cases[] = {
        {nullptr, {"btn_jia"}, "1", "已达到最大值"},
        {nullptr, {"btn_max"}, "1", ""},
        {R"({"cmd":"get_item_data","max_num":0})", {"btn_jia"}, "1", "已达到最大值"},
        {R"({"cmd":"get_item_data","max_num":0})", {"btn_jian"}, "1", "已达到最小值"},
        {R"({"cmd":"get_item_data","max_num":3})", {"btn_jia", "btn_jia", "btn_jia"}, "3", "已达到最大值"},
        {R"({"cmd":"get_item_data","max_num":3})", {"btn_max", "btn_jian"}, "2", ""},
        {R"({"cmd":"get_item_data","max_num":1500})", {"btn_max"}, "1", "最大目录已超出上限，默认999！"},
        {R"({"cmd":"get_item_data","max_num":1500})", {"btn_jia", "btn_jia"}, "3", ""},
        {R"({"cmd":"get_item_data","max_num":999})", {"btn_max"}, "999", ""},
    };
    for (const Case& c : cases) {
        // Each case opens the screen anew and relies on the quantity being 1 again: the first 1500
        // case follows one that ended at 2.
        openScreen();
        choose(1, 1, 1);
        if (c.reply) reply(c.reply);
        // Alerts of earlier cases stay in the list, so only growth past this size counts as a new
        // notice.
        const size_t before = alerts().size();
        for (const char* b : c.presses) press(b);
        EXPECT_EQ(text("hc_num"), c.quantity) << (c.reply ? c.reply : "none") << " " << c.presses.front();
        const auto all = alerts();
        EXPECT_EQ(all.size() > before ? all.back() : "", c.notice) << (c.reply ? c.reply : "none");
    }
}

TEST_F(HeCheng, NoRecipeNoQuantityChange) {
    openScreen();
    for (const char* b : {"btn_jia", "btn_jian", "btn_max", "btnHeCheng"}) {
        const size_t before = alerts().size();
        press(b);
        // One press gives exactly one alert. The check is fatal because back() needs a list that
        // is not empty.
        ASSERT_EQ(alerts().size(), before + 1) << b;
        EXPECT_EQ(alerts().back(), "请先放入需要合成的物品！") << b;
    }
    EXPECT_EQ(text("hc_num"), "1");
    EXPECT_TRUE(sentTo(kPath).empty());
}

TEST_F(HeCheng, ACarriedOverQuantityIsSentAsItIs) {
    openScreen();
    choose(1, 1, 1);
    reply(R"({"cmd":"get_item_data","max_num":5})");
    press("btn_max");
    // The 5 reached with recipe 11 survives the change to recipe 21, whose maximum is 2. Plus is
    // refused, compose sends 5, and the minus after it steps to 4.
    choose(1, 2, 1);
    reply(R"({"cmd":"get_item_data","max_num":2})");
    // Drops the two get_item_data requests, leaving the compose request alone for the final
    // comparison.
    sentTo(kPath);
    press("btn_jia");
    EXPECT_EQ(alerts().back(), "已达到最大值");
    press("btnHeCheng");
    press("btn_jian");
    EXPECT_EQ(text("hc_num"), "4");
    EXPECT_EQ(sentTo(kPath),
              std::vector<std::string>{R"({"actionid":"startHeCheng","key":21,"num":5,"flag1":false,"flag2":false})"});
}

TEST_F(HeCheng, LuckOptionsStayOnAcrossTabs) {
    openScreen();
    // Both options go on under tab 1 with no recipe chosen, and must still arrive as flag1 and
    // flag2 from tab 3.
    press("btnOneKey");
    press("btnOneKey1");
    tabTo(3);
    choose(3, 3, 1);
    sentTo(kPath);
    // No counts were answered for recipe 31; the request still goes out, with the starting
    // quantity 1.
    press("btnHeCheng");
    EXPECT_EQ(sentTo(kPath),
              std::vector<std::string>{R"({"actionid":"startHeCheng","key":31,"num":1,"flag1":true,"flag2":true})"});
    EXPECT_TRUE(widget("btnOneKey")->isHighlighted() && widget("btnOneKey1")->isHighlighted());
}

TEST_F(HeCheng, TheHelpShowsWhileHeldAtASmallerScale) {
    openScreen();
    auto help = find("btnDesp");
    touchDown(help);
    EXPECT_FLOAT_EQ(help->getScale(), 0.88f);
    // Read while the touch is still down, which shows that the help does not wait for the lift.
    const auto shownHelp = events(app::EVENT_PANEL_ON_ALERT);
    ASSERT_FALSE(shownHelp.empty());
    EXPECT_EQ(shownHelp.back()["infoTable"].size(), 5u);
    lift(help);
    EXPECT_FLOAT_EQ(help->getScale(), 1.0f);
}

}  // namespace
}  // namespace crafttest
