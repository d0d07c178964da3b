// The server-opening hall's pages: the offer packs and the first press, the boss groups,
// their arrows and buttons, the recharge tiers, their dots, row order and claims, the
// race lists, countdowns, popup and the claim of the race that drew a row, the seven-day
// ranking, and replies for pages not built.
#include "src/app/panels/activities/opening/PanelActivities.h"
#include "src/app/panels/activities/opening/opening_pages.h"

#include "src/app/ui/UIItem.h"
#include "src/app/util_widget.h"
#include "tests/app/panels/rewards/rewards_fixture.h"

namespace rewardstest {
namespace {

using app::PanelActivities;
namespace opening = app::opening;

// The params text is pasted into the body as it stands, so it must be valid JSON. With the
// default, reqBossData becomes {"actionid":"reqBossData","params":{}}, an empty object rather than
// no field.
std::string req(const std::string& script, const std::string& action, const std::string& params = "{}") {
    return framed(script, R"({"actionid":")" + action + R"(","params":)" + params + "}");
}

// Row 1, chosen at once, is the castle page, which asks nothing.
const char* const kAllTabs =
    R"({"name":"王城","nameStr":"wangcheng","index":8},{"name":"特惠","nameStr":"tehui","index":1},{"name":"BOSS","nameStr":"qmboss","index":2},)"
    R"({"name":"连充","nameStr":"lxcz","index":3},{"name":"累充","nameStr":"leichong","index":4},)"
    R"({"name":"等级","nameStr":"dengji","index":5},{"name":"神翼","nameStr":"shenyi","index":6},)"
    R"({"name":"七日","nameStr":"sevenDay","index":7})";

// Fixture for tests that start with the hall open and its tabs delivered. The helpers find nodes
// by name and read their state, so a test can send a reply and compare what the page shows.
class OpeningPages : public Rewards {
protected:
    // Opens the hall (with `mParam` when given), sends every tab and forgets the requests.
    void openHall(plat::ValueMap fields = {}) {
        open(PanelActivities::kOpen, std::move(fields));
        // The tabs come from a reply and not from the opening itself, so choose() finds no tab
        // until this has been pushed and stepped.
        push(PanelActivities::kReplyType, std::string(R"({"cmd":"updateActTabs","tabTable":[)") + kAllTabs + "]}");
        step(2);
        // The result is dropped on purpose: taking the requests here means that a later wire() in
        // a test holds just what the test itself caused.
        wire();
    }
    // Finds the tab by the key stored on its button, not by its place, so the order of kAllTabs
    // can change without touching the tests. An unknown key records a failure but does not stop
    // the test, so later lines still run.
    void choose(const std::string& key) {
        for (const auto& c : cells("tabList")) {
            auto b = std::dynamic_pointer_cast<plat::Button>(c->findByName("btnMode"));
            if (b && b->getProp("hallKey").toString() == key) {
                pressButton(b);
                step(2);
                return;
            }
        }
        ADD_FAILURE() << "no tab " << key;
    }
    void reply(const std::string& body) { push(PanelActivities::kReplyType, body); }
    plat::NodePtr pageOf(const std::string& layout) { return find(layout); }
    // An absent node reads the same as a hidden one. An EXPECT_FALSE on a misspelt name would
    // therefore pass, which is why the tests also expect true for the same names in other states.
    bool visible(const plat::Node& parent, const std::string& name) {
        auto n = parent.findByName(name);
        return n && n->isVisible();
    }
    std::string frameOf(const plat::Node& parent, const std::string& name) {
        auto image = std::dynamic_pointer_cast<plat::ImageView>(parent.findByName(name));
        return image ? image->getImage().name : "<none>";
    }
    // Node names count from 1 and the result from 0: shown(page, "icon", 8) reads icon1 to icon8
    // into places 0 to 7.
    std::vector<bool> shown(const plat::Node& parent, const std::string& prefix, int n) {
        std::vector<bool> out;
        for (int k = 1; k <= n; ++k) out.push_back(visible(parent, prefix + std::to_string(k)));
        return out;
    }
};

TEST_F(OpeningPages, TheOfferPageAndItsFirstPress) {
    // The index 3 given on opening is carried to the offer page. Choosing the tab then acts as a
    // press on pack 3, which gives both the request below and the frame at 453.
    openHall({{"mParam", plat::ValueMap{{"index", 3}}}});
    choose("tehui");
    EXPECT_EQ(wire(), std::vector<std::string>{req(opening::kTeHuiScript, "reqTeHuiData", R"({"index":3})")});
    auto page = pageOf(opening::kTeHuiLayout);
    ASSERT_TRUE(page);
    EXPECT_FLOAT_EQ(page->findByName("imgSelect")->getPositionX(), 453);
    // Five awards against eight cells: icon1 to icon5 show and icon6 to icon8 hide. With buy at 0
    // the claim button shows and the claimed mark does not.
    reply(R"({"cmd":"updateTeHuiData","dataTable":{"buy":0,"award":[{"id":20001001,"num":2,"effectRes":65070},)"
          R"({"id":20001002,"num":1},{"id":20001003,"num":1},{"id":20001004,"num":1},{"id":20001005,"num":1}]}})");
    EXPECT_EQ(shown(*page, "icon", 8), (std::vector<bool>{true, true, true, true, true, false, false, false}));
    EXPECT_TRUE(visible(*page, "btnThLing"));
    EXPECT_FALSE(visible(*page, "img_yilingqu"));
    // The same page is drawn again with buy at 1, so this checks that the button and the mark
    // change places on a redraw and not just on the first one.
    reply(R"({"cmd":"updateTeHuiData","dataTable":{"buy":1,"award":[]}})");
    EXPECT_FALSE(visible(*page, "btnThLing"));
    EXPECT_TRUE(visible(*page, "img_yilingqu"));
    // A later choice asks nothing; a pack press does and moves the frame.
    choose("wangcheng");
    choose("tehui");
    EXPECT_TRUE(wire().empty());
    // This press is the opposite of the silent return above: it sends its own index, 1, and the
    // frame goes from 453 to 100.
    ASSERT_TRUE(tap("btnTh1"));
    step();
    EXPECT_EQ(wire(), std::vector<std::string>{req(opening::kTeHuiScript, "reqTeHuiData", R"({"index":1})")});
    EXPECT_FLOAT_EQ(page->findByName("imgSelect")->getPositionX(), 100);
}

TEST_F(OpeningPages, AnOpeningWithoutAnIndexPressesNoPack) {
    // The parameter map is present but holds another key, so this covers an opening with
    // parameters that name no pack, which differs from having no parameters at all.
    openHall({{"mParam", plat::ValueMap{{"other", 1}}}});
    choose("tehui");
    EXPECT_TRUE(wire().empty());
    // No offer reply is sent in this test, so the claim button is shown by hand before it is
    // tapped. The claim then carries index 0, the value while no pack has been pressed.
    find("btnThLing")->setVisible(true);
    ASSERT_TRUE(tap("btnThLing"));
    step();
    EXPECT_EQ(wire(), std::vector<std::string>{req(opening::kTeHuiScript, "buyGiftBag", R"({"index":0})")});
}

// Builds one group of four bosses with pictures 101 to 104, the first `killed` of them dead.
// bossGroup(3, 0) gives kill values 1, 1, 1, 0 and an award not yet taken.
std::string bossGroup(int killed, int ling) {
    std::string bosses;
    for (int b = 1; b <= 4; ++b)
        bosses += std::string(b > 1 ? "," : "") + R"({"headid":)" + std::to_string(100 + b) + R"(,"name":"魔王)" +
                  std::to_string(b) + R"(","kill":)" + (b <= killed ? "1" : "0") + "}";
    return R"({"boss":[)" + bosses + R"(],"ling":)" + std::to_string(ling) + R"(,"awards":[{"id":20001001,"num":1}]})";
}

TEST_F(OpeningPages, BossGroupsAndTheirButtons) {
    openHall();
    // If this reply were kept, the page would open with a group already stored and the arrow press
    // below would not be testing an empty page.
    reply(R"({"cmd":"updateBossData","dataTable":[)" + bossGroup(4, 0) + "]}");  // before the tab: dropped
    choose("qmboss");
    EXPECT_EQ(wire(), std::vector<std::string>{req(opening::kBossScript, "reqBossData")});
    auto page = pageOf(opening::kBossLayout);
    ASSERT_TRUE(tap("btnRight"));  // nothing stored yet: the arrows do nothing
    step();
    EXPECT_EQ(frameOf(*page, "img_boss_title"), "img_boss_title1");
    // The kills are looked at before ling. With three of four dead the go button shows whatever
    // ling is, as the last case proves with ling 1. With all four dead, ling 0 offers the award
    // and ling 1 shows the mark.
    struct Case {
        int killed, ling;
        bool go, get, mark;
    } cases[] = {{3, 0, true, false, false}, {4, 0, false, true, false}, {4, 1, false, false, true}, {3, 1, true, false, false}};
    for (const auto& c : cases) {
        reply(R"({"cmd":"updateBossData","dataTable":[)" + bossGroup(c.killed, c.ling) + "]}");
        EXPECT_EQ((std::vector<bool>{visible(*page, "btnGo"), visible(*page, "btnGetAward"), visible(*page, "img_ylq")}),
                  (std::vector<bool>{c.go, c.get, c.mark}))
            << c.killed << " killed, ling " << c.ling;
    }
    // The cells still show the last case of the loop, three killed, so bosses 1 to 3 have the dark
    // mask and the fourth the bright one. Reordering the cases would change what is expected here.
    auto heads = cells("bossList");
    ASSERT_EQ(heads.size(), 4u);
    EXPECT_EQ(frameOf(*heads[0], "headMask"), "img_boss_an");
    EXPECT_EQ(frameOf(*heads[3], "headMask"), "img_boss_liang");
    EXPECT_TRUE(visible(*heads[0], "imgYtz"));
    EXPECT_EQ(frameOf(*heads[0], "head"), "picicon/101.png");
    EXPECT_EQ(labelIn(*heads[1], "bossName"), "魔王2");
    // The arrows hold the group within 1 to 4 and send nothing; a group the reply lacks
    // leaves the page.
    reply(R"({"cmd":"updateBossData","dataTable":[)" + bossGroup(4, 0) + "," + bossGroup(0, 0) + "," + bossGroup(0, 0) +
          "," + bossGroup(2, 0) + "]}");
    // The page already stands at group 1, so all five presses must be absorbed by the lower bound.
    // A number that wrapped or went below 1 would change the title picture.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(tap("btnLeft"));
    step();
    EXPECT_EQ(frameOf(*page, "img_boss_title"), "img_boss_title1");
    // Three presses are enough to go from 1 to 4 and the other two must be held there. Group 4 has
    // two bosses killed, so its go button is showing for the tap that follows.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(tap("btnRight"));
    step();
    EXPECT_EQ(frameOf(*page, "img_boss_title"), "img_boss_title4");
    ASSERT_TRUE(tap("btnGo"));
    step();
    // The request carries the group number as the player sees it, counted from 1, not a place
    // counted from 0.
    EXPECT_EQ(wire(), std::vector<std::string>{req(opening::kBossScript, "reqGo", R"({"index":4})")});
    reply(R"({"cmd":"updateBossData","dataTable":[)" + bossGroup(4, 0) + "]}");  // no group 4: unchanged
    EXPECT_EQ(frameOf(*page, "img_boss_title"), "img_boss_title4");
    // Head pictures only from digits.
    reply(R"({"cmd":"updateBossData","dataTable":[{},{},{},{"boss":[{"headid":"../etc"},{"headid":"12"},{"headid":-3}]}]})");
    // The page still stands at group 4, so the reply needs three empty groups in front to have its
    // fourth one drawn. The text "12" gives a picture, while "../etc" and the number -3 hide the
    // head, so no path can be built from other characters.
    heads = cells("bossList");
    // The number of cells follows the bosses in the reply and is not fixed at four.
    ASSERT_EQ(heads.size(), 3u);
    EXPECT_FALSE(visible(*heads[0], "head"));
    EXPECT_EQ(frameOf(*heads[1], "head"), "picicon/12.png");
    EXPECT_FALSE(visible(*heads[2], "head"));
}

// Builds a recharge row used by both recharge pages. ids and nums are parallel lists of the same
// length: awards = 2 gives ids 20001001 and 20001002 and nums 1 and 1.
std::string row(int index, int need, int flag, int awards, int days = 3) {
    std::string ids, nums;
    for (int k = 1; k <= awards; ++k) {
        ids += std::string(k > 1 ? "," : "") + std::to_string(20001000 + k);
        nums += std::string(k > 1 ? "," : "") + "1";
    }
    return R"({"index":)" + std::to_string(index) + R"(,"needNum":)" + std::to_string(need) + R"(,"needDays":)" +
           std::to_string(days) + R"(,"flag":)" + std::to_string(flag) + R"(,"ids":[)" + ids + R"(],"nums":[)" + nums + "]}";
}

TEST_F(OpeningPages, ConsecutiveRechargeTiersDotsAndRowOrder) {
    openHall();
    choose("lxcz");
    EXPECT_EQ(wire(), std::vector<std::string>{req(opening::kLxczScript, "reqLxczData")});
    auto page = pageOf(opening::kLxczLayout);
    ASSERT_TRUE(tap("btnTab2"));  // before any reply: an empty list
    step(2);
    EXPECT_TRUE(cells("listCz").empty());
    // Each tab button has its own imgRed, so the dot is looked up inside its button. A search from
    // the page could not tell the three apart.
    auto dots = [&] {
        std::vector<bool> out;
        for (int t = 1; t <= 3; ++t) out.push_back(visible(*page->findByName("btnTab" + std::to_string(t)), "imgRed"));
        return out;
    };
    EXPECT_EQ(dots(), (std::vector<bool>{false, false, false}));
    // The tier comes from the amount needed: 100000 is tab 1, 500000 tab 2 and 1000000 tab 3. Row
    // 5 is claimable but its 200000 fits no tier, so it lights no dot. Row 4 fits tab 2 but has
    // flag 1, so that tab stays dark as well.
    reply(R"({"cmd":"updateLxczData","typedang":1,"time":3600,"dataTable":[)" + row(1, 100000, 3, 6) + "," +
          row(2, 100000, 1, 2) + "," + row(3, 100000, 2, 1) + "," + row(4, 500000, 1, 1) + "," + row(5, 200000, 2, 1) + "]}");
    step(2);
    EXPECT_EQ(dots(), (std::vector<bool>{true, false, false}));
    auto rows = cells("listCz");
    // Rows 1, 2 and 3 share the amount of tier 1 and arrive with flags 3, 1, 2. After sorting by
    // flag they stand as rows 2, 3, 1.
    ASSERT_EQ(rows.size(), 3u);
    // Claimed last: flags 1, 2, 3.
    const std::pair<bool, bool> states[] = {{false, true}, {true, false}, {false, true}};
    // Flag 2 shows the claim button and no state picture, while flags 1 and 3 show a picture and
    // no button.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(visible(*rows[i], "btnLing"), states[i].first) << i;
        EXPECT_EQ(visible(*rows[i], "img_daily_state"), states[i].second) << i;
    }
    EXPECT_EQ(frameOf(*rows[0], "img_daily_state"), "img_wwc");
    EXPECT_EQ(frameOf(*rows[2], "img_daily_state"), "img_ylq");
    EXPECT_NE(rows[1]->findByName("btnLing")->getChildByName(app::util::kHaloName), nullptr);
    // The six boxes confirm the order: the row sent first, with six awards, is now last, and the
    // row with two awards is first.
    EXPECT_EQ(shown(*rows[2], "model_item_box_", 6), std::vector<bool>(6, true));
    EXPECT_EQ(shown(*rows[0], "model_item_box_", 6), (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_EQ(labelIn(*rows[0], "lbl_daily_title_cell"), "连续3天每日充值100000钻石可领");
    ASSERT_TRUE(pressIn(*rows[1], "btnLing"));
    // The claim sends the row's own index, 3, although the row stands second in the sorted list.
    // Sending the place would claim another row.
    EXPECT_EQ(wire(), std::vector<std::string>{req(opening::kLxczScript, "reqLxczLing", R"({"index":3})")});
    // The tier of the reply is chosen, its caption coloured; the countdown label is hidden.
    auto caption = std::dynamic_pointer_cast<plat::Text>(page->findByName("btnTab1")->findByName("labDesp"));
    EXPECT_EQ(caption->getTextColor(), (plat::Color4B{0xFD, 0xDF, 0xAE, 255}));
    EXPECT_FALSE(page->findByName("labCount")->isVisible());
    ASSERT_TRUE(tap("btnTab2"));
    step(2);
    EXPECT_EQ(cells("listCz").size(), 1u);
    // The same caption is read again to prove that tab 1 loses its chosen colour when tab 2 is
    // pressed.
    EXPECT_EQ(caption->getTextColor(), (plat::Color4B{0xC3, 0xAD, 0x88, 255}));
    // A tier outside 1 to 3 chooses none; the dots still follow the rows.
    reply(R"({"cmd":"updateLxczData","typedang":7,"time":0,"dataTable":[)" + row(6, 1000000, 2, 1) + "]}");
    step(2);
    EXPECT_EQ(cells("listCz").size(), 1u);
    // The new rows replace the old ones, so the dot of tab 1 goes out. The one row sent needs
    // 1000000 with flag 2, which lights tab 3 even though no tier was chosen.
    EXPECT_EQ(dots(), (std::vector<bool>{false, false, true}));
}

TEST_F(OpeningPages, CumulativeRechargeRowsAndCountdown) {
    openHall();
    reply(R"({"cmd":"updateLeiChongData","time":100,"dataTable":[]})");  // not built: dropped
    choose("leichong");
    EXPECT_EQ(wire(), std::vector<std::string>{req(opening::kLeiChongScript, "reqLeiChongData")});
    // 59 seconds checks that hours and minutes are still written, as two zeros each. The row has
    // three awards for five boxes, so the last two hide.
    reply(R"({"cmd":"updateLeiChongData","time":59,"dataTable":[)" + row(8, 6000, 2, 3) + "]}");
    step(2);
    EXPECT_EQ(label("labCount"), "剩余时间：00小时00分59秒");
    auto rows = cells("list_daily");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(shown(*rows[0], "model_item_box_", 5), (std::vector<bool>{true, true, true, false, false}));
    // The title here uses the amount alone. The needDays of 3 that row() also sends does not
    // appear in it, unlike on the consecutive page.
    EXPECT_EQ(labelIn(*rows[0], "lbl_daily_title_cell"), "累计充值6000钻石");
    ASSERT_TRUE(pressIn(*rows[0], "btnLing"));
    EXPECT_EQ(wire(), std::vector<std::string>{req(opening::kLeiChongScript, "lingLeiChongData", R"({"index":8})")});
    choose("wangcheng");
    choose("leichong");  // asked again on every choice
    EXPECT_EQ(wire(), std::vector<std::string>{req(opening::kLeiChongScript, "reqLeiChongData")});
}

// Calls the function directly, without opening the hall. A level above 0 decides the target; at 0
// the second number is used, so needLev 0 with needZLev 2 reads "2转". When both are 0 there is no
// target, which is kept apart from an empty text. The wing race counts in "阶".
TEST_F(OpeningPages, MilestoneTargets) {
    const auto& level = opening::races()[0];
    const auto& wing = opening::races()[1];
    struct Case {
        const app::opening::Race* race;
        const char* row;
        std::optional<std::string> target;
    } cases[] = {
        {&level, R"({"needLev":80})", "80级"},
        {&level, R"({"needLev":0,"needZLev":2})", "2转"},
        {&level, R"({"needLev":0,"needZLev":0})", std::nullopt},
        {&wing, R"({"needLev":5})", "5阶"},
    };
    for (const auto& c : cases) EXPECT_EQ(opening::milestoneTarget(*c.race, *plat::Value::fromJson(c.row)), c.target) << c.row;
}

// `ming` is a list of objects already joined by commas and is placed between the brackets as it
// is, so "" gives an empty list. The rank table has one row whatever is passed. The default 3725
// seconds are 1 hour, 2 minutes and 5 seconds.
std::string race(const std::string& cmd, const std::string& ming, int todaytime = 3725) {
    return R"({"cmd":")" + cmd + R"(","todaytime":)" + std::to_string(todaytime) +
           R"(,"actTime":"开服1-7天","actDesp":"冲级有礼","rankTable":[{"name":"第1名","award":[{"id":20001001,"num":1},{"id":20001002,"num":1}]}],"mingTable":[)" +
           ming + "]}";
}

TEST_F(OpeningPages, RaceListsCountdownsAndStock) {
    openHall();
    choose("dengji");
    EXPECT_EQ(wire(), std::vector<std::string>{req(opening::kRaceScript, "reqLevelJingJi")});
    EXPECT_EQ(label("labMuBiao"), "目标等级");
    // Row 1 has 10 of 10 taken, so 0 remain and it reads "0/10". Row 2 names no total and reads as
    // unlimited. ling 1 gives the claim button, while ling 2 gives the unfinished picture.
    reply(race("updateLevelJingJi",
               R"({"index":1,"needLev":0,"needZLev":2,"allNum":10,"lingNum":10,"ling":2},)"
               R"({"index":2,"needLev":60,"ling":1})"));
    step(2);
    EXPECT_EQ(label("labTimeDesp"), "开服1-7天");
    EXPECT_EQ(label("labDesp"), "冲级有礼");
    auto ranks = cells("rankList");
    ASSERT_EQ(ranks.size(), 1u);
    EXPECT_EQ(labelIn(*ranks[0], "labCount"), "01:02:05");
    // Slightly more than one second, so that exactly one tick falls due. The cell fetched before
    // is read again, so the countdown must write into the existing cell and not rebuild the list.
    advance(1.05);
    EXPECT_EQ(labelIn(*ranks[0], "labCount"), "01:02:04");
    auto mings = cells("mingList");
    ASSERT_EQ(mings.size(), 2u);
    EXPECT_EQ(labelIn(*mings[0], "labLevel"), "2转");
    EXPECT_EQ(labelIn(*mings[0], "labYuNum"), "0/10");
    EXPECT_EQ(labelIn(*mings[1], "labYuNum"), "不限");
    EXPECT_EQ(frameOf(*mings[0], "imgIcon"), "img_level_icon");
    EXPECT_EQ(frameOf(*mings[0], "imgFlag"), "img_wwc");
    EXPECT_TRUE(visible(*mings[0], "imgFlag"));
    EXPECT_FALSE(visible(*mings[0], "btnLing"));
    EXPECT_TRUE(visible(*mings[1], "btnLing"));
    ASSERT_TRUE(pressIn(*mings[1], "btnLing"));
    EXPECT_EQ(wire(), std::vector<std::string>{req(opening::kRaceScript, "reqLevelAwrads", R"({"index":2})")});
    // Other race days: hours within the day, then the end.
    struct Case {
        int todaytime;
        // Whole days are left out: 90000 is 86400 plus 3600, so one hour is shown. Zero and below
        // both read as ended, so a negative time never reaches the clock format.
        const char* text;
    } times[] = {{90000, "01:00:00"}, {0, "已结束"}, {-4, "已结束"}};
    for (const auto& t : times) {
        reply(race("updateLevelJingJi", "", t.todaytime));
        step(2);
        // The cells are fetched anew after every reply, because a reply draws the list again.
        EXPECT_EQ(labelIn(*cells("rankList")[0], "labCount"), t.text) << t.todaytime;
    }
    // The wing race: stages and its pictures.
    choose("shenyi");
    EXPECT_EQ(wire(), std::vector<std::string>{req(opening::kRaceScript, "reqShenYiJingJi")});
    EXPECT_EQ(label("labMuBiao"), "目标阶数");
    // Stage 5 appears twice, in the text "5阶" and in the picture name wing5. ling 3 completes the
    // states seen above and gives the claimed picture.
    reply(race("updateShenYiJingJi", R"({"index":4,"needLev":5,"ling":3})"));
    step(2);
    mings = cells("mingList");
    ASSERT_EQ(mings.size(), 1u);
    EXPECT_EQ(labelIn(*mings[0], "labLevel"), "5阶");
    EXPECT_EQ(frameOf(*mings[0], "imgIcon"), "wing5");
    EXPECT_EQ(frameOf(*mings[0], "imgFlag"), "img_ylq");
}

// A row must claim for the race whose reply drew it, not for the tab chosen at the time. Were the
// tab used, index 7 of the level race would be claimed in the wing race.
TEST_F(OpeningPages, ALateRaceReplyClaimsForItsOwnRace) {
    openHall();
    choose("dengji");
    choose("shenyi");
    wire();
    // The level race's answer arrives while the wing race is chosen.
    reply(race("updateLevelJingJi", R"({"index":7,"needLev":50,"ling":1})"));
    step(2);
    auto mings = cells("mingList");
    ASSERT_EQ(mings.size(), 1u);
    EXPECT_EQ(labelIn(*mings[0], "labLevel"), "50级");
    ASSERT_TRUE(pressIn(*mings[0], "btnLing"));
    EXPECT_EQ(wire(), std::vector<std::string>{req(opening::kRaceScript, "reqLevelAwrads", R"({"index":7})")});
}

TEST_F(OpeningPages, TheRankListPopup) {
    openHall();
    choose("shenyi");
    reply(race("updateShenYiJingJi", ""));
    step(2);
    wire();
    auto see = cells("rankList")[0];
    ASSERT_TRUE(pressIn(*see, "btnSee"));
    // The second press comes while the popup is still hidden, so it asks again instead of hiding.
    // The popup opens on the reply and not on the press.
    ASSERT_TRUE(pressIn(*see, "btnSee"));
    const std::string ask = req(opening::kRaceScript, "reqRankInfo", R"({"index":2})");
    EXPECT_EQ(wire(), (std::vector<std::string>{ask, ask}));
    EXPECT_FALSE(find("rankBox")->isVisible());
    // Three names for five labels. The empty second one and the two places beyond the list all
    // read as vacant, so no label keeps an old name.
    reply(R"({"cmd":"updateRankData","rankTable":["甲","","丙"]})");
    EXPECT_TRUE(find("rankBox")->isVisible());
    const char* names[] = {"甲", "虚位以待", "丙", "虚位以待", "虚位以待"};
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(label("labRank" + std::to_string(k)), names[k - 1]) << k;
    ASSERT_TRUE(pressIn(*see, "btnSee"));  // shown: hides, sends nothing
    EXPECT_FALSE(find("rankBox")->isVisible());
    EXPECT_TRUE(wire().empty());
    // A reply shows the popup even though nobody asked this time, which gives the close button
    // something to hide.
    reply(R"({"cmd":"updateRankData","rankTable":[]})");
    ASSERT_TRUE(tap("btnCloseRank"));
    step();
    EXPECT_FALSE(find("rankBox")->isVisible());
    // Choosing a race hides the popup too.
    reply(R"({"cmd":"updateRankData","rankTable":[]})");
    choose("dengji");
    EXPECT_FALSE(find("rankBox")->isVisible());
}

TEST_F(OpeningPages, TheSevenDayRanking) {
    openHall();
    choose("sevenDay");
    // This request has no params field at all, so it is written out in full instead of through
    // req().
    EXPECT_EQ(wire(), std::vector<std::string>{framed(opening::kSevenScript, R"({"actionid":"updataSevenDay"})")});
    choose("wangcheng");
    choose("sevenDay");
    EXPECT_TRUE(wire().empty());  // asked once per built hall
    struct Case {
        int myRank;
        const char* text;
    } ranks[] = {{0, "未上榜"}, {3, "第3名"}};
    for (const auto& c : ranks) {
        // 90061 seconds are 86400 + 3600 + 60 + 1, one of each unit, so a mistake in any single
        // unit shows in the text. The day is written here, unlike in the race countdown.
        reply(R"({"cmd":"updataSevenDay","myRank":)" + std::to_string(c.myRank) +
              R"(,"curXiaoFei":250000,"time":90061,"awards":[{"name":"甲","awards":[{"id":1,"num":1},{"id":2,"num":1},{"id":3,"num":1},{"id":4,"num":1}]},)"
              R"({"name":"","awards":[{"id":1,"num":1},{}]}]})");
        step(2);
        EXPECT_EQ(label("labMyRank"), c.text);
    }
    EXPECT_EQ(label("labMyXiaoFei"), "250000");
    EXPECT_EQ(label("labName1_0_0_1"), "充值满20万钻石");
    EXPECT_EQ(label("labCount"), "剩余时间：1天01小时01分01秒");
    auto rows = cells("list_rank");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(shown(*rows[0], "icon1_", 4), std::vector<bool>(4, true));
    // The second award of this row is an empty object, so its cell hides. Cells 3 and 4 lie beyond
    // the list of two and keep the state they had.
    EXPECT_EQ(shown(*rows[1], "icon1_", 4), (std::vector<bool>{true, false, true, false}));  // after the list: unchanged
    EXPECT_EQ(frameOf(*rows[1], "img_rank"), "seven_Num_2");
    EXPECT_TRUE(visible(*rows[0], "labName1"));
    EXPECT_FALSE(visible(*rows[0], "img1"));
    // A place without a name shows the picture img1 where a named one shows its label, so the two
    // are never visible together in these rows.
    EXPECT_FALSE(visible(*rows[1], "labName1"));
    EXPECT_TRUE(visible(*rows[1], "img1"));
    // Plain cells: no effect sprite on the seven-day page.
    EXPECT_EQ(rows[0]->findByName("icon1_1")->getChildByName("effectSprite"), nullptr);
}

TEST_F(OpeningPages, RepliesOfTheWrongShapeAreDrawnAsNothing) {
    openHall();
    // Replies for pages not built are dropped, so the pages are built first. Without this the bad
    // replies would never reach the drawing code and the test would pass for nothing.
    for (const char* key : {"tehui", "qmboss", "lxcz", "leichong", "dengji", "sevenDay"}) choose(key);
    wire();
    const char* replies[] = {
        R"({"cmd":"updateActTabs","tabTable":{"a":1}})",
        R"({"cmd":"updateTabRedShow","index":[1],"isshow":true})",
        R"({"cmd":"updateTeHuiData","dataTable":"x"})",
        R"({"cmd":"updateTeHuiData","dataTable":{"award":[7,"x",null,{"id":"y","num":1e300}]}})",
        R"({"cmd":"updateBossData","dataTable":[1,2,3,4]})",
        R"({"cmd":"updateBossData","dataTable":[{"boss":"x","awards":{"id":1}}]})",
        R"({"cmd":"updateLxczData","dataTable":5,"typedang":"a","time":"b"})",
        R"({"cmd":"updateLxczData","dataTable":[{"needNum":100000,"ids":"x","flag":2}],"typedang":1,"time":-1e300})",
        R"({"cmd":"updateLeiChongData","dataTable":[{"ids":[1,2],"nums":"x","effectRes":{}}],"time":1e308})",
        R"({"cmd":"updateLevelJingJi","rankTable":{"x":1},"mingTable":[3,{"award":"x","ling":"1"}],"todaytime":"9"})",
        R"({"cmd":"updateRankData","rankTable":[1,2,{"x":3}]})",
        R"({"cmd":"updataSevenDay","awards":[{"awards":"x"},5],"myRank":"3","curXiaoFei":{},"time":null})",
    };
    for (const char* r : replies) {
        reply(r);
        // The step after each reply lets the lists draw, so a bad value is also met while cells
        // are filled and not just while the reply is read.
        step(2);
    }
    // The last reply gives the rank as the text "3", which does not count as a number and so reads
    // as unranked. In the same way the numbers in the rank table leave the names vacant.
    EXPECT_EQ(label("labMyRank"), "未上榜");
    EXPECT_EQ(label("labRank1"), "虚位以待");
    EXPECT_TRUE(wire().empty());
}

}  // namespace
}  // namespace rewardstest
