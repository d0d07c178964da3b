// The treasure hunt: its requests, the cost texts, the personal record kept per role on
// the device (30 stored, 20 shown), the server-wide record replaced per push, the prize
// glows, the milestone boxes (halo once, the claimed mark, the bar held at full, contents
// only while held), and the depot: the grid by position, the single take, take-all over
// the whole depot with its four notices, sorting and recycling.
#include "src/app/panels/treasure/PanelLottery.h"

#include <map>

#include "src/app/layers/LayerAlert.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/ui/UITab.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_widget.h"
#include "tests/support/anim_double.h"
#include "tests/app/panels/treasure/treasure_fixture.h"

namespace treasuretest {
namespace {

using app::PanelLottery;
namespace msg = plat::msg;

constexpr const char* kOpen = "extend_lottory";
// The request expected at each opening of the hunt, compared as a whole string by several tests.
const std::string kShowItems = framed(PanelLottery::kScript, R"({"actionid":"reqShowItems","params":{}})");

class Lottery : public Treasure {
protected:
    void reply(const std::string& body) { push("PanelLottery", body); }
    void openHunt() {
        open(kOpen);
        ASSERT_TRUE(isOpen(kOpen));
        EXPECT_EQ(wire(), std::vector<std::string>{kShowItems});
    }
    void depotTab() {
        auto tabs = std::dynamic_pointer_cast<app::UITab>(find("box_tab"));
        ASSERT_TRUE(tabs);
        // Tabs count from 1: the hunt is 1 and the depot 2. The steps let the depot page appear
        // before it is searched.
        tabs->setSelectedTab(2);
        step(2);
    }
    // Value::toJson quotes and escapes the line, so any text can be put into the reply.
    void drawn(const std::string& line) {
        reply(R"({"cmd":"updateLotteryRecord","curJiFen":1,"keyNum":0,"curRecord":)" + Value(line).toJson() + "}");
    }
    // A borrowed pointer: the panel manager keeps the screen, so fetch it again rather than
    // storing it. It is null if the module is not a PanelLottery.
    PanelLottery* screen() { return dynamic_cast<PanelLottery*>(panels().module(kOpen).get()); }
    // Holds a box down without releasing it.
    void hold(const std::string& box) {
        auto w = find(box);
        ASSERT_TRUE(w);
        const auto c = plat::testing::centreOf(*w);
        // Start and end are the same point, so the touch stays down on the box without moving
        // until letGo releases it there.
        plat::testing::dragWithoutRelease(c, c, 1);
    }
    void letGo(const std::string& box) {
        plat::testing::release(plat::testing::centreOf(*find(box)));
        step();
    }
    // The tips boxes raised so far (not the closes).
    size_t alertBoxesShown() {
        // Closing a box raises the same event under another panel name, so counting by name leaves
        // those out.
        size_t n = 0;
        for (const auto& e : events(app::EVENT_PANEL_ON_ALERT)) n += e["panel"].toString() == "tips";
        return n;
    }
};

// Closing keeps the screen in the manager's cache, so the request must come from each opening and
// not from the building of the screen.
TEST_F(Lottery, EachOpeningAsksForThePrizesAndTheButtonsSendTheirRequests) {
    openHunt();
    close(kOpen);
    open(kOpen);
    EXPECT_EQ(wire(), std::vector<std::string>{kShowItems}) << "also from the panel manager's cache";
    for (const char* b : {"btnLottery1", "btnLottery5", "btnLottery10"}) ASSERT_TRUE(press(b));
    EXPECT_EQ(wire(), (std::vector<std::string>{
                          framed(PanelLottery::kScript, R"({"actionid":"startLottery","params":{"times":1}})"),
                          framed(PanelLottery::kScript, R"({"actionid":"startLottery","params":{"times":5}})"),
                          framed(PanelLottery::kScript, R"({"actionid":"startLottery","params":{"times":10}})")}));
    // Each opens its screen, which closes this one.
    for (const char* b : {"btnDuiHuan", "btnChongZhi"}) {
        // The hunt is opened again in each round because the button before has closed it, and its
        // opening request is cleared before the press.
        open(kOpen);
        wire();
        const size_t before = events(app::EVENT_OPEN_PANEL).size();
        ASSERT_TRUE(press(b));
        EXPECT_EQ(namesAfter(app::EVENT_OPEN_PANEL, before),
                  std::vector<std::string>{b == std::string("btnDuiHuan") ? "main_convert" : "panel_charge"});
    }
}

// Each label compares keyNum with its own cost of 1, 5 or 10. With 7 keys the first two show their
// price and the third keeps its hint. The last case depends on running after the one with 10,
// whose texts it must leave standing.
TEST_F(Lottery, CostTextsFollowTheKeysAndAReplyWithoutThemLeavesThem) {
    openHunt();
    struct Case {
        const char* keys;
        const char* one;
        const char* five;
        const char* ten;
    } cases[] = {
        {"0", "1个抽奖卷1次", "匙才可寻宝，钥", "匙BOSS有掉落。"},
        {"7", "抽奖卷*1", "宝藏钥匙*5", "匙BOSS有掉落。"},
        {"10", "抽奖卷*1", "宝藏钥匙*5", "宝藏钥匙*10"},
        {"\"many\"", "抽奖卷*1", "宝藏钥匙*5", "宝藏钥匙*10"},  // not a number: unchanged
    };
    for (const auto& c : cases) {
        reply(std::string(R"({"cmd":"updateLotteryRecord","curJiFen":35,"keyNum":)") + c.keys + "}");
        EXPECT_EQ(label("labNeed1"), c.one) << c.keys;
        EXPECT_EQ(label("labNeed5"), c.five) << c.keys;
        EXPECT_EQ(label("labNeed10"), c.ten) << c.keys;
        EXPECT_EQ(label("labJiFen"), "35");
        EXPECT_TRUE(enabled("btnLottery10")) << "the server alone refuses a draw";
    }
    // Of the four balances the third is the one the label shows; the others are 0 so that a mix-up
    // would be seen.
    balances(0, 0, 4200, 0);
    EXPECT_EQ(label("labVcion"), "4200");
}

TEST_F(Lottery, ThePersonalRecordKeepsThirtyPerRoleOnTheDeviceAndShowsTwenty) {
    openHunt();
    for (const auto& line : numbered("甲", 1, 31)) drawn(line);
    EXPECT_EQ(lines("myList"), numbered("甲", 12, 31));
    Value device = stored("LotteryList");
    ASSERT_EQ(device.get("甲").size(), 30u) << "the 31st line dropped the oldest stored one";
    // at1 counts from 1, so this is the oldest line left in the store.
    EXPECT_EQ(device.get("甲").at1(1).asString(), "甲2");

    close(kOpen);
    open(kOpen);
    wire();
    EXPECT_EQ(lines("myList"), numbered("甲", 12, 31)) << "20 of the stored 30 after re-opening";

    // A second character on the device keeps its own record; the first one's stays. The
    // link's open name opens the one screen, which shows the new role's record.
    close(kOpen);
    // The role changes while the hunt is closed, so the next opening has to read the store under
    // the new name and not show the lines it still holds.
    name("乙");
    open(PanelLottery::kOpenLink);
    EXPECT_EQ(wire(), std::vector<std::string>{kShowItems});
    EXPECT_TRUE(isOpen(kOpen));
    EXPECT_TRUE(lines("myList").empty());
    drawn("乙1");
    EXPECT_EQ(lines("myList"), std::vector<std::string>{"乙1"});
    // The store is one map from role name to lines. Writing for one role must carry the other's
    // entry along, or the first character's 30 lines would be lost.
    device = stored("LotteryList");
    EXPECT_EQ(device.get("甲").size(), 30u);
    EXPECT_EQ(device.get("乙").size(), 1u);
}

// A draw answered after the hunt closed is stored once, whichever of its names opened it:
// the one kept screen hears the answer while hidden and shows it at the next opening.
TEST_F(Lottery, ADrawAnsweredAfterTheCloseIsStoredOnce) {
    struct Case {
        const char* asked;  // the name the draw is made under; the other opened the screen first
        const char* other;
        const char* role;
    } cases[] = {{kOpen, PanelLottery::kOpenLink, "丙"}, {PanelLottery::kOpenLink, kOpen, "丁"}};
    // Each case uses a role of its own, so its store starts empty, and a size of 1 means one
    // write. A second screen listening under the other name would store the line twice and give 2.
    for (const auto& c : cases) {
        name(c.role);
        open(c.other);
        close(c.other);
        open(c.asked);
        ASSERT_TRUE(press("btnLottery1"));
        // The request is already out when the screen closes, so the answer below reaches a hidden
        // screen.
        close(c.asked);
        ASSERT_FALSE(isOpen(c.asked));
        drawn("一行");
        EXPECT_EQ(stored("LotteryList").get(c.role).size(), 1u) << c.asked;
        open(c.asked);
        EXPECT_EQ(lines("myList"), std::vector<std::string>{"一行"}) << c.asked;
        close(c.asked);
    }
}

TEST_F(Lottery, AnOverLongRoleNameKeysNoStore) {
    // One byte over the limit is enough: the name is then not used as a key, while the list on the
    // screen works as usual.
    name(std::string(PanelLottery::kMaxRoleNameBytes + 1, 'x'));
    openHunt();
    drawn("一行");
    EXPECT_EQ(lines("myList"), std::vector<std::string>{"一行"}) << "shown all the same";
    // An absent store and an empty map both pass, since either means that nothing was written.
    EXPECT_FALSE(stored("LotteryList").isMap() && stored("LotteryList").asMap().size() > 0);
}

// Unlike the personal record, a push brings the whole list, so the second ten lines replace the
// first ten instead of joining them. Of 25 lines the last 20, c6 to c25, are shown.
TEST_F(Lottery, EachServerWidePushReplacesTheLastAndItsLinesAreUntrusted) {
    openHunt();
    const auto first = numbered("a", 1, 10), second = numbered("b", 1, 10);
    reply(R"({"cmd":"updateLotteryRecord","curJiFen":1,"keyNum":1,"curWorldRecord":)" + jsonList(first) + "}");
    reply(R"({"cmd":"updateLotteryRecord","curJiFen":1,"keyNum":1,"curWorldRecord":)" + jsonList(second) + "}");
    EXPECT_EQ(lines("worldList"), second);
    reply(R"({"cmd":"updateLotteryRecord","curJiFen":1,"keyNum":1,"curWorldRecord":)" +
          jsonList(numbered("c", 1, 25)) + "}");
    EXPECT_EQ(lines("worldList"), numbered("c", 6, 25));
    // Server-wide lines can carry other players' text, so their list is marked untrusted, while
    // the personal list is not.
    EXPECT_TRUE(screen()->worldList().style().untrusted);
    EXPECT_FALSE(screen()->personalList().style().untrusted);
}

TEST_F(Lottery, PrizeCellsGlowOnceByTheirQualityBackground) {
    // Just 5001 gets a definition, so the first cell glows by its quality and the second falls
    // back to the default effect.
    cache({itemscreens::def(5001, 1, [](app::ItemDef& d) { d.mItemBg = 5; })});
    openHunt();
    // Set up before the reply, because the effects are requested while the prizes are being filled
    // in.
    test::AnimDouble anims;
    reply(R"({"cmd":"updateShowItems","dataTable":[5001,5002,"x",5003,5004,5005,5006,5007,5008,5009,5010,5011,5012,5013,5014,5015]})");
    std::vector<int> ids;
    for (const auto& c : anims.calls()) ids.push_back(c.id);
    // Entry 3 is a text and gets no effect, and the entries after the fourteenth have no cell to
    // go to, which leaves 13 calls for 14 cells.
    ASSERT_EQ(ids.size(), 13u) << "cells 1 to 14 but the one without an id; the 15th entry has no cell";
    EXPECT_EQ(ids[0], 65075) << "quality background 5";
    EXPECT_EQ(ids[1], 65073) << "definition not cached yet";
    EXPECT_EQ(PanelLottery::glowEffect(0), 65073);
    EXPECT_TRUE(find("icon1")->getChildByName("spriteEffect"));
    EXPECT_TRUE(find("icon2")->getChildByName("spriteEffect"));
    EXPECT_FALSE(find("icon3")->getChildByName("spriteEffect")) << "no item id";
    EXPECT_TRUE(find("icon14")->getChildByName("spriteEffect"));
    // A second list keeps each cell's glow: one sprite per cell.
    reply(R"({"cmd":"updateShowItems","dataTable":[5001,5002]})");
    // The second list filled cell 2 again. Counting the children by name would give 2 if a new
    // glow were added without regard to the old one.
    size_t glows = 0;
    for (const auto& child : find("icon2")->getChildren())
        if (child->getName() == "spriteEffect") ++glows;
    EXPECT_EQ(glows, 1u);
}

// A box has a halo when its needNum is reached and it is not claimed yet. With 25 draws box 1 (10)
// is claimed, box 2 (20) breathes and box 3 (30) is out of reach.
TEST_F(Lottery, BoxesBreatheOnceUntilClaimedAndTheBarHoldsAtFull) {
    openHunt();
    auto halos = [this](int box) {
        size_t n = 0;
        for (const auto& child : find("btnBox" + std::to_string(box))->getChildren())
            if (child->getName() == app::util::kHaloName) ++n;
        return n;
    };
    const std::string boxes = R"([{"needNum":10,"ling":1},{"needNum":20,"ling":0},{"needNum":30,"ling":0},
                                  {"needNum":40,"ling":0},{"needNum":50,"ling":0},{"needNum":1,"ling":0}])";
    // The same state is sent three times, since a halo added per reply would show up as three on
    // box 2.
    for (int round = 0; round < 3; ++round) reply(R"({"cmd":"updateBoxsState","lotteryNum":25,"dataTable":)" + boxes + "}");
    EXPECT_TRUE(visible("imgLing1"));
    EXPECT_EQ(halos(1), 0u);
    EXPECT_FALSE(visible("imgLing2"));
    EXPECT_EQ(halos(2), 1u) << "one halo however often the state arrives";
    EXPECT_EQ(halos(3), 0u) << "not reached";
    auto bar = std::dynamic_pointer_cast<app::UILoadingBar>(find("bar"));
    ASSERT_TRUE(bar);
    // This matches 25 draws out of the fifth box's 50. The sixth entry needs just 1, so it would
    // have filled the bar had it been used as the scale.
    EXPECT_DOUBLE_EQ(bar->getPercent(), 50);

    reply(R"({"cmd":"updateBoxsState","lotteryNum":80,"dataTable":[{"needNum":10,"ling":1},{"needNum":20,"ling":1}]})");
    EXPECT_DOUBLE_EQ(bar->getPercent(), 100) << "80 draws fill the bar";
    // Claiming takes the halo off again: the same 20 that lit box 2 above now comes with ling 1.
    EXPECT_EQ(halos(2), 0u);
    EXPECT_TRUE(visible("imgLing2"));
    // An empty list, or no count, changes nothing.
    reply(R"({"cmd":"updateBoxsState","lotteryNum":0,"dataTable":[]})");
    reply(R"({"cmd":"updateBoxsState","dataTable":[{"needNum":0,"ling":0}]})");
    // Neither reply was applied, since a count of 0 taken from the first would have emptied the
    // bar.
    EXPECT_DOUBLE_EQ(bar->getPercent(), 100);
}

// The contents have to be asked for, so the answer can arrive after the finger is gone. boxHeld()
// is what decides whether it is still shown.
TEST_F(Lottery, BoxContentsShowOnlyWhileTheBoxIsHeld) {
    openHunt();
    hold("btnBox3");
    EXPECT_EQ(wire(), std::vector<std::string>{
                          framed(PanelLottery::kScript, R"({"actionid":"reqBoxAward","params":{"index":3}})")});
    EXPECT_TRUE(screen()->boxHeld());
    reply(R"({"cmd":"showBoxTips","desp":["<font color='#ff0000'>宝箱</font>","金币x100"]})");
    ASSERT_EQ(alertBoxesShown(), 1u);
    // desp was a list of two texts, and each becomes a row of its own in the box.
    EXPECT_EQ(events(app::EVENT_PANEL_ON_ALERT).back()["infoTable"].size(), 2u);
    letGo("btnBox3");
    EXPECT_FALSE(screen()->boxHeld());
    // Released before the answer came: nothing shows.
    reply(R"({"cmd":"showBoxTips","desp":"late"})");
    // The count covers the whole test, so staying at 1 means that the late answer raised no
    // further box.
    EXPECT_EQ(alertBoxesShown(), 1u);
}

class Depot : public Lottery {
protected:
    // Fills the bag but `free` cells, and the depot positions given.
    void setUpItems(int free, const std::vector<int>& depot) {
        // Starts from nothing, so what an earlier case put into the bag or depot cannot change the
        // next one's free cells.
        app::NetClient->mItems.clear();
        // The bag's size includes the added slots; leaving them out would give more free cells
        // than `free` says.
        const int bag = app::Const::ITEM_BAG_SIZE + app::NetClient->mBagSlotAdd;
        for (int p = 0; p < bag - free; ++p) place({itemscreens::item(p, 22)});
        for (int p : depot) place({itemscreens::item(p, 24)});
    }
    // The first integer of each request of kind `id` sent since the last read of that kind.
    std::vector<int> firstInts(uint16_t id) {
        std::vector<int> out;
        auto& server = gameServer();
        // The ticket request serves as an end mark: the server reads until it arrives, so whatever
        // was sent before it has been received when received() is called.
        server.readUntil(msg::cReqUpdateTicket);
        app::NetClient->UpdateTicket();
        EXPECT_TRUE(server.pumpScript());
        auto all = server.received();
        // mSeen keeps, per kind, a position in the full list of messages and not a count of that
        // kind. Reading one kind therefore leaves the others unread, and a kind not read before
        // starts at 0.
        for (size_t i = mSeen[id]; i < all.size(); ++i)
            if (all[i].id == id) out.push_back(all[i].body().readInt());
        mSeen[id] = all.size();
        return out;
    }
    std::vector<int> undressed() { return firstInts(msg::cReqUndressItem); }
    std::map<uint16_t, size_t> mSeen;
};

// Taking goes position by position until the bag is full or the depot is empty, and one notice
// sums it up. With 2 cells free for 3001, 3150 and 3299 the first two are taken and the notice
// says 2.
TEST_F(Depot, TakeAllWalksTheWholeDepotAndSaysWhatItDid) {
    openHunt();
    depotTab();
    // Ten items for ten free cells: all of them move, but the bag ends up full, so the notice is
    // the one for a full bag and not the one for an emptied depot.
    std::vector<int> many;
    for (int p = 3000; p < 3010; ++p) many.push_back(p);
    struct Case {
        const char* what;
        int free;
        std::vector<int> depot;
        std::vector<int> taken;
        const char* notice;
    } cases[] = {
        {"bag full", 0, {3000}, {}, "背包已满无法提取！"},
        {"free equal to the items", 10, many, many, "已成功提取10个，背包已满无法继续提取！"},
        {"beyond the grid", 5, {3001, 3150, 3299}, {3001, 3150, 3299}, "已成功提取仓库内所有物品！"},
        {"fewer free than items", 2, {3001, 3150, 3299}, {3001, 3150}, "已成功提取2个，背包已满无法继续提取！"},
        {"empty", 5, {}, {}, "仓库内没有物品可以提取！"},
    };
    // Reads away earlier requests of this kind, so that the first case compares its own alone.
    undressed();
    for (const auto& c : cases) {
        setUpItems(c.free, c.depot);
        const size_t before = alerts().size();
        ASSERT_TRUE(press("btnGetAll")) << c.what;
        EXPECT_EQ(undressed(), c.taken) << c.what;
        const auto all = alerts();
        // Takes just the alerts raised since the press, so that a second notice for the same press
        // would fail as well.
        EXPECT_EQ(std::vector<std::string>(all.begin() + long(before), all.end()), std::vector<std::string>{c.notice})
            << c.what;
    }
}

TEST_F(Depot, TheGridShowsPositionsFrom3000AndTheTabSortsAndTheButtonsSend) {
    // The items are placed before the screen opens, so the depot page finds them when its tab is
    // first chosen.
    setUpItems(10, {3000, 3012, 3149, 3150});
    openHunt();
    depotTab();
    EXPECT_FALSE(visible("lotteryBglayer"));
    auto grid = std::dynamic_pointer_cast<app::UITableView>(find("listBag"));
    ASSERT_TRUE(grid);
    auto first = grid->getModelByIndex(1);
    ASSERT_TRUE(first);
    auto cell = std::dynamic_pointer_cast<app::UIItem::ItemCell>(first->findByName("item_icon"));
    ASSERT_TRUE(cell);
    // Cell 1 stands for position 3000, so the depot's positions start where the grid does.
    EXPECT_EQ(cell->binding.itemPos, 3000);
    EXPECT_EQ(cell->binding.param.tipsType, app::Const::TIPS_TYPE::UPGRADE);
    EXPECT_EQ(cell->binding.param.enmuPos, 6);
    EXPECT_TRUE(cell->binding.param.compare);
    EXPECT_EQ(firstInts(msg::cReqSortItem), std::vector<int>{3}) << "choosing the depot sorts it";

    // The cell's action takes its position into the first free bag cell.
    ASSERT_TRUE(cell->binding.param.customCallFunc);
    cell->binding.param.customCallFunc();
    // The single take uses a position exchange, unlike take-all, whose requests are read as
    // cReqUndressItem.
    EXPECT_EQ(firstInts(msg::cReqItemPositionExchange), std::vector<int>{3000});

    auto recycle = std::dynamic_pointer_cast<plat::Button>(find("btnHuiShou"));
    ASSERT_TRUE(recycle);
    EXPECT_EQ(recycle->getTitleText(), "回收黄金以下");
    // Clears the script requests sent so far, so the check below sees those of the two buttons and
    // the reply.
    wire();
    ASSERT_TRUE(press("btnHuiShou"));
    ASSERT_TRUE(press("btnTidy"));
    reply(R"({"cmd":"startSort"})");
    // Recycling goes out as a script request. Sorting does not show up here: it has its own
    // message kind, which is read next.
    EXPECT_EQ(wire(), std::vector<std::string>{
                          framed(PanelLottery::kRecycleScript, R"({"actionid":"lotteryhuishou","param":[]})")});
    EXPECT_EQ(firstInts(msg::cReqSortItem), (std::vector<int>{3, 3})) << "the button and the server's word";

    // Back to the hunt hides the depot page and keeps it.
    std::dynamic_pointer_cast<app::UITab>(find("box_tab"))->setSelectedTab(1);
    step();
    EXPECT_TRUE(visible("lotteryBglayer"));
    // Both pages are looked at after the switch: the hunt's layer is back, and the depot page is
    // hidden but can still be found.
    EXPECT_FALSE(visible("PanelLottery_bag"));
}

}  // namespace
}  // namespace treasuretest
