// The joystick and world-map layouts hold what their modules rely on beyond the names
// the layout sweep checks: the joystick's tiny root and invisible zones, the title-bar
// texts and the function buttons kept off the screen.
#include <gtest/gtest.h>

#include "platform/core/file_utils.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "src/app/ui/UILuaLoader.h"
#include "tests/support/platform/headless_app.h"

namespace app {
namespace {

// Loads the real layout files through UILuaLoader, with the resource folder of the source tree on
// the search path.
class WorldLayouts : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        // Must follow the base SetUp and come before a load, since the uilayout/ paths in the
        // tests are relative to this folder.
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
    }
};

TEST_F(WorldLayouts, TheJoystickHasATinyRootAndFourChildren) {
    auto root = UILuaLoader::load("uilayout/LayerRocker.uif");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getContentSize().width, 1);
    EXPECT_EQ(root->getContentSize().height, 1);
    // The count covers unnamed or unexpected children too; only three of the four are looked up by
    // name below.
    EXPECT_EQ(root->getChildren().size(), 4u);
    auto ring = root->getChildByName("main_rocker_bg");
    auto knob = root->getChildByName("main_rocker");
    // Both lookups must succeed before the sizes are read through the pointers.
    ASSERT_TRUE(ring && knob);
    EXPECT_EQ(ring->getContentSize().width, 200);
    EXPECT_EQ(knob->getContentSize().width, 86);
    EXPECT_EQ(root->getChildByName("block_area")->getContentSize().width, 50);
}

TEST_F(WorldLayouts, TheWorldMapShowsItsTitleBarAndKeepsTheFunctionButtonsOffScreen) {
    auto root = UILuaLoader::load("uilayout/PanelMiniMap.uif");
    ASSERT_TRUE(root);
    auto size = root->getContentSize();
    EXPECT_EQ(size.width, 1083);
    EXPECT_EQ(size.height, 640);
    auto caption = std::dynamic_pointer_cast<plat::Text>(root->getChildByName("pos_current1"));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->getString(), "地图");
    EXPECT_TRUE(caption->isVisible());
    // These two start empty yet visible, so setting a string is enough to make them appear. The
    // cast gives null for a widget that is not a Text, which the assertion reports by name.
    for (const char* name : {"map_name", "pos_current"}) {
        auto t = std::dynamic_pointer_cast<plat::Text>(root->getChildByName(name));
        ASSERT_TRUE(t) << name;
        EXPECT_EQ(t->getString(), "") << name;
        EXPECT_TRUE(t->isVisible()) << name;
    }
    EXPECT_EQ(root->getChildByName("mapScroll")->getContentSize().width, 600);
    EXPECT_EQ(root->getChildByName("mapScroll")->getContentSize().height, 350);
    // The buttons must exist, as a lookup by name has to find them, but stand outside the 1083 x
    // 640 panel.
    for (const char* name : {"btnCangKu", "btnHeCheng", "btnHuiShou", "btnChuanSong", "btnSuiJi"}) {
        auto b = root->getChildByName(name);
        ASSERT_TRUE(b) << name;
        auto p = b->getPosition();
        // Being past one edge is enough: at x = 1100 a button is out whatever its y. The position
        // is compared, not the button's edges.
        EXPECT_TRUE(p.x > size.width || p.y > size.height) << name;
    }
}

}  // namespace
}  // namespace app
