// The celebration pages and the merge hall's differences: the recharge claim states, the
// login claim, the flash sale (sold out, price texts, its buy index, a fourth good in
// reach, the digit label), the ranking, the return rows (halo, gate, seven rows in
// reach, the two kinds' texts), the siege days and the mystery shop (a refresh moment in
// the past asked for once, offers, money icons, late names).
#include "src/app/ui/UIItem.h"
#include "src/app/util_widget.h"
#include "tests/app/panels/activities/celebration/celebration_fixture.h"

namespace celebrationtest {
namespace {

// The mystery shop page talks to this script instead of the hall's own, so its expected requests
// are the same in both halls.
const std::string kMystery = "gui.PanelMysteryStore.handlePanelData";

// Helpers that read a page's tables and cells. Most take a parent node, so the same check works on
// a whole page or on a single row.
class Pages : public Halls {
protected:
    std::shared_ptr<app::UITableView> pageTable(const std::string& name) {
        return std::dynamic_pointer_cast<app::UITableView>(inPage(name));
    }
    // Unlike buttons(), this skips a missing model and goes on, up to 100. If row 1 were not
    // built, result 0 would be row 2, so the tests read rows this way before scrolling and use
    // getModelByIndex afterwards.
    std::vector<plat::WidgetPtr> rows(const std::string& table) {
        std::vector<plat::WidgetPtr> out;
        auto t = pageTable(table);
        for (int i = 1; t && i <= 100; ++i)
            if (auto c = t->getModelByIndex(i)) out.push_back(c);
        return out;
    }
    static bool shows(const plat::Node& parent, const std::string& name) {
        auto n = parent.findByName(name);
        return n && n->isVisible();
    }
    // An empty string means that the button carries no halo image, so one comparison checks both
    // presence and kind.
    static std::string halo(const plat::Node& button) {
        auto h = std::dynamic_pointer_cast<plat::ImageView>(button.findByName(app::util::kHaloName));
        return h ? h->getImage().name : "";
    }
    // 0 stands for a missing cell, a cell without an item, or an item without a type id.
    static int typeIn(const plat::Node& parent, const std::string& cell) {
        auto c = std::dynamic_pointer_cast<plat::Widget>(parent.findByName(cell));
        auto item = c ? app::UIItem::cellOf(c) : nullptr;
        return item ? item->binding.typeId.value_or(0) : 0;
    }
    bool pressNamed(const plat::Node& parent, const std::string& name) { return pressIn(parent, name); }
};

// Here ling 0 offers the recharge button, 1 the claim, 2 the claimed stamp, and any other value
// none of the three.
TEST_F(Pages, TheRechargeClaimStates) {
    for (const HallCase* h : {&kCelebration, &kMerge}) {
        SCOPED_TRACE(h->open);
        onPage(*h, "tabName2");
        const std::string glow = h == &kMerge ? "btn_normal_light13" : "btn_normal_light9";
        struct Case {
            int ling;
            bool charge, claim, stamp;
        } cases[] = {{1, false, true, false}, {2, false, false, true}, {0, true, false, false},
                     {3, false, false, false}, {9, false, false, false}};
        // The cases run in turn on one open page, so each reply must also undo the one before.
        // After ling 1 has lit the claim button, ling 2 must remove its halo again.
        for (const auto& c : cases) {
            reply(R"({"cmd":"updateRechargeData","time":60,"ling":)" + std::to_string(c.ling) +
                  R"(,"awards":[{"id":20001001,"num":2},{"id":20001002,"num":1},{"id":40002001,"num":5},{"id":24060001,"num":1}]})");
            auto page = shown();
            EXPECT_EQ(shows(*page, "btnChongZhi"), c.charge) << c.ling;
            EXPECT_EQ(shows(*page, "btnLing"), c.claim) << c.ling;
            EXPECT_EQ(shows(*page, "imgYLQ"), c.stamp) << c.ling;
            EXPECT_EQ(halo(*inPage("btnLing")), c.claim ? glow : "") << c.ling;
        }
        auto page = shown();
        // Four awards fill icon1 to icon4, and the icons beyond them must be hidden.
        EXPECT_EQ((std::vector<bool>{shows(*page, "icon1"), shows(*page, "icon4"), shows(*page, "icon5"),
                                     shows(*page, "icon6")}),
                  (std::vector<bool>{true, true, false, false}));
        EXPECT_EQ(typeIn(*page, "icon3"), 40002001);
        // The last case left both buttons hidden, so each press is preceded by a reply that shows
        // its button. These replies carry no awards or time.
        reply(R"({"cmd":"updateRechargeData","ling":0})");
        pressNamed(*page, "btnChongZhi");
        reply(R"({"cmd":"updateRechargeData","ling":1})");
        pressNamed(*page, "btnLing");
        EXPECT_EQ(wire(), (std::vector<std::string>{bare(h->script, "openCharge"), asked(h->script, "lingRechargeAwards")}));
        close(h->open);
    }
}

// The flag reads differently from the recharge page: here 0 means the award can be claimed and 1
// that it has been. The merge hall shows the claim button without a halo.
TEST_F(Pages, TheLoginClaim) {
    for (const HallCase* h : {&kCelebration, &kMerge}) {
        SCOPED_TRACE(h->open);
        onPage(*h, "tabName3");
        reply(R"({"cmd":"updateLoginData","ling":0,"awards":[{"id":20001001,"num":1}]})");
        EXPECT_TRUE(visible("btnLing"));
        EXPECT_FALSE(visible("imgYLQ"));
        EXPECT_EQ(halo(*inPage("btnLing")), h == &kMerge ? "" : "btn_normal_light9");
        EXPECT_EQ((std::vector<bool>{visible("icon1"), visible("icon2")}), (std::vector<bool>{true, false}));
        pressNamed(*shown(), "btnLing");
        EXPECT_EQ(wire(), std::vector<std::string>{asked(h->script, "lingLoginAwards")});
        reply(R"({"cmd":"updateLoginData","ling":1})");
        EXPECT_FALSE(visible("btnLing"));
        EXPECT_TRUE(visible("imgYLQ"));
        EXPECT_EQ(halo(*inPage("btnLing")), "");
        close(h->open);
    }
}

// Each good covers another branch: plain stock, sold out with a fractional price, a money type
// without its own price text together with a fractional num, and a fourth row to scroll to.
const char kGoods[] =
    R"({"cmd":"updateQiangGouData","time":300,"goods":[)"
    R"({"name":"强化石","id":40002001,"moneyType":102,"pricey":100,"price":60,"yuNum":3,"num":3},)"
    R"({"name":"宝藏钥匙","id":24060001,"moneyType":103,"pricey":50,"price":30.5,"yuNum":0,"num":0},)"
    R"({"name":"金创药","id":20001001,"moneyType":100,"pricey":10,"price":5,"yuNum":2,"num":2.5},)"
    R"({"name":"魂石","id":54076666,"moneyType":102,"pricey":900,"price":450,"yuNum":1,"num":1}]})";

TEST_F(Pages, TheFlashSale) {
    for (const HallCase* h : {&kCelebration, &kMerge}) {
        SCOPED_TRACE(h->open);
        onPage(*h, "tabName6");
        reply(kGoods);
        auto cells = rows("zkList");
        // Only three cells are required although four goods were sent, because the fourth may not
        // be built until the list scrolls. The assertion also guards the indexing below.
        ASSERT_GE(cells.size(), 3u);
        EXPECT_EQ(labelIn(*cells[0], "itemName"), "强化石");
        EXPECT_EQ(labelIn(*cells[0], "labYuan"), "原价：100钻石");
        EXPECT_EQ(labelIn(*cells[1], "labYuan"), "原价：50绑元");
        EXPECT_EQ(labelIn(*cells[2], "labYuan"), "原价：888");  // another kind keeps the layout's text
        EXPECT_EQ(labelIn(*cells[1], "labPrice"), "30.5");
        EXPECT_FALSE(shows(*cells[1], "btnBuy"));
        EXPECT_TRUE(shows(*cells[1], "imgYSQ"));
        EXPECT_EQ(typeIn(*cells[0], "icon"), 40002001);
        auto digits = std::dynamic_pointer_cast<plat::TextAtlas>(cells[0]->findByName("yuNum"));
        ASSERT_TRUE(digits);
        EXPECT_EQ(digits->getString(), "3");
        const bool merge = h == &kMerge;
        // The two halls use digit images of different size and place the label differently, so the
        // merge hall's values are checked apart.
        EXPECT_EQ(digits->getItemWidth(), merge ? 13 : 22);
        EXPECT_EQ(digits->getItemHeight(), merge ? 19 : 32);
        EXPECT_EQ(digits->getPosition(), merge ? (plat::Vec2{143, 144}) : (plat::Vec2{111, 156}));
        // labelIn finds no text label here, since the node is a TextAtlas. The cast on the next
        // line shows that the node exists and that its string is empty for a num of 2.5.
        EXPECT_EQ(labelIn(*cells[2], "yuNum"), "<none>");
        EXPECT_EQ(std::dynamic_pointer_cast<plat::TextAtlas>(cells[2]->findByName("yuNum"))->getString(), "");
        // The request carries the row's position counted from 1, not the item id: cells[2] sends
        // index 3.
        pressNamed(*cells[2], "btnBuy");
        EXPECT_EQ(wire(), std::vector<std::string>{asked(h->script, "reqQiangGouGoods", R"({"index":3})")});
        // A fourth good: the row scrolls to it.
        auto list = pageTable("zkList");
        // Touch follows the number of goods: four make the list scrollable, and the later reply
        // with a single good must switch it off again.
        EXPECT_TRUE(list->getTableView()->isTouchEnabled());
        list->autoMoveToIndex(4);
        advance(1);
        ASSERT_TRUE(list->getModelByIndex(4));
        EXPECT_EQ(labelIn(*list->getModelByIndex(4), "itemName"), "魂石");
        // This good has no price, money type or num, so the reply also runs the cell's filling
        // with absent fields.
        reply(R"({"cmd":"updateQiangGouData","goods":[{"name":"a","id":1,"yuNum":1}]})");
        EXPECT_FALSE(pageTable("zkList")->getTableView()->isTouchEnabled());  // three or fewer fit
        close(h->open);
    }
}

// These pages ask for data when they are built and not when chosen again, in contrast to the
// recharge and flash sale pages, which ask at every choice.
TEST_F(Pages, AskedOnceAtBuildOrAtEveryChoice) {
    // Builds the double page first, so its own request is already gone when the counting starts.
    onPage(kCelebration, "tabName4");
    tabs({"tabName4:双倍", "tabName5:探宝", "tabName1:瑞兽"});
    wire();
    // Five choices give two requests. The first builds the treasure page and asks, the next two
    // return to built pages, the fourth builds the last page and asks, and the fifth repeats it in
    // silence.
    choose(1);
    choose(0);
    choose(1);
    choose(2);
    choose(2);
    const std::string s = kCelebration.script;
    EXPECT_EQ(wire(), (std::vector<std::string>{asked(s, "updateLotteryData"), asked(s, "updateRsCount")}));
    pressNamed(*shown(), "btnVcion");
    EXPECT_EQ(wire(), std::vector<std::string>{asked(s, "reqRuiShowGo")});
    choose(1);
    wire();
    // Two equips for at least three icons: the third must be hidden.
    reply(R"({"cmd":"updateLotteryData","time":10,"equips":[{"id":20001001,"num":1},{"id":20001002,"num":1}]})");
    EXPECT_EQ((std::vector<bool>{visible("icon1"), visible("icon2"), visible("icon3")}),
              (std::vector<bool>{true, true, false}));
    pressNamed(*shown(), "btnLottery");
    // Other scripts may send requests after this press, so the check is only that none of them
    // names the hall's script.
    for (const auto& line : wire())  // the treasure hunt asks for its own data; the page asks nothing
        EXPECT_EQ(line.find(kCelebration.script), std::string::npos) << line;
    // Stops the test before back() would be called on an empty list.
    ASSERT_FALSE(events(app::EVENT_OPEN_PANEL).empty());
    EXPECT_EQ(events(app::EVENT_OPEN_PANEL).back()["str"].toString(), "extend_lottory");
}

TEST_F(Pages, TheSpendingRanking) {
    onPage(kCelebration, "tabName7");
    EXPECT_EQ(wire(), std::vector<std::string>{});  // asked already by onPage's choice
    struct Case {
        // Raw JSON text, so that a case can send a quoted "3" as well as numbers. Only the
        // positive number gives a place; 0, -1 and the string all read as unranked.
        const char* rank;
        const char* shown;
    } cases[] = {{"0", "未上榜"}, {"2", "第2名"}, {"-1", "未上榜"}, {"\"3\"", "未上榜"}};
    for (const auto& c : cases) {
        reply(std::string(R"({"cmd":"updateXiaoFeiData","curXiaoFei":1234,"myRank":)") + c.rank +
              R"(,"awards":[{"name":"龙王","awards":[{"id":20001001,"num":1},{"id":20001002,"num":2}]},{"name":"","awards":[]}]})");
        EXPECT_EQ(text("labMyRank"), c.shown) << c.rank;
    }
    EXPECT_EQ(text("labMyXiaoFei"), "已消费钻石：1234");
    // A place with a name shows its label and hides its placeholder image; an empty name does the
    // reverse, as place 2 shows.
    EXPECT_EQ(text("labName1"), "龙王");
    EXPECT_TRUE(visible("labName1"));
    EXPECT_FALSE(visible("img1"));
    EXPECT_FALSE(visible("labName2"));
    EXPECT_TRUE(visible("img2"));
    // The cell name joins place and award: icon1_2 is the second award of the first place.
    EXPECT_EQ(typeIn(*shown(), "icon1_2"), 20001002);
}

// Builds a reply of n rows. Row 1 needs 50 and row i after it needs 10 * i, so seven rows need 50,
// 20, 30, 40, 50, 60 and 70. Row 3 is the only one marked as claimed.
std::string returnRows(int allUse, int n, const std::string& cmd = "updateLangYaData") {
    std::string rows;
    for (int i = 1; i <= n; ++i)
        rows += std::string(i > 1 ? "," : "") + R"({"name":"狼牙碎片","useNum":)" + std::to_string(i == 1 ? 50 : 10 * i) +
                R"(,"awards":[{"id":20001001,"num":)" + std::to_string(i) + R"(}],"ling":)" + (i == 3 ? "1" : "0") + "}";
    return R"({"cmd":")" + cmd + R"(","time":100,"allUse":)" + std::to_string(allUse) + R"(,"dataTable":[)" + rows + "]}";
}

// The claim is tested on both sides of row 1's need of 50: 49 is too little and 50 is just enough.
TEST_F(Pages, TheReturnRows) {
    for (const HallCase* h : {&kCelebration, &kMerge}) {
        SCOPED_TRACE(h->open);
        const bool merge = h == &kMerge;
        onPage(*h, "tabName8");
        EXPECT_EQ(text("labDesp"), "温馨提示：活动期间内使用相应狼牙碎片后，可领取狼牙碎片");
        struct Case {
            int allUse;
            bool enabled;
            std::string glow;
        } cases[] = {{49, !merge, ""}, {50, true, "btn_normal_light3"}};
        // At 49 the merge hall disables the button, while the celebration hall leaves it enabled
        // without a halo and still sends the claim when it is pressed. At 50 both halls light it
        // and send.
        for (const auto& c : cases) {
            reply(returnRows(c.allUse, 3));
            auto row = rows("awardsList").at(0);
            EXPECT_EQ(labelIn(*row, "labDesp"), "使用狼牙碎片x50");
            auto claim = std::dynamic_pointer_cast<plat::Widget>(row->findByName("btnLing"));
            EXPECT_TRUE(claim->isVisible());
            EXPECT_EQ(claim->isEnabled(), c.enabled) << c.allUse;
            EXPECT_EQ(halo(*claim), c.glow) << c.allUse;
            // Drops earlier requests, so the comparison after the press sees the claim alone.
            wire();
            pressButton(claim);
            step();
            EXPECT_EQ(wire(), c.enabled ? std::vector<std::string>{asked(h->script, "reqLangYaAwards", R"({"index":1})")}
                                        : std::vector<std::string>{});
            // Row 3 is the claimed one: the stamp replaces the button, and the button keeps no
            // halo even though 50 used covers the row's need of 30.
            auto claimed = rows("awardsList").at(2);
            EXPECT_TRUE(shows(*claimed, "imgYLQ"));
            EXPECT_FALSE(shows(*claimed, "btnLing"));
            EXPECT_EQ(halo(*claimed->findByName("btnLing")), "");
        }
        // Seven rows: the list scrolls to the seventh.
        reply(returnRows(100, 7));
        // Works on the table directly, because the seventh row may not exist until the list has
        // moved to it.
        auto list = pageTable("awardsList");
        EXPECT_TRUE(list->getTableView()->isTouchEnabled());
        list->autoMoveToIndex(7);
        advance(1);
        ASSERT_TRUE(list->getModelByIndex(7));
        EXPECT_EQ(labelIn(*list->getModelByIndex(7), "labDesp"), "使用狼牙碎片x70");
        // The two kinds keep their own texts however often they switch.
        tabs({"tabName4:双倍", "tabName8:狼牙", "tabName9:龙心"});
        // Two rounds make each kind appear again after the other, which would show a text or title
        // image carried over between them.
        for (int round = 0; round < 2; ++round) {
            choose(2);
            EXPECT_EQ(text("labDesp"), "温馨提示：活动期间内使用相应龙心碎片后，可领取龙心碎片");
            EXPECT_EQ(std::dynamic_pointer_cast<plat::ImageView>(inPage("imgTitleBg"))->getImage().name, "img_longxin");
            choose(1);
            EXPECT_EQ(text("labDesp"), "温馨提示：活动期间内使用相应狼牙碎片后，可领取狼牙碎片");
            EXPECT_EQ(std::dynamic_pointer_cast<plat::ImageView>(inPage("imgTitleBg"))->getImage().name, "img_langya");
        }
        // The double page and one page for each kind; switching back and forth builds no more.
        EXPECT_EQ(builtPages(), 3u);
        // Only the last request is compared, since the switches above send others. The last choice
        // was the first kind, so its request comes last.
        EXPECT_EQ(wire().back(), asked(h->script, "updateLangYaData"));
        close(h->open);
    }
}

// The merge hall lists the same days but shows neither the stamp nor the claim button.
TEST_F(Pages, TheSiegeDays) {
    for (const HallCase* h : {&kCelebration, &kMerge}) {
        SCOPED_TRACE(h->open);
        onPage(*h, "tabName10");
        reply(R"({"cmd":"updateWangChengData","time":50,"dataTable":[)"
              R"({"mergeDay":2,"awards":[{"id":20001001,"num":1}],"ling":1},)"
              R"({"mergeDay":3,"awards":[{"id":20001002,"num":1},{"id":40002001,"num":2},{"id":1,"num":1}],"ling":0}]})");
        auto days = rows("cityList");
        ASSERT_EQ(days.size(), 2u);
        EXPECT_EQ(labelIn(*days[1], "itemName"), "合区第3天");
        // The second award of the second day, which shows that icons follow the order of the
        // awards.
        EXPECT_EQ(typeIn(*days[1], "icon2"), 40002001);
        const bool merge = h == &kMerge;
        EXPECT_EQ(shows(*days[0], "imgYLQ"), !merge);
        EXPECT_FALSE(shows(*days[0], "btnLing"));
        EXPECT_EQ(shows(*days[1], "btnLing"), !merge);
        // The merge hall hides this button, so it is made visible by force to prove that no
        // request hangs on it. In the celebration hall it is visible already.
        days[1]->findByName("btnLing")->setVisible(true);  // even when tapped, the merge hall sends no claim
        pressNamed(*days[1], "btnLing");
        // The claim sends the row's position, 2, and not the mergeDay of 3.
        EXPECT_EQ(wire(), merge ? std::vector<std::string>{}
                                : std::vector<std::string>{asked(h->script, "reqSczbAwards", R"({"index":2})")});
        close(h->open);
    }
}

// Builds the shop's reply. time is a moment on the wall clock, while timei is a length in seconds:
// 3600 shows as one hour in labCount. Fields in more need a leading comma.
std::string smsd(long long time, const std::string& more = "") {
    return R"({"cmd":"updateupdateSmsd","timei":3600,"time":)" + std::to_string(time) + more + "}";
}

// Follows one page through a past moment, a repeated one, a future one and 0. The order matters,
// because the page remembers the moment it last asked for.
TEST_F(Pages, ARefreshMomentInThePastIsAskedForOnce) {
    onPage(kCelebration, "tabName11");
    // The wall clock moves with frames: pinned again before each count that is read.
    auto pin = [] { plat::Director::instance().getClock().pinWallSeconds(kNow); };
    pin();
    reply(smsd(kNow - 100));
    EXPECT_EQ(text("labDesp2"), "00小时00分00秒");  // held at 0, never negative
    EXPECT_EQ(text("labCount"), "01小时00分00秒");
    // Just over a second lets the count tick once. The moment has already passed, so that tick
    // sends the refresh request.
    advance(1.03);
    const std::string fresh = bare(kMystery, "time_fresh");
    EXPECT_EQ(wire(), std::vector<std::string>{fresh});
    // The server answers with the same moment: no new count, also while the page is hidden.
    reply(smsd(kNow - 100));
    tabs({"tabName4:双倍", "tabName11:商店"});
    // Hides the shop page. The repeated moment must not start a new request while it is out of
    // sight either.
    choose(0);
    wire();
    advance(5);
    EXPECT_TRUE(wire().empty());
    reply(smsd(kNow - 100));
    advance(5);
    EXPECT_TRUE(wire().empty());
    choose(1);
    EXPECT_EQ(wire(), std::vector<std::string>{bare(kMystery, "getPanelData")});
    // A new moment two minutes ahead counts down by the clock and asks once at its end.
    pin();
    // The first text is one second below the distance: 120 ahead shows 1:59. After 60 seconds 59
    // are left, and the next 62 run past the end, which must give exactly one request.
    reply(smsd(kNow + 120));
    EXPECT_EQ(text("labDesp2"), "00小时01分59秒");
    advance(60);
    EXPECT_EQ(text("labDesp2"), "00小时00分59秒");
    advance(62);
    EXPECT_EQ(wire(), std::vector<std::string>{fresh});
    EXPECT_EQ(text("labDesp2"), "00小时00分00秒");
    // `time` 0: the celebration hall changes nothing, the merge hall stops at zero.
    pin();
    reply(smsd(kNow + 1000));
    reply(smsd(0));
    // 1000 ahead shows 999 seconds, that is 16 * 60 + 39. The reply with time 0 left this count
    // alone, and a second later it still runs.
    EXPECT_EQ(text("labDesp2"), "00小时16分39秒");
    advance(1);
    EXPECT_EQ(text("labDesp2"), "00小时16分38秒");
    close(kCelebration.open);
    onPage(kMerge, "tabName11");
    reply(smsd(kNow + 1000));
    reply(smsd(0));
    // The merge hall writes the hours in another form here, 时 instead of 小时, and the text must
    // stay at zero with no refresh request.
    EXPECT_EQ(text("labDesp2"), "00时00分00秒");
    advance(2.03);
    EXPECT_EQ(text("labDesp2"), "00时00分00秒");
    EXPECT_TRUE(wire().empty());
}

TEST_F(Pages, TheMysteryOffers) {
    // Only this item is known at the start. 20009999 is left out on purpose, so its offer begins
    // without a name.
    cache({itemscreens::def(20001001, itemscreens::ITEM_TYPE_DRUG)});
    for (const HallCase* h : {&kCelebration, &kMerge}) {
        SCOPED_TRACE(h->open);
        const bool merge = h == &kMerge;
        onPage(*h, "tabName11");
        // The five offers cover four known money kinds and an unknown one, 999, which takes the
        // vcoin_bind icon. con takes the values 0, 1 and 2, on which the halls differ.
        reply(smsd(kNow + 60, R"(,"iteminfo":[)"
                              R"({"index":11,"id":20001001,"num":2,"money":100,"moneyNum":500,"con":0},)"
                              R"({"index":12,"id":20009999,"num":1,"money":101,"moneyNum":20,"con":1},)"
                              R"({"index":13,"id":20001001,"num":1,"money":102,"moneyNum":30,"con":2},)"
                              R"({"index":14,"id":20001001,"num":1,"money":103,"moneyNum":40,"con":0},)"
                              R"({"index":15,"id":20001001,"num":1,"money":999,"moneyNum":50,"con":0}])"));
        auto offers = rows("cityList");
        ASSERT_EQ(offers.size(), 5u);
        const char* icons[] = {"coin", "coin_bind", "vcoin", "vcoin_bind", "vcoin_bind"};
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(std::dynamic_pointer_cast<plat::ImageView>(offers[i]->findByName("imgMoney"))->getImage().name,
                      icons[i]);
        EXPECT_EQ(labelIn(*offers[0], "itemName"), "item20001001");
        EXPECT_EQ(labelIn(*offers[0], "txt_moneynum"), "500");
        EXPECT_EQ(labelIn(*offers[1], "itemName"), "");  // its definition comes later
        // Reads from the offers collected above, so it refers to the rows as they stood before the
        // name arrives.
        auto buy = [&](size_t i) { return std::dynamic_pointer_cast<plat::Widget>(offers[i]->findByName("btnLing")); };
        EXPECT_TRUE(buy(0)->isBright());
        EXPECT_FALSE(buy(1)->isBright());
        // The celebration hall dims the offer with con 1 but leaves it pressable; the merge hall
        // disables it.
        EXPECT_EQ(buy(1)->isEnabled(), !merge);
        EXPECT_EQ(buy(2)->isEnabled(), !merge);  // `con` 2: dimmed only at 1 in the celebration hall
        EXPECT_EQ(buy(2)->isBright(), !merge);
        pressButton(buy(1));
        step();
        pressButton(buy(2));
        step();
        pressNamed(*shown(), "Button_3");
        std::vector<std::string> expected;
        // The param is the offer's own index from the reply, 12 and 13, not its row. In the merge
        // hall both presses send nothing and only the refresh purchase remains.
        if (!merge) expected = {bare(kMystery, "buy_mystery", R"(,"param":12)"), bare(kMystery, "buy_mystery", R"(,"param":13)")};
        expected.push_back(bare(kMystery, "buy_fresh"));
        EXPECT_EQ(wire(), expected);
        // The definition must be in the cache before the event is raised, because the event
        // carries only the type id. The row is then fetched again before its name is read.
        cache({itemscreens::def(20009999, itemscreens::ITEM_TYPE_OTHER)});
        raise(app::EVENT_NOTIFY_GETITEMDESP, {{"type_id", 20009999}});
        EXPECT_EQ(labelIn(*rows("cityList").at(1), "itemName"), "item20009999");
        // Forgets the definition again, or the second hall would find the name at once and fail
        // the check for an empty one.
        app::NetClient->mItemDesp.erase(20009999);
        close(h->open);
    }
}

}  // namespace
}  // namespace celebrationtest
