// The function menu opened by the server in the game scene: no HUD button opens it, a
// "PanelOne" push does.
#include "src/app/layers/LayerPanel.h"
#include "src/app/panels/menus/PanelMenu.h"
#include "tests/app/scenes/game_scene_fixture.h"

namespace gs {
namespace {

class MenuInGame : public GameSceneTest {};

TEST_F(MenuInGame, APanelOnePushOpensIt) {
    enter();
    ASSERT_TRUE(app::UISceneGame.m_LayerPanel);
    raise("EVENT_PUSH_PANEL_DATA", {{"type", plat::Value("PanelOne")}, {"data", plat::Value(R"({"panelName":"panel_menu"})")}});
    step(20);
    auto menu = find("menuBox");
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isRunning());
}

}  // namespace
}  // namespace gs
