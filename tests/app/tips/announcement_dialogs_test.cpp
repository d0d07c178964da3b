// The announcement dialogs through the tips manager, with the requests counted on the
// fake game server: the teleport countdown, the function-open card and the welcome.
#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "protocol/message_table.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/tips/UITipsManager.h"
#include "tests/support/panel_host.h"
#include "tests/support/platform/widget_helpers.h"

namespace app {
namespace {

using plat::Value;

// Counts what the dialogs cause on two sides: events on the bus, recorded from SetUp on, and
// script requests that reached the fake game server.
class AnnouncementTest : public test::PanelHost {
protected:
    void SetUp() override {
        PanelHost::SetUp();
        for (const std::string& name : {EVENT_OPEN_PANEL, EVENT_CONTINUE_TASK}) record(name);
    }
    void showTips(plat::ValueMap fields) { NetClient->dispatchEvent(EVENT_SHOW_TIPS, std::move(fields)); }
    void fly(Value time) {
        showTips({{"str", "taskFly"}, {"param", Value(plat::ValueMap{{"flyId", 1}, {"time", time}})}});
    }
    // Any missing link, be it the dialog, its widget tree or the label, gives an empty string, so
    // a wrong state fails the comparison instead of crashing.
    std::string countdownText() {
        auto* built = UITipsManager::built("taskFly");
        if (!built || !built->xmlTips) return "";
        auto label = std::dynamic_pointer_cast<plat::Text>(built->xmlTips->findByName("lbl_confirm_time"));
        return label ? label->getString() : "";
    }
    // The script requests the server read (path and text); it waits for one more than
    // `expected`, so a request too many shows.
    std::vector<std::pair<std::string, std::string>> requests(size_t expected) {
        for (size_t i = 0; i <= expected; ++i) gameServer().expect(plat::msg::cReqPushLuaTable);
        gameServer().pumpScript(40);
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& r : gameServer().received()) {
            if (r.id != plat::msg::cReqPushLuaTable) continue;
            auto body = r.body();
            // The body is read in the order it was written, path first and text second. The guide
            // check is left out because it is not sent by the dialogs under test.
            std::string path = body.readString();
            if (path == "gui.moduleGuide.checkGuide") continue;
            out.emplace_back(path, body.readString());
        }
        return out;
    }
    // A failed ASSERT leaves only this helper; the calling test runs on.
    void tapNamed(const std::string& name) { ASSERT_TRUE(plat::testing::tapWidget(*scene(), name)) << name; }
};

TEST_F(AnnouncementTest, TheCountdownReadsDownToZeroAndTeleportsASecondLater) {
    struct Case {
        int time;
        std::vector<std::string> labels;
    };
    for (const Case& c : {Case{3, {"3秒后自动传送", "2秒后自动传送", "1秒后自动传送", "0秒后自动传送"}},
                          Case{0, {"0秒后自动传送"}}}) {
        fly(c.time);
        // The half-second offset keeps each reading away from the moment the label changes. A time
        // of 3 shows four labels, 3 to 0, and the dialog must be gone at 4.5 seconds; a time of 0
        // still shows its label for one second.
        advance(0.5);  // read halfway through each second
        for (const auto& label : c.labels) {
            EXPECT_EQ(countdownText(), label) << c.time;
            advance(1);
        }
        EXPECT_FALSE(UITipsManager::built("taskFly")) << c.time;
    }
    // One request for each case, so a countdown teleports once and not again after its dialog has
    // closed.
    EXPECT_EQ(requests(2), (std::vector<std::pair<std::string, std::string>>{
                               {"player.reqDirectFly", "{\"flyId\":1}"}, {"player.reqDirectFly", "{\"flyId\":1}"}}));
}

TEST_F(AnnouncementTest, TheButtonTeleportsAtOnceAndTheCountdownSendsNothingMore) {
    fly(5);
    advance(1.2);
    tapNamed("btn_confirm");
    EXPECT_FALSE(UITipsManager::built("taskFly"));
    // Well past the moment when the countdown from 5 would have run out, so a timer that survived
    // the tap would show as a second request.
    advance(10);
    EXPECT_EQ(requests(1).size(), 1u);
}

TEST_F(AnnouncementTest, ACoveredCountdownStartsAgainFromItsTimeWhenUncovered) {
    fly(Value(3));
    advance(2.1);
    // After 2.1 seconds two have been counted off, leaving 1.
    EXPECT_EQ(countdownText(), "1秒后自动传送");
    showTips({{"str", "alert"}, {"lblConfirm", "提示"}});
    EXPECT_FALSE(UITipsManager::built("taskFly"));
    advance(5);  // the covered one counts no further
    NetClient->dispatchEvent(EVENT_HIDE_TIPS, {{"str", "alert"}});
    // The covered dialog was taken down, so uncovering builds it anew from the request and it
    // starts at 3 again, not at 1.
    EXPECT_EQ(countdownText(), "3秒后自动传送");
    // An absurd time from the server is capped.
    NetClient->dispatchEvent(EVENT_HIDE_TIPS, {{"str", "taskFly"}});
    fly(1e12);
    EXPECT_EQ(countdownText(), "600秒后自动传送");
    // Neither covering nor closing a countdown counts as its end, so no teleport was requested.
    EXPECT_EQ(requests(0).size(), 0u);
}

TEST_F(AnnouncementTest, TheFunctionCardIgnoresTapsInFlightAndOpensItsScreenOnce) {
    addTestPanel("panel_quickset");
    struct Case {
        Value openpanel;
        bool opens;
        bool tap;  // dismissed by a tap after the flight, else by the timer
    };
    // A panel name opens that panel whichever way the card is dismissed. The text null and the
    // empty string both mean that there is nothing to open.
    for (const Case& c : {Case{Value("panel_quickset"), true, false}, Case{Value("panel_quickset"), true, true},
                          Case{Value("null"), false, true}, Case{Value(""), false, false}}) {
        // Recorded events add up over the rounds, so each case compares against the count before
        // it.
        const size_t opened = events(EVENT_OPEN_PANEL).size();
        showTips({{"str", "funOpen"}, {"openpanel", c.openpanel}, {"funName", "快捷设置"}, {"icon", "../../secret"}});
        auto* built = UITipsManager::built("funOpen");
        ASSERT_TRUE(built && built->xmlTips);
        auto box = built->xmlTips->findByName("box_open");
        EXPECT_FALSE(box->isVisible());
        plat::testing::tapAt({100, 100});  // during the flight: nothing
        EXPECT_TRUE(UITipsManager::built("funOpen"));
        // The flight has ended by now: the box is visible and taps count from here on.
        advance(0.55);
        EXPECT_TRUE(box->isVisible());
        EXPECT_TRUE(built->xmlTips->findByName("funEffect"));
        if (c.tap) plat::testing::tapAt({100, 100});
        else advance(7);
        EXPECT_FALSE(UITipsManager::built("funOpen"));
        // Longer than the card's own timer takes, so one still running after a tap would open the
        // panel a second time.
        advance(8);
        const size_t now = events(EVENT_OPEN_PANEL).size() - opened;
        EXPECT_EQ(now, c.opens ? 1u : 0u) << c.openpanel.toString();
        if (c.opens && now) { EXPECT_EQ(events(EVENT_OPEN_PANEL).back()["str"].asString(), "panel_quickset"); }
    }
}

TEST_F(AnnouncementTest, TheWelcomeWaitsForItsButtonThenWalksTheMainTaskOn) {
    showTips({{"str", "welcome"}});
    plat::testing::tapAt({40, 40});
    // Neither the tap nor half a minute of waiting may dismiss the welcome, unlike the function
    // card.
    advance(30);
    ASSERT_TRUE(UITipsManager::built("welcome"));
    tapNamed("btn_start_game");
    EXPECT_FALSE(UITipsManager::built("welcome"));
    EXPECT_EQ(events(EVENT_CONTINUE_TASK).size(), 1u);
    // Starting sends exactly one request, with an empty text, beside the single event on the bus.
    EXPECT_EQ(requests(1), (std::vector<std::pair<std::string, std::string>>{{"task.task1000.reqTaskTips", ""}}));
}

}  // namespace
}  // namespace app
