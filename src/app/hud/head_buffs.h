// The head box's buffs: the player's shown buffs in their order, the grid under the
// status button and the detail card that shows while a finger rests on a grid icon.
#pragma once

#include <vector>

#include "platform/ui/widget.h"
#include "src/app/net/combat.h"
#include "src/app/ui/screen_registry.h"

namespace app::head_buffs {

// The detail kinds of a definition's `ui` (its tens and above).
inline constexpr int kKindTimed = 1, kKindAmount = 4;
inline constexpr float kCellPitch = 33, kCellPad = 3;
inline constexpr int kCellsPerRow = 5;

// The player's shown buffs (definition `ui` mod 10 above 0), by `uisort` ascending.
std::vector<const NetBuff*> getMyBuff();
// The player's shown buff of that id, or null.
const NetBuff* getMyBuff(int buffId);

// Takes the widgets of a bound head box; hidden grid and card.
void init(const BoundWidgets& widgets);
// The status button's tap: the grid (with its background) opens when there are buffs.
void toggleGrid();
// A buff change of an entity: acts for the player's own, with opCode absent or up to 4.
void buffChange(const plat::Value& event);
// Rebuilds the caption, background and grid from the player's buffs.
void refreshGrid();
// Shows the card of a buff of the player, counting a timed buff down; no ids: hides it.
void showBuffDesp(int srcId, int buffId);
void hideBuffDesp();
// The card's text for a buff record and its definition (seconds left for a timed one).
std::string cardText(const plat::Value& def, const NetBuff& rec, int secondsLeft);

}  // namespace app::head_buffs
