// The daily activity schedule and the activity tip popup: window texts, row states, the
// chosen row kept by place, the details pane and its cells, the go request, and the tip
// popup's record taken from the front of its queue and removed on closing.
#include "src/app/panels/activities/PanelActivityGuide.h"
#include "src/app/panels/activities/PanelActivityTip.h"

#include "src/app/ui/UIItem.h"
#include "tests/app/panels/rewards/rewards_fixture.h"

namespace rewardstest {
namespace {

using app::PanelActivityGuide;
using app::PanelActivityTip;

// The activity is named by its text, not by a number, and there is no params object. The
// schedule's rows and the tip popup both send this same request.
std::string go(const std::string& name) {
    return framed(PanelActivityGuide::kScript, R"({"actionid":"btnGo","nameIndex":")" + name + "\"}");
}
// Times are hours and minutes written as one number, so 1930 is 19:30. The level limit is always
// 40, which the tests read back as "40级".
std::string row(const std::string& name, int state, int start = 1930, int end = 2030) {
    return R"({"name":")" + name + R"(","startTime":)" + std::to_string(start) + R"(,"endTime":)" + std::to_string(end) +
           R"(,"levelLimit":40,"openState":)" + std::to_string(state) + "}";
}
std::string awardList(int n) {
    std::string out = "[";
    for (int k = 1; k <= n; ++k) out += std::string(k > 1 ? "," : "") + R"({"id":)" + std::to_string(20001000 + k) + R"(,"num":1})";
    return out + "]";
}

class Schedule : public Rewards {
protected:
    // An empty vector gives an empty table, used to clear the list. The two steps let the rows be
    // drawn before a test reads them.
    void rows(const std::vector<std::string>& r) {
        std::string body = R"({"cmd":"updateClientShow","actsTable":[)";
        for (size_t i = 0; i < r.size(); ++i) body += (i ? "," : "") + r[i];
        push("PanelActivityGuide", body + "]}");
        step(2);
    }
    // `infos` is an object keyed by activity name, which is how a touched row finds its details.
    // No step follows, so a test sees the pane just as the reply left it.
    void details(const std::string& infos) { push("PanelActivityGuide", R"({"cmd":"senderActsInfo","actsInfo":)" + infos + "}"); }
    std::vector<bool> highlighted() {
        std::vector<bool> out;
        for (const auto& c : cells("actsList")) out.push_back(c->findByName("imgSelected")->isVisible());
        return out;
    }
    // The pane's own label: the rows hold one of the same name.
    std::string paneLimit() {
        // getChildByName looks at direct children, so it passes over the labels inside the rows,
        // which a search by name through the whole panel could return.
        auto t = std::dynamic_pointer_cast<plat::Text>(find("PanelActivityGuide")->getChildByName("labLimit"));
        return t ? t->getString() : "<none>";
    }
    // A cell counts as filled when an item type is bound to it, whether or not it is visible. This
    // catches an item left over from an earlier drawing.
    std::vector<bool> filledCells() {
        std::vector<bool> out;
        for (int k = 1; k <= 6; ++k) {
            auto cell = app::UIItem::cellOf(find("icon" + std::to_string(k)));
            out.push_back(cell && cell->binding.typeId.has_value());
        }
        return out;
    }
};

TEST_F(Schedule, TimesAndStatesReadAsThePlayerSeesThem) {
    EXPECT_EQ(PanelActivityGuide::formatWindow(1930, 2030), "19:30-20:30");
    // Both parts are padded to two digits: 905 splits into 9 and 05 and reads "09:05", and 0 reads
    // "00:00".
    EXPECT_EQ(PanelActivityGuide::formatWindow(0, 905), "00:00-09:05");
    // State 2 depends on the name: an ordinary activity has no picture because its row shows the
    // go button instead, while "双倍经验" has a picture and no button.
    struct Case {
        int state;
        const char* name;
        const char* frame;
    } cases[] = {{1, "a", "state_wks"}, {2, "a", ""},           {2, "双倍经验", "state_jxz"},
                 {3, "a", "state_djbz"}, {4, "a", "state_jjks"}, {5, "a", "state_yjs"}};
    for (const auto& c : cases) EXPECT_EQ(PanelActivityGuide::stateFrame(c.state, c.name), c.frame) << c.state << c.name;

    open(PanelActivityGuide::kOpen);
    EXPECT_EQ(wire(), (std::vector<std::string>{
                          framed(PanelActivityGuide::kScript, R"({"actionid":"reqActsAllInfo","params":{}})"),
                          framed(PanelActivityGuide::kScript, R"({"actionid":"reqActsData","params":{}})")}));
    rows({row("魔龙", 2), row("双倍经验", 2), row("护送", 4)});
    auto c = cells("actsList");
    ASSERT_EQ(c.size(), 3u);
    EXPECT_TRUE(c[0]->findByName("btnGo")->isVisible());
    EXPECT_FALSE(c[0]->findByName("imgState")->isVisible());
    EXPECT_FALSE(c[1]->findByName("btnGo")->isVisible());
    EXPECT_TRUE(c[1]->findByName("imgState")->isVisible());
    EXPECT_FALSE(c[2]->findByName("btnGo")->isVisible());
    EXPECT_EQ(labelIn(*c[0], "lanTime"), "19:30-20:30");
    EXPECT_EQ(labelIn(*c[2], "labLimit"), "40级");
    auto colour = [&](size_t i) { return std::dynamic_pointer_cast<plat::Text>(c[i]->findByName("labName"))->getTextColor(); };
    // Comparing one colour channel is enough to tell the two states apart: 120 for the row in
    // progress and 223 for the one in state 4.
    EXPECT_EQ(colour(1).g, 120);  // the double experience reads as in progress
    EXPECT_EQ(colour(2).g, 223);
    ASSERT_TRUE(pressIn(*c[0], "btnGo"));
    EXPECT_EQ(wire(), std::vector<std::string>{go("魔龙")});
    EXPECT_TRUE(isOpen(PanelActivityGuide::kOpen));
}

TEST_F(Schedule, TheChosenPlaceStaysHighlightedInALaterList) {
    open(PanelActivityGuide::kOpen);
    rows({row("a", 1), row("b", 1), row("c", 1), row("d", 1)});
    EXPECT_EQ(highlighted(), (std::vector<bool>{true, false, false, false}));  // row 1 while none is chosen
    ASSERT_TRUE(pressButton(cells("actsList")[2]));
    step();
    EXPECT_EQ(highlighted(), (std::vector<bool>{false, false, true, false}));
    // The chosen place outlives closing the panel. Place 3 was "c" before and is "z" in the new
    // list, so the highlight follows the place and not the name.
    close(PanelActivityGuide::kOpen);
    open(PanelActivityGuide::kOpen);
    EXPECT_EQ(wire().back(), framed(PanelActivityGuide::kScript, R"({"actionid":"reqActsData","params":{}})"));
    rows({row("x", 1), row("y", 1), row("z", 1)});
    EXPECT_EQ(highlighted(), (std::vector<bool>{false, false, true}));
    // Place 3 is still the chosen one here, so this also checks that a list shorter than the
    // chosen place is drawn without trouble.
    rows({});
    EXPECT_TRUE(cells("actsList").empty());
}

TEST_F(Schedule, TheDetailsPaneWaitsForTheDetailsAndClearsCellsBeyondTheAwards) {
    open(PanelActivityGuide::kOpen);
    rows({row("a", 1, 900, 1000), row("b", 3, 1100, 1200)});  // the list before the details
    EXPECT_EQ(label("labTime"), "00:00-00:00");
    EXPECT_EQ(paneLimit(), "0级");
    // Eight awards for "a" are more than the six cells, and two for "b" are fewer, so one pair of
    // details covers both ends.
    details(R"({"a":{"explain":"甲","awards":)" + awardList(8) + R"(},"b":{"explain":"乙","awards":)" + awardList(2) + "}}");
    EXPECT_EQ(label("labTime"), "00:00-00:00");  // until a row is touched
    auto c = cells("actsList");
    ASSERT_TRUE(pressButton(c[0]));
    step();
    EXPECT_EQ(label("labTime"), "09:00-10:00");
    EXPECT_EQ(label("activity_name"), "a");
    EXPECT_EQ(filledCells(), std::vector<bool>(6, true));
    ASSERT_TRUE(pressButton(c[1]));
    step();
    EXPECT_EQ(paneLimit(), "40级");
    // Touching "a" filled all six cells, so cells 3 to 6 must be emptied for "b". Otherwise the
    // awards of "a" would appear to belong to it.
    EXPECT_EQ(filledCells(), (std::vector<bool>{true, true, false, false, false, false}));
    // An activity without details leaves the pane.
    rows({row("nobody", 1)});
    ASSERT_TRUE(pressButton(cells("actsList")[0]));
    step();
    EXPECT_EQ(label("activity_name"), "b");
}

// Builds on Schedule for filledCells(). The records live in the queue of app::NetClient and not in
// the panel, so a test adds them before opening the popup.
class ActivityTip : public Schedule {
protected:
    void announce(const std::string& name, int awards, const std::string& explain = "说明") {
        plat::Value record = *Value::fromJson(R"({"name":")" + name + R"(","explain":")" + explain + R"(","awards":)" +
                                             awardList(awards) + "}");
        app::NetClient->addTipsMsg(PanelActivityTip::kQueue, record);
    }
    size_t queued() { return app::NetClient->tipsQueue(PanelActivityTip::kQueue).size(); }
};

TEST_F(ActivityTip, AnEmptyQueueDrawsNothingAndTheGoButtonSendsNothing) {
    open(PanelActivityTip::kOpen);
    EXPECT_EQ(label("labName"), "");
    EXPECT_EQ(filledCells(), std::vector<bool>(6, false));
    ASSERT_TRUE(tap("btnGo"));
    step();
    EXPECT_TRUE(wire().empty());
    close(PanelActivityTip::kOpen);
}

TEST_F(ActivityTip, TheFrontRecordShowsAndClosingRemovesTheFirstOfItsName) {
    announce("夺宝", 8);
    open(PanelActivityTip::kOpen);
    EXPECT_EQ(label("labName"), "夺宝");
    EXPECT_EQ(filledCells(), std::vector<bool>(6, true));
    ASSERT_TRUE(tap("btnGo"));
    step();
    EXPECT_EQ(wire(), std::vector<std::string>{go("夺宝")});
    EXPECT_TRUE(isOpen(PanelActivityTip::kOpen));
    // The removal happens on closing; pressing the go button sent the request but left the popup
    // open.
    close(PanelActivityTip::kOpen);
    EXPECT_EQ(queued(), 0u);

    // Two of one name: closing takes only the first; a record of two awards empties the rest.
    announce("答题", 1);
    // The two records differ in their number of awards so that the drawn one can be told apart.
    // Two filled cells below mean that the record announced last is the one shown.
    announce("答题", 2);
    ASSERT_EQ(queued(), 2u);
    open(PanelActivityTip::kOpen);
    EXPECT_EQ(filledCells(), (std::vector<bool>{true, true, false, false, false, false}));
    close(PanelActivityTip::kOpen);
    EXPECT_EQ(queued(), 1u);
    // Re-opened from the cache with an empty queue: what it showed last, nothing sent or removed.
    app::NetClient->clearTipsMsg(PanelActivityTip::kQueue);
    open(PanelActivityTip::kOpen);
    EXPECT_EQ(label("labName"), "答题");
    // The old name is still on the label, but no record was taken on this opening, so the button
    // has nothing to send.
    ASSERT_TRUE(tap("btnGo"));
    step();
    EXPECT_TRUE(wire().empty());
}

}  // namespace
}  // namespace rewardstest
