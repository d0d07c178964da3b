// The new-skill announcement: what it shows, its one closing step (a tap or 7 seconds)
// with the hand-over to the skill wheel, and two announcements shown newest first.
#include <gtest/gtest.h>

#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/net/net_client.h"
#include "src/app/tips/TipsNewSkill.h"
#include "src/app/tips/UITipsManager.h"
#include "tests/support/panel_host.h"
#include "tests/support/platform/widget_helpers.h"

namespace app {
namespace {

using plat::Value;

constexpr int kFramesPerSecond = 40;  // the director's step

class NewSkillTest : public test::PanelHost {
protected:
    // Recording has to begin before the first announcement, since the tests judge the closing step
    // by the number and content of these events.
    void SetUp() override {
        PanelHost::SetUp();
        record(EVENT_FLY_NEW_SKILL);
        record(EVENT_HIDE_TIPS);
    }
    // The id is a Value, not an int, so that a test can also pass one of the wrong type.
    void announce(Value skillId, const std::string& name) {
        NetClient->dispatchEvent(EVENT_SHOW_TIPS, {{"str", "newSkill"}, {"skillId", skillId}, {"skillName", name}});
        step(1);
    }
    // Turns seconds into whole frames, dropping a fraction: 0.5 seconds are 20 frames.
    void seconds(float s) { step(static_cast<int>(s * kFramesPerSecond)); }
    // Gives the ids in the order they flew, counted from the start of the test; a test that
    // announces twice must compare with an earlier count.
    std::vector<int> flown() {
        std::vector<int> ids;
        for (const Value& e : events(EVENT_FLY_NEW_SKILL)) ids.push_back(e["skillId"].asInt());
        return ids;
    }
    // Reads the announcement that is built right now. The result is "" when there is none, so a
    // missing dialog fails a comparison instead of crashing.
    std::string shownName() {
        auto* b = UITipsManager::built("newSkill");
        auto t = b && b->xmlTips ? plat::widgetCast<plat::Text>(b->xmlTips->findByName("lbl_skill_name")) : nullptr;
        return t ? t->getString() : "";
    }
};

// Both ways of closing must lead to the same single fly and hide event, so they run through the
// same checks.
TEST_F(NewSkillTest, ShowsTheSkillAndClosesOnceByTapOrAfterSevenSeconds) {
    enum How { Tap, Wait };
    for (How how : {Tap, Wait}) {
        const size_t before = flown().size();
        announce(104, "半月弯刀");
        auto* b = UITipsManager::built("newSkill");
        ASSERT_TRUE(b && b->xmlTips);
        EXPECT_EQ(shownName(), "【半月弯刀】");
        auto icon = plat::widgetCast<plat::ImageView>(b->xmlTips->findByName("img_skill_icon"));
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->getImage().name, "picicon/skill104.png");
        EXPECT_EQ(b->xmlTips->findByName("img_new_skill_inner")->getOpacity(), 204);
        if (how == Tap) {
            plat::testing::tapAt({20, 20});  // anywhere on the whole-display root
            step(1);
        } else {
            // Half a second before the limit nothing may have flown; the next second crosses it.
            seconds(TipsNewSkill::kCloseSeconds - 0.5f);
            EXPECT_EQ(flown().size(), before);
            seconds(1);
        }
        ASSERT_EQ(flown().size(), before + 1) << how;
        const Value fly = events(EVENT_FLY_NEW_SKILL).back();
        EXPECT_EQ(fly["skillId"].asInt(), 104);
        EXPECT_TRUE(fly["position"]["x"].isNumber() && fly["position"]["y"].isNumber());
        EXPECT_EQ(events(EVENT_HIDE_TIPS).back()["str"].asString(), "newSkill");
        EXPECT_FALSE(UITipsManager::built("newSkill"));
        // Waits longer than a full closing time, which would reveal a timer still running after
        // the tap.
        seconds(TipsNewSkill::kCloseSeconds + 1);
        EXPECT_EQ(flown().size(), before + 1) << "no second fly " << how;
    }
}

// The second announcement covers the first, which stays queued. At 7.5 seconds 105 has flown and
// 104 is shown again. Six seconds later 104 is still short of its 7, and another 1.5 seconds take
// it past them.
TEST_F(NewSkillTest, TwoAnnouncementsShowNewestFirstEachWithItsOwnFly) {
    announce(104, "半月弯刀");
    announce(105, "野蛮冲撞");
    EXPECT_EQ(shownName(), "【野蛮冲撞】");
    seconds(TipsNewSkill::kCloseSeconds + 0.5f);
    EXPECT_EQ(flown(), std::vector<int>{105});
    EXPECT_EQ(shownName(), "【半月弯刀】") << "the earlier one is built again";
    seconds(TipsNewSkill::kCloseSeconds - 1);
    EXPECT_EQ(flown().size(), 1u) << "a rebuilt announcement waits its own 7 seconds";
    seconds(1.5f);
    EXPECT_EQ(flown(), (std::vector<int>{105, 104}));
    EXPECT_EQ(UITipsManager::queueSize(), 0u);
}

// The text "104" is not accepted as a number. The announcement still closes on time and leaves the
// queue, but no fly is sent without a usable id.
TEST_F(NewSkillTest, ARequestWithoutANumericSkillClosesWithoutAFly) {
    announce(Value("104"), "半月弯刀");
    seconds(TipsNewSkill::kCloseSeconds + 0.5f);
    EXPECT_TRUE(flown().empty());
    EXPECT_EQ(events(EVENT_HIDE_TIPS).size(), 1u);
    EXPECT_FALSE(UITipsManager::built("newSkill"));
}

}  // namespace
}  // namespace app
