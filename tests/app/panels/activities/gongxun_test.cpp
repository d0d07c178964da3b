// The merit screen end to end through the fake game server: the boxes against the merit,
// the per-role log in the settings store (its daily clear kept on the device), the task
// page with its teleports and the toggle between page and log.
#include "src/app/panels/activities/PanelGongXun.h"

#include "platform/core/user_default.h"
#include "platform/ui/label.h"
#include "platform/ui/text.h"
#include "platform/ui/list_view.h"
#include "src/app/role_log.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/ui/UITableView.h"
#include "src/app/user_config.h"
#include "src/app/util_widget.h"
#include "tests/app/panels/events/event_fixture.h"

namespace eventtest {
namespace {

using app::PanelGongXun;
using Strings = std::vector<std::string>;

class Merit : public EventScreens {
protected:
    void SetUp() override {
        EventScreens::SetUp();
        // Read after the base set-up. The name is the key of the role's log, so a test without one
        // could neither fill the log nor find it again.
        role = app::ownRoleName().value_or("");
        ASSERT_FALSE(role.empty());
    }
    void openScreen() {
        open(PanelGongXun::kOpen);
        step(2);
    }
    // states and clear go in as raw JSON. Despite the name, needClear 0 is the value that asks for
    // the daily clear; the default 1 leaves the log alone, so tests of the boxes do not touch it.
    void merit(double gx, const std::string& states, double boxes = 0, const std::string& clear = "1") {
        push("PanelGongXun", R"({"cmd":"updateGongXun","curGx":)" + Value(gx).toString() + R"(,"curBoxNum":)" +
                                 Value(boxes).toString() + R"(,"stateTable":)" + states + R"(,"needClear":)" + clear + "}");
    }
    // Reading takes the requests away, so each call returns those since the last one. A bare
    // sent() therefore clears the ground for the next comparison.
    std::vector<std::string> sent() { return sentTo(PanelGongXun::kScript); }
    // What a player can tell of a box. Bright and touchable are held apart, because a claimed box
    // stays bright but takes no touch.
    struct Box {
        bool enabled, stamp, halo, touch;
        bool operator==(const Box& o) const {
            return enabled == o.enabled && stamp == o.stamp && halo == o.halo && touch == o.touch;
        }
    };
    Box box(int i) {
        auto b = std::dynamic_pointer_cast<plat::Widget>(find("btnBox" + std::to_string(i)));
        return {b->isBright(), visible("imgLing" + std::to_string(i)), b->getChildByName(app::util::kHaloName) != nullptr,
                b->isTouchEnabled()};
    }
    // The device's copy of the role's log.
    plat::Value device() {
        // Pending settings are written out first; otherwise the text read below could lack the
        // latest change to the log.
        app::UserConfig->flushPending();
        auto text = plat::UserDefault::instance().getStringForKey("GongXunOpenAward");
        // The stored text is one JSON object with an entry for each role. Missing or unreadable
        // text gives an empty Value, whereas a cleared log reads as "[]", so the two can be told
        // apart.
        return plat::Value::fromJson(text).value_or(plat::Value())[role];
    }
    // Reads the lines drawn on the screen, without their markup. They may differ from device(),
    // which tells what is stored.
    Strings shownLog() {
        Strings out;
        auto list = std::dynamic_pointer_cast<plat::ListView>(find("awardList"));
        for (const auto& item : list->getItems()) out.push_back(words(item));
        return out;
    }
    std::string role;
};

TEST_F(Merit, TheBuildAndEachOpeningAsk) {
    openScreen();
    // Building the screen asks for the task list and showing it asks for the merit. The second
    // opening shows the kept screen, so only the merit request is repeated.
    EXPECT_EQ(sent(), (Strings{R"({"actionid":"reqListData"})", R"({"actionid":"reqGongXunData"})"}));
    close(PanelGongXun::kOpen);
    openScreen();
    EXPECT_EQ(sent(), Strings{R"({"actionid":"reqGongXunData"})"});
    for (const char* b : {"btnBigBox", "btnGet"}) ASSERT_TRUE(tap(b));
    EXPECT_EQ(sent(), (Strings{R"({"actionid":"repOpenBox"})", R"({"actionid":"reqListData"})"}));
}

TEST_F(Merit, TheBoxesFollowTheMeritAndTheirClaims) {
    openScreen();
    const Box off{false, false, false, false}, claimable{true, false, true, true}, claimed{true, true, false, false};
    struct Case {
        double gx;
        const char* states;
        std::array<Box, 4> boxes;
    };
    // The merit is judged before the claim. Below its threshold a box is off whatever its state;
    // from the threshold on, state 0 makes it claimable and 1 claimed. At 65 with [1,0,1,0] box 1
    // is claimed, box 2 claimable, box 3 off in spite of its 1, and box 4 off. 29 and 30 show that
    // box 1 opens at exactly 30.
    const Case cases[] = {
        {29, "[0,0,0,0]", {off, off, off, off}},
        {30, "[0,0,0,0]", {claimable, off, off, off}},
        {65, "[1,0,1,0]", {claimed, claimable, off, off}},  // box 3 claimed below its threshold
        {120, "[1,1,0,0]", {claimed, claimed, claimable, claimable}},
        {10, "[1,1,0,0]", {off, off, off, off}},  // after the daily reset nothing breathes
    };
    for (const Case& c : cases) {
        merit(c.gx, c.states);
        for (int i = 1; i <= 4; ++i) EXPECT_TRUE(box(i) == c.boxes[static_cast<size_t>(i - 1)]) << c.gx << " box " << i;
    }
    merit(130, "[1,1,1,1]", 3);
    auto bar = plat::widgetCast<app::UILoadingBar>(find("bar"));
    // 130 is more than the 120 at which the last box is open, and the clip is exactly as wide as
    // the bar, not wider.
    EXPECT_EQ(bar->getClip()->getContentSize().width, bar->getContentSize().width);  // full
    EXPECT_EQ(plat::widgetCast<plat::TextAtlas>(find("gxNum"))->getString(), "130");
    EXPECT_EQ(plat::widgetCast<plat::TextAtlas>(find("boxNum"))->getString(), "3");
    // The big box's halo follows curBoxNum: 3 lights it, and the reply with 0 below takes it away
    // again.
    EXPECT_TRUE(find("btnBigBox")->getChildByName(app::util::kHaloName));
    merit(130, "[1,1,1,1]", 0);
    EXPECT_FALSE(find("btnBigBox")->getChildByName(app::util::kHaloName));

    sent();
    ASSERT_TRUE(tap("btnBox4"));  // claimed: takes no touch
    merit(120, "[1,1,1,0]");
    ASSERT_TRUE(tap("btnBox4"));
    // Two taps but one request: the first fell on a claimed box, the second came after the reply
    // had made box 4 claimable. The index sent counts from 1.
    EXPECT_EQ(sent(), Strings{R"({"actionid":"repLingBox","params":{"index":4}})"});
}

// The daily clear is written to the device before the server hears of it, on every
// reply that asks; the next line then stands alone. The server's own clear push goes
// through the same writer.
TEST_F(Merit, TheDailyClearIsKeptOnTheDeviceAndTheNextLineStandsAlone) {
    // Stored before the screen exists, so the line can reach the list only through the opening,
    // which draws from the store.
    app::meritLog().append(role, "旧的一行");
    openScreen();
    EXPECT_EQ(shownLog(), Strings{"旧的一行"});
    sent();
    merit(40, "[0,0,0,0]", 0, "0");
    EXPECT_EQ(device().toJson(), "[]");
    EXPECT_EQ(sent(), Strings{R"({"actionid":"clearDataSuccess"})"});
    EXPECT_EQ(shownLog(), Strings{"旧的一行"});  // the screen keeps what it drew
    merit(40, "[0,0,0,0]", 0, "0");
    EXPECT_EQ(sent(), Strings{R"({"actionid":"clearDataSuccess"})"});
    merit(40, "[0,0,0,0]", 0, "1");
    EXPECT_TRUE(sent().empty());

    push("PanelGongXun", R"({"cmd":"updateGetRecord","record":"获得<font color=#ff0000>转生丹</font>","boxNum":2})");
    // The old line leaves the screen only now: the first record after a clear starts the drawn
    // list afresh instead of adding to it.
    EXPECT_EQ(shownLog(), Strings{"获得转生丹"});
    // The store keeps the markup that the drawn text no longer shows, so a later opening can draw
    // the line in its colours.
    EXPECT_EQ(device().toJson(), R"(["获得<font color=#ff0000>转生丹</font>"])");
    EXPECT_TRUE(visible("awardList"));
    EXPECT_EQ(plat::widgetCast<plat::TextAtlas>(find("boxNum"))->getString(), "2");

    // This clear comes under a push type of its own with an empty body, not as a cmd of the
    // screen's type.
    push("clearExploitAward", "{}");
    EXPECT_EQ(device().toJson(), "[]");
    push("PanelGongXun", R"({"cmd":"updateGetRecord","record":"新","boxNum":1})");
    EXPECT_EQ(shownLog(), Strings{"新"});
    // A later opening draws what the store holds.
    close(PanelGongXun::kOpen);
    // Added straight to the store while the screen is closed, so the kept list does not have it.
    // Seeing both lines proves that an opening draws the log again.
    app::meritLog().append(role, "再一行");
    openScreen();
    EXPECT_EQ(shownLog(), (Strings{"新", "再一行"}));
}

// A box opened just before the close: its line arrives while the screen is kept hidden,
// is stored once and shows at the next opening.
TEST_F(Merit, ABoxAnsweredAfterTheCloseIsStoredOnce) {
    openScreen();
    ASSERT_TRUE(tap("btnBigBox"));
    EXPECT_EQ(sent(), (Strings{R"({"actionid":"reqListData"})", R"({"actionid":"reqGongXunData"})",
                               R"({"actionid":"repOpenBox"})"}));
    close(PanelGongXun::kOpen);
    push("PanelGongXun", R"({"cmd":"updateGetRecord","record":"获得转生丹","boxNum":0})");
    // The whole array is compared, so a line stored twice, on arrival and again at the opening,
    // would show here.
    EXPECT_EQ(device().toJson(), R"(["获得转生丹"])");
    openScreen();
    EXPECT_EQ(shownLog(), Strings{"获得转生丹"});
}

TEST_F(Merit, TheTaskPageTeleportsAndBtnGetTogglesPageAndLog) {
    openScreen();
    ASSERT_TRUE(tap("btnGet"));  // before any list: only the request
    EXPECT_EQ(find("PanelGongXun_Page"), nullptr);
    // The tasks differ where the cells do: the first has an npcId, the second neither target, the
    // third a panelName and isCom 1. The award comes once as a text, "3", and must read like the
    // numbers.
    push("PanelGongXun", R"({"cmd":"senderTaskData","data":[
        {"id":11,"taskName":"击杀首领","taskDesp":"击杀<font color=#ffffff>任意</font>首领","taskAward":5,"npcId":9001,"isCom":0},
        {"id":12,"taskName":"在线","taskDesp":"在线一小时","taskAward":"3","isCom":0},
        {"id":13,"taskName":"押镖","taskDesp":"押镖一次","taskAward":2,"panelName":"menu_escort","isCom":1}]})");
    step(2);
    auto page = find("PanelGongXun_Page");
    ASSERT_TRUE(page && page->isVisible());
    auto list = plat::widgetCast<app::UITableView>(page->findByName("listTask"));
    ASSERT_TRUE(list);
    struct Row {
        std::string name, desp, award;
        bool teleport, done;
    };
    std::vector<Row> rows;
    for (int i = 1; i <= 3; ++i) {
        auto cell = list->getModelByIndex(i);
        ASSERT_TRUE(cell);
        rows.push_back({words(cell->findByName("labTaskName")), words(cell->findByName("taskDesp")),
                        words(cell->findByName("labAward")), cell->findByName("btnChuan")->isVisible(),
                        cell->findByName("imgFlag")->isVisible()});
    }
    EXPECT_EQ(rows[0].desp, "击杀任意首领");
    EXPECT_EQ(rows[0].award, "5点好运");
    EXPECT_EQ(rows[1].award, "3点好运");
    // Only the task with an npcId offers the teleport; a panelName does not bring the button.
    EXPECT_EQ((std::vector<bool>{rows[0].teleport, rows[1].teleport, rows[2].teleport}),
              (std::vector<bool>{true, false, false}));
    EXPECT_EQ((std::vector<bool>{rows[0].done, rows[1].done, rows[2].done}), (std::vector<bool>{false, false, true}));
    sent();
    ASSERT_TRUE(pressButton(std::dynamic_pointer_cast<plat::Widget>(list->getModelByIndex(1)->findByName("btnChuan"))));
    // The parameter is called index but carries the task's id, 11, and not its row, 1.
    EXPECT_EQ(sent(), Strings{R"({"actionid":"reqTaskChuan","params":{"index":11}})"});

    // With a list received, btnGet swaps page and log on the spot. It still asks for the list at
    // each tap, hence the two requests below, and the page pointer stays good because the page is
    // hidden, not removed.
    ASSERT_TRUE(tap("btnGet"));
    EXPECT_FALSE(page->isVisible());
    EXPECT_TRUE(visible("awardList"));
    ASSERT_TRUE(tap("btnGet"));
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(sent(), (Strings{R"({"actionid":"reqListData"})", R"({"actionid":"reqListData"})"}));
    // A record hides the page and shows the log.
    push("PanelGongXun", R"({"cmd":"updateGetRecord","record":"a","boxNum":0})");
    EXPECT_FALSE(page->isVisible());
}

TEST_F(Merit, AFlyingItemCrossesTheScreenAndHides) {
    openScreen();
    push("PanelGongXun", R"({"cmd":"updateGongXunFly","typeId":23040003})");
    auto icon = find("iconFly");
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(icon->getPosition(), (plat::Vec2{287, 234}));
    // The flight is over within 1.6 seconds. The icon is then hidden where it ended and is not
    // moved back to its start.
    advance(1.6f);
    EXPECT_FALSE(icon->isVisible());
    EXPECT_EQ(icon->getPosition(), (plat::Vec2{660, 0}));
}

}  // namespace
}  // namespace eventtest
