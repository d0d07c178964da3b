// The task, dialog and game-parameter messages, and the function-unlock checks the
// panel manager, the screens and the HUD consult before showing a button or a screen.
#pragma once

#include <string>

#include "src/app/net/handler_table.h"

namespace app {

const MessageGroup& tasksGroup();

// The main quest's task id.
inline constexpr int MAIN_QUEST_ID = 1000;

// The refusal notice of a closed function: "<name>功能暂未开放，<level>级开放".
std::string funcClosedNotice(const std::string& funcname, int level);

}  // namespace app
