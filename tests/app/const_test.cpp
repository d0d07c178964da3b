/*
 * Checks the layout helpers, which turn the visible area into a scale and into points, and the
 * fixed tables of colours, positions, ranges and texts. The layout test overwrites shared
 * variables, so it runs on the headless app and calls init() both before and after its checks. The
 * table tests only read values and need no fixture.
 */
#include "src/app/const.h"

#include <gtest/gtest.h>

#include "tests/support/platform/headless_app.h"

namespace app {
namespace {

using namespace Const;

class ConstScreen : public plat::test::HeadlessApp {};

TEST_F(ConstScreen, ScaleIsTakenOnceFromTheVisibleArea) {
    init();
    VISIBLE_X = 0;
    VISIBLE_Y = 100;
    VISIBLE_WIDTH = 1500;
    VISIBLE_HEIGHT = 1000;
    SCALE_X = VISIBLE_WIDTH / WIN_WIDTH;
    SCALE_Y = VISIBLE_HEIGHT / WIN_HEIGHT;
    EXPECT_FLOAT_EQ(gameScale(), 1000.f / 1200.f);
    SCALE_Y = 0.5f;  // later calls keep the stored value
    EXPECT_FLOAT_EQ(gameScale(), 1000.f / 1200.f);
    // Half the size is added to the origin: 0 + 1500 / 2 = 750 and 100 + 1000 / 2 = 600.
    EXPECT_EQ(center(), plat::Vec2(750, 600));
    EXPECT_EQ(leftBottom(), plat::Vec2(0, 100));
    EXPECT_EQ(rightTop(5, -5), plat::Vec2(1505, 1095));
    EXPECT_EQ(left(), plat::Vec2(0, 600));
    init();
}

TEST(ConstTable, PaletteHasNineEntries) {
    // Valid indices run from 1 to 9; both neighbours give an empty result.
    EXPECT_FALSE(color(0));
    EXPECT_FALSE(color(10));
    EXPECT_EQ(*color(8), plat::Color3B(255, 0, 0));
}

TEST(ConstTable, WornPositionsFollowTheSlotType) {
    // Every slot's position is -2 x its type; pairs take the next position down.
    EXPECT_EQ(ITEM_RING1_POSITION, wornPosition(EQUIP_TYPE_RING));
    EXPECT_EQ(ITEM_RING2_POSITION, wornPosition(EQUIP_TYPE_RING) - 1);
    EXPECT_EQ(wornPosition(40), ITEM_DUNPAI_POSITION);
    EXPECT_EQ(ITEM_XZ12_POSITION, -124);
    EXPECT_EQ(ITEM_FUWEN18_POSITION, -276);
    EXPECT_EQ(ITEM_FS_ZB6_POSITION, -320);
    EXPECT_EQ(net_attr_num, net_low + 1);
    // Together with the line above this fixes net_low at 52.
    EXPECT_EQ(net_attr_num, 53);
}

TEST(ConstTable, ShopGemsFallInTheirRanges) {
    struct Case { int id, lo, hi; };
    const Case cases[] = {{25010001, ITEM_GEM_ATTACK_BEGIN, ITEM_GEM_ATTACK_END},
                          {25020001, ITEM_GEM_AC_BEGIN, ITEM_GEM_AC_END},
                          {25030001, ITEM_GEM_MAC_BEGIN, ITEM_GEM_MAC_END},
                          {25040001, ITEM_GEM_HP_BEGIN, ITEM_GEM_HP_END},
                          {25050001, ITEM_GEM_MP_BEGIN, ITEM_GEM_MP_END}};
    for (const auto& c : cases) {
        // Both bounds are exclusive, so an id equal to BEGIN or END fails.
        EXPECT_TRUE(c.id > c.lo && c.id < c.hi) << c.id;
        EXPECT_TRUE(c.id > ITEM_GEM_BEGIN && c.id < ITEM_GEM_END) << c.id;
    }
}

TEST(ConstTable, ChatLabelsAreDistinct) {
    std::set<std::string> labels = {str_chat_world, str_chat_guild, str_chat_group, str_chat_private,
                                    str_chat_horn, str_chat_near, str_chat_system, str_chat_all,
                                    str_chat_shout, str_chat_common};
    // A set drops duplicates, so two equal labels would make it smaller than ten.
    EXPECT_EQ(labels.size(), 10u);
    EXPECT_EQ(LoadingTips.size(), 21u);
    EXPECT_EQ(expressions_item.size(), 20u);
}

}  // namespace
}  // namespace app
