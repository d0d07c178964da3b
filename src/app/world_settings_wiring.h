// Connects the settings store's display switches and the native event hooks to the
// native world layer: the hide switches, the plate redraw, the monster visibility loop
// (through the by-name hook table) and the own avatar the hurt sound reads.
#pragma once

namespace app {

// Start-up calls it before the settings load, so stored switches reach the world.
void wireWorldSettings();

}  // namespace app
