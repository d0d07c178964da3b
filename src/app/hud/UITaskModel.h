// The task rows of the left-centre part: one row per tracked task, named "taskItem" + id
// (the guide finds "taskItem1000"), in ascending id order, with the task's header,
// target and description lines. A tap runs the task's local link, its server link and
// the teleport button; the main task's link runs again on EVENT_CONTINUE_TASK.
#pragma once

#include <string>

#include "platform/ui/widget.h"
#include "src/app/net/script_records.h"

namespace app::UITaskModel {

// Takes the task box (list_task and the template item_task_desp) and builds every row.
void init(const plat::WidgetPtr& taskModel);
// EVENT_TASK_CHANGE for one id; init mode highlights nothing.
void onTaskChange(int taskId, bool initMode = false);
// The row text: lines joined by "<br>".
std::string buildTaskDesp(int taskId, const NetTask& task);
// The fly id of a `target_fly` text ("fly_" + number), or none.
std::optional<int> flyIdOf(const plat::Value& targetFly);
void pushTaskDespItem(const plat::WidgetPtr& row);
void onContinueTask();
plat::WidgetPtr rowOf(int taskId);

// Description lines read from one task.
inline constexpr size_t kMaxDescLines = 8;

}  // namespace app::UITaskModel
