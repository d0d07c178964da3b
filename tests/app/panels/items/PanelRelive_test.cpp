/*
 * Checks the dialog shown after a death: its text and prices, its countdown, and the request sent
 * for each way to revive. Each test builds a parameter table, opens the panel with it and steps
 * the virtual clock at 40 frames a second. A choice is then read back from the request the panel
 * pushed. Reading requests steps frames too, so exact countdown checks come before it. An open
 * while the dialog is already up does not restart it, so tests that need fresh values let it close
 * first.
 */
#include "src/app/panels/items/PanelRelive.h"

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "src/app/user_config.h"
#include "src/config.h"
#include "tests/app/panels/items/item_screens_fixture.h"

namespace itemscreens {
namespace {

using plat::Value;

class ReviveDialog : public ItemScreens {
protected:
    void TearDown() override {
        // This switch is global and would carry over into later tests if it stayed on.
        config::PLATFORM_BANSHU = false;
        ItemScreens::TearDown();
    }
    void openWith(plat::ValueMap param) {
        open("panel_relive", {{"mParam", Value(std::move(param))}});
    }
    // The defaults describe one free revival, a price of 20 and two captions. An empty btnName2
    // gives the dialog with a single button.
    static plat::ValueMap param(int time, int freeTimes = 1, int needVcoin = 20, const char* btnName2 = "原地复活") {
        return {{"time", time},         {"reliveflag", 0},    {"enemy", "骷髅"},   {"map", "比奇"},
                {"x", 12},              {"y", 34},            {"btnName1", "回城"}, {"btnName2", btnName2},
                {"freeTimes", freeTimes}, {"needVcoin", needVcoin}};
    }
    std::string text(const char* name) { return std::dynamic_pointer_cast<plat::Text>(find(name))->getString(); }
    std::shared_ptr<plat::Button> button(const char* name) {
        return std::dynamic_pointer_cast<plat::Button>(find(name));
    }
    // Returns the "actionid" of the pushed request, or an empty string when there is none or its
    // body does not parse. The call also consumes the request, so a test asks once for each
    // choice.
    std::string choice() {
        auto bodies = sent({msg::cReqPushLuaTable});
        if (bodies.empty()) return "";
        auto [path, body] = script(bodies[0]);
        EXPECT_EQ(path, "gui.PanelRelive.onPanelData");
        return Value::fromJson(body).value_or(Value())["actionid"].toString();
    }
};

TEST_F(ReviveDialog, FillsTheLinesAndCountsDown) {
    openWith(param(30));
    ASSERT_TRUE(isOpen("panel_relive"));
    EXPECT_EQ(text("label_enemy"), "骷髅");
    EXPECT_EQ(text("labXy"), "坐标: 比奇 12,34");
    // A time of 30 reads 29 straight after opening, because the first second is taken off at once.
    EXPECT_EQ(text("time"), "29秒");
    EXPECT_EQ(button("btn_back")->getTitleText(), "回城");
    EXPECT_FLOAT_EQ(button("btn_back")->getPositionX(), 112);
    EXPECT_FLOAT_EQ(button("btn_local")->getPositionX(), 300);
    // The price line is split over three labels, so they are joined before comparing.
    EXPECT_EQ(text("label_relive_first") + text("label_relive_second") + text("label_relive_third"), "免费1次");
    EXPECT_EQ(audio().effectsPlayed(), std::vector<std::string>{app::Const::SOUND::die_male});
    // The countdown runs on the virtual clock alone; reading the server steps frames.
    step(40 * 28 + 1);
    // 28 seconds of 40 frames have passed, taking 29 down to 1.
    EXPECT_EQ(text("time"), "1秒");
    EXPECT_TRUE(isOpen("panel_relive"));
    // The last second brings the countdown to zero, and the panel sends the choice by itself
    // without a tap.
    step(40);
    EXPECT_EQ(choice(), "reliveback");
    step(2);
    EXPECT_FALSE(isOpen("panel_relive"));
}

TEST_F(ReviveDialog, ASecondOpenOnlyShowsTheDialog) {
    openWith(param(30));
    // 81 frames cross two whole seconds, so 29 becomes 27.
    step(81);
    // This table has time 30 and no free revival, but neither is applied: the clock runs on and
    // the label still says free.
    openWith(param(30, 0, 20));
    EXPECT_EQ(text("time"), "27秒") << "the running countdown goes on";
    EXPECT_EQ(text("label_relive_first"), "免费");
}

TEST_F(ReviveDialog, TimeoutChoiceAndShortTimes) {
    struct Case {
        Value time;
        int flag;
        const char* choice;
    };
    // Flag 100 makes the timeout revive on the spot, while 0 and 7 lead back to town. Each time
    // here is due at once: 1 drops to zero on opening, a missing time and the string "30" count as
    // 0, and the lowest 32-bit value must not wrap round into a long wait.
    const Case cases[] = {{Value(1), 100, "relivelocal_nouse"}, {Value(), 0, "reliveback"},
                          {Value("30"), 100, "relivelocal_nouse"}, {Value(-2147483648.0), 7, "reliveback"}};
    for (const auto& c : cases) {
        auto p = param(0, 0, 20);
        // Set afterwards because param() takes an int and could not pass a missing or mistyped
        // time.
        p["time"] = c.time;
        p["reliveflag"] = c.flag;
        openWith(p);
        EXPECT_EQ(choice(), c.choice) << c.time.toJson();
        step(2);
        EXPECT_FALSE(isOpen("panel_relive")) << c.time.toJson();
    }
}

TEST_F(ReviveDialog, OneButtonWithoutASecondCaption) {
    app::G_.set("SwitchEffect", 1);
    openWith(param(30, 1, 20, ""));
    EXPECT_FALSE(button("btn_local")->isVisible());
    // The lone button moves to the middle of the two usual places: (112 + 300) / 2 = 206.
    EXPECT_FLOAT_EQ(button("btn_back")->getPositionX(), 206);
    for (const char* price : {"label_relive_first", "label_relive_second", "label_relive_third"})
        EXPECT_FALSE(find(price)->isVisible()) << price;
    EXPECT_TRUE(audio().effectsPlayed().empty()) << "sound effects switched off";
    ASSERT_TRUE(tap("btn_back"));
    EXPECT_EQ(choice(), "reliveback");
}

TEST_F(ReviveDialog, OnTheSpotByAffordability) {
    // The balance equals the price of 20, which is enough.
    app::NetClient->mCharacter.mVCoin = 20;
    openWith(param(30, 0, 20));
    EXPECT_EQ(text("label_relive_first") + text("label_relive_second") + text("label_relive_third"), "消耗20钻石");
    ASSERT_TRUE(tap("btn_local"));
    EXPECT_EQ(choice(), "relivelocal");
    // Lets the dialog close, so that the next open reads its parameters afresh.
    step(2);

    // One short of the price, so the tap must lead to the recharge request and not to a revival.
    app::NetClient->mCharacter.mVCoin = 19;
    openWith(param(30, 0, 20));
    app::NetClient->mCharacter.mVCoin = 500;  // decided once, at the open
    ASSERT_TRUE(tap("btn_local"));
    step(41);
    EXPECT_EQ(text("time"), "28秒") << "the countdown goes on";
    EXPECT_TRUE(isOpen("panel_relive"));
    auto bodies = sent({msg::cReqPushLuaTable});
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(script(bodies[0]), (std::pair<std::string, std::string>{"server.showChongzhi", "check"}));
}

TEST_F(ReviveDialog, ReviewBuildOffersTheReturnInstead) {
    // With this switch on, too small a balance brings up a question in place of the recharge
    // request.
    config::PLATFORM_BANSHU = true;
    openWith(param(30, 0, 20));
    ASSERT_TRUE(tap("btn_local"));
    auto asks = events(app::EVENT_SHOW_TIPS);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0]["lblConfirm"].toString(), "很抱歉,您钻石不足");
    // Nothing is sent before the question is confirmed, and the revive dialog stays open behind
    // it.
    sent({});
    EXPECT_TRUE(isOpen("panel_relive"));
    asks[0]["confirmCallBack"].call();
    EXPECT_EQ(choice(), "reliveback");
}

TEST_F(ReviveDialog, MissingOrMistypedFieldsReadAsAbsent) {
    // The time is a string and the enemy a number, so both fall back to their defaults, while the
    // well-typed freeTimes is kept. The missing flag reads as false.
    auto p = app::ReliveParam::read(Value(plat::ValueMap{{"time", "9"}, {"enemy", 5}, {"freeTimes", 2}}));
    EXPECT_EQ(p.time, 0);
    EXPECT_EQ(p.enemy, "");
    EXPECT_EQ(p.freeTimes, 2);
    EXPECT_FALSE(p.reliveflag);
    // A value that is not a table at all is accepted too and gives the defaults.
    EXPECT_EQ(app::ReliveParam::read(Value("x")).time, 0);
}

}  // namespace
}  // namespace itemscreens
