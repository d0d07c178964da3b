#include "src/app/world/world_seams.h"

namespace app {

namespace {
WorldSeams neutralSeams() {
    WorldSeams s;
    s.getItemDefByID = [](int) { return std::optional<ItemLook>(); };
    s.getItemDefByName = [](const std::string&) { return std::optional<ItemLook>(); };
    s.getItemColor = [](int) { return plat::Color3B(255, 255, 255); };
    s.NpcTalk = [](int, const std::string&) {};
    s.PlayerTalk = [](int, const std::string&) {};
    s.ItemTalk = [](int, int, const std::string&) {};
    s.ServerScript = [](const std::string&) {};
    s.showDartHalo = [](int, plat::PixesGhost*) {};
    return s;
}
}  // namespace

WorldSeams& worldSeams() {
    static WorldSeams seams = neutralSeams();
    return seams;
}

void resetWorldSeams() { worldSeams() = neutralSeams(); }

UISceneGameFields& UISceneGame() {
    static UISceneGameFields fields;
    return fields;
}

}  // namespace app
