// What the plates, link actions and floaters reach in other modules, in one place so
// tests can stand in for them: item definitions and colours (the network client's), and
// what is not in this tree yet, the talk and script requests and the game scene's
// running sums, notice layer and cart display. Those answer their neutral value until
// their owner installs them; once an owner is in, its entry calls it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/geometry.h"
#include "platform/core/node.h"
#include "platform/core/value.h"

namespace plat { class PixesGhost; }

namespace app {

// The fields of an item definition that plates and links read.
struct ItemLook {
    int mTypeID = 0;
    int mEffectRes = 0;
    int mEquipLevel = 0;
};

struct WorldSeams {
    // The definition when it is held; asks the server for it otherwise (nothing now).
    std::function<std::optional<ItemLook>(int typeId)> getItemDefByID;
    std::function<std::optional<ItemLook>(const std::string& name)> getItemDefByName;
    // The quality colour of an item.
    std::function<plat::Color3B(int quality)> getItemColor;
    // Dialog answers: partner id, (item id,) choice.
    std::function<void(int npcId, const std::string& choice)> NpcTalk;
    std::function<void(int npcId, const std::string& choice)> PlayerTalk;
    std::function<void(int itemId, int npcId, const std::string& choice)> ItemTalk;
    std::function<void(const std::string& command)> ServerScript;
    // The game scene's escort-cart display (kind, avatar).
    std::function<void(int kind, plat::PixesGhost* avatar)> showDartHalo;
};

WorldSeams& worldSeams();
// Every entry back to its neutral answer.
void resetWorldSeams();

// The fields of the game scene that the floaters use: the running sums and the notice
// layer that runs the collecting action. The game scene sets `InfoPart` while it exists.
struct UISceneGameFields {
    plat::Value diff;
    plat::NodeRef InfoPart;
};
UISceneGameFields& UISceneGame();

}  // namespace app
