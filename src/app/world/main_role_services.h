// The main role as the rest of the client reaches it (the controller itself is
// main_role.h), and the pixel-avatar helpers (src/app/ui/UIPixesGhost.h).
#pragma once

#include "src/app/ui/UIPixesGhost.h"
#include "src/app/world/main_role.h"
