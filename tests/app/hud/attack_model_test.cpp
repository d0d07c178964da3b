// The attack-mode switch: captions from the server's answer, the guild flag, the camp
// lock and the row opened and closed by taps.
#include "src/app/hud/UIAttackModel.h"

#include "platform/ui/button.h"
#include "protocol/message_table.h"
#include "src/app/hud/UILeftTop.h"
#include "src/app/net/net_client.h"
#include "tests/app/hud/corner_fixture.h"

namespace corner_hud {
namespace {

class AttackMode : public CornerHudTest {
protected:
    // The guild flag is a global that outlives a test, so it is cleared here and again in
    // TearDown. The switch comes with the left-top part, whose init is the one handed to build().
    void SetUp() override {
        CornerHudTest::SetUp();
        app::G_AttackGuild = 0;
        root = build("LTPart", app::UILeftTop::init_ui);
        toggle = find<plat::Button>(root, "btn_switch_attack");
    }
    void TearDown() override {
        app::G_AttackGuild = 0;
        CornerHudTest::TearDown();
    }
    // The mode is stored before the event is raised, because the event carries no mode and its
    // listeners have to read it from the client.
    void answer(int mode) {
        app::NetClient->mAttackMode = mode;
        raise("EVENT_ATTACKMODE_CHANGE");
    }
    // A tap as the screen sees it: the touch layer announces the end before the widget.
    void tapSwitch() {
        auto at = plat::testing::centreOf(*toggle);
        touch(plat::TouchPhase::Began, at);
        // This event falls between press and release. If it closed an open row and the release
        // were then taken as a fresh tap, the row would open again; the second tap in the next
        // test guards against that.
        raise("EVENT_SCREEN_TOUCHED");
        touch(plat::TouchPhase::Ended, at);
    }
    plat::WidgetPtr root;
    std::shared_ptr<plat::Button> toggle;
};

TEST_F(AttackMode, CaptionsAndTheGuildFlagFollowTheServer) {
    // The order matters: 103 sets the guild flag and 101 has to clear it again. The unknown mode
    // 999 gets the same caption as 100.
    struct Case {
        int mode;
        const char* caption;
        int guild;
    } cases[] = {{103, "帮会", 1}, {101, "和平", 0}, {100, "全体", 0}, {999, "全体", 0}};
    for (const Case& c : cases) {
        answer(c.mode);
        EXPECT_EQ(toggle->getTitleText(), c.caption) << c.mode;
        EXPECT_EQ(app::G_AttackGuild, c.guild) << c.mode;
    }
}

TEST_F(AttackMode, TwoTapsOpenAndCloseTheRowAndAModeTapAsksTheServer) {
    tapSwitch();
    EXPECT_TRUE(app::UIAttackModel::isRowShown());
    EXPECT_TRUE(find(root, "attack_team")->isVisible());
    tapSwitch();
    EXPECT_FALSE(app::UIAttackModel::isRowShown());
    tapSwitch();
    tapOn(find(root, "attack_guild"));
    // The two taps on the switch send nothing; the single request comes from the tap on the guild
    // entry and carries mode 103.
    ASSERT_EQ(sentCount(plat::msg::cReqChangeAttackMode), 1u);
    for (const auto& r : gameServer().received())
        if (r.id == plat::msg::cReqChangeAttackMode) { EXPECT_EQ(r.body().readInt(), 103); }
    // The caption waits for the answer.
    EXPECT_EQ(toggle->getTitleText(), "和平");
}

TEST_F(AttackMode, CampModeClosesTheRowAndLocksTheSwitch) {
    tapSwitch();
    // Mode 105 arrives while the row is open, so it has to close the row as well as block later
    // taps. Any tap is then without effect until another mode, here 102, comes in.
    answer(105);
    EXPECT_FALSE(app::UIAttackModel::isRowShown());
    EXPECT_EQ(toggle->getTitleText(), "阵营");
    tapSwitch();
    EXPECT_FALSE(app::UIAttackModel::isRowShown());
    answer(102);
    tapSwitch();
    EXPECT_TRUE(app::UIAttackModel::isRowShown());
}

}  // namespace
}  // namespace corner_hud
