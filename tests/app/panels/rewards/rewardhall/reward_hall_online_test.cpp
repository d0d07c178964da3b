// The reward hall's online page on the frame clock: a box's countdown to claimable, the
// effect only from a reply, claimed boxes, today's clock, the weekly button's states,
// boxes beyond the list's width, the claim requests on touch-down and the held help.
#include "src/app/panels/rewards/rewardhall/RewardHallOnline.h"

#include "platform/ui/sprite.h"
#include "src/app/bus/events.h"
#include "src/app/util_widget.h"
#include "tests/app/panels/rewards/reward_hall_fixture.h"
#include "tests/support/platform/widget_helpers.h"

namespace rewardstest {
namespace {

using app::rewardhall::RewardHallOnline;

constexpr const char* kPage = "PanelRewardHall_online";

class Online : public RewardHall {
protected:
    // The page is built when its tab is chosen, and a reply that comes earlier is dropped, so the
    // tab is opened here before any test sends data. `openOn` also reads off the opening's
    // request, and each test starts with an empty wire.
    void SetUp() override {
        RewardHall::SetUp();
        anim.effect(RewardHallOnline::kBoxEffect, 1);
        openOn(2);
    }
    // `rows` is a whole JSON array and `more` a run of bare members. `more` must not be empty,
    // because a comma is written before it. The default gives a week with nothing to claim.
    void data(const std::string& rows, long long online, const std::string& more = R"("oldWeekAward":0,"newWeekAward":0,"weekLing":0)") {
        reply(R"({"cmd":"updateOnlineData","dataTable":)" + rows + R"(,"onlineTime":)" + std::to_string(online) + "," + more + "}");
    }
    std::string clock() { return in<plat::Text>(kPage, "labOnlineTime")->getString(); }
    // Counts by effect id, so other animations on the page do not disturb the figure. The calls
    // are never cleared in these tests, so it is a total since the set-up.
    int boxEffectRuns() {
        int n = 0;
        for (const auto& c : anim.calls()) n += c.id == RewardHallOnline::kBoxEffect;
        return n;
    }
};

TEST_F(Online, ABoxCountsDownToClaimableAndTheNextReplyStartsItsEffect) {
    // The time left is `needTime` less the time online: 3600 - 3590 = 10 seconds.
    data(R"([{"needTime":3600,"ling":0}])", 3590);
    auto row = cells("onlineList").at(0);
    auto time = std::dynamic_pointer_cast<plat::Text>(row->findByName("labTime"));
    auto box = row->findByName("img_online_box");
    EXPECT_TRUE(time->isVisible());
    EXPECT_EQ(time->getString(), "00:00:10");
    EXPECT_EQ(picture(row->findByName("btnLing")), "img_zaixianjiangli_bukelingqu");
    // Stops one second short, to show that the box is still shut at 00:00:01 and opens on the very
    // next second.
    advance(9);
    EXPECT_EQ(time->getString(), "00:00:01");
    EXPECT_TRUE(time->isVisible());
    advance(1);
    EXPECT_FALSE(time->isVisible());
    EXPECT_EQ(picture(row->findByName("btnLing")), "btn_online_2");
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(boxEffectRuns(), 0);  // the countdown opens the box without the effect
    // The page's clock runs beside the countdown: 3590 + 10 seconds is exactly one hour.
    EXPECT_EQ(clock(), "01:00:00");

    // The figures match what the countdown has already reached, so the reply itself is the only
    // thing that can start the effect.
    data(R"([{"needTime":3600,"ling":0}])", 3600);
    // The row is fetched again after the reply, since the copy held from before need not be the
    // one now shown.
    row = cells("onlineList").at(0);
    EXPECT_EQ(boxEffectRuns(), 1);
    auto effect = row->findByName("img_online_box")->getChildByName(RewardHallOnline::kBoxEffectName);
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->isVisible());
    const auto& call = anim.calls().back();
    EXPECT_EQ(call.direction, 4);
    EXPECT_EQ(call.count, 3);
}

TEST_F(Online, RowsDrawTheirStateAndClaimOnTouchDown) {
    // At 600 seconds the first box is claimed, the second reached at 300, and the third has 900 -
    // 600 = 300 seconds left, shown as 00:05:00.
    data(R"([{"needTime":60,"ling":1},{"needTime":300,"ling":0},{"needTime":900,"ling":0}])", 600);
    auto rows = cells("onlineList");
    ASSERT_EQ(rows.size(), 3u);
    // Only the claimed box refuses touches. The box not yet reached shares its button picture but
    // still takes them, so the picture alone does not tell the two apart.
    struct Expect {
        bool time, box, mark, touch;
        const char* frame;
    } expect[] = {{false, false, true, false, "img_zaixianjiangli_bukelingqu"},
                  {false, true, false, true, "btn_online_2"},
                  {true, false, false, true, "img_zaixianjiangli_bukelingqu"}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i]->findByName("labTime")->isVisible(), expect[i].time) << i;
        EXPECT_EQ(rows[i]->findByName("img_online_box")->isVisible(), expect[i].box) << i;
        EXPECT_EQ(rows[i]->findByName("img_ylq")->isVisible(), expect[i].mark) << i;
        auto button = std::dynamic_pointer_cast<plat::Button>(rows[i]->findByName("btnLing"));
        EXPECT_EQ(button->isTouchEnabled(), expect[i].touch) << i;
        EXPECT_EQ(picture(button), expect[i].frame) << i;
    }
    EXPECT_EQ(labelIn(*rows[2], "labTime"), "00:05:00");
    // A box not yet reached still asks: the server refuses.
    const plat::Vec2 at = plat::testing::centreOf(*rows[2]->findByName("btnLing"));
    // Start and end are the same point, so this is a finger put down and held. The request has to
    // be on the wire before the release further down.
    plat::testing::dragWithoutRelease(at, at, 1);
    step();
    // `index` is the box's position in the list, counted from 1.
    EXPECT_EQ(wire(), std::vector<std::string>{framed(RewardHallOnline::kScript,
                                                      R"({"actionid":"reqOnlineAward","params":{"index":3}})")});
    plat::testing::release(at);
    step();
    EXPECT_EQ(wire(), std::vector<std::string>{});  // the lift sends nothing more
}

TEST_F(Online, TodaysClockRunsOnFromTheServersFigure) {
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. A negative figure shows as zero, and a
    // full day wraps away: 86461 leaves 61 seconds, 00:01:01.
    const std::pair<long long, const char*> cases[] = {{0, "00:00:00"}, {3725, "01:02:05"}, {-50, "00:00:00"},
                                                       {86400 + 61, "00:01:01"}};
    for (const auto& [online, shown] : cases) {
        data("[]", online);
        EXPECT_EQ(clock(), shown) << online;
    }
    data("[]", 0);
    advance(1);
    EXPECT_EQ(clock(), "00:00:01");
    // One second has already run, so 59 more carry the seconds over into the first minute.
    advance(59);
    EXPECT_EQ(clock(), "00:01:00");
    data("[]", 3725);  // a new figure restarts the clock: no second count runs on
    advance(1);
    // A clock left over from the earlier reply would count alongside the new one and break this
    // single step from 01:02:05.
    EXPECT_EQ(clock(), "01:02:06");
}

TEST_F(Online, TheWeeklyButtonHasThreeStates) {
    // The button is open only when `weekLing` is 0 and last week's award is above 0; this week's
    // 30 never opens it. A claimed week changes the caption as well, while an empty or negative
    // award keeps the caption and just disables the button.
    struct Case {
        const char* fields;
        const char* caption;
        bool enabled;
    } cases[] = {
        {R"("weekLing":0,"oldWeekAward":120,"newWeekAward":30)", "领取", true},
        {R"("weekLing":1,"oldWeekAward":120,"newWeekAward":30)", "已领取", false},
        {R"("weekLing":0,"oldWeekAward":0,"newWeekAward":30)", "领取", false},
        {R"("weekLing":0,"oldWeekAward":-5,"newWeekAward":30)", "领取", false},
    };
    auto button = in<plat::Button>(kPage, "btnAwardWeek");
    for (const auto& c : cases) {
        data("[]", 10, c.fields);
        EXPECT_EQ(button->getTitleText(), c.caption) << c.fields;
        EXPECT_EQ(button->isEnabled(), c.enabled) << c.fields;
        // The claimable case comes first, so the claimed one after it also proves that the halo is
        // taken away again.
        EXPECT_EQ(button->getChildByName(app::util::kHaloName) != nullptr, c.enabled) << c.fields;
        EXPECT_EQ(in<plat::Text>(kPage, "labWeek")->getString(), "30");
    }
    // The last case left the button disabled; this makes it claimable again before the touch.
    data("[]", 10, R"("weekLing":0,"oldWeekAward":120,"newWeekAward":30)");
    EXPECT_EQ(in<plat::Text>(kPage, "labOldWeek")->getString(), "120");
    const plat::Vec2 at = plat::testing::centreOf(*button);
    // The weekly award is asked for on touch-down too, so the wire is read before the finger
    // lifts.
    plat::testing::dragWithoutRelease(at, at, 1);
    step();
    EXPECT_EQ(wire(), std::vector<std::string>{framed(RewardHallOnline::kScript, R"({"actionid":"reqOldWeekAward","params":{}})")});
    plat::testing::release(at);
    step();
}

TEST_F(Online, BoxesBeyondTheListsWidthCanBeScrolledTo) {
    auto list = table("onlineList");
    data(R"([{"needTime":60},{"needTime":120},{"needTime":180},{"needTime":240}])", 0);
    EXPECT_FALSE(list->getTableView()->isTouchEnabled());  // four fit
    std::string six = R"([{"needTime":60},{"needTime":120},{"needTime":180},{"needTime":240},{"needTime":300},{"needTime":360}])";
    // Six boxes no longer fit, which turns dragging on. At 400 seconds all of them are reached,
    // the sixth needing 360.
    data(six, 400);
    EXPECT_TRUE(list->getTableView()->isTouchEnabled());
    const plat::Vec2 from = plat::testing::centreOf(*list);
    // Drags to the left to bring the last boxes in. A copy of box 6 exists only once it is in
    // view, hence the check before its button is used.
    plat::testing::drag(from, from - plat::Vec2(400, 0), 8);
    advance(1);
    ASSERT_TRUE(list->getModelByIndex(6));
    const plat::Vec2 at = plat::testing::centreOf(*list->getModelByIndex(6)->findByName("btnLing"));
    // Drops whatever was sent so far, so that the comparison below sees the claim alone.
    wire();
    plat::testing::dragWithoutRelease(at, at, 1);
    step();
    EXPECT_EQ(wire(), std::vector<std::string>{framed(RewardHallOnline::kScript,
                                                      R"({"actionid":"reqOnlineAward","params":{"index":6}})")});
    plat::testing::release(at);
}

TEST_F(Online, HoldingTheExplanationShowsItsFiveLines) {
    // The help opens while the finger is down, so the alert is read before the release.
    const plat::Vec2 at = plat::testing::centreOf(*in(kPage, "lbl_desps"));
    plat::testing::dragWithoutRelease(at, at, 1);
    step();
    auto shown = events(app::EVENT_PANEL_ON_ALERT);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["infoTable"].size(), 5u);
    // The lines are searched for their wording only, so other text around it in the same line does
    // not matter.
    EXPECT_NE(shown[0]["infoTable"][size_t(0)].toString().find("在线奖励说明："), std::string::npos);
    EXPECT_NE(shown[0]["infoTable"][size_t(4)].toString().find("3、每周最大累计70小时在线时间"), std::string::npos);
    plat::testing::release(at);
    step();
    // The earlier alert is still in the list, so a count of 1 means that the release raised no
    // second one.
    EXPECT_EQ(events(app::EVENT_PANEL_ON_ALERT).size(), 1u);  // the alert layer closes itself
}

}  // namespace
}  // namespace rewardstest
