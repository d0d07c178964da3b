// The skill wheel: angles, snaps and drags, casting within the tap tolerance, cooldown
// sweeps and their groups, switch and fire-sword skills, new-skill flights and swipes.
#include "src/app/hud/UISkillModel.h"

#include <cmath>

#include "platform/ui/image_view.h"
#include "platform/ui/progress_timer.h"
#include "src/app/const.h"
#include "protocol/message_table.h"
#include "src/app/hud/UIRightBottom.h"
#include "src/app/hud/skill_wheel.h"
#include "src/app/net/net_client.h"
#include "tests/app/hud/corner_fixture.h"

namespace corner_hud {
namespace {

namespace wheel = app::skill_wheel;

// Angles run from -90 up to just under 270, with the jump straight below the centre: the lower
// left gives 225 and not -135. Across the upper half and the left side a drag therefore sees no
// jump. The centre itself counts as 0.
TEST(SkillWheelGeometry, AnglesOfPointsInWheelSpace) {
    struct Case {
        float x, y;
        double angle;
    } cases[] = {{0, 0, 0}, {0, 5, 90}, {0, -5, -90}, {5, 0, 0}, {-5, 0, 180},
                 {1, 1, 45}, {-1, 1, 135}, {-1, -1, 225}, {1, -1, -45}};
    for (const Case& c : cases) EXPECT_NEAR(wheel::convertRadian({c.x, c.y}), c.angle, 1e-9) << c.x << "," << c.y;
}

TEST(SkillWheelGeometry, SnapRestsAndSpeedFactors) {
    struct Case {
        double from, to;
    } cases[] = {{44, 30}, {45, 60}, {-20, -30}, {75, 90}, {60, 60}, {-29, -30}, {89, 90}, {15, 30}, {14.9, 0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(wheel::snapTarget(c.from), c.to) << c.from;
    EXPECT_DOUBLE_EQ(wheel::speedFactorOf({0, 107.5f}), 0.5);
    EXPECT_DOUBLE_EQ(wheel::speedFactorOf({0, 300}), 1);
}

class SkillWheel : public CornerHudTest {
protected:
    static constexpr int kA = 9001, kB = 9002, kC = 9003;

    void SetUp() override {
        CornerHudTest::SetUp();
        // The last two numbers are milliseconds: the skill's own cooldown and the public one.
        // Skills with the same public value form a group, so kA, kB and the switch skill belong
        // together and kC stands apart. All of this is set before the build, which fills the boxes
        // from it.
        describe(kA, 5000, 1000);
        describe(kB, 8000, 1000);
        describe(kC, 3000, 2000);
        describe(app::Const::SKILL_TYPE_BanYueWanDao, 2000, 1000);
        for (int s : {kA, kB, kC, int(app::Const::SKILL_TYPE_BanYueWanDao)}) learn(s);
        place(1, kA);
        place(2, kB);
        place(3, kC);
        root = build("RBPart", app::UIRightBottom::init_ui);
        // The origin of the box holder is the wheel's centre. It is stored in screen space, so a
        // test that moves the wheel has to take it again.
        centre = find(root, "box_skills")->convertToWorldSpace({0, 0});
        app::NetClient->addEventListener("EVENT_HANDLE_CHG_AVA", [this](const plat::Value& e) {
            switches.push_back(e["targetType"].asInt());
        });
    }
    void describe(int id, int cd, int publicCd) {
        app::SkillDesp d;
        d.skill_id = id;
        d.mSKillCD = cd;
        d.mPublicCD = publicCd;
        d.mName = "skill" + std::to_string(id);
        app::NetClient->m_skillsDesp.push_back(d);
    }
    // A skill has to be known in two places, the client's table and the port's set of learned
    // ones.
    void learn(int id, int level = 1) {
        app::NetClient->m_netSkill[id] = app::NetSkill{id, level, 0, 0};
        port->learned.insert(id);
    }
    void place(int slot, int skill) { app::NetClient->mShortCut[slot] = app::ShortCut{slot, 2, skill, 1}; }
    // A point of the wheel at an angle and a radius, on the screen.
    plat::Vec2 at(double degrees, double radius = wheel::originRadius) {
        const double r = degrees * M_PI / 180;
        return centre + plat::Vec2{float(radius * std::cos(r)), float(radius * std::sin(r))};
    }
    // The angle is read from the box's real position, so it shows the turn that was drawn and not
    // just the stored rotation.
    double boxAngle(int i) { return wheel::convertRadian(find(root, "box_skill" + std::to_string(i))->getPosition()); }
    bool cooling(int skill) { return app::UISkillModel::isCooling(skill); }
    size_t casts(int skill) {
        size_t n = 0;
        // The space after the number keeps 9001 from also matching a longer number such as 90010.
        for (const auto& line : port->sent) n += line.rfind("skill " + std::to_string(skill) + " ", 0) == 0;
        return n;
    }
    // A drag along the arc from an angle to another, then released there.
    void dragArc(double from, double to, double radius = wheel::originRadius) {
        touch(plat::TouchPhase::Began, at(from, radius));
        // The fourth move already reaches the end angle, so the release adds no turn of its own.
        for (int k = 1; k <= 4; ++k) touch(plat::TouchPhase::Moved, at(from + (to - from) * k / 4, radius));
        touch(plat::TouchPhase::Ended, at(to, radius));
    }
    plat::WidgetPtr root;
    plat::Vec2 centre;
    std::vector<int> switches;
};

TEST_F(SkillWheel, TheBoxesStartOnTheArcWithBoxOneInRange) {
    EXPECT_NEAR(boxAngle(1), 90, 1e-3);
    // Neighbouring boxes are 30 degrees apart, the same distance as the rests.
    EXPECT_NEAR(boxAngle(2), 120, 1e-3);
    EXPECT_EQ(find<plat::ImageView>(root, "img_skill1")->getImage().name, "picicon/skill9001.png");
}

TEST_F(SkillWheel, AReleaseCastsOnlyWithinTheTapTolerance) {
    struct Case {
        double degrees;
        size_t casts;
    } cases[] = {{-15, 1}, {-15.5, 0}};
    for (const Case& c : cases) {
        // The sent lines are emptied for each case, so a cast from the first one is not counted
        // again.
        port->sent.clear();
        dragArc(120, 120 + c.degrees);  // a finger on box 2, which turns with it
        EXPECT_NEAR(wheel::skillRotation(), c.degrees, 0.01);
        EXPECT_EQ(casts(kB), c.casts) << c.degrees;
        seconds(0.5);  // the snap brings box 1 back to 90
    }
}

TEST_F(SkillWheel, AnInnerDragTurnsHalfAsFarAndTheSnapRestsOnAStep) {
    // The finger covers 40 degrees at a radius where the factor is 0.5, so the wheel turns by -20
    // and box 1 goes from 90 to 70. On release the turn of -20 settles at -30, which puts the box
    // at 60.
    touch(plat::TouchPhase::Began, at(170, 107.5));
    touch(plat::TouchPhase::Moved, at(150, 107.5));
    touch(plat::TouchPhase::Moved, at(130, 107.5));
    EXPECT_NEAR(wheel::skillRotation(), -20, 0.01);
    EXPECT_NEAR(boxAngle(1), 70, 0.01);
    touch(plat::TouchPhase::Ended, at(130, 107.5));
    seconds(0.5);
    EXPECT_NEAR(boxAngle(1), 60, 0.01);
}

TEST_F(SkillWheel, DraggingPastALimitLeavesTheWheelStillAndCastsNothing) {
    // Box 1 starts at its upper limit of 90, so a turn of +20 is refused. The finger's own travel
    // still makes this a drag, and that is why box 2 does not cast although it never moved.
    dragArc(120, 140);
    EXPECT_NEAR(boxAngle(1), 90, 1e-3);
    EXPECT_EQ(casts(kB), 0u);
}

TEST_F(SkillWheel, TheLowerRightQuadrantIsClaimedOnlyInTheScreenCorner) {
    // The probe fills the window beneath the wheel at z-order -1 and counts the touches the wheel
    // lets through.
    auto probe = plat::Widget::create();
    probe->setContentSize(plat::Director::instance().getWinSize());
    probe->setAnchorPoint({0, 0});
    probe->setTouchEnabled(true);
    int reached = 0;
    probe->addTouchEventListener([&reached](plat::Widget*, plat::Widget::TouchEventType t) {
        reached += t == plat::Widget::TouchEventType::BEGAN;
    });
    host->addChild(probe, -1);
    plat::testing::tapAt(at(-45, 100));  // inside the bottom-right square: swallowed
    EXPECT_EQ(reached, 0);
    // The wheel away from the corner but still in the window (the menu slide takes it out).
    auto wheel = find(root, "skill_touch");
    wheel->setPositionY(wheel->getPositionY() + 500);
    // The stored centre is out of date after the move, and without this the tap would land on the
    // old place.
    centre = find(root, "box_skills")->convertToWorldSpace({0, 0});
    plat::testing::tapAt(at(-45, 100));
    EXPECT_EQ(reached, 1);
}

TEST_F(SkillWheel, PublicCooldownsSweepTheSkillsOfTheirGroup) {
    // The event starts kA's own 5 seconds and lends its group the public second. kB is therefore
    // still cooling at 0.9 and free at 1.1, while kA runs on past 4.9 and ends before 5.1.
    raise("EVENT_SKILL_COOLDOWN", {{"type", plat::Value(kA)}});
    EXPECT_TRUE(cooling(kA));
    EXPECT_TRUE(cooling(kB));
    EXPECT_FALSE(cooling(kC));  // another public cooldown
    seconds(0.9);
    EXPECT_TRUE(cooling(kB));
    seconds(0.2);
    EXPECT_FALSE(cooling(kB));
    EXPECT_TRUE(cooling(kA));
    seconds(3.8);
    EXPECT_TRUE(cooling(kA));
    seconds(0.2);
    EXPECT_FALSE(cooling(kA));
    // A cooling box ignores taps.
    raise("EVENT_SKILL_COOLDOWN", {{"type", plat::Value(kA)}});
    // The cooldown line is cleared away first, so the count below sees the tap alone.
    port->sent.clear();
    tapOn(find(root, "btn_skill1"));
    EXPECT_EQ(casts(kA), 0u);
}

TEST_F(SkillWheel, SwitchSkillsShowTheirStateAndCoolOnlyForTheirGroupWhileOn) {
    const int banyue = app::Const::SKILL_TYPE_BanYueWanDao;
    place(4, banyue);
    // The wheel is already built, so the new shortcut reaches its box through this event.
    raise("EVENT_SET_SHORTCUT");
    auto mark = find(root, "img_skill4")->getChildByTag(4);
    auto timer = std::dynamic_pointer_cast<plat::ProgressTimer>(mark);
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->isVisible());
    // A full sweep is used as the mark for "off": it covers the icon without any cooldown running.
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);  // off
    raise("EVENT_SKILL_COOLDOWN", {{"type", plat::Value(banyue)}});
    EXPECT_FALSE(cooling(banyue));
    raise("EVENT_SKILL_COOLDOWN", {{"type", plat::Value(kA)}});
    EXPECT_FALSE(cooling(banyue));
    // This waits out kA's 5 seconds, so the cooldown raised below starts fresh.
    seconds(5.5);
    // The flag is set before the event, because the event names just the skill and the new state
    // is read from the client.
    app::NetClient->m_bBanYueOn = true;
    raise("EVENT_SKILL_STATE", {{"skill_type", plat::Value(banyue)}});
    EXPECT_FALSE(timer->isVisible());
    raise("EVENT_SKILL_COOLDOWN", {{"type", plat::Value(kA)}});
    // Now that the skill is on, the public cooldown of its group reaches it, which the same event
    // did not do while it was off.
    EXPECT_TRUE(cooling(banyue));
}

TEST_F(SkillWheel, AFireSwordHitRestartsItsSweepAndAnEndedSweepDropsTheCharge) {
    app::NetClient->mLiehuoType = kC;
    app::NetClient->mLiehuoAction = true;
    raise("EVENT_SKILL_COOLDOWN", {{"type", plat::Value(kC)}});
    seconds(2);
    raise("EVENT_SKILL_COOLDOWN", {{"type", plat::Value(kC)}});  // the charged hit goes out
    seconds(2);
    // Four seconds have passed in all. The first sweep would have ended at 3, so cooling here
    // proves the second event started a new one, running from 2 to 5.
    EXPECT_TRUE(cooling(kC));
    EXPECT_TRUE(app::NetClient->mLiehuoAction);
    seconds(1.1);
    EXPECT_FALSE(cooling(kC));
    // The end of the sweep clears both the charge and its type. Until then a charge must survive
    // the restart.
    EXPECT_FALSE(app::NetClient->mLiehuoAction);
    EXPECT_EQ(app::NetClient->mLiehuoType, 0);
}

TEST_F(SkillWheel, NewSkillsFlyToTheirBoxOrTheLowestFreeSlot) {
    size_t shortcutEvents = 0;
    app::NetClient->addEventListener("EVENT_SET_SHORTCUT", [&](const plat::Value&) { ++shortcutEvents; });
    raise("EVENT_FLY_NEW_SKILL", {{"skillId", plat::Value(kB)}, {"position", plat::Value(plat::ValueList{100, 100})}});
    seconds(1.1);
    // kB already has its place in slot 2, so the flight is for show and nothing is saved.
    EXPECT_EQ(sentCount(plat::msg::cReqSaveShortcut), 0u);
    app::NetClient->mShortCut[5] = app::ShortCut{5, 2, 0, 1};  // a record without a skill holds its slot
    learn(9010);
    raise("EVENT_FLY_NEW_SKILL", {{"skillId", plat::Value(9010)}, {"position", plat::Value(plat::ValueList{100, 100})}});
    // Slots 1 to 3 are taken and 5 is held by its record, so 4 is the lowest free one. The slot is
    // filled and the save is sent at once, before the icon has landed.
    EXPECT_EQ(app::NetClient->mShortCut[4].param, 9010);
    EXPECT_EQ(sentCount(plat::msg::cReqSaveShortcut), 1u);
    seconds(1.1);
    EXPECT_EQ(find<plat::ImageView>(root, "img_skill4")->getImage().name, "picicon/skill9010.png");
    // With 6 to 8 filled no slot is free, so the next new skill is not placed and the number of
    // saves stays at 1.
    for (int slot = 6; slot <= 8; ++slot) place(slot, 9100 + slot);
    raise("EVENT_FLY_NEW_SKILL", {{"skillId", plat::Value(9020)}, {"position", plat::Value(plat::ValueList{100, 100})}});
    EXPECT_EQ(sentCount(plat::msg::cReqSaveShortcut), 1u);
    // The shortcut event is not raised along this whole path, so the new icon above came from the
    // end of the flight.
    EXPECT_EQ(shortcutEvents, 0u);
}

TEST_F(SkillWheel, SwipesOnTheMainButtonSwitchTheTargetKind) {
    auto attack = find(root, "btn_main_attack");
    const plat::Vec2 c = plat::testing::centreOf(*attack);
    struct Case {
        float down;
        bool release_on_button;
        std::vector<int> switched;
        // A swipe needs more than 30 units: 31 down gives 502, 31 up gives 501, and 30 does
        // nothing. The attack is decided separately, by the release landing on the button, so the
        // swipe of 100 switches without attacking.
        bool attacks;
    } cases[] = {{31, true, {502}, true}, {30, true, {}, true}, {-31, true, {501}, true}, {100, false, {502}, false}};
    for (const Case& c2 : cases) {
        switches.clear();
        // The flag stays set after an attack, so it is reset to keep one case from passing on the
        // result of another.
        app::MainRole->_aiKeepAttack = false;
        // The y axis points up, so a downward swipe is subtracted.
        const plat::Vec2 end = c + plat::Vec2{0, -c2.down};
        touch(plat::TouchPhase::Began, c);
        touch(plat::TouchPhase::Moved, end);
        touch(plat::TouchPhase::Ended, end);
        EXPECT_EQ(switches, c2.switched) << c2.down;
        EXPECT_EQ(app::MainRole->_aiKeepAttack, c2.attacks) << c2.down;
    }
    // Two cases switch to 502 and one to 501, which gives the two counts.
    EXPECT_EQ(alertCount("攻击怪物|alert"), 2u);
    EXPECT_EQ(alertCount("攻击玩家|alert"), 1u);
}

TEST_F(SkillWheel, IconsAndEmptyBoxes) {
    // Level 11 gives kA the "_angry" picture, and kC, still at level 1, keeps the plain one.
    learn(kA, 11);
    app::NetClient->mCastGridSkill = plat::Value(kA);
    app::NetClient->mCastGridSkill = plat::Value(kB);
    EXPECT_EQ(app::UISkillModel::skillIconFile(kA), "picicon/skill9001_angry.png");
    EXPECT_EQ(app::UISkillModel::skillIconFile(kB), "picicon/skill9002_open.png");
    EXPECT_EQ(app::UISkillModel::skillIconFile(kC), "picicon/skill9003.png");
    // The icon on the wheel is not redrawn when the table changes; it takes this event to bring in
    // the new picture.
    raise("EVENT_SKILL_LEVEL_UP", {{"skill_type", plat::Value(kA)}});
    EXPECT_EQ(find<plat::ImageView>(root, "img_skill1")->getImage().name, "picicon/skill9001_angry.png");
    // A slot with a record of no known kind shows empty; a release there opens the setup screen.
    app::NetClient->mShortCut[1].type = 7;
    raise("EVENT_SET_SHORTCUT");
    EXPECT_EQ(find<plat::ImageView>(root, "img_skill1")->getImage().name, "picicon/null.png");
    events.clear();
    tapOn(find(root, "btn_skill1"));
    EXPECT_EQ(count("EVENT_OPEN_PANEL"), 1u);
    EXPECT_EQ(last("EVENT_OPEN_PANEL")["str"].asString(), "panel_quickset");
}

}  // namespace
}  // namespace corner_hud
