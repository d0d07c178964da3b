// The pieces every name-plate hook shares: reading an entity's attributes the way the
// plates read them, and finding or creating the named labels and sprites of a plate.
#pragma once

#include <optional>
#include <string>

#include "platform/core/node.h"
#include "platform/core/value.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

namespace plat { class PixesGhost; class NetGhost; }

namespace app::plates {

// An attribute as a number (numbers, numeric texts), nothing otherwise.
std::optional<double> attrNumber(const plat::Value& v);
// An attribute as an int, saturating; `def` when it is no number.
int attrInt(const plat::Value& v, int def = 0);
// An attribute as text: texts as they are, numbers in shortest form, "" otherwise.
std::string attrText(const plat::Value& v);
// Dead by the flag or by HP at or below 0 (an absent HP is no sign of death).
bool looksDead(const plat::Value& dead, const plat::Value& hp);

// The first digit run at the start of `s`, saturating at INT_MAX; nothing without digits.
std::optional<int> leadingDigits(std::string_view s);

// The plate's child text `name`, created when missing in the game font with a 1-pixel
// black outline, at `pos`, of `size` and `color`. Colour and position are only set on
// creation, so a label keeps what later steps gave it.
plat::TextPtr findOrCreateLabel(const plat::NodePtr& plate, const std::string& name, float size,
                                plat::Color3B color, plat::Vec2 pos);
plat::TextPtr findLabel(const plat::NodePtr& plate, const std::string& name);
// Sets the text only when it differs: plates are redrawn every frame by some callers.
void setText(plat::Text& label, const std::string& text);
// The plate's child sprite `name`, re-initialised with `frame` or created from it at `pos`.
plat::SpritePtr frameSprite(const plat::NodePtr& plate, const std::string& name, const std::string& frame,
                            plat::Vec2 pos);
void removeChild(const plat::NodePtr& plate, const std::string& name);

// The plate's own labels, made here while the world layer gives its plates none:
// "mNameLabel" with the name and, for players, an empty "mGuildLabel". Labels that exist
// are left alone.
void ensurePlateLabels(const plat::NodePtr& plate, const std::string& name, bool guildLine);

// The plate node passed by the world layer, null when it is none or gone.
plat::NodePtr plateOf(const plat::Value& v);

}  // namespace app::plates
