// The pure rules of the pages: title tiers, the chip bar, time-left texts, number forms,
// the wing mapping and the slot tables.
#include <gtest/gtest.h>

#include "src/app/panels/avatar/avatar_common.h"
#include "src/app/panels/avatar/equip_slots.h"
#include "src/app/panels/avatar/page_fashion.h"

namespace app::avatar {
namespace {

TEST(AvatarRules, TitleTiersFollowTheLevel) {
    const std::pair<double, std::optional<int>> cases[] = {{0, 1}, {9, 1}, {35, 4}, {89, 9}, {90, 10},
                                                           {100, 10}, {120, std::nullopt}, {-1, std::nullopt}};
    for (const auto& [level, tier] : cases) EXPECT_EQ(chengTier(level), tier) << level;
}

TEST(AvatarRules, TheChipBarIsAShareOf302AndFullWithoutANeed) {
    const std::tuple<double, double, int> cases[] = {{15, 30, 151}, {60, 30, 604}, {0, 30, 0}, {5, 0, 302}, {5, -3, 302}};
    for (const auto& [own, need, value] : cases) EXPECT_EQ(chipBarValue(own, need), value) << own << "/" << need;
}

TEST(AvatarRules, TimeLeftTextsShowDaysHoursAndMinutesAndNeverGoBelowZero) {
    EXPECT_EQ(timeLeftText(86400 + 3600 + 61), "01天01时01分");
    EXPECT_EQ(timeLeftText(86400 + 3600 + 1), "01天01时00分");
    EXPECT_EQ(timeLeftText(0), "00天00时00分");
    EXPECT_EQ(timeLeftText(-50), "00天00时00分");
}

TEST(AvatarRules, NumbersAndPercentsUseTheShortestForm) {
    EXPECT_EQ(hundredthsPercent(1550), "15.5%");
    EXPECT_EQ(hundredthsPercent(1500), "15%");
    EXPECT_EQ(hundredthsPercent(5), "0.05%");
    EXPECT_EQ(hundredthsPercent(0), "0%");
    EXPECT_EQ(scaled(12), 12 * 10008LL);
    EXPECT_EQ(scaled(3000000000LL), 3000000000LL * 10008);
    EXPECT_EQ(numberOf(plat::Value("3")), 3.0);
    EXPECT_EQ(numberOf(plat::Value("x")), std::nullopt);
}

TEST(AvatarRules, WingLooksMapOnlyInsideTheirRange) {
    EXPECT_EQ(mappedWing(70003, 70015), 50002);
    EXPECT_EQ(mappedWing(50003, 70015), 50003);
    EXPECT_EQ(mappedWing(70015, 70015), 50014);
    EXPECT_EQ(mappedWing(70015, 70014), 70015);
    EXPECT_EQ(mappedWing(70001, 70014), 50000);
}

TEST(AvatarRules, TheSlotTablesHoldTheirRowsInTheirOwnOrders) {
    const auto& rows = equipInfo();
    ASSERT_EQ(rows.size(), 81u);
    EXPECT_EQ(rows[14].pos, -82);  // row 15 before row 17
    EXPECT_EQ(rows[16].pos, -80);
    EXPECT_EQ(rows[29].pos, -182);
    EXPECT_TRUE(rows[29].silhouette.empty());
    EXPECT_EQ(rows[80].silhouette, "img_fuwen18");
    const auto& inspect = inspectSlots();
    ASSERT_EQ(inspect.size(), 82u);
    EXPECT_EQ(inspect[14].pos, -84);
    EXPECT_EQ(inspect[72].pos, -302);
    EXPECT_EQ(inspect[81].emptyFrame, "equip_wj_05");
}

}  // namespace
}  // namespace app::avatar
