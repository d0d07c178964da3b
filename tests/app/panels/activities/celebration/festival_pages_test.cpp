// The festival hall's pages: the cumulative rows by total and claim state, the award
// effects by definition, the reused pages' differences (asked at every choice, names from
// definitions, the recharge ranking, the return gate), and the wheel page (the draw
// button's rule, spins and their acknowledgement, replies of the standalone wheel, the
// record cap).
#include "platform/core/director.h"
#include "src/app/ui/UIItem.h"
#include "src/app/util_widget.h"
#include "tests/app/panels/activities/celebration/celebration_fixture.h"
#include "tests/support/anim_double.h"

namespace celebrationtest {
namespace {

// Expected sends of the wheel page are compared under this script, while those of the other pages
// are compared under kFestival.script.
const std::string kWheel = "gui.PanelZhuanPan.handlePanelData";

class Festival : public Halls {
protected:
    // Returns the table's cells counted from 0, so r[0] is the table's row 1. A child that is
    // missing or is no UITableView gives an empty vector, which callers notice by the size check
    // or by at() throwing.
    std::vector<plat::WidgetPtr> rows(const std::string& table) {
        std::vector<plat::WidgetPtr> out;
        auto t = std::dynamic_pointer_cast<app::UITableView>(inPage(table));
        // The scan does not stop at the first empty index, so a gap in the table shortens the
        // result instead of hiding the rows after it. Rows past 100 are not seen.
        for (int i = 1; t && i <= 100; ++i)
            if (auto c = t->getModelByIndex(i)) out.push_back(c);
        return out;
    }
    // A missing child counts as not shown, so false does not tell a hidden widget from an absent
    // one.
    static bool shows(const plat::Node& parent, const std::string& name) {
        auto n = parent.findByName(name);
        return n && n->isVisible();
    }
    static std::string frame(const plat::Node& parent, const std::string& name) {
        auto image = std::dynamic_pointer_cast<plat::ImageView>(parent.findByName(name));
        return image ? image->getImage().name : "<none>";
    }
    // Reads the frame of the normal state only. It serves for button colours and also as the one
    // sign of whether the ten-draw checkbox is on.
    static std::string buttonFrame(const plat::Node& parent, const std::string& name) {
        auto b = std::dynamic_pointer_cast<plat::Button>(parent.findByName(name));
        return b ? b->getRendererNormal()->getImage().name : "<none>";
    }
    // Pushes under the wheel's own reply type. reply() is not a substitute: the record test below
    // shows that the same cmd sent through it leaves the wheel unchanged.
    void wheel(const std::string& body) { push(app::celebration::kWheelType, body); }
    plat::ButtonPtr drawButton() { return std::dynamic_pointer_cast<plat::Button>(inPage("btnGet")); }
};

// The two cumulative pages differ in cmd and in the key that holds the total, so both are
// parameters. n is cut to a whole number and rows goes in as raw JSON, already joined by commas:
// "updateczData", "cznum" and 5000 give
// {"cmd":"updateczData","time":100,"cznum":5000,"datas":[...]}.
std::string cumulative(const std::string& cmd, const std::string& total, double n, const std::string& rows) {
    return R"({"cmd":")" + cmd + R"(","time":100,")" + total + R"(":)" + std::to_string(int(n)) + R"(,"datas":[)" + rows + "]}";
}

TEST_F(Festival, CumulativeRowsByTotalAndState) {
    struct Page {
        const char* key;
        const char* cmd;
        const char* total;
        const char* title;
        const char* claim;
        bool green;
    } pages[] = {{"tabName2", "updateczData", "cznum", "累计充值", "getljczAward", true},
                 {"tabName3", "updatexfData", "xfnum", "累计消费", "getljxfAward", false}};
    // Both pages must pass the same checks. Each pass ends by closing the hall, so the next onPage
    // starts from a closed one.
    for (const auto& p : pages) {
        SCOPED_TRACE(p.key);
        onPage(kFestival, p.key);
        // With a total of 5000 the four rows cover each pairing of reached and con. Row 21 (need
        // 1000, con 1) is claimed; row 22 (need 5000, con 0) is claimable, as a need equal to the
        // total counts as reached; rows 23 and 24 (8000 and 9000) are unreached, and the con 1 of
        // row 23 does not change that.
        reply(cumulative(p.cmd, p.total, 5000,
                         R"({"index":21,"need":1000,"con":1,"award":[{"id":20001001,"num":1},{"id":20001002,"num":2}]},)"
                         R"({"index":22,"need":5000,"con":0,"award":[{"id":20001001,"num":1}]},)"
                         R"({"index":23,"need":8000,"con":1,"award":[]},)"
                         R"({"index":24,"need":9000,"con":0,"award":[]})"));
        auto r = rows("list_daily");
        ASSERT_EQ(r.size(), 4u);
        EXPECT_EQ(labelIn(*r[1], "lbl_daily_title_cell"), std::string(p.title) + "5000钻石");
        struct Row {
            bool state;
            const char* frame;
            bool claim;
        } want[] = {{true, "txt_yilingqu", false}, {false, "", true}, {true, "txt_weidaicheng", false},
                    {true, "txt_weidaicheng", false}};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(shows(*r[i], "img_daily_state"), want[i].state) << i;
            // The frame is compared only where the image is visible; the claimable row hides it
            // and shows the button instead, so its frame name does not matter.
            if (want[i].state) { EXPECT_EQ(frame(*r[i], "img_daily_state"), want[i].frame) << i; }
            EXPECT_EQ(shows(*r[i], "btnLing"), want[i].claim) << i;
        }
        auto claim = std::dynamic_pointer_cast<plat::Button>(r[1]->findByName("btnLing"));
        EXPECT_NE(claim->findByName(app::util::kHaloName), nullptr);
        EXPECT_EQ(claim->getRendererNormal()->getImage().name, p.green ? "btn_green" : "btn_normal_red3");
        // Row 21 has two awards: they fill boxes 1 and 2, and the boxes after them are hidden.
        EXPECT_EQ((std::vector<bool>{shows(*r[0], "model_item_box_1"), shows(*r[0], "model_item_box_2"),
                                     shows(*r[0], "model_item_box_3"), shows(*r[0], "model_item_box_5")}),
                  (std::vector<bool>{true, true, false, false}));
        pressButton(claim);
        step();
        // The claim carries the index the server gave the row, 22, and not its place in the list,
        // which is 2.
        EXPECT_EQ(wire(), std::vector<std::string>{asked(kFestival.script, p.claim, R"({"index":22})")});
        close(kFestival.open);
    }
}

TEST_F(Festival, RechargeAwardEffectsNeedTheDefinition) {
    // Created before the page opens, so that it is there to record the effect loads the award
    // boxes ask for.
    test::AnimDouble anim;
    // Two of the three awards have a definition in the cache. 20009999 is left out on purpose, and
    // the first definition differs from the second in mItemBg, on which the effect depends.
    cache({itemscreens::def(20001001, itemscreens::ITEM_TYPE_DRUG, [](app::ItemDef& d) { d.mItemBg = 5; }),
           itemscreens::def(20001002, itemscreens::ITEM_TYPE_DRUG)});
    onPage(kFestival, "tabName2");
    reply(cumulative("updateczData", "cznum", 0,
                     R"({"index":1,"need":10,"con":0,"award":[{"id":20001001,"num":1},{"id":20001002,"num":1},{"id":20009999,"num":1}]})"));
    auto row = rows("list_daily").at(0);
    auto effectOf = [&](int k) {
        auto box = row->findByName("model_item_box_" + std::to_string(k));
        return std::dynamic_pointer_cast<plat::Sprite>(box->getChildByName("effectSprite"));
    };
    ASSERT_TRUE(effectOf(1));
    ASSERT_TRUE(effectOf(2));
    EXPECT_FALSE(effectOf(3));  // not held: none until the list is drawn again
    EXPECT_EQ(effectOf(1)->getPosition(), (plat::Vec2{33, 32}));
    std::vector<int> ids;
    for (const auto& c : anim.calls()) ids.push_back(c.id);
    // The loads come in box order: mItemBg 5 gives 65075, and the definition left as the helper
    // makes it gives 65073. Two ids for three awards also prove that the undefined item loaded
    // nothing.
    EXPECT_EQ(ids, (std::vector<int>{65075, 65073}));
    // The spending page draws no effect.
    tabs({"tabName4:双倍", "tabName3:消费"});
    // choose() counts from 0, so this is tabName3, the spending page. Its award is the same
    // defined item that had an effect on the recharge page.
    choose(1);
    reply(cumulative("updatexfData", "xfnum", 0, R"({"index":1,"need":10,"con":0,"award":[{"id":20001001,"num":1}]})"));
    EXPECT_FALSE(rows("list_daily").at(0)->findByName("model_item_box_1")->getChildByName("effectSprite"));
}

TEST_F(Festival, ReusedPagesAskAtEveryChoice) {
    onPage(kFestival, "tabName1");
    tabs({"tabName4:双倍", "tabName1:瑞兽", "tabName5:探宝"});
    // Reading the wire empties it; this drops what the opening and the new tab list sent, so that
    // only the three choices below are compared.
    wire();
    choose(1);
    choose(2);
    choose(0);
    const std::string s = kFestival.script;
    // Positions 1, 2 and 0 are tabName1, tabName5 and tabName4, which gives this order of
    // requests.
    EXPECT_EQ(wire(), (std::vector<std::string>{asked(s, "updateRsCount"), asked(s, "updateLotteryData"),
                                                asked(s, "updateDoubleCount")}));
}

TEST_F(Festival, FlashSaleNamesComeFromDefinitions) {
    cache({itemscreens::def(40002001, itemscreens::ITEM_TYPE_OTHER)});
    onPage(kFestival, "tabName6");
    // Both goods carry a name in the reply that must not reach the label. Only 40002001 has a
    // definition so far, so the second row shows what happens without one.
    reply(R"({"cmd":"updateQiangGouData","time":5,"goods":[{"name":"不读","id":40002001,"moneyType":102,"pricey":1,"price":1,"yuNum":1,"num":7},)"
          R"({"name":"不读","id":40009999,"moneyType":102,"pricey":1,"price":1,"yuNum":1,"num":7}]})");
    auto r = rows("zkList");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(labelIn(*r[0], "itemName"), "item40002001");
    EXPECT_EQ(labelIn(*r[1], "itemName"), "道具名称");  // kept while the definition is not held
    auto digits = std::dynamic_pointer_cast<plat::TextAtlas>(r[0]->findByName("yuNum"));
    EXPECT_EQ(digits->getItemWidth(), 13);
    EXPECT_EQ(digits->getPosition(), (plat::Vec2{143, 144}));
    cache({itemscreens::def(40009999, itemscreens::ITEM_TYPE_OTHER)});
    // Filling the cache does not by itself announce the definition; the event with the matching
    // type_id does. The rows are fetched again afterwards, so the check holds whether the table
    // reuses its cells or makes new ones.
    raise(app::EVENT_NOTIFY_GETITEMDESP, {{"type_id", 40009999}});
    EXPECT_EQ(labelIn(*rows("zkList").at(1), "itemName"), "item40009999");
}

TEST_F(Festival, TheRechargeRanking) {
    onPage(kFestival, "tabName7");
    // myRank 0 stands for no rank. The only entry is the first rank with an empty name, so the
    // placeholder image takes the winner's place, and the second rank, which has no entry, shows
    // no icons.
    reply(R"({"cmd":"updateRechargeRankData","time":10,"myRank":0,"curXiaoFei":88,"awards":[)"
          R"({"name":"","awards":[{"id":1,"num":1},{"id":2,"num":1},{"id":3,"num":1},{"id":20001001,"num":4},{"id":5,"num":1}]}]})");
    EXPECT_EQ(text("labMyRank"), "未上榜");
    EXPECT_EQ(text("labMyXiaoFei"), "已充值钻石：88");
    EXPECT_EQ(text("labName1_0_0_1"), "充值满20万钻石");
    EXPECT_TRUE(visible("img1"));
    EXPECT_EQ(frame(*shown(), "img1"), "img_zanwu_jingcai");
    EXPECT_TRUE(visible("icon1_4"));
    EXPECT_FALSE(visible("icon2_4"));
    // The celebration hall's reply name is not this page's.
    reply(R"({"cmd":"updateXiaoFeiData","myRank":3})");
    EXPECT_EQ(text("labMyRank"), "未上榜");
}

TEST_F(Festival, ReturnRowsOpenAtTheThreshold) {
    onPage(kFestival, "tabName8");
    // 49 and 50 lie on both sides of the first row's useNum of 50, which shows that the gate opens
    // at equality. Both replies go to the same page, so the second pass also proves that a button
    // disabled by one reply is enabled by the next.
    for (int allUse : {49, 50}) {
        reply(R"({"cmd":"updateLangYaData","time":9,"allUse":)" + std::to_string(allUse) +
              R"(,"dataTable":[{"name":"狼牙","useNum":50,"awards":[{"id":1,"num":1}],"ling":0},{"name":"狼牙","useNum":10,"awards":[],"ling":1}]})");
        EXPECT_EQ(text("LabDesp"), "温馨提示：活动期间内获取相应狼牙碎片后，可领取狼牙碎片");
        EXPECT_EQ(text("labDesp2"), "获取数量");
        auto r = rows("awardsList");
        EXPECT_EQ(labelIn(*r.at(0), "labDesp"), "获取狼牙x50");
        auto claim = std::dynamic_pointer_cast<plat::Widget>(r.at(0)->findByName("btnLing"));
        EXPECT_EQ(claim->isEnabled(), allUse == 50);
        EXPECT_EQ(claim->findByName(app::util::kHaloName) != nullptr, allUse == 50);
        // The second row is already claimed (ling 1) and keeps its stamp at both totals.
        EXPECT_TRUE(shows(*r.at(1), "imgYLQ"));
    }
    auto list = std::dynamic_pointer_cast<app::UITableView>(inPage("awardsList"));
    EXPECT_TRUE(list->getTableView()->isTouchEnabled());
}

TEST_F(Festival, TheDrawButtonsRule) {
    onPage(kFestival, "tabName10");
    // Index 3 is a real cell; 11 lies past 10, the highest index a spin accepts, and must not
    // upset the rest of the list. The second push then gives cell 3 another item, which replaces
    // the first in the same cell.
    wheel(R"({"cmd":"updateShowItems","dataTable":[{"index":3,"id":20001001},{"index":11,"id":1}]})");
    wheel(R"({"cmd":"updateShowItems","dataTable":[{"index":3,"id":20001002}]})");
    auto cell = std::dynamic_pointer_cast<plat::Widget>(inPage("icon3"));
    EXPECT_EQ(app::UIItem::cellOf(cell)->binding.typeId.value_or(0), 20001002);
    int effects = 0;
    for (const auto& c : cell->getChildren()) effects += c->getName() == "prizeEffect";
    EXPECT_EQ(effects, 1);  // one per cell, however many prize lists come
    struct Case {
        int yuTimes;
        bool ten;
        bool enabledAfter;
    } cases[] = {{5, false, false}, {5, true, true}, {10, true, false}, {0, false, true}, {9, true, true}};
    for (const auto& c : cases) {
        // The checkbox toggles, so it is pressed only when its present state differs from the one
        // the case needs; otherwise two ten-draw cases in a row would switch it off again.
        if (c.ten != (buttonFrame(*shown(), "btn_ten") == "btn_checkbox_big_sel")) {
            pressButton(std::dynamic_pointer_cast<plat::Widget>(inPage("btn_ten")));
            step();
        }
        wheel(R"({"cmd":"updateYuTimes","yuTimes":)" + std::to_string(c.yuTimes) + "}");
        EXPECT_EQ(text("labYuTimes"), "剩余次数：" + std::to_string(c.yuTimes) + "次");
        pressButton(drawButton());
        step();
        // The request goes out in each case, even with too few draws left; only the button's state
        // afterwards differs.
        EXPECT_EQ(wire(), std::vector<std::string>{bare(kWheel, "choujiang", c.ten ? R"(,"param":true)" : R"(,"param":false)")});
        EXPECT_EQ(drawButton()->isEnabled(), c.enabledAfter) << c.yuTimes << c.ten;
        // Without this reply the button would stay disabled after a covered draw, and the next
        // case could not press it.
        wheel(R"({"cmd":"openStartBtn"})");
        EXPECT_TRUE(drawButton()->isEnabled());
    }
    pressButton(std::dynamic_pointer_cast<plat::Widget>(inPage("btnChongZhi")));
    step();
    EXPECT_EQ(events(app::EVENT_OPEN_PANEL).back()["str"].toString(), "panel_charge");
}

TEST_F(Festival, SpinsStopThreeDegreesPastTheCell) {
    onPage(kFestival, "tabName10");
    auto pointer = inPage("boxPoint");
    wheel(R"({"cmd":"updateYuTimes","yuTimes":3,"time":100})");
    EXPECT_EQ(text("labCount"), "00小时01分40秒");
    // The pointer rests at 36 * index - 15 degrees: 21 for cell 1 and 345 for cell 10. The second
    // phase turns forward at 270 degrees a second from the last rest: 0 to 21 is 21 degrees, 21 to
    // 345 is 324, 345 to 21 is 36 across zero, and 21 to 21 is a full turn of 360, not a
    // standstill.
    struct Case {
        int index;
        double turnSeconds;  // the second phase
        float rest;
    } cases[] = {{1, 21.0 / 270, 21}, {10, 324.0 / 270, 345}, {1, 36.0 / 270, 21}, {1, 360.0 / 270, 21}};
    for (const auto& c : cases) {
        // The draw has to come first, as only the wheel that drew acknowledges the spin. The
        // request it sends is dropped from the wire below.
        pressButton(drawButton());
        step();
        wire();
        // The push's delivery runs frames: the spin has run at most that long when it returns.
        auto& clock = plat::Director::instance().getClock();
        const double before = clock.millis();
        wheel(R"({"cmd":"startRotate","index":)" + std::to_string(c.index) + "}");
        const double delivery = (clock.millis() - before) / 1000;
        // The first phase lasts 1.2 seconds. Taking off the delivery time and 0.05 keeps this
        // check before the end wherever in the delivery the spin began; the 0.1 plus delivery
        // added below puts the second check at least 0.05 after it.
        advance(1.2 + c.turnSeconds - 0.05 - delivery);
        EXPECT_FALSE(drawButton()->isEnabled()) << c.index;
        advance(0.1 + delivery);
        EXPECT_TRUE(drawButton()->isEnabled()) << c.index;
        EXPECT_EQ(wire(), std::vector<std::string>{bare(kWheel, "rotateStop")}) << c.index;
        EXPECT_FLOAT_EQ(pointer->getRotation(), c.rest);
    }
    for (const char* index : {"0", "11", "2.5", "\"3\""}) {
        wheel(std::string(R"({"cmd":"startRotate","index":)") + index + "}");
        // Three seconds outlast the longest spin, 1.2 + 360 / 270, about 2.53 seconds, so a late
        // acknowledgement would be seen.
        advance(3);
        EXPECT_TRUE(wire().empty()) << index;
    }
}

TEST_F(Festival, TheStandaloneWheelsRepliesAndTheRecordCap) {
    onPage(kFestival, "tabName10");
    const std::string again = bare(kWheel, "updateYuTimes");
    tabs({"tabName4:双倍", "tabName10:转盘"});
    wire();
    choose(1);
    EXPECT_EQ(wire(), std::vector<std::string>{again});
    // Replies of the shared type, whoever caused them, redraw the page.
    std::string lines;
    // Builds 31 quoted lines joined by commas. The lines hold no comma themselves, so the last
    // comma splits the text into the first 30, pushed at once, and the 31st, pushed alone.
    for (int i = 1; i <= 31; ++i) lines += std::string(i > 1 ? "," : "") + "\"<font color=#ffffff>玩家" + std::to_string(i) + "</font>\"";
    wheel(R"({"cmd":"updateRecord","yuTimes":7,"curWorldRecord":[)" + lines.substr(0, lines.rfind(",")) + "]}");
    auto list = std::dynamic_pointer_cast<plat::ListView>(inPage("worldList"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getItems().size(), 30u);
    wheel(R"({"cmd":"updateRecord","curWorldRecord":[)" + lines.substr(lines.rfind(",") + 1) + "]}");
    EXPECT_EQ(list->getItems().size(), 30u);  // the 31st pushed out the first
    EXPECT_EQ(text("labYuTimes"), "剩余次数：7次");  // a record without a count leaves it
    // None of the replies in this test carried a time, so the countdown shows its not-started
    // text.
    EXPECT_EQ(text("labCount"), "活动暂未开始");
    // Of another type the festival's own cmds do nothing to the wheel.
    reply(R"({"cmd":"updateYuTimes","yuTimes":1})");
    EXPECT_EQ(text("labYuTimes"), "剩余次数：7次");
}

// The standalone welfare wheel shares the page's script and reply type: while one of the
// two is kept hidden it still spins on the other's replies (the hall's page turns with the
// wheel's draw), but each spin is acknowledged once, by the wheel that drew, wherever the
// player is when the spin ends.
TEST_F(Festival, EachSpinIsAcknowledgedOnceByTheWheelThatDrew) {
    const std::string standalone = "main_dashang";  // the welfare wheel
    onPage(kFestival, "tabName10");
    // Taken while the hall is on show and kept, so that its rotation can be read once the
    // standalone wheel is in front.
    auto hallPointer = inHall("boxPoint");
    // Empties the wire, sends the answer and lets any spin run out, then counts exact matches.
    // Other lines on the wire do not disturb the count, and a second acknowledgement gives 2.
    auto acknowledgements = [&](int index) {
        wire();
        wheel(R"({"cmd":"startRotate","index":)" + std::to_string(index) + "}");
        advance(3);
        int n = 0;
        for (const auto& line : wire()) n += line == bare(kWheel, "rotateStop");
        return n;
    };
    auto drawOnTheWheel = [&] {
        // The button is looked up inside the standalone wheel's own container, because the hall's
        // page has a btnGet as well.
        pressButton(std::dynamic_pointer_cast<plat::Widget>(panels().container(standalone)->widget->findByName("btnGet")));
        step();
    };
    open(standalone);
    ASSERT_TRUE(isOpen(standalone));
    drawOnTheWheel();
    EXPECT_EQ(acknowledgements(3), 1) << "the wheel on show drew";
    // Cell 3 rests at 93 degrees. The hall's pointer gets there although its page did not draw, so
    // turning and acknowledging are separate matters.
    EXPECT_FLOAT_EQ(hallPointer->getRotation(), 36 * 3 - 15) << "the hidden page turned too";
    drawOnTheWheel();
    close(standalone);
    EXPECT_EQ(acknowledgements(4), 1) << "the wheel drew and closed before the answer";
    open(standalone);
    drawOnTheWheel();
    openHall(kFestival);
    ASSERT_TRUE(isOpen(kFestival.open));
    EXPECT_EQ(acknowledgements(5), 1) << "the hall opened before the answer";
    // The roles are now reversed: the hall's page draws and the standalone wheel is the one that
    // opens before the answer.
    pressButton(std::dynamic_pointer_cast<plat::Widget>(inHall("btnGet")));
    step();
    open(standalone);
    EXPECT_EQ(acknowledgements(6), 1) << "the page drew, then the wheel opened";
}

}  // namespace
}  // namespace celebrationtest
