/*
 * Holds two shared objects, each built on first use: a table of replaceable callbacks and the game
 * scene's fields. The default callbacks read NetClient on each call, so they may be built before a
 * client exists. Without one, definition lookups give nothing and requests are dropped.
 */
#include "src/app/world/world_seams.h"

#include "src/app/net/net_client.h"
#include "src/app/world/game_items.h"

namespace app {

namespace {
// The fields are copied out, so callers keep no pointer into the client's definitions.
std::optional<ItemLook> lookOf(const ItemDef* def) {
    if (!def) return std::nullopt;
    return ItemLook{def->mTypeID, def->mEffectRes, def->mEquipLevel};
}

WorldSeams neutralSeams() {
    WorldSeams s;
    s.getItemDefByID = [](int id) { return NetClient ? lookOf(NetClient->getItemDefByID(id)) : std::nullopt; };
    s.getItemDefByName = [](const std::string& name) {
        return NetClient ? lookOf(NetClient->getItemDefByName(name)) : std::nullopt;
    };
    s.getItemColor = [](int quality) { return getItemColor(quality); };
    s.NpcTalk = [](int npc, const std::string& choice) {
        // Ids below 1 stop here, as the cast would turn -1 into 4294967295.
        if (NetClient && npc > 0) NetClient->NpcTalk(static_cast<uint32_t>(npc), choice);
    };
    s.PlayerTalk = [](int seed, const std::string& choice) {
        if (NetClient) NetClient->PlayerTalk(seed, choice);
    };
    s.ItemTalk = [](int item, int seed, const std::string& choice) {
        if (NetClient) NetClient->ItemTalk(item, seed, choice);
    };
    s.ServerScript = [](const std::string& command) {
        if (NetClient) NetClient->ServerScript(command);
    };
    s.showDartHalo = [](int, plat::PixesGhost*) {};
    return s;
}
}  // namespace

WorldSeams& worldSeams() {
    static WorldSeams seams = neutralSeams();
    return seams;
}

// Only the callbacks are restored; the sums and the layer in UISceneGame stay.
void resetWorldSeams() { worldSeams() = neutralSeams(); }

UISceneGameFields& UISceneGame() {
    static UISceneGameFields fields;
    return fields;
}

}  // namespace app
