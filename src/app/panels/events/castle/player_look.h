// The look of a castle seat holder as the server sends it (`PlayerLook`), and the rule
// that draws it as layered pictures: the castle siege seats and the worship screen's lord.
#pragma once

#include <optional>
#include <string>

#include "platform/core/node.h"
#include "platform/core/value.h"
#include "platform/ui/sprite.h"

namespace app::events {

struct PlayerLook {
    int cloth = 0, weapon = 0, wing = 0;
    bool male = false;
    bool genderSet = false;  // `gender` is a number above 0
    std::optional<std::string> name;

    // Read from a server record; a record that is not a table is an empty look, and a
    // look value that is not a whole number in range counts as 0.
    static PlayerLook from(const plat::Value& record);
    // The figure is drawn: some look number above 0.
    bool occupied() const { return cloth > 0 || weapon > 0 || wing > 0 || genderSet; }
};

// Bare bodies drawn for a look without clothes.
inline constexpr int kBareMale = 10000000, kBareFemale = 10000001;

// "stateitem/wing/<wing + 1000>.png".
std::string wingFile(int wing);
// The body picture number: the bare body by gender without clothes, else the icon of the
// clothes' definition when it is at hand (asked for otherwise), else the clothes' type.
int bodyImage(const PlayerLook& look);
// The icon of an item's definition; nothing while it is not at hand (it is asked for) or
// when the icon number is not a usable one.
std::optional<int> iconOf(int typeId);

// Sets the sprite's picture once the file has loaded (nothing when it does not exist);
// a later `loadLook` or `clearLook` on the sprite overtakes a load still on its way.
void loadLook(const plat::SpritePtr& sprite, const std::string& file, bool showOnArrival);
// The empty picture "null", hidden or shown as asked; pending loads are dropped.
void clearLook(const plat::SpritePtr& sprite, bool visible = false);

// One seat of the castle: the wing, body and weapon sprites inside a container, with the
// weapon last drawn on it.
class LookSeat {
public:
    // Draws the look into `container` (sprites made on first use: the wing on the
    // container's anchor, the body and weapon 32 above it).
    void draw(const plat::NodePtr& container, const PlayerLook& look);
    std::optional<int> rememberedWeapon() const { return mWeapon; }

private:
    std::optional<int> mWeapon;
};

}  // namespace app::events
