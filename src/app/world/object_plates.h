// The plates of the other entities (ground items, monsters, NPCs, neutral objects,
// escort carts) and the sound of an effect frame. The world layer calls them by name.
#pragma once

#include <array>
#include <string>

#include "platform/core/node.h"
#include "platform/core/value.h"

namespace app {

// Keyword of an NPC name and the word of its function picture "img_NPC_" + word.
struct NpcKeyword {
    const char* keyword;
    const char* picture;
};
extern const std::array<NpcKeyword, 12> npcKeywords;
// The picture word of the first keyword the name holds, "" when none.
std::string npcPictureWord(const std::string& name);
// The task-mark effect of an NPC show flag (-10, 10, otherwise 1).
int npcTaskEffect(int flag);
inline constexpr int kNpcTaskTag = 10086;

// The plate argument is the name label, or a plate holding "mNameLabel".
void set_item_name(int srcid, const plat::NodePtr& label);
void play_effect_sound(const plat::Value& soundid);
void set_blood_pos();
void show_monster_name(const plat::NodePtr& nameSprite, const std::string& name);
void show_ghost_name(int srcid, const plat::NodePtr& nameSprite);
void show_dart_name(const plat::NodePtr& nameSprite, const std::string& name);
void show_npc_flags(int flags, const plat::NodePtr& nameSprite);
void show_monster_title(int srcid, const plat::NodePtr& nameSprite);

}  // namespace app
