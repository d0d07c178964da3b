#include "src/app/scenes/game_screens.h"

#include "platform/native/native_game_scene.h"

namespace app::scenes {

void registerGameScreens(ScreenRegistry& screens) {
    // The world's own scene: made by the loading and waiting scenes, not switched to by
    // name, so it is not a scene class of the pre-game flow.
    screens.add({"UISceneGame", ScreenKind::Hud, "", {},
                 [](const plat::Value&) { return plat::NodePtr(plat::NativeGameScene::create()); }});
    std::vector<WidgetNeed> head = needs({"playerBg", "box_player", "img_target_icon_Player", "pos_hp", "pos_mp",
                                          "labPlayerName", "labPlayerLevel", "box_boss", "img_boss_head",
                                          "img_boss_hp", "lbl_boss_name", "lbl_boss_level", "lbl_boss_owner",
                                          "drop1", "drop2", "drop3", "drop4", "drop5", "drop6"});
    head.push_back({"btnClosePlayer", "Button"});
    head.push_back({"btnPrivateChat", "Button"});
    screens.add({"UIPlayer", ScreenKind::Hud, "UIPlayer", head, nullptr});
    // Parts and layers whose modules are placeholders: declared, with their layouts
    // left to the parts' own rows once those ship.
    for (const char* name : {"LTPart", "RTPart", "RBPart", "LCPart", "LBPart", "TCPart", "CBPart", "InfoPart",
                             "LayerGuide", "LayerRocker", "LayerTouch", "LayerVoice"})
        screens.add({std::string("hud_") + name, ScreenKind::Hud, "", {}, nullptr});
}

}  // namespace app::scenes
