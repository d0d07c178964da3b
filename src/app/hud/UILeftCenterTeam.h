// The tab of team members of the left-centre part: the member list with its invitation
// row, the create button, and the three member menus (leader on the own row, leader on
// another row, member on the own row) with their five operations.
#pragma once

namespace app::UILeftCenterTeam {

// Refreshes the list from the cached members.
void updateMyGroup();
// A touch on the world: while the page shows, menus close and the selection clears.
void hideGroupSelect();
// Binds the five operation buttons (once per build).
void operateTeammate();
void bindCreateButton();
// A tap on member row i (from 1).
void tapRow(int index);

}  // namespace app::UILeftCenterTeam
