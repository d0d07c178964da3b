// The event score ranking: its rows and own rank, the countdown and the callback that
// goes out once however the screen ends, the HUD tracker's count it stops, and a kept
// screen showing each opening's own request.
#include "src/app/panels/events/PanelChartYX.h"

#include "platform/core/actions.h"
#include "src/app/game.h"
#include "src/app/ui/UITableView.h"
#include "tests/app/panels/events/event_fixture.h"

namespace eventtest {
namespace {

using app::PanelChartYX;

constexpr const char* kBack = "map.yx.backToTown";

// `more` is pasted in unescaped just before the closing brace, so it must be empty or start with a
// comma. Row i gets level 60 - i, job 100 + i % 3 and score 1000 - i: row 1 is level 59, job 101,
// score 999, and row 3 is back at job 100.
std::string chart(int rows, const std::string& more) {
    std::string list;
    // The comma goes in front of each row but the first, so zero rows still give a valid empty
    // array.
    for (int i = 1; i <= rows; ++i)
        list += std::string(i > 1 ? "," : "") + R"({"name":"玩家)" + std::to_string(i) + R"(","level":)" +
                std::to_string(60 - i) + R"(,"job":)" + std::to_string(100 + i % 3) + R"(,"score":)" +
                std::to_string(1000 - i) + "}";
    return R"({"scoreChart":[)" + list + R"(],"callFunc":")" + kBack + R"(")" + more + "}";
}

class ScoreRanking : public EventScreens {
protected:
    // The hook is global and its lambda owns a node tree, so it is cleared here; otherwise a later
    // test would still see this test's HUD.
    void TearDown() override {
        app::gameHooks().leftCenterPart = nullptr;
        EventScreens::TearDown();
    }
    void openWith(const std::string& json) { open(PanelChartYX::kOpen, {{"mParam", npctest::json(json)}}); }
    std::shared_ptr<plat::Node> cell(int n) {
        auto list = std::dynamic_pointer_cast<app::UITableView>(find("list_chart"));
        return list ? list->getModelByIndex(n) : nullptr;
    }
    // The row must exist, because the result of `cell` is used without a check. Tests assert the
    // row first.
    std::string cellText(int n, const char* name) {
        auto t = std::dynamic_pointer_cast<plat::Text>(cell(n)->findByName(name));
        return t ? t->getString() : "";
    }
    // Reading empties the recorded traffic, so a second call counts just the callbacks sent after
    // the first. The tests use this to show that nothing is sent twice.
    size_t callbacks() { return sentTo(kBack).size(); }
};

TEST_F(ScoreRanking, RowsRankImagesColoursAndTheOwnRank) {
    openWith(chart(4, R"(,"mychart":0,"score":"88分")"));
    for (int n = 1; n <= 4; ++n) {
        auto row = cell(n);
        ASSERT_TRUE(row) << n;
        // Ranks 1 to 3 show a picture and hide the number; from rank 4 on it is the other way
        // round. Four rows are the fewest that cover both sides.
        EXPECT_EQ(row->findByName("img_rank")->isVisible(), n <= 3) << n;
        EXPECT_EQ(row->findByName("Text_list1")->isVisible(), n > 3) << n;
        if (n <= 3) {
            EXPECT_EQ(std::dynamic_pointer_cast<plat::ImageView>(row->findByName("img_rank"))->getImage().name,
                      "chart_" + std::to_string(n));
        }
        // The first row has its own colour and the others share one. It covers the rank, name and
        // score texts, not the level and job.
        const plat::Color4B want = n == 1 ? plat::Color4B{0xff, 0xd8, 0x00, 255} : plat::Color4B{0xfd, 0xdf, 0xae, 255};
        for (const char* t : {"Text_list1", "Text_list2", "Text_list5"})
            EXPECT_EQ(std::dynamic_pointer_cast<plat::Text>(row->findByName(t))->getTextColor(), want) << n << t;
    }
    EXPECT_EQ(cellText(4, "Text_list1"), "4");
    EXPECT_EQ(cellText(1, "Text_list2"), "玩家1");
    EXPECT_EQ(cellText(1, "Text_list3"), "59");
    // The rows' jobs are 101, 102 and 100, so these three lines cover each job the helper can
    // produce.
    EXPECT_EQ(cellText(1, "Text_list4"), "法师");
    EXPECT_EQ(cellText(2, "Text_list4"), "道士");
    EXPECT_EQ(cellText(3, "Text_list4"), "战士");
    EXPECT_EQ(cellText(1, "Text_list5"), "999");
    // An own rank of 0 means not ranked and is shown in words; the 12 below is shown as the
    // number.
    EXPECT_EQ(text("lbl_selfRank"), "未入榜");
    EXPECT_EQ(text("Text_worldLv"), "88分");
    close(PanelChartYX::kOpen);
    // The own rank is drawn from the reply's own field, so it appears even when the list has no
    // rows.
    openWith(chart(0, R"(,"mychart":12)"));
    EXPECT_EQ(text("lbl_selfRank"), "12");
}

TEST_F(ScoreRanking, TheCountdownEndsWithOneCallbackAndTheClose) {
    // `first` is compared only when `untilEnd` is above zero. With one second the count is over at
    // the opening, before the text can be read.
    struct Case {
        const char* name;
        std::string more;
        const char* first;
        double untilEnd;  // seconds after the opening
    };
    const Case cases[] = {
        {"no time: sixty", "", "00:59", 59},
        {"one second", R"(,"time":1)", "00:00", 0},
        {"not a number", R"(,"time":"5")", "00:59", 59},
    };
    for (const auto& c : cases) {
        // Drops what the previous case left in the traffic, so the counts below belong to this
        // opening alone.
        wire();
        openWith(chart(1, c.more));
        if (c.untilEnd > 0) {
            EXPECT_EQ(text("Text_time"), c.first) << c.name;
            // For a count of 60 the first tick falls at the opening, leaving 59 seconds: at 58.5
            // the screen is open and silent, at 59.5 the callback is out.
            advance(c.untilEnd - 0.5);
            EXPECT_EQ(callbacks(), 0u) << c.name;
            EXPECT_TRUE(isOpen(PanelChartYX::kOpen)) << c.name;
            advance(1);
        } else {
            step(2);
        }
        EXPECT_EQ(callbacks(), 1u) << c.name;
        step(2);
        EXPECT_FALSE(isOpen(PanelChartYX::kOpen)) << c.name;
        advance(3);
        EXPECT_EQ(callbacks(), 0u) << c.name;
    }
    // 99999 is cut to 3600 and the first tick leaves 3599. The figure after the colon is total
    // seconds, not split into minutes.
    openWith(chart(1, R"(,"time":99999)"));
    EXPECT_EQ(text("Text_time"), "00:3599");  // held to an hour
}

TEST_F(ScoreRanking, BackSendsTheBookOnceAndAnotherScreensOpeningSendsItToo) {
    // Nested objects, mixed types and a fraction show that the book goes back with its JSON text
    // unchanged.
    const std::string book = R"({"a":[1,"x",2.5],"b":{"c":true}})";
    openWith(chart(2, R"(,"book":)" + book));
    wire();
    advance(10);
    ASSERT_TRUE(tap("btn_back"));
    step(2);
    EXPECT_EQ(sentTo(kBack), std::vector<std::string>{book});
    EXPECT_FALSE(isOpen(PanelChartYX::kOpen));
    // Ten seconds had passed before the tap, so another sixty go beyond the end of the default
    // count, which must not send again.
    advance(60);
    EXPECT_EQ(callbacks(), 0u);

    // The kept screen starts its count again from its own request.
    openWith(chart(2, R"(,"time":30,"book":{"n":2})"));
    EXPECT_EQ(text("Text_time"), "00:29");
    advance(5);
    EXPECT_EQ(text("Text_time"), "00:24");
    close(PanelChartYX::kOpen);
    step(2);
    EXPECT_EQ(sentTo(kBack), std::vector<std::string>{R"({"n":2})"});
    // 24 seconds were left at the close; 40 more prove that the closed screen's count no longer
    // runs.
    advance(40);
    EXPECT_EQ(callbacks(), 0u);

    // No path: nothing is sent, the screen still ends.
    open(PanelChartYX::kOpen, {{"mParam", npctest::json(R"({"time":1,"callFunc":7})")}});
    step(3);
    EXPECT_FALSE(isOpen(PanelChartYX::kOpen));
    // A numeric callFunc is not turned into a path named "7".
    EXPECT_TRUE(sentTo("7").empty());
}

TEST_F(ScoreRanking, TheTrackersOwnCountStops) {
    auto hud = plat::Node::create();
    auto tracker = plat::Node::create();
    // The screen finds the tracker under the hook's node by this name and the one given to the
    // label below, so both must match what it looks up.
    tracker->setName("yxbiqiLayer");
    auto label = plat::Text::create("05:00", "", 20);
    label->setName("lbllefttime");
    tracker->addChild(label);
    hud->addChild(tracker);
    app::gameHooks().leftCenterPart = [hud] { return hud; };
    // Every opening stops it, the kept screen's too.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        // The text and the action are set anew each round, since the first opening removes both;
        // without this the second round would pass even if the kept screen did nothing.
        label->setString("05:00");
        label->runAction(plat::RepeatForever::create(plat::DelayTime::create(1)));
        openWith(chart(1, ""));
        EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(label->getString(), "");
        close(PanelChartYX::kOpen);
        step(2);
    }
}

}  // namespace
}  // namespace eventtest
